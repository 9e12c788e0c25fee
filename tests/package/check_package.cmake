# Builds the Windows package into a scratch folder and fails unless it holds
# exactly what a user needs to start drilling. The unpacked copy stays, for
# the test that starts the program from it.
set(scratch "${BINARY_DIR}/package-check")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")
execute_process(
  COMMAND ${CMAKE_CPACK_COMMAND} -G ZIP -B "${scratch}" --config "${BINARY_DIR}/CPackConfig.cmake"
  RESULT_VARIABLE packed OUTPUT_QUIET)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${packed}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar tf "${scratch}/${PACKAGE}.zip"
  OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "cannot list ${PACKAGE}.zip")
endif()
string(REPLACE "\n" ";" entries "${listing}")
list(FILTER entries EXCLUDE REGEX "/$|^$")
list(SORT entries)
set(expected
  "${PACKAGE}/Morivane.exe" "${PACKAGE}/morivane-check.exe" "${PACKAGE}/morivane-proof.exe"
  "${PACKAGE}/morivane-import.exe" "${PACKAGE}/morivane-export.exe" "${PACKAGE}/morivane-pick.exe"
  "${PACKAGE}/morivane-web.exe" "${PACKAGE}/morivane-stats.exe" "${PACKAGE}/drill.html" "${PACKAGE}/Morivane.html"
  "${PACKAGE}/README.txt" "${PACKAGE}/README-English.txt" "${PACKAGE}/bank-format.html"
  "${PACKAGE}/data.txt" "${PACKAGE}/proof.html"
  "${PACKAGE}/template.csv" "${PACKAGE}/template-moodle.gift"
  "${PACKAGE}/miss.wav" "${PACKAGE}/seikai.wav")
list(SORT expected)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "package holds:\n  ${entries}\nexpected:\n  ${expected}")
endif()
file(MAKE_DIRECTORY "${scratch}/unpacked")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar xf "${scratch}/${PACKAGE}.zip"
  WORKING_DIRECTORY "${scratch}/unpacked" RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${PACKAGE}.zip")
endif()

# The programs travel stripped: no debug sections and no symbol table. The
# build tree keeps its programs as they were linked, for a debugger.
function(read_sections program result)
  # In English whatever the test's locale, which is Japanese for Wine.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${OBJDUMP} -h -t "${program}"
    OUTPUT_VARIABLE sections RESULT_VARIABLE read)
  if(NOT read EQUAL 0)
    message(FATAL_ERROR "cannot read the sections of ${program}")
  endif()
  set(${result} "${sections}" PARENT_SCOPE)
endfunction()
foreach(entry IN LISTS expected)
  get_filename_component(program "${entry}" NAME)
  if(NOT program MATCHES "\\.exe$")
    continue()
  endif()
  read_sections("${scratch}/unpacked/${entry}" packed)
  if(packed MATCHES "\\.debug_" OR NOT packed MATCHES "no symbols")
    message(FATAL_ERROR "${entry} in the package is not stripped")
  endif()
  read_sections("${BINARY_DIR}/${program}" built)
  if(NOT built MATCHES "\\.debug_" OR built MATCHES "no symbols")
    message(FATAL_ERROR "the build tree's ${program} has lost its symbols or debug sections")
  endif()
endforeach()
