# What the LibreOffice round trips share: a work folder of their own with
# BANK in it as bank.txt, and run_step, which runs a step there and fails
# the test with its output when the step fails.
if(NOT SOFFICE)
  message(FATAL_ERROR "LibreOffice is missing: scripts/setup installs libreoffice-calc-nogui")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${BANK}" "${WORK}/bank.txt")

function(run_step)
  execute_process(COMMAND ${ARGV} WORKING_DIRECTORY "${WORK}"
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGV} gave status ${status}:\n${output}${errors}")
  endif()
endfunction()
