/*
 * Reads the headers of an embedded 1-bit bitmap to find where its top row starts, how far apart
 * its rows lie and which two colours it uses. The caller's rows are written only after the checks
 * have passed.
 */
#include "assets/picture_files.h"

#include <cstdint>

namespace assets {

namespace {

const std::size_t FILE_HEADER_SIZE = 14;
const std::size_t INFO_HEADER_SIZE = 40;

std::uint32_t Little16(const unsigned char* bytes) { return bytes[0] | (bytes[1] << 8); }

std::uint32_t Little32(const unsigned char* bytes) {
    return Little16(bytes) | (static_cast<std::uint32_t>(Little16(bytes + 2)) << 16);
}

}  // namespace

bool ReadPictureRows(const EmbeddedFile& file, PictureRows* rows) {
    if (!file.bytes || file.size < FILE_HEADER_SIZE + INFO_HEADER_SIZE || file.bytes[0] != 'B' || file.bytes[1] != 'M')
        return false;
    const unsigned char* info = file.bytes + FILE_HEADER_SIZE;
    const std::uint32_t infoSize = Little32(info);
    const std::int64_t width = static_cast<std::int32_t>(Little32(info + 4));
    const std::int64_t height = static_cast<std::int32_t>(Little32(info + 8));
    if (infoSize < INFO_HEADER_SIZE || width <= 0 || height == 0 || Little16(info + 14) != 1 ||
        Little32(info + 16) != 0)
        return false;
    // The two colours follow the headers, each as blue, green, red and a byte unused.
    const std::size_t palette = FILE_HEADER_SIZE + infoSize;
    const std::size_t pixels = Little32(file.bytes + 10);
    // Rows are padded to whole groups of four bytes: a width of 33 gives 64 / 32 * 4 = 8.
    const std::size_t stride = static_cast<std::size_t>((width + 31) / 32 * 4);
    const std::size_t rowCount = static_cast<std::size_t>(height < 0 ? -height : height);
    // Dividing by stride, instead of multiplying it by rowCount, cannot overflow on a huge height.
    if (palette > file.size || file.size - palette < 8 || pixels > file.size ||
        (file.size - pixels) / stride < rowCount)
        return false;
    // A positive height is a file that keeps its bottom row first.
    const bool bottomUp = height > 0;
    // With 10 rows of 4 bytes, the top row of a bottom-up file lies 36 bytes past pixels and step
    // is -4.
    rows->top = pixels + (bottomUp ? stride * (rowCount - 1) : 0);
    rows->step = bottomUp ? -static_cast<long>(stride) : static_cast<long>(stride);
    for (int pixel = 0; pixel < 2; ++pixel)
        for (int channel = 0; channel < 3; ++channel)
            rows->colours[pixel][channel] = file.bytes[palette + 4 * pixel + 2 - channel];
    return true;
}

}  // namespace assets
