# Install rules: `cmake --install <build> --prefix P` lays the game out as a Linux desktop
# expects it. The program finds its assets from its own real path (PREFIX/bin ->
# PREFIX/share/tam-adventure/assets), so the layout below is fixed, not taken from
# GNUInstallDirs: another bin or data folder would break that lookup. Debian's games go to
# P/games instead (TAM_INSTALL_BINDIR=games), which is beside P/share as well.
#
#   P/bin/tam-adventure                           or P/games/tam-adventure
#   P/share/tam-adventure/assets/                 the built asset folder
#   P/share/applications/ID.desktop              ID: TAM_APP_ID, the application id
#   P/share/icons/hicolor/<N>x<N>/apps/ID.png, scalable/apps/ID.svg
#   P/share/metainfo/ID.metainfo.xml
#   P/share/man/man6/tam-adventure.6
#   P/share/doc/tam-adventure/LICENSE, LICENSE-ART
#
# Nothing is stripped unless asked: `cmake --install <build> --strip` strips the program.

# Goes with PROJECT_VERSION: the day that version was released.
set(TAM_RELEASE_DATE "2026-12-23")

set(TAM_INSTALL_BINDIR bin CACHE STRING "The program's folder in the prefix: bin, or games")
if(NOT TAM_INSTALL_BINDIR MATCHES "^(bin|games)$")
  message(FATAL_ERROR "TAM_INSTALL_BINDIR is bin or games (beside share, where the assets are)")
endif()

set(tam_packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(tam_packaging_out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${tam_packaging_out})

configure_file(${tam_packaging}/tam-adventure.metainfo.xml.in
  ${tam_packaging_out}/${TAM_APP_ID}.metainfo.xml @ONLY)
configure_file(${tam_packaging}/tam-adventure.desktop.in
  ${tam_packaging_out}/${TAM_APP_ID}.desktop @ONLY)
configure_file(${tam_packaging}/tam-adventure.6.in ${tam_packaging_out}/tam-adventure.6 @ONLY)

# The icon, drawn once as SVG and rasterised at the sizes desktops ask for.
set(tam_icon_sizes 48 64 128 256 512)
find_program(TAM_RSVG_CONVERT rsvg-convert)
set(tam_icons)
if(TAM_RSVG_CONVERT)
  foreach(size IN LISTS tam_icon_sizes)
    set(png ${tam_packaging_out}/icons/${size}x${size}/${TAM_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${tam_packaging_out}/icons/${size}x${size}
      COMMAND ${TAM_RSVG_CONVERT} -w ${size} -h ${size} ${tam_packaging}/tam-adventure.svg -o ${png}
      DEPENDS ${tam_packaging}/tam-adventure.svg
      COMMENT "Icon ${size}x${size}"
      VERBATIM)
    list(APPEND tam_icons ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(tam_icons ALL DEPENDS ${tam_icons})
  # Built with the program, so an install of whatever was built has its icons.
  add_dependencies(tam-adventure tam_icons)
else()
  message(WARNING "rsvg-convert not found: the install has only the scalable icon")
endif()

install(TARGETS tam-adventure RUNTIME DESTINATION ${TAM_INSTALL_BINDIR})
# The contact sheet is for the people drawing, not for the game.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION share/tam-adventure/assets
  PATTERN preview.png EXCLUDE)
install(FILES ${tam_packaging_out}/${TAM_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${tam_packaging}/tam-adventure.svg DESTINATION share/icons/hicolor/scalable/apps
  RENAME ${TAM_APP_ID}.svg)
install(FILES ${tam_packaging_out}/${TAM_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${tam_packaging_out}/tam-adventure.6 DESTINATION share/man/man6)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE-ART
  DESTINATION share/doc/tam-adventure)
