# The exchange formats and the record writer: platform-free, on UTF-8 texts.
set(MORIVANE_EXCHANGE_FORMAT_SOURCES
  aiken_format.cpp
  bank_record.cpp
  close_letters.cpp
  csv_answers.cpp
  csv_columns.cpp
  csv_format.cpp
  exchange_format.cpp
  gift_format.cpp
  html_text.cpp
  import_bank.cpp
  input_text.cpp
  name_fold.cpp
  text_words.cpp
)
list(TRANSFORM MORIVANE_EXCHANGE_FORMAT_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/name-fold-table.cmake)
morivane_name_fold_table(name_fold_table)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/letter-tables.cmake)
morivane_letter_tables(letter_tables)
add_library(exchange_formats STATIC ${MORIVANE_EXCHANGE_FORMAT_SOURCES} ${name_fold_table} ${letter_tables})
target_link_libraries(exchange_formats PUBLIC morivane_text morivane_core morivane_cli PRIVATE morivane_warnings)
