# The bank tools' shared code: languages, catalogs, input and output.
set(MORIVANE_CLI_SOURCES
  bank_text.cpp
  catalog.cpp
  command_line.cpp
  language.cpp
  page_tool.cpp
  shared_messages.cpp
  spreadsheet_csv.cpp
  text_blanks.cpp
  tool.cpp
  tool_input.cpp
  tool_output.cpp
  tool_path.cpp
)
list(TRANSFORM MORIVANE_CLI_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

add_library(morivane_cli STATIC ${MORIVANE_CLI_SOURCES})
target_link_libraries(morivane_cli PUBLIC morivane_core morivane_text PRIVATE morivane_warnings)
if(WIN32)
  # The command line as UTF-16 (CommandLineToArgvW) and the page tools'
  # pages opened (ShellExecuteW), for every tool.
  target_link_libraries(morivane_cli PUBLIC shell32)
endif()
