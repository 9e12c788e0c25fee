# The proof page, which carries the picture files of assets/.
set(MORIVANE_PROOF_SOURCES
  bank_proof.cpp
  page_html.cpp
  page_texts.cpp
  proof_cards.cpp
  proof_index.cpp
  proof_messages.cpp
  proof_page.cpp
  proof_style.cpp
)
list(TRANSFORM MORIVANE_PROOF_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/embed-files.cmake)
set(proof_style_sheet ${CMAKE_CURRENT_BINARY_DIR}/proof_style_sheet.cpp)
morivane_embed_files(${proof_style_sheet} HEADER proof/style_sheet.h NAMESPACE proof
  OBJECT PROOF_STYLE FORMS BYTES FILES ${CMAKE_CURRENT_LIST_DIR}/proof.css)
list(APPEND MORIVANE_PROOF_SOURCES ${proof_style_sheet})

add_library(morivane_proof STATIC ${MORIVANE_PROOF_SOURCES})
target_link_libraries(morivane_proof PUBLIC bank_check morivane_assets morivane_cli morivane_stats morivane_text PRIVATE morivane_warnings)
