# The browser drill's core: the bank read from bytes, the program's drill as
# a session, and its JSON, and the learner's record over the bank; then the
# WebAssembly module's exports.
set(MORIVANE_WEB_SOURCES
  opened_bank.cpp
  drill_json.cpp
  drill_session.cpp
  page_record.cpp
)
set(MORIVANE_WEB_MODULE_SOURCES core_exports.cpp)
list(TRANSFORM MORIVANE_WEB_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM MORIVANE_WEB_MODULE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
