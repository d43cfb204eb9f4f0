# `cmake --install` into a scratch prefix puts the programs and the desktop integration files
# where a desktop looks for them (see install_check.cmake).
if(TARGET quillet)
  set(_with_quillet ON)
else()
  set(_with_quillet OFF)
endif()
add_test(NAME app_install_layout
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                 -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install_check
                 -DWITH_QUILLET=${_with_quillet}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/app/install_check.cmake)
set_tests_properties(app_install_layout PROPERTIES LABELS app)
