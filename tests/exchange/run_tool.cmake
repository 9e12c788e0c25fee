# Runs one exchange tool in a scratch folder and compares its exit status,
# its diagnostics (EXPECTED_ERRORS, a file of cases/) and the bank it wrote
# (EXPECTED_BANK: a file of cases/, byte for byte; empty when it must write
# none) with what is expected; every bank written must also pass
# morivane-check with no error and no warning. Under Wine the Shift-JIS
# console text is converted to UTF-8 first, so both builds must say the same.
# NOT_A_BANK: the file written is an export, which the checker does not read.
# BANK "stdout": the tool writes it to its standard output, which is then
# compared as bytes only. FULL_DISK: every write to the standard output
# fails, as on a full disk.
# STANDARD_INPUT: a file of the scratch folder that the tool reads as its
# standard input, through a pipe when THROUGH_PIPE is set.
# OUTPUT_STARTS, when set, is the start of the standard output, and
# OUTPUT_ENDS its end.
# CHECKER_WARNS, when set, is the one finding that morivane-check must make
# in the bank written, after "BANK:", in English.
# INPUT is copied from cases/ (or from where it names) into the scratch folder; OLD_BANK, when set, is
# put there first as out/data.txt. Arguments are separated by "|".
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(IS_ABSOLUTE "${INPUT}")
  file(COPY "${INPUT}" DESTINATION "${WORK}")
elseif(INPUT)
  file(COPY "${CASES}/${INPUT}" DESTINATION "${WORK}")
endif()
if(OLD_BANK)
  file(MAKE_DIRECTORY "${WORK}/out")
  file(WRITE "${WORK}/out/data.txt" "${OLD_BANK}")
endif()

function(run_in_work status_variable output_variable errors_variable)
  set(standard_input /dev/null)
  if(STANDARD_INPUT)
    set(standard_input "${WORK}/${STANDARD_INPUT}")
  endif()
  set(standard_output "${WORK}/stdout")
  if(FULL_DISK)
    set(standard_output /dev/full)
  endif()
  if(THROUGH_PIPE)
    # The standard input is a pipe, which cannot be measured or rewound.
    execute_process(COMMAND cat "${standard_input}"
                    COMMAND ${EMULATOR} ${ARGN}
                    WORKING_DIRECTORY "${WORK}"
                    OUTPUT_FILE "${standard_output}" ERROR_FILE "${WORK}/stderr"
                    RESULTS_VARIABLE statuses)
    list(GET statuses 1 status)
  else()
    execute_process(COMMAND ${EMULATOR} ${ARGN}
                    WORKING_DIRECTORY "${WORK}"
                    INPUT_FILE "${standard_input}"
                    OUTPUT_FILE "${standard_output}" ERROR_FILE "${WORK}/stderr"
                    RESULT_VARIABLE status)
  endif()
  foreach(stream stdout stderr)
    if(stream STREQUAL "stdout" AND (BANK STREQUAL "stdout" OR FULL_DISK))
      set(stdout "")
      continue()
    endif()
    if(FROM_CP932)
      execute_process(COMMAND iconv -f CP932 -t UTF-8 "${WORK}/${stream}"
                      OUTPUT_VARIABLE text RESULT_VARIABLE converted)
      if(NOT converted EQUAL 0)
        message(FATAL_ERROR "the ${stream} is not code page 932")
      endif()
    else()
      file(READ "${WORK}/${stream}" text)
    endif()
    string(REPLACE "\r\n" "\n" text "${text}")
    # A path that a tool joined has the platform's separator; a byte that
    # a tool shows escaped (\x1B) stays as it is.
    if(FROM_CP932)
      string(REGEX REPLACE "\\\\(x[0-9A-F][0-9A-F])" "@escaped@\\1" text "${text}")
      string(REPLACE "\\" "/" text "${text}")
      string(REPLACE "@escaped@" "\\" text "${text}")
    endif()
    set(${stream} "${text}")
  endforeach()
  set(${status_variable} "${status}" PARENT_SCOPE)
  set(${output_variable} "${stdout}" PARENT_SCOPE)
  set(${errors_variable} "${stderr}" PARENT_SCOPE)
endfunction()

run_in_work(status output errors ${COMMAND} ${arguments})
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${output}${errors}")
endif()
if(OUTPUT_STARTS)
  string(FIND "${output}" "${OUTPUT_STARTS}" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "the output does not begin with '${OUTPUT_STARTS}':\n${output}")
  endif()
endif()
if(OUTPUT_ENDS)
  string(LENGTH "${output}" output_length)
  string(LENGTH "${OUTPUT_ENDS}" ends_length)
  math(EXPR ends_at "${output_length} - ${ends_length}")
  if(ends_at LESS 0)
    set(ends_at 0)
  endif()
  string(SUBSTRING "${output}" ${ends_at} -1 output_end)
  if(NOT output_end STREQUAL OUTPUT_ENDS)
    message(FATAL_ERROR "the output does not end with '${OUTPUT_ENDS}':\n${output}")
  endif()
endif()
set(expected "")
if(EXPECTED_ERRORS)
  file(READ "${CASES}/${EXPECTED_ERRORS}" expected)
endif()
if(NOT errors STREQUAL expected)
  message(FATAL_ERROR "the diagnostics differ from '${EXPECTED_ERRORS}':\n${errors}")
endif()

set(bank "${WORK}/${BANK}")
if(NOT EXPECTED_BANK)
  if(OLD_BANK)
    file(READ "${bank}" kept)
    if(NOT kept STREQUAL OLD_BANK)
      message(FATAL_ERROR "the bank that was there is changed")
    endif()
  elseif(EXISTS "${bank}")
    message(FATAL_ERROR "${BANK} was written, though nothing should be")
  endif()
  return()
endif()
file(READ "${bank}" written HEX)
if(IS_ABSOLUTE "${EXPECTED_BANK}")
  file(READ "${EXPECTED_BANK}" wanted HEX)
else()
  file(READ "${CASES}/${EXPECTED_BANK}" wanted HEX)
endif()
if(NOT written STREQUAL wanted)
  message(FATAL_ERROR "${BANK} differs from ${EXPECTED_BANK}:\n${written}\n${wanted}")
endif()
if(NOT_A_BANK)
  return()
endif()
foreach(sound seikai.wav miss.wav)
  get_filename_component(folder "${bank}" DIRECTORY)
  if(NOT EXISTS "${folder}/${sound}")
    message(FATAL_ERROR "the drill folder has no ${sound}")
  endif()
endforeach()
# A finding of the checker, in either language, begins with the file name
# and the line.
set(THROUGH_PIPE "")
set(STANDARD_INPUT "")
set(FULL_DISK "")
run_in_work(status output errors ${CHECKER} "${BANK}")
if(CHECKER_WARNS)
  # The checker must find what the import warned of, and nothing else.
  run_in_work(status output errors ${CHECKER} --lang en "${BANK}")
  string(REGEX MATCHALL "${BANK}:[^\n]*\n" found "${output}")
  if(NOT status EQUAL 0 OR NOT found STREQUAL "${BANK}:${CHECKER_WARNS}\n")
    message(FATAL_ERROR "morivane-check does not say only '${BANK}:${CHECKER_WARNS}':\n${output}${errors}")
  endif()
  return()
endif()
string(FIND "${output}" "${BANK}:" finding)
if(NOT status EQUAL 0 OR NOT finding EQUAL -1)
  message(FATAL_ERROR "morivane-check finds faults in ${BANK}:\n${output}${errors}")
endif()
