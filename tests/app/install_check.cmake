# Installs the build in BUILD_DIR into PREFIX (emptied first) and checks what landed in bin/ and
# share/ (bin/quillet too when WITH_QUILLET is ON): the desktop entry must pass
# desktop-file-validate, and the compressed manual pages must read with `man -l` without a
# warning (each tool where it exists).
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    bin/quillet-tool
    share/applications/quillet.desktop
    share/mime/packages/quillet.xml
    share/man/man1/quillet.1.gz
    share/man/man1/quillet-tool.1.gz)
file(GLOB icons ${PREFIX}/share/icons/hicolor/*/apps/quillet.png)
if(NOT icons)
  message(FATAL_ERROR "no icon under ${PREFIX}/share/icons/hicolor")
endif()
foreach(icon ${icons})
  # The folder's NxN must be the PNG's own size (big-endian width and height at byte 16).
  file(READ ${icon} size_words OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${size_words} 0 8 width)
  string(SUBSTRING ${size_words} 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT icon MATCHES "/${width}x${height}/apps/")
    message(FATAL_ERROR "${icon} is ${width}x${height}")
  endif()
endforeach()
if(WITH_QUILLET)
  list(APPEND expected bin/quillet)
endif()
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "${file} was not installed")
  endif()
endforeach()

find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} ${PREFIX}/share/applications/quillet.desktop
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate refused the installed entry")
  endif()
endif()
foreach(page quillet quillet-tool)
  set(file ${PREFIX}/share/man/man1/${page}.1.gz)
  file(READ ${file} magic LIMIT 2 HEX)
  if(NOT magic STREQUAL "1f8b")
    message(FATAL_ERROR "${file} is not gzip-compressed")
  endif()
endforeach()
find_program(man man)
if(man)
  foreach(page quillet quillet-tool)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MAN_KEEP_FORMATTING=0
                            ${man} --warnings -l ${PREFIX}/share/man/man1/${page}.1.gz
                    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
    if(NOT result EQUAL 0 OR warnings)
      message(FATAL_ERROR "man -l ${page}.1.gz: ${result} ${warnings}")
    endif()
    # The page is about its own program (overstruck bold and underline taken out first).
    string(ASCII 8 backspace)
    string(REGEX REPLACE ".${backspace}" "" text "${text}")
    if(NOT text MATCHES "NAME[ \n]+${page} - ")
      message(FATAL_ERROR "man -l ${page}.1.gz shows no NAME section for ${page}:\n${text}")
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE ${PREFIX})
