# The bank tools' shared code: languages, catalogs, input and output.
set(MORIVANE_CLI_SOURCES
  bank_text.cpp
  catalog.cpp
  command_line.cpp
  language.cpp
  page_tool.cpp
  shared_messages.cpp
  text_blanks.cpp
  tool.cpp
  tool_input.cpp
  tool_output.cpp
  tool_path.cpp
)
list(TRANSFORM MORIVANE_CLI_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
