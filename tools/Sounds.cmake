# The sounds: builds every file listed in assets/sound/sounds.txt into ${out_dir}, beside the
# pictures. Each line is "<file> <how> <source>" (see that file): "sox" synthesises an effect
# from the sox arguments on the line, "once" and "loop" render a tune of assets/sound/ with
# tools/render_tune.py. Like the manifests, the list is read at configure time, so each sound
# has a rule of its own: changing a recipe or a tune rebuilds only that sound.

find_program(TAM_SOX sox REQUIRED)
find_program(TAM_ABC2MIDI abc2midi REQUIRED)
find_program(TAM_FLUIDSYNTH fluidsynth REQUIRED)
find_program(TAM_OGGENC oggenc REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(sound_root ${CMAKE_SOURCE_DIR}/assets/sound)
set(sound_list ${sound_root}/sounds.txt)
set(tune_tool ${CMAKE_SOURCE_DIR}/tools/render_tune.py)
# The General MIDI instruments the tunes play, and their licence beside the music.
set(tam_soundfont /usr/share/sounds/sf2/TimGM6mb.sf2)
set(tam_soundfont_licence /usr/share/doc/timgm6mb-soundfont/copyright)
if(NOT EXISTS ${tam_soundfont})
  message(FATAL_ERROR "no soundfont at ${tam_soundfont} (is timgm6mb-soundfont installed?)")
endif()

# The tunes again at the web build's Ogg quality, into ${web_music_dir} (web_music lists them).
set(tam_web_music_quality 1)
set(web_music_dir ${CMAKE_BINARY_DIR}/web-music)
file(MAKE_DIRECTORY ${web_music_dir})
set(web_music)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sound_list})
tam_list_lines(${sound_list} sound_lines)
set(uses_soundfont OFF)
foreach(line IN LISTS sound_lines)
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(LENGTH fields count)
  if(count LESS 3)
    message(FATAL_ERROR "sounds.txt: \"${line}\" is not \"<file> <how> <source>\"")
  endif()
  list(POP_FRONT fields name how)
  if(NOT name MATCHES "^[A-Za-z0-9_]+\\.(wav|ogg)$")
    message(FATAL_ERROR "sounds.txt: \"${name}\" is not a sound name (letters, digits, _ and .wav or .ogg)")
  endif()
  if(DEFINED sound_seen_${name})
    message(FATAL_ERROR "sounds.txt lists ${name} twice")
  endif()
  set(sound_seen_${name} ON)
  set(out ${out_dir}/${name})

  if(how STREQUAL "sox")
    if(NOT name MATCHES "\\.wav$")
      message(FATAL_ERROR "sounds.txt: the effect ${name} must be a .wav")
    endif()
    # -R seeds the noise generators and dither: the same recipe gives the same bytes. The
    # recipe is the command line itself, so Ninja rebuilds the effect when it changes.
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${TAM_SOX} -R -n -r 44100 -c 1 -b 16 ${out} ${fields}
      COMMENT "Sound ${name}"
      VERBATIM)
  elseif(how STREQUAL "once" OR how STREQUAL "loop")
    list(LENGTH fields count)
    list(GET fields 0 tune)
    set(tune ${sound_root}/${tune})
    if(NOT count EQUAL 1 OR NOT EXISTS ${tune})
      message(FATAL_ERROR "sounds.txt: ${name} needs one tune of assets/sound/ (\"${fields}\")")
    endif()
    # Tunes are long: Ogg Vorbis keeps them a fifteenth of a WAV's size.
    if(NOT name MATCHES "\\.ogg$")
      message(FATAL_ERROR "sounds.txt: the tune ${name} must be an .ogg")
    endif()
    # The web build's copy, from the same rendering (beside the folder, which does not list
    # it): a phone's speaker wants less than the desktop, and the music is most of the site.
    set(web_out ${web_music_dir}/${name})
    add_custom_command(
      OUTPUT ${out} ${web_out}
      COMMAND ${Python3_EXECUTABLE} ${tune_tool} ${how} ${tune} ${out} ${tam_soundfont}
              --web ${web_out} ${tam_web_music_quality}
      DEPENDS ${tune} ${tune_tool} ${tam_soundfont}
      COMMENT "Tune ${name}"
      VERBATIM)
    list(APPEND web_music ${web_out})
    set(uses_soundfont ON)
  else()
    message(FATAL_ERROR "sounds.txt: ${name} is made by \"${how}\" (sox, once or loop)")
  endif()
  list(APPEND all_outputs ${out})
endforeach()

if(uses_soundfont)
  add_custom_command(
    OUTPUT ${out_dir}/TimGM6mb.LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${tam_soundfont_licence} ${out_dir}/TimGM6mb.LICENSE.txt
    DEPENDS ${tam_soundfont_licence}
    VERBATIM)
  list(APPEND all_outputs ${out_dir}/TimGM6mb.LICENSE.txt)
endif()
