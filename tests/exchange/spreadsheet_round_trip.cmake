# Exports BANK as CSV, has LibreOffice open the CSV and save it again,
# imports what it saved and fails unless the new data.txt holds the very
# bytes of BANK. OPENING is "double-click" (every field's type guessed, in
# a German locale, where "1,3" is a number) or "as-text" (every column
# typed as text, as the guide tells).
include(${CMAKE_CURRENT_LIST_DIR}/libreoffice_steps.cmake)

run_step(${EMULATOR} ${EXPORT} bank.txt -o exported.csv --lang en)

# LibreOffice's CSV options: comma, quote, UTF-8 (76), from line 1, then
# the columns' types (2 is text) and the locale.
file(STRINGS "${WORK}/exported.csv" header LIMIT_COUNT 1)
string(REGEX MATCHALL "\"[^\"]*\"" columns "${header}")
list(LENGTH columns column_count)
if(OPENING STREQUAL "as-text")
  set(types "")
  foreach(column RANGE 1 ${column_count})
    list(APPEND types ${column} 2)
  endforeach()
  string(REPLACE ";" "/" types "${types}")
  set(open_options "CSV:44,34,76,1,${types},1033")
elseif(OPENING STREQUAL "double-click")
  set(open_options "CSV:44,34,76,1,,1031")
else()
  message(FATAL_ERROR "OPENING is double-click or as-text, not '${OPENING}'")
endif()
# A profile of its own: a user's LibreOffice, running or not, is left alone.
run_step(${SOFFICE} -env:UserInstallation=file://${WORK}/libreoffice-profile --headless
         "--infilter=${open_options}" "--convert-to" "csv:Text - txt - csv (StarCalc):44,34,76,1"
         --outdir resaved exported.csv)
if(NOT EXISTS "${WORK}/resaved/exported.csv")
  message(FATAL_ERROR "LibreOffice saved no resaved/exported.csv")
endif()

run_step(${EMULATOR} ${IMPORT} resaved/exported.csv -o out --format csv --lang en)
file(READ "${BANK}" original HEX)
file(READ "${WORK}/out/data.txt" again HEX)
if(NOT again STREQUAL original)
  file(READ "${WORK}/resaved/exported.csv" resaved)
  message(FATAL_ERROR "the bank imported from the CSV that LibreOffice saved (${OPENING}) differs from ${BANK}; "
                      "LibreOffice saved:\n${resaved}")
endif()
