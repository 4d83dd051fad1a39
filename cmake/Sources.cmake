# tam_glob_sources(VAR dir...): every .cpp below the given folders. CONFIGURE_DEPENDS makes a
# new file show up in the next build without re-running cmake by hand.
function(tam_glob_sources var)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${var} ${result} PARENT_SCOPE)
endfunction()
