# Exports BANK as FORMAT, imports the export again and fails unless the new
# data.txt holds the very bytes of BANK.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# The tools see only names in their own folder, whatever the checkout's path.
file(COPY_FILE "${BANK}" "${WORK}/bank.txt")
foreach(step "${EXPORT};bank.txt;-o;exported.${FORMAT};--lang;en" "${IMPORT};exported.${FORMAT};-o;out;--lang;en")
  execute_process(COMMAND ${EMULATOR} ${step} WORKING_DIRECTORY "${WORK}"
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${step} gave status ${status}:\n${output}${errors}")
  endif()
endforeach()
file(READ "${BANK}" original HEX)
file(READ "${WORK}/out/data.txt" again HEX)
if(NOT again STREQUAL original)
  message(FATAL_ERROR "the bank imported from its ${FORMAT} export differs from ${BANK}")
endif()
