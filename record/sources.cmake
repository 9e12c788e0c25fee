# A learner's record: the question's key, the record file's reader and
# writer, what changes a record, and the schedule; and, for the tools, what
# they say of a record they refuse. The reader and the writer are
# nlohmann's JSON (cmake/nlohmann-json.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/nlohmann-json.cmake)
morivane_nlohmann_json()
set(MORIVANE_RECORD_SOURCES
  question_key.cpp
  record.cpp
  record_changes.cpp
  record_reader.cpp
  record_writer.cpp
  schedule.cpp
)
set(MORIVANE_RECORD_MESSAGE_SOURCES record_messages.cpp)
list(TRANSFORM MORIVANE_RECORD_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM MORIVANE_RECORD_MESSAGE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

add_library(morivane_record STATIC ${MORIVANE_RECORD_SOURCES})
target_link_libraries(morivane_record PUBLIC morivane_core PRIVATE nlohmann_json_headers morivane_warnings)
if(NOT MORIVANE_WASM)
  # The tools' catalogs are cli's; the WebAssembly build has no tools.
  add_library(morivane_record_messages STATIC ${MORIVANE_RECORD_MESSAGE_SOURCES})
  target_link_libraries(morivane_record_messages PUBLIC morivane_record morivane_cli PRIVATE morivane_warnings)
endif()
