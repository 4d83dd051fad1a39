# One sound effect of the web build's asset package, run by `cmake -P`: the effect in Ogg
# Vorbis when that is smaller than the WAV as a host sends it (compressed), else the WAV as it
# is. Either way it keeps its .wav name, by which the game asks for it: SDL_mixer tells the
# two apart by their first bytes. The desktop keeps its WAV files; the quality is above the
# music's (-q 4), so that no effect sounds worse than it does there.
#   cmake -DIN=x.wav -DOUT=dir/x.wav -DOGGENC=oggenc -DCOMPRESS="brotli;-q;11;-c" -P WebSound.cmake
execute_process(COMMAND ${OGGENC} -Q -q 6 --serial 1 -o ${OUT}.ogg ${IN} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "oggenc failed on ${IN}")
endif()
execute_process(COMMAND ${COMPRESS} ${IN} OUTPUT_FILE ${OUT}.packed RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "compressing ${IN} failed")
endif()
file(SIZE ${OUT}.ogg ogg)
file(SIZE ${OUT}.packed packed)
file(REMOVE ${OUT}.packed)
if(ogg LESS packed)
  file(RENAME ${OUT}.ogg ${OUT})
else()
  file(REMOVE ${OUT}.ogg)
  file(COPY_FILE ${IN} ${OUT})
endif()
