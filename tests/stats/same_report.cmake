# Runs the Windows build of morivane-stats (or of morivane-proof with
# --stats) under Wine and the host build on the same class, and fails unless
# both write the same page, and the same CSV, byte for byte, say the same on
# the standard error (the Windows build's code page 932 converted to UTF-8)
# and end with the same exit status. Each build works in a folder of its
# own with a Japanese name, the bank and the records' folder under Japanese
# names too, and no -o, as when they are dropped onto the program: the page
# must appear beside the bank.
#   cmake -DEMULATOR=wine -DTOOL=...exe -DHOST_TOOL=... -DMODE=stats|proof -DFIXTURES=... -DWORK=... -P same_report.cmake
if(NOT EXISTS "${HOST_TOOL}")
  message(FATAL_ERROR "no host build of the tool at ${HOST_TOOL}: build the host preset first, or name the host build in MORIVANE_HOST_BUILD")
endif()
file(REMOVE_RECURSE "${WORK}")
file(GLOB records "${FIXTURES}/*.json")
foreach(build windows host)
  set(class "${WORK}/${build}/学級 3-A")
  file(MAKE_DIRECTORY "${class}/提出")
  file(COPY_FILE "${FIXTURES}/class.txt" "${class}/問題集.txt")
  file(COPY ${records} "${FIXTURES}/class.txt" DESTINATION "${class}/提出")
  if(MODE STREQUAL stats)
    set(arguments 問題集.txt 提出 --csv 表.csv)
    set(page stats.html)
  else()
    set(arguments 問題集.txt --stats 提出)
    set(page proof.html)
  endif()
  if(build STREQUAL windows)
    set(command ${EMULATOR} ${TOOL})
  else()
    set(command ${HOST_TOOL})
  endif()
  execute_process(COMMAND ${command} --lang ja ${arguments}
                  WORKING_DIRECTORY ${class}
                  ERROR_VARIABLE ${build}_errors RESULT_VARIABLE ${build}_status)
  if(NOT EXISTS "${class}/${page}")
    message(FATAL_ERROR "the ${build} build wrote no page ${class}/${page}:\n${${build}_errors}")
  endif()
endforeach()
if(NOT windows_status STREQUAL host_status)
  message(FATAL_ERROR "exit status ${windows_status} under Wine, ${host_status} on the host\n${windows_errors}")
endif()
set(written ${page})
if(MODE STREQUAL stats)
  list(APPEND written 表.csv)
endif()
foreach(file ${written})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/windows/学級 3-A/${file}" "${WORK}/host/学級 3-A/${file}"
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "the Windows build writes another ${file} than the host build: compare the two in ${WORK}")
  endif()
endforeach()
file(WRITE "${WORK}/windows-errors.txt" "${windows_errors}")
execute_process(COMMAND iconv -f CP932 -t UTF-8 ${WORK}/windows-errors.txt
                OUTPUT_VARIABLE windows_errors_utf8 RESULT_VARIABLE converted)
if(NOT converted EQUAL 0)
  message(FATAL_ERROR "the Windows build's messages are not code page 932:\n${windows_errors}")
endif()
# Paths are the build's own: the Windows one writes "\" between folders.
string(REPLACE "\\" "/" windows_errors_utf8 "${windows_errors_utf8}")
if(NOT windows_errors_utf8 STREQUAL host_errors)
  message(FATAL_ERROR "the two builds say different things:\nWine:\n${windows_errors_utf8}\nhost:\n${host_errors}")
endif()
