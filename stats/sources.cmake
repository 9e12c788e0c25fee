# The class's figures, its records matched to the bank, the report page and
# its CSV, for morivane-stats and the proof's --stats.
set(MORIVANE_STATS_SOURCES
  class_figures.cpp
  class_records.cpp
  class_report.cpp
  figure_texts.cpp
  record_files.cpp
  stats_messages.cpp
)
list(TRANSFORM MORIVANE_STATS_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/embed-files.cmake)
set(report_style ${CMAKE_CURRENT_BINARY_DIR}/report_style.cpp)
morivane_embed_files(${report_style} HEADER stats/report_style.h NAMESPACE stats
  OBJECT REPORT_STYLE FORMS BYTES FILES ${CMAKE_CURRENT_LIST_DIR}/report.css)
list(APPEND MORIVANE_STATS_SOURCES ${report_style})

add_library(morivane_stats STATIC ${MORIVANE_STATS_SOURCES})
target_link_libraries(morivane_stats PUBLIC morivane_cli morivane_assets morivane_record_messages PRIVATE morivane_warnings)
if(WIN32)
  # The figures in SSE2's doubles, as the host computes them, not in the
  # x87's longer registers: both builds must write the same figures to the
  # last digit, and flag the same questions.
  target_compile_options(morivane_stats PRIVATE -msse2 -mfpmath=sse)
endif()
