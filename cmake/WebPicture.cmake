# One picture of the web build's asset package, run by `cmake -P`: the same pixels in the same
# PNG format, deflated harder than the desktop's quick build does. optipng first (-nx: no
# reduction of colours or depth), then zopflipng, whose result is kept only when it has the
# same depth and colour type (it may pick another), so that SDL_image hands the game the very
# surface the desktop gets.
#   cmake -DIN=x.png -DOUT=dir/x.png -DOPTIPNG=optipng -DZOPFLIPNG=zopflipng -P WebPicture.cmake
execute_process(COMMAND ${OPTIPNG} -quiet -o2 -nx -clobber -out ${OUT} ${IN}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "optipng failed on ${IN}")
endif()
execute_process(COMMAND ${ZOPFLIPNG} -y ${OUT} ${OUT}.zopfli OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "zopflipng failed on ${IN}")
endif()
# The header's bit depth and colour type: bytes 24 and 25 of the file.
file(READ ${OUT} before OFFSET 24 LIMIT 2 HEX)
file(READ ${OUT}.zopfli after OFFSET 24 LIMIT 2 HEX)
file(SIZE ${OUT} size_before)
file(SIZE ${OUT}.zopfli size_after)
if(before STREQUAL after AND size_after LESS size_before)
  file(RENAME ${OUT}.zopfli ${OUT})
else()
  file(REMOVE ${OUT}.zopfli)
endif()
