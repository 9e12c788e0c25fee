# Exports BANK as an .xlsx workbook, has LibreOffice open it and save it
# again as a user would, as .xlsx and as .ods, imports each and fails
# unless the new data.txt holds the very bytes of BANK: no cell that the
# export wrote as text became a number, a date or a formula.
include(${CMAKE_CURRENT_LIST_DIR}/libreoffice_steps.cmake)

run_step(${EMULATOR} ${EXPORT} bank.txt -o exported.xlsx --lang en)
file(READ "${BANK}" original HEX)
foreach(saved_as xlsx ods)
  # A profile of its own: a user's LibreOffice, running or not, is left alone.
  run_step(${SOFFICE} -env:UserInstallation=file://${WORK}/libreoffice-profile --headless
           --convert-to ${saved_as} --outdir resaved exported.xlsx)
  if(NOT EXISTS "${WORK}/resaved/exported.${saved_as}")
    message(FATAL_ERROR "LibreOffice saved no resaved/exported.${saved_as}")
  endif()
  run_step(${EMULATOR} ${IMPORT} resaved/exported.${saved_as} -o out-${saved_as} --lang en)
  file(READ "${WORK}/out-${saved_as}/data.txt" again HEX)
  if(NOT again STREQUAL original)
    message(FATAL_ERROR "the bank imported from the workbook that LibreOffice saved as .${saved_as} differs from ${BANK}")
  endif()
endforeach()
