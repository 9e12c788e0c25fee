# The proof page; the picture files it carries are a source that
# cmake/picture-files.cmake writes at build time.
set(MORIVANE_PROOF_SOURCES
  bank_proof.cpp
  html.cpp
  page_texts.cpp
  picture_lookup.cpp
  picture_rows.cpp
  proof_messages.cpp
  proof_page.cpp
)
list(TRANSFORM MORIVANE_PROOF_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
