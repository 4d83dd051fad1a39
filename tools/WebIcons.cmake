# The web page's icons, from the program's icon (packaging/tam-adventure.svg), into
# ${CMAKE_BINARY_DIR}/web-icons for the web build's site: 192 and 512 pixels as drawn, a
# maskable 512 and the 180-pixel touch icon with the drawing inside a sky-coloured square.
set(icon_svg ${CMAKE_SOURCE_DIR}/packaging/tam-adventure.svg)
set(icon_dir ${CMAKE_BINARY_DIR}/web-icons)
set(icon_sky A9DEF9) # the icon's own sky
file(MAKE_DIRECTORY ${icon_dir})
set(web_icons)
foreach(size 192 512)
  add_custom_command(OUTPUT ${icon_dir}/icon-${size}.png
    COMMAND ${TAM_RSVG_CONVERT} -w ${size} -h ${size} ${icon_svg} -o ${icon_dir}/icon-${size}.png
    DEPENDS ${icon_svg}
    VERBATIM)
  list(APPEND web_icons ${icon_dir}/icon-${size}.png)
endforeach()
# <file> <square> <drawing>: the drawing inside the maskable icon's safe middle 80%.
foreach(entry "icon-maskable-512.png|512|408" "apple-touch-icon.png|180|164")
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 square)
  list(GET fields 2 inner)
  set(drawing ${work_dir}/web-icon-${inner}.png)
  add_custom_command(OUTPUT ${icon_dir}/${name}
    COMMAND ${TAM_RSVG_CONVERT} -w ${inner} -h ${inner} ${icon_svg} -o ${drawing}
    COMMAND tam-assetc tile ${icon_dir}/${name} ${square} ${icon_sky} ${drawing}
    DEPENDS tam-assetc ${icon_svg}
    COMMENT "Web icon ${name}"
    VERBATIM)
  list(APPEND web_icons ${icon_dir}/${name})
endforeach()
list(APPEND all_outputs ${web_icons})
