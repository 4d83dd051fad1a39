# The browser build (the web preset): the game's script, the WebAssembly and the asset folder
# packed as preloaded data, built in build/web/; the site (those and the page around them,
# precompressed) in build/web/site/, which goes as it stands on any static host.
set(TAM_WEB_ASSETS "" CACHE PATH "The asset folder to pack: a desktop build's (build/release/assets)")
if(NOT IS_DIRECTORY "${TAM_WEB_ASSETS}")
  message(FATAL_ERROR "No asset folder at '${TAM_WEB_ASSETS}': build the release preset's "
                      "tam_assets first (scripts/web does)")
endif()

file(GLOB_RECURSE web_asset_files CONFIGURE_DEPENDS ${TAM_WEB_ASSETS}/*)
# The contact sheet of every picture is for people reading the build, not for the game.
list(FILTER web_asset_files EXCLUDE REGEX "/preview\\.png$")

# Two packages of the asset folder: what the home screen shows, preloaded with the game, and
# the rest (levels.data, with its loader levels.js), which the page fetches once the home
# screen is up, so that the first screen waits only for itself.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/WebHomeAssets.txt web_home_lines)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/cmake/WebHomeAssets.txt)
set(web_home_names)
foreach(line IN LISTS web_home_lines)
  if(NOT line MATCHES "^#" AND NOT line STREQUAL "")
    list(APPEND web_home_names ${line})
  endif()
endforeach()
set(web_home_options)
set(web_home_files)
set(web_level_arguments)
set(web_level_files)
find_program(TAM_OGGENC oggenc REQUIRED)
find_program(TAM_OPTIPNG optipng REQUIRED)
find_program(TAM_ZOPFLIPNG zopflipng REQUIRED)
find_program(TAM_BROTLI brotli)
find_program(TAM_GZIP gzip REQUIRED)
if(TAM_BROTLI)
  set(web_compress ${TAM_BROTLI} -q 11 -c)
else()
  set(web_compress ${TAM_GZIP} -9 -n -c)
endif()
# The desktop build beside the asset folder: its web icons and web music come from there.
get_filename_component(web_release ${TAM_WEB_ASSETS} DIRECTORY)
# web_smaller(FILE NAME OUT): OUT is what the site carries for the asset FILE: the pictures
# compressed harder, the effects as Ogg Vorbis where that is smaller (WebSound.cmake), the
# tunes in the desktop build's web copy (a lower Ogg quality, tools/Sounds.cmake), the rest as
# it is.
function(web_smaller file name out)
  if(name MATCHES "\\.ogg$")
    set(packed ${web_release}/web-music/${name})
  elseif(name MATCHES "\\.png$")
    # The same pixels in the same format, only deflated better (WebPicture.cmake).
    set(packed ${CMAKE_BINARY_DIR}/web-pictures/${name})
    add_custom_command(OUTPUT ${packed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-pictures
      COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${packed} -DOPTIPNG=${TAM_OPTIPNG}
              -DZOPFLIPNG=${TAM_ZOPFLIPNG} -P ${CMAKE_SOURCE_DIR}/cmake/WebPicture.cmake
      DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/WebPicture.cmake
      VERBATIM)
  elseif(name MATCHES "\\.wav$")
    set(packed ${CMAKE_BINARY_DIR}/web-sounds/${name})
    add_custom_command(OUTPUT ${packed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-sounds
      COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${packed} -DOGGENC=${TAM_OGGENC}
              "-DCOMPRESS=${web_compress}" -P ${CMAKE_SOURCE_DIR}/cmake/WebSound.cmake
      DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/WebSound.cmake
      VERBATIM)
  else()
    set(packed ${file})
  endif()
  set(${out} ${packed} PARENT_SCOPE)
endfunction()
foreach(file IN LISTS web_asset_files)
  file(RELATIVE_PATH name ${TAM_WEB_ASSETS} ${file})
  web_smaller(${file} ${name} packed)
  if(name IN_LIST web_home_names)
    list(APPEND web_home_options "SHELL:--preload-file ${packed}@/assets/${name}")
    list(APPEND web_home_files ${packed})
  else()
    list(APPEND web_level_arguments ${packed}@/assets/${name})
    list(APPEND web_level_files ${packed})
  endif()
endforeach()
add_custom_target(tam_web_home_files DEPENDS ${web_home_files})
add_dependencies(tam-adventure tam_web_home_files)

target_link_options(tam-adventure PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_tam_dump,_tam_turn_times,_tam_set_page_away,_tam_set_muted,_tam_levels_loaded
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  # What SDL's audio in the browser calls, which a port of SDL would bring in by itself (from
  # a file: the names begin with a dollar sign, which no shell would pass on).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json
  --js-library ${CMAKE_SOURCE_DIR}/platform/WebHost.js # the host's part in JavaScript
  ${web_home_options})
set_target_properties(tam-adventure PROPERTIES LINK_DEPENDS
  "${web_home_files};${CMAKE_SOURCE_DIR}/platform/WebHost.js")

find_program(TAM_PYTHON3 python3 REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/levels.data ${CMAKE_BINARY_DIR}/levels.js
  COMMAND ${TAM_PYTHON3} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py levels.data
          --preload ${web_level_arguments} --js-output=levels.js
  DEPENDS ${web_level_files} ${CMAKE_SOURCE_DIR}/cmake/WebHomeAssets.txt
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing the levels' assets"
  VERBATIM)

# The site: the page around the game, its icons (from the desktop build's asset pipeline,
# beside the asset folder) and the game, gathered by WebSite.cmake after every build.
file(GLOB web_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/*)
# Only the browser reads the icons, so unlike the game's pictures they may change their PNG
# colour type: zopflipng picks the smallest lossless one and deflates harder than optipng.
set(web_icons)
foreach(name icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
  set(packed ${CMAKE_BINARY_DIR}/web-icons/${name})
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-icons
    COMMAND ${TAM_ZOPFLIPNG} -y -m ${web_release}/web-icons/${name} ${packed}
    DEPENDS ${web_release}/web-icons/${name}
    VERBATIM)
  list(APPEND web_icons ${packed})
endforeach()
set(web_site_sources ${web_page_files}
  ${CMAKE_SOURCE_DIR}/packaging/tam-adventure.svg # the tab's icon
  ${web_icons} ${CMAKE_BINARY_DIR}/levels.js ${CMAKE_BINARY_DIR}/levels.data)
# The link's outputs: the target stands for them (its .js changes with every link).
set(web_site_files ${web_site_sources} ${CMAKE_BINARY_DIR}/tam-adventure.js
  ${CMAKE_BINARY_DIR}/tam-adventure.wasm ${CMAKE_BINARY_DIR}/tam-adventure.data)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/index.html
  COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR}/site "-DFILES=${web_site_files}"
          -DGZIP=${TAM_GZIP} -DBROTLI=${TAM_BROTLI} -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  DEPENDS tam-adventure ${web_site_sources} ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  VERBATIM)
add_custom_target(tam_web_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/index.html)
