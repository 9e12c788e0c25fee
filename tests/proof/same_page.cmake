# Runs the Windows build of morivane-proof under Wine and the host build on
# the same bank, and fails unless both write the same page byte for byte and
# say the same on the standard error (the Windows build's code page 932
# converted to UTF-8) with the same exit status.
#   cmake -DEMULATOR=wine -DPROOF=...exe -DHOST_PROOF=... -DBANK=... -DWORK=... -P same_page.cmake
if(NOT EXISTS "${HOST_PROOF}")
  message(FATAL_ERROR "no host build of morivane-proof at ${HOST_PROOF}: build the host preset first")
endif()
# Each build writes proof.html in a folder of its own, so that both report
# the same names.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/windows" "${WORK}/host")
execute_process(COMMAND ${EMULATOR} ${PROOF} --lang ja ${BANK} -o proof.html
                WORKING_DIRECTORY ${WORK}/windows
                ERROR_VARIABLE windows_errors RESULT_VARIABLE windows_status)
execute_process(COMMAND ${HOST_PROOF} --lang ja ${BANK} -o proof.html
                WORKING_DIRECTORY ${WORK}/host
                ERROR_VARIABLE host_errors RESULT_VARIABLE host_status)
if(NOT windows_status STREQUAL host_status)
  message(FATAL_ERROR "exit status ${windows_status} under Wine, ${host_status} on the host\n${windows_errors}")
endif()
if(NOT EXISTS "${WORK}/windows/proof.html" OR NOT EXISTS "${WORK}/host/proof.html")
  message(FATAL_ERROR "a page is missing:\n${windows_errors}\n${host_errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/windows/proof.html ${WORK}/host/proof.html
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the Windows build writes another page than the host build: compare ${WORK}/windows/proof.html and ${WORK}/host/proof.html")
endif()
file(WRITE "${WORK}/windows-errors.txt" "${windows_errors}")
execute_process(COMMAND iconv -f CP932 -t UTF-8 ${WORK}/windows-errors.txt
                OUTPUT_VARIABLE windows_errors_utf8 RESULT_VARIABLE converted)
string(REPLACE "\r\n" "\n" windows_errors_utf8 "${windows_errors_utf8}")
# The bank is named as it was given, and Wine gives the same path.
if(NOT converted EQUAL 0 OR NOT windows_errors_utf8 STREQUAL host_errors)
  message(FATAL_ERROR "the two builds report differently:\n--- Wine\n${windows_errors_utf8}--- host\n${host_errors}")
endif()
