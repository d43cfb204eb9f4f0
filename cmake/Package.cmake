# `cpack -G DEB` (in the build folder) makes quillet_VERSION_ARCH.deb of what `cmake --install`
# puts under /usr: the programs, the manual pages and the desktop integration. The package
# depends on the shared libraries the programs link by their Debian package names; with
# dpkg-shlibdeps at hand (dpkg-dev) the versions come from the libraries themselves.
set(CPACK_PACKAGE_NAME quillet)
set(CPACK_PACKAGE_VENDOR "Quillet")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pen-driven voice recorder")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillet records speech and music into .rec recordings in ten qualities (GSM 06.10, IMA\n\
ADPCM and 16-bit PCM), plays them back slowed down or sped up without changing pitch, keeps\n\
them in a recordings library and exports them as WAV files. Its own 240x320 user interface is\n\
made for a pen or a mouse. quillet-tool inspects, converts and creates recordings.")
set(CPACK_PACKAGE_CONTACT "Quillet developers <quillet@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
find_program(QUILLET_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUILLET_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libsdl2-2.0-0, libsoundtouch1, libsndfile1, libsamplerate0")
endif()

include(CPack)
