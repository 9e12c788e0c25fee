# Runs morivane-check once in the fixture folder and compares what it prints
# and its exit status with what is expected. EXPECTED is a report file of the
# fixture folder (NAME.out), the start of the output, or empty for no output.
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
set(input_file)
if(INPUT)
  set(input_file INPUT_FILE ${FIXTURES}/${INPUT})
endif()
if(FROM_CP932)
  execute_process(COMMAND ${EMULATOR} ${COMMAND} ${arguments}
                  COMMAND iconv -f CP932 -t UTF-8
                  ${input_file}
                  WORKING_DIRECTORY ${FIXTURES}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors
                  RESULTS_VARIABLE statuses)
  list(GET statuses 0 status)
else()
  execute_process(COMMAND ${EMULATOR} ${COMMAND} ${arguments}
                  ${input_file}
                  WORKING_DIRECTORY ${FIXTURES}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors
                  RESULT_VARIABLE status)
endif()

if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${output}${errors}")
endif()
if(EXPECTED MATCHES "\\.out$")
  file(READ ${FIXTURES}/${EXPECTED} expected)
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "the output differs from ${EXPECTED}:\n${output}")
  endif()
elseif(EXPECTED STREQUAL "")
  if(NOT output STREQUAL "")
    message(FATAL_ERROR "expected no output, got:\n${output}")
  endif()
else()
  string(FIND "${output}" "${EXPECTED}" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "the output does not begin with '${EXPECTED}':\n${output}")
  endif()
endif()
