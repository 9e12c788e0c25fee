# The files that the tools carry, built in by cmake/embed-files.cmake: the
# picture files of res/, the very bitmaps of the drill's resources, and the
# sample's two sounds; the lookup of a picture's file, and where a
# picture file keeps its rows.
#   morivane_asset_sources(VARIABLE) sets VARIABLE to the sources, among
#   them those that the build writes into the caller's build folder.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/embed-files.cmake)

function(morivane_asset_sources variable)
  set(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
  file(GLOB pictures CONFIGURE_DEPENDS ${root}/res/*.bmp)
  list(SORT pictures)
  set(picture_files ${CMAKE_CURRENT_BINARY_DIR}/picture_files.cpp)
  morivane_embed_files(${picture_files} HEADER assets/picture_files.h NAMESPACE assets
    TABLE PICTURE_FILES COUNT PICTURE_FILE_COUNT WITHOUT_EXTENSIONS FILES ${pictures})
  set(drill_sounds ${CMAKE_CURRENT_BINARY_DIR}/drill_sounds.cpp)
  morivane_embed_files(${drill_sounds} HEADER assets/drill_sounds.h NAMESPACE assets
    TABLE DRILL_SOUNDS FILES ${root}/examples/seikai.wav ${root}/examples/miss.wav)
  set(${variable} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/picture_lookup.cpp ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/picture_rows.cpp
      ${picture_files} ${drill_sounds} PARENT_SCOPE)
endfunction()

morivane_asset_sources(asset_sources)
add_library(morivane_assets STATIC ${asset_sources})
# The picture lookup finds a name as the drill does.
target_link_libraries(morivane_assets PUBLIC morivane_core PRIVATE morivane_warnings)
