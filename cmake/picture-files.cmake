# The picture files of res/ as a C++ source that the build writes, so that
# a program carries the very bitmaps that the drill's resources carry.
#   morivane_picture_files(VARIABLE) sets VARIABLE to the source's path.
function(morivane_picture_files variable)
  set(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
  file(GLOB pictures CONFIGURE_DEPENDS ${root}/res/*.bmp)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/picture_files.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DPICTURE_DIR=${root}/res -DOUTPUT=${source}
            -P ${root}/proof/embed_pictures.cmake
    DEPENDS ${pictures} ${root}/proof/embed_pictures.cmake ${root}/cmake/deflate-file.cmake
    VERBATIM)
  set(${variable} ${source} PARENT_SCOPE)
endfunction()
