#pragma once
// A file that the build has built into the program (cmake/embed-files.cmake).
#include <cstddef>

namespace assets {

struct EmbeddedFile {
    const char* name;
    const unsigned char* bytes;  // the whole file; null when only its deflated form is built in
    std::size_t size;
    const unsigned char* deflated;  // the same as a raw deflate stream, for a page to unpack; or null
    std::size_t deflatedSize;
};

}  // namespace assets
