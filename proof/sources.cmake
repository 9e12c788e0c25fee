# The proof page, which carries the picture files of assets/.
set(MORIVANE_PROOF_SOURCES
  bank_proof.cpp
  html.cpp
  page_texts.cpp
  proof_messages.cpp
  proof_page.cpp
)
list(TRANSFORM MORIVANE_PROOF_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
