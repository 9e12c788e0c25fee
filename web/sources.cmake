# The browser drill's core: the bank read from bytes, the program's drill as
# a session, and its JSON, the learner's record over the bank, and the
# judgement of a file that a learner opens; then the exports of the two
# WebAssembly modules, the core and the opener.
set(MORIVANE_WEB_SOURCES
  opened_bank.cpp
  opened_file.cpp
  drill_json.cpp
  drill_session.cpp
  page_record.cpp
)
set(MORIVANE_WEB_MODULE_SOURCES core_exports.cpp)
set(MORIVANE_WEB_OPENER_SOURCES opener_exports.cpp)
list(TRANSFORM MORIVANE_WEB_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM MORIVANE_WEB_MODULE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM MORIVANE_WEB_OPENER_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
