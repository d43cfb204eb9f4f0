# `cmake --install`: the programs into bin/, and what makes ".rec" files open with Quillet in a
# Linux desktop into the standard share/ folders: the desktop entry (applications/), the MIME
# package (mime/packages/) and the icon (icons/hicolor/NxN/apps/).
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
