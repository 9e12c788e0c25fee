# The libraries of the workbook reader and writer, expat and zlib's
# minizip, as the target morivane_workbook_libraries: Debian's own for the
# host and the fuzz build, and for Windows the static ones that
# scripts/setup builds from Debian's sources into the MinGW search path.
if(NOT TARGET morivane_workbook_libraries)
  find_package(ZLIB REQUIRED)
  find_path(EXPAT_HEADER_FOLDER expat.h REQUIRED)
  find_library(EXPAT_LIBRARY NAMES expat libexpat REQUIRED)
  find_path(MINIZIP_HEADER_FOLDER minizip/unzip.h REQUIRED)
  find_library(MINIZIP_LIBRARY minizip REQUIRED)
  add_library(morivane_workbook_libraries INTERFACE)
  target_include_directories(morivane_workbook_libraries SYSTEM INTERFACE ${EXPAT_HEADER_FOLDER} ${MINIZIP_HEADER_FOLDER})
  target_link_libraries(morivane_workbook_libraries INTERFACE ${MINIZIP_LIBRARY} ${EXPAT_LIBRARY} ZLIB::ZLIB)
  if(WIN32)
    # expat's header declares its functions for a DLL unless told otherwise.
    target_compile_definitions(morivane_workbook_libraries INTERFACE XML_STATIC)
  endif()
endif()
