# The bank checker, which the other tools run in their own pass too.
set(MORIVANE_CHECK_SOURCES bank_check.cpp check_messages.cpp)
list(TRANSFORM MORIVANE_CHECK_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

add_library(bank_check STATIC ${MORIVANE_CHECK_SOURCES})
target_link_libraries(bank_check PUBLIC morivane_cli PRIVATE morivane_warnings)
