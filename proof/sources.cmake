# The proof page; the picture files it carries are a source that
# cmake/picture-files.cmake writes at build time.
set(MORIVANE_PROOF_SOURCES
  bank_proof.cpp
  page_html.cpp
  page_texts.cpp
  picture_lookup.cpp
  proof_cards.cpp
  proof_index.cpp
  proof_messages.cpp
  proof_page.cpp
  proof_style.cpp
)
list(TRANSFORM MORIVANE_PROOF_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
