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

# tam_game_layer(TARGET DIR BELOW...): a static library of DIR's sources, linked to the
# libraries of the layers right below it and, through them, to all further down.
function(tam_game_layer target dir)
  tam_glob_sources(sources ${dir})
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC ${ARGN})
  if(TAM_BUILD_TESTS)
    # Every object of the layer in one program with the layers below: a call upward leaves a
    # symbol undefined, and this link fails. A plain archive would hide it whenever the upper
    # layer's object is pulled in by someone else.
    add_executable(${target}_links ${PROJECT_SOURCE_DIR}/cmake/LinkCheck.cpp)
    target_link_libraries(${target}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  endif()
endfunction()
