# The browser build (the web preset): build/web/ holds the page, its script, the WebAssembly and
# the asset folder packed as preloaded data; the folder as it stands goes on any static host.
set(TAM_WEB_ASSETS "" CACHE PATH "The asset folder to pack: a desktop build's (build/release/assets)")
if(NOT IS_DIRECTORY "${TAM_WEB_ASSETS}")
  message(FATAL_ERROR "No asset folder at '${TAM_WEB_ASSETS}': build the release preset's "
                      "tam_assets first (scripts/web does)")
endif()

file(GLOB_RECURSE web_asset_files CONFIGURE_DEPENDS ${TAM_WEB_ASSETS}/*)
list(FILTER web_asset_files EXCLUDE REGEX "/preview\\.png$")
target_link_options(tam-adventure PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_tam_dump,_tam_turn_times
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  # What SDL's audio in the browser calls, which a port of SDL would bring in by itself (from
  # a file: the names begin with a dollar sign, which no shell would pass on).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json
  "SHELL:--preload-file ${TAM_WEB_ASSETS}@/assets"
  # The contact sheet of every picture is for people reading the build, not for the game.
  "SHELL:--exclude-file ${TAM_WEB_ASSETS}/preview.png")
set_target_properties(tam-adventure PROPERTIES LINK_DEPENDS "${web_asset_files}")

# The page around the game.
file(GLOB web_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/*)
list(APPEND web_page_files ${CMAKE_SOURCE_DIR}/packaging/tam-adventure.svg) # the tab's icon
set(web_page_outputs)
foreach(file IN LISTS web_page_files)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${CMAKE_BINARY_DIR}/${name}
    DEPENDS ${file})
  list(APPEND web_page_outputs ${CMAKE_BINARY_DIR}/${name})
endforeach()
add_custom_target(tam_web_page ALL DEPENDS ${web_page_outputs})
