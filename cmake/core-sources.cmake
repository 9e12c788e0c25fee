# The sources of the logic that needs no window, relative to the project
# root: the program's build, the tools and the fuzzers all compile this list.
set(MORIVANE_CORE_SOURCES
  bank/bank_file.cpp
  bank/bank_walk.cpp
  bank/drill_view.cpp
  bank/record_writer.cpp
  bank/shown_question.cpp
  drill/box_texts.cpp
  drill/drill_state.cpp
  drill/question.cpp
  drill/random.cpp
  picture/picture_set.cpp
)
# The bank tools' shared code: languages, catalogs, input and output.
set(MORIVANE_CLI_SOURCES
  cli/bank_text.cpp
  cli/catalog.cpp
  cli/language.cpp
  cli/shared_messages.cpp
  cli/text_blanks.cpp
  cli/tool.cpp
  cli/tool_input.cpp
  cli/tool_output.cpp
)
# Code page 932 to and from UTF-8: the shared part, then each platform's
# own conversion.
set(MORIVANE_TEXT_CODEC_SOURCES text/cp932.cpp text/unicode.cpp)
set(MORIVANE_TEXT_CODEC_HOST_SOURCES text/cp932_iconv.cpp)
set(MORIVANE_TEXT_CODEC_WINDOWS_SOURCES text/cp932_windows.cpp)
# The bank checker, which the other tools run in their own pass too.
set(MORIVANE_CHECK_SOURCES check/bank_check.cpp check/check_messages.cpp)
# The proof page; the picture files it carries are a source that
# cmake/picture-files.cmake writes at build time.
set(MORIVANE_PROOF_SOURCES
  proof/bank_proof.cpp
  proof/html.cpp
  proof/page_texts.cpp
  proof/picture_lookup.cpp
  proof/proof_messages.cpp
  proof/proof_page.cpp
)
