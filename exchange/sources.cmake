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
