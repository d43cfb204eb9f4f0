# `cmake --install`: the programs into bin/, their manual pages (compressed) into
# share/man/man1/, and what makes ".rec" files open with Quillet in a Linux desktop into the
# standard share/ folders: the desktop entry (applications/), the MIME package (mime/packages/)
# and the icon (icons/hicolor/NxN/apps/). cmake/Package.cmake makes a .deb of the same tree.
include(GNUInstallDirs)

if(TARGET quillet)
  install(TARGETS quillet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET quillet-tool)
  install(TARGETS quillet-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(_quillet_desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
install(FILES ${_quillet_desktop}/quillet.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_quillet_desktop}/quillet-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quillet.xml)

# The icon in every size drawn for the theme; without those, the window icon in its own size
# (a PNG's width is the big-endian word at byte 16).
set(_quillet_icons ${PROJECT_SOURCE_DIR}/resources/icons/hicolor)
set(_quillet_icon_found FALSE)
foreach(size 16 24 32 48 64 128 256)
  set(icon ${_quillet_icons}/${size}x${size}/apps/quillet.png)
  if(EXISTS ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    set(_quillet_icon_found TRUE)
  endif()
endforeach()
if(NOT _quillet_icon_found AND EXISTS ${PROJECT_SOURCE_DIR}/resources/icon.png)
  file(READ ${PROJECT_SOURCE_DIR}/resources/icon.png _quillet_icon_width OFFSET 16 LIMIT 4 HEX)
  math(EXPR _quillet_icon_width "0x${_quillet_icon_width}")
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icon.png
          DESTINATION
            ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_quillet_icon_width}x${_quillet_icon_width}/apps
          RENAME quillet.png)
endif()

# The manual pages, written by hand, compressed as Debian installs them (no name or time in the
# gzip header, so the same page always makes the same file).
find_program(QUILLET_GZIP gzip)
set(_quillet_man_sources ${PROJECT_SOURCE_DIR}/docs/man/quillet.1 ${PROJECT_SOURCE_DIR}/docs/man/quillet-tool.1)
set(_quillet_man_pages)
foreach(page ${_quillet_man_sources})
  get_filename_component(name ${page} NAME)
  if(QUILLET_GZIP)
    set(compressed ${CMAKE_BINARY_DIR}/man/${name}.gz)
    add_custom_command(
      OUTPUT ${compressed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E copy ${page} ${CMAKE_BINARY_DIR}/man/${name}
      COMMAND ${QUILLET_GZIP} -9nf ${CMAKE_BINARY_DIR}/man/${name}
      DEPENDS ${page}
      COMMENT "Compressing the manual page ${name}"
      VERBATIM)
    list(APPEND _quillet_man_pages ${compressed})
  else()
    list(APPEND _quillet_man_pages ${page})
  endif()
endforeach()
add_custom_target(quillet_man_pages ALL DEPENDS ${_quillet_man_pages})
install(FILES ${_quillet_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Refresh the MIME and desktop databases of the prefix when installing straight into it (a
# package build with DESTDIR leaves that to the package's own triggers).
set(_quillet_refresh [[
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(_quillet_update_mime update-mime-database)
    find_program(_quillet_update_desktop update-desktop-database)
    set(_share "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_DATADIR@")
    if(_quillet_update_mime)
      execute_process(COMMAND ${_quillet_update_mime} "${_share}/mime" OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(_quillet_update_desktop)
      execute_process(COMMAND ${_quillet_update_desktop} "${_share}/applications"
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
]])
string(CONFIGURE "${_quillet_refresh}" _quillet_refresh @ONLY)
install(CODE "${_quillet_refresh}")
include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
