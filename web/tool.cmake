# morivane-web: the learner's drill page of a bank, built natively and as a
# Windows console program. Its page carries the drill core's module
# (MORIVANE_CORE_WASM, made by the target morivane_core_wasm; the page
# without a bank MORIVANE_OPENER_WASM too) and the page's own files of
# web/page/, put together at build time.

set(ZLIB_USE_STATIC_LIBS ON)  # no zlib DLL may travel with the .exe
find_package(ZLIB REQUIRED)

set(web_page_dir ${CMAKE_CURRENT_LIST_DIR}/page)
# The page's scripts, in the order the page runs them: page.js, which the
# others share, first and start.js, which starts the page, last.
set(web_page_scripts page texts core assets record resume last_bank drawing record_view input start)
list(TRANSFORM web_page_scripts PREPEND ${web_page_dir}/)
list(TRANSFORM web_page_scripts APPEND .js)
string(REPLACE ";" "|" web_page_script_list "${web_page_scripts}")
set(web_page_files ${web_page_dir}/drill.html ${web_page_dir}/drill.css ${web_page_scripts})
set(web_page_template ${CMAKE_BINARY_DIR}/web/page_template.html)
find_package(Python3 REQUIRED COMPONENTS Interpreter)  # its base64, for the policy's hashes
add_custom_command(OUTPUT ${web_page_template}
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${web_page_dir}/drill.html -DSTYLE=${web_page_dir}/drill.css
          -DPYTHON=${Python3_EXECUTABLE} "-DSCRIPTS=${web_page_script_list}" -DOUTPUT=${web_page_template}
          -P ${web_page_dir}/fill_template.cmake
  DEPENDS ${web_page_files} ${web_page_dir}/fill_template.cmake
  VERBATIM)
# The template as it is, the core's module deflated, as the page carries it.
include(${CMAKE_SOURCE_DIR}/cmake/embed-files.cmake)
set(web_page_template_source ${CMAKE_BINARY_DIR}/web/page_template.cpp)
morivane_embed_files(${web_page_template_source} HEADER web/page_parts.h NAMESPACE web
  OBJECT PAGE_TEMPLATE FORMS BYTES FILES ${web_page_template})
set(web_core_module_source ${CMAKE_BINARY_DIR}/web/core_module.cpp)
morivane_embed_files(${web_core_module_source} HEADER web/page_parts.h NAMESPACE web
  OBJECT CORE_MODULE FORMS DEFLATED FILES ${MORIVANE_CORE_WASM})
set(web_opener_module_source ${CMAKE_BINARY_DIR}/web/opener_module.cpp)
morivane_embed_files(${web_opener_module_source} HEADER web/page_parts.h NAMESPACE web
  OBJECT OPENER_MODULE FORMS DEFLATED FILES ${MORIVANE_OPENER_WASM})

add_library(morivane_web_page STATIC
  ${CMAKE_CURRENT_LIST_DIR}/drill_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_messages.cpp
  ${web_page_template_source}
  ${web_core_module_source}
  ${web_opener_module_source})
# The page carries the assets' pictures and sounds; its messages are a
# catalog of the tools'.
target_link_libraries(morivane_web_page PUBLIC morivane_assets morivane_cli ZLIB::ZLIB PRIVATE morivane_warnings)
add_dependencies(morivane_web_page morivane_core_wasm)

add_executable(morivane-web ${CMAKE_CURRENT_LIST_DIR}/morivane_web.cpp)
# The tool reports the bank's faults as the checker does.
target_link_libraries(morivane-web PRIVATE morivane_web_page bank_check morivane_warnings)
set_target_properties(morivane-web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
