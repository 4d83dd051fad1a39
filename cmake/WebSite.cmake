# The web build's site, run by `cmake -P` after each link: copies exactly what a static host
# serves into SITE (and nothing of the build: no CMake files, no libraries, no build paths),
# writes each file's size into page.js and the build's version (a hash of every file) and file
# list into the service worker, and puts precompressed copies beside the files (.gz always,
# .br when Debian's brotli is there) for hosts that serve them.
#   cmake -DSITE=DIR -DFILES="a;b;..." [-DBROTLI=/usr/bin/brotli] [-DGZIP=/bin/gzip] -P WebSite.cmake
# FILES are the site's files, page.js and sw.js among them.
# The placeholders below are written @NAME@; without the policy CMake reads "@FILES@" as the
# file list passed in and the worker's list was never written.
cmake_policy(SET CMP0053 NEW)
set(staging ${SITE}.new)
file(REMOVE_RECURSE ${staging})
file(MAKE_DIRECTORY ${staging})
set(names)
set(sizes)
set(hashes)
foreach(file IN LISTS FILES)
  get_filename_component(name ${file} NAME)
  file(COPY ${file} DESTINATION ${staging})
  list(APPEND names ${name})
  if(NOT name STREQUAL "sw.js")
    file(SIZE ${file} size)
    file(SHA256 ${file} hash)
    string(APPEND hashes "${name} ${hash}\n")
    if(NOT name STREQUAL "page.js")
      list(APPEND sizes "\"${name}\": ${size}")
    endif()
  endif()
endforeach()
list(SORT names)
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)

string(REPLACE ";" ", " sizes "${sizes}")
file(READ ${staging}/page.js text)
string(REPLACE "{} /*@SIZES@*/" "{${sizes}}" text "${text}")
file(WRITE ${staging}/page.js "${text}")

set(urls "'./'")
foreach(name IN LISTS names)
  string(APPEND urls ", '${name}'")
endforeach()
file(READ ${staging}/sw.js text)
string(REPLACE "'dev' /*@VERSION@*/" "'${version}'" text "${text}")
string(REPLACE "['./'] /*@FILES@*/" "[${urls}]" text "${text}")
file(WRITE ${staging}/sw.js "${text}")

# Pictures are compressed already; everything else is worth it.
foreach(name IN LISTS names)
  if(name MATCHES "\\.png$")
    continue()
  endif()
  execute_process(COMMAND ${GZIP} -9 -n -k ${staging}/${name} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${name}")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -k ${staging}/${name} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli failed on ${name}")
    endif()
  endif()
endforeach()

file(REMOVE_RECURSE ${SITE})
file(RENAME ${staging} ${SITE})
message(STATUS "web: the site is in ${SITE} (version ${version})")
