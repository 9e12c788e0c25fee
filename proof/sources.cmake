# The proof page, which carries the picture files of assets/.
set(MORIVANE_PROOF_SOURCES
  bank_proof.cpp
  html.cpp
  page_texts.cpp
  proof_messages.cpp
  proof_page.cpp
)
list(TRANSFORM MORIVANE_PROOF_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

add_library(morivane_proof STATIC ${MORIVANE_PROOF_SOURCES})
target_link_libraries(morivane_proof PUBLIC bank_check morivane_assets morivane_cli morivane_text PRIVATE morivane_warnings)
