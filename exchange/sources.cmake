# The exchange formats and the record writer: platform-free, on UTF-8 texts.
# Each format in its folder, the helpers of the texts that teachers' files
# hold in source_text/ (not text/, which a quoted include from this folder
# would take for the top one), and here what the formats share: the draft of
# a question, the import and the record rules.
set(MORIVANE_EXCHANGE_FORMAT_SOURCES
  aiken/aiken_format.cpp
  csv/csv_answers.cpp
  csv/csv_columns.cpp
  csv/csv_format.cpp
  exchange_format.cpp
  gift/gift_format.cpp
  import_bank.cpp
  record_encoding.cpp
  source_text/html_text.cpp
  source_text/input_text.cpp
  source_text/name_fold.cpp
  source_text/text_words.cpp
  workbook/ods_sheet.cpp
  workbook/workbook.cpp
  workbook/workbook_parts.cpp
  workbook/xlsx_sheet.cpp
  workbook/xlsx_writer.cpp
)
list(TRANSFORM MORIVANE_EXCHANGE_FORMAT_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/name-fold-table.cmake)
morivane_name_fold_table(name_fold_table)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/letter-tables.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/workbook-libraries.cmake)
morivane_letter_tables(letter_tables html-entities)
add_library(exchange_formats STATIC ${MORIVANE_EXCHANGE_FORMAT_SOURCES} ${name_fold_table} ${letter_tables})
target_link_libraries(exchange_formats PUBLIC morivane_text morivane_core morivane_cli
                      PRIVATE morivane_workbook_libraries morivane_warnings)
