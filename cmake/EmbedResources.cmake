# Embeds the program's resources into a static library, with CMake and the compiler only.
#
# A manifest lists one resource a line: TYPE ID FILE (FILE relative to the manifest's folder;
# "#" starts a comment). quillet_embed_resources(TARGET MANIFEST file) turns it into a C++ table
# of (type, id, bytes) read by platform/resources.cpp. The table is regenerated at build time
# whenever the manifest or a listed file changes. Run as a script (cmake -P) this file writes
# the table itself.

# Reads the manifest into three parallel lists: types, ids and absolute file paths.
function(_quillet_read_manifest manifest out_types out_ids out_files)
  get_filename_component(base ${manifest} DIRECTORY)
  file(STRINGS ${manifest} lines)
  set(types "")
  set(ids "")
  set(files "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX MATCH "^([A-Za-z0-9_]+)[ \t]+([0-9]+)[ \t]+(.+)$" matched "${line}")
    if(NOT matched)
      message(FATAL_ERROR "${manifest}: cannot read resource line '${line}'")
    endif()
    list(APPEND types ${CMAKE_MATCH_1})
    list(APPEND ids ${CMAKE_MATCH_2})
    list(APPEND files ${base}/${CMAKE_MATCH_3})
  endforeach()
  set(${out_types} "${types}" PARENT_SCOPE)
  set(${out_ids} "${ids}" PARENT_SCOPE)
  set(${out_files} "${files}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: MANIFEST and OUTPUT are given with -D.
  _quillet_read_manifest(${MANIFEST} types ids files)
  set(body "// Generated from ${MANIFEST}; do not edit.\n#include \"platform/resources.h\"\n\n")
  string(APPEND body "namespace {\n")
  set(table "")
  set(count 0)
  foreach(type id file IN ZIP_LISTS types ids files)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "resource file missing: ${file}")
    endif()
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" hex_length)
    if(hex_length EQUAL 0)
      message(FATAL_ERROR "resource file empty: ${file}")
    endif()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND body "const uint8_t kData${count}[] = {${bytes}};\n")
    string(APPEND table "    {\"${type}\", ${id}, kData${count}, sizeof kData${count}},\n")
    math(EXPR count "${count} + 1")
  endforeach()
  string(APPEND body "}  // namespace\n\n")
  # One spare entry keeps the array non-empty when the manifest lists nothing.
  string(APPEND body "extern const platform::ResourceEntry kQuilletResourceEntries[] = {\n"
                     "${table}    {\"\", 0, nullptr, 0},\n};\n")
  string(APPEND body "extern const size_t kQuilletResourceCount = ${count};\n")
  # Write only on change, so that an unchanged table does not rebuild its users.
  set(old "")
  if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
  endif()
  if(NOT old STREQUAL body)
    file(WRITE ${OUTPUT} "${body}")
  endif()
  return()
endif()

set(_QUILLET_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(quillet_embed_resources target)
  cmake_parse_arguments(ARG "" "MANIFEST" "" ${ARGN})
  _quillet_read_manifest(${ARG_MANIFEST} types ids files)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_MANIFEST})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_table.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${ARG_MANIFEST} -DOUTPUT=${output}
            -P ${_QUILLET_EMBED_SCRIPT}
    DEPENDS ${ARG_MANIFEST} ${files} ${_QUILLET_EMBED_SCRIPT}
    COMMENT "Embedding resources of ${ARG_MANIFEST}"
    VERBATIM)
  add_library(${target} STATIC ${output})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
