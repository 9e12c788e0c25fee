# Runs the Windows build of a tool that writes a page of a bank (PAGE, such
# as proof.html) under Wine and the host build on the same bank, and fails
# unless both write the same page byte for byte and say the same on the
# standard error (the Windows build's code page 932 converted to UTF-8)
# with the same exit status.
#   cmake -DEMULATOR=wine -DTOOL=...exe -DHOST_TOOL=... -DPAGE=proof.html -DBANK=... -DWORK=... [-DBESIDE=ON] -P same_page.cmake
# Each build works in a folder of its own, so that both report the same
# names. With BESIDE, each is given a copy of the bank under a Japanese
# name, in a folder with a blank and Japanese in its name, and no -o, as
# when a bank is dropped onto the program: the page must appear beside the
# bank, and both must name the bank alike (the Windows build gets its path
# in code page 932).
if(NOT EXISTS "${HOST_TOOL}")
  message(FATAL_ERROR "no host build of the tool at ${HOST_TOOL}: build the host preset first, or name the host build in MORIVANE_HOST_BUILD")
endif()
file(REMOVE_RECURSE "${WORK}")
foreach(build windows host)
  if(BESIDE)
    file(MAKE_DIRECTORY "${WORK}/${build}/the bank 問題集")
    file(COPY_FILE "${BANK}" "${WORK}/${build}/the bank 問題集/問題集.txt")
    set(arguments "the bank 問題集/問題集.txt")
    set(page "${WORK}/${build}/the bank 問題集/${PAGE}")
  else()
    file(MAKE_DIRECTORY "${WORK}/${build}")
    set(arguments ${BANK} -o ${PAGE})
    set(page "${WORK}/${build}/${PAGE}")
  endif()
  if(build STREQUAL windows)
    set(command ${EMULATOR} ${TOOL})
  else()
    set(command ${HOST_TOOL})
  endif()
  execute_process(COMMAND ${command} --lang ja ${arguments}
                  WORKING_DIRECTORY ${WORK}/${build}
                  ERROR_VARIABLE ${build}_errors RESULT_VARIABLE ${build}_status)
  if(NOT EXISTS "${page}")
    message(FATAL_ERROR "the ${build} build wrote no page ${page}:\n${${build}_errors}")
  endif()
  set(${build}_page "${page}")
endforeach()
if(NOT windows_status STREQUAL host_status)
  message(FATAL_ERROR "exit status ${windows_status} under Wine, ${host_status} on the host\n${windows_errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${windows_page} ${host_page} RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the Windows build writes another page than the host build: compare ${windows_page} and ${host_page}")
endif()
file(WRITE "${WORK}/windows-errors.txt" "${windows_errors}")
execute_process(COMMAND iconv -f CP932 -t UTF-8 ${WORK}/windows-errors.txt
                OUTPUT_VARIABLE windows_errors_utf8 RESULT_VARIABLE converted)
string(REPLACE "\r\n" "\n" windows_errors_utf8 "${windows_errors_utf8}")
if(BESIDE)
  # The Windows build names the page with the system's separator.
  string(REPLACE "the bank 問題集\\${PAGE}" "the bank 問題集/${PAGE}" windows_errors_utf8 "${windows_errors_utf8}")
endif()
if(NOT converted EQUAL 0 OR NOT windows_errors_utf8 STREQUAL host_errors)
  message(FATAL_ERROR "the two builds report differently:\n--- Wine\n${windows_errors_utf8}--- host\n${host_errors}")
endif()
