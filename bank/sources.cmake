# The question bank: its line reader, header lookup and item-line split,
# the walk over a whole bank, what the drill does with each record, and the
# writer of records.
set(MORIVANE_BANK_SOURCES
  bank_file.cpp
  bank_walk.cpp
  drill_view.cpp
  record_writer.cpp
  question_box.cpp
  shown_question.cpp
)
list(TRANSFORM MORIVANE_BANK_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
