# The sources of the logic that needs no window, relative to the project
# root: the program's build, the tools and the fuzzers all compile this list.
set(MORIVANE_CORE_SOURCES
  bank/bank_file.cpp
  bank/bank_walk.cpp
  drill/box_texts.cpp
  drill/drill_state.cpp
  drill/question.cpp
  drill/random.cpp
)
# The bank tools' shared code: languages, catalogs, input and output.
set(MORIVANE_CLI_SOURCES
  cli/catalog.cpp
  cli/language.cpp
  cli/shared_messages.cpp
  cli/tool.cpp
  cli/tool_input.cpp
  cli/tool_output.cpp
)
