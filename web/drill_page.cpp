#include "web/drill_page.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

#include "assets/drill_sounds.h"
#include "assets/picture_files.h"
#include "picture/picture_set.h"
#include "text/base64.h"
#include "web/opened_bank.h"
#include "web/page_parts.h"

namespace web {

namespace {

const char LANGUAGE_MARK[] = "@LANG@";
const char DATA_MARK[] = "@DATA@";
const char ASSETS_MARK[] = "@ASSETS@";
// The start of every page up to the mark that names its writer, and its end.
const char PAGE_START[] = "<!DOCTYPE html>\n<html lang=\"";
const char GENERATOR_MARK[] = "<meta name=\"generator\" content=\"morivane-web\">";
const char PAGE_END[] = "</html>\n";
// Within the first bytes of a page: the policy and the lines before it.
const std::size_t GENERATOR_WITHIN = 1024;

// Raw deflate, which the page's DecompressionStream("deflate-raw") undoes.
// The fastest level: the bank, the pictures and the core's module shrink to
// a fifth or less even so, and a teacher waits for the page no longer than
// for the checker.
std::string Deflate(const unsigned char* bytes, std::size_t size) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    std::string packed(deflateBound(&stream, static_cast<uLong>(size)), '\0');
    stream.next_in = const_cast<unsigned char*>(bytes);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reinterpret_cast<unsigned char*>(&packed[0]);
    stream.avail_out = static_cast<uInt>(packed.size());
    const int status = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate");
    return packed;
}

std::string Deflate(const std::string& bytes) {
    return Deflate(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Bytes that the build has deflated already.
std::string Packed(const unsigned char* deflated, std::size_t size) {
    std::string text;
    text::AppendBase64(deflated, size, &text);
    return Quoted(text);
}

std::string Packed(const std::string& bytes) {
    const std::string deflated = Deflate(bytes);
    return Packed(reinterpret_cast<const unsigned char*>(deflated.data()), deflated.size());
}

// Every picture file of the set under its name, and where each keeps its
// rows and their colours, so that the page reads no bitmap header.
std::string PictureData() {
    std::string files = "\"pictures\":{", rows = "\"pictureRows\":{";
    for (int k = 0; k < assets::PICTURE_FILE_COUNT; ++k) {
        const assets::EmbeddedFile& picture = assets::PICTURE_FILES[k];
        files += std::string(k ? "," : "") + Quoted(picture.name) + ":" +
                 Packed(picture.deflated, picture.deflatedSize);
        assets::PictureRows found;
        if (!assets::ReadPictureRows(picture, &found)) continue;
        if (rows.back() != '{') rows += ",";
        rows += Quoted(picture.name) + ":{\"top\":" + std::to_string(found.top) +
                ",\"step\":" + std::to_string(found.step) + ",\"colours\":[";
        for (int pixel = 0; pixel < 2; ++pixel) {
            const unsigned char* colour = found.colours[pixel];
            rows += std::string(pixel ? "," : "") + "[" + std::to_string(colour[0]) + "," +
                    std::to_string(colour[1]) + "," + std::to_string(colour[2]) + "]";
        }
        rows += "]}";
    }
    return files + "}," + rows + "}";
}

// A sound as the build deflated it, when it is the sample's.
std::string PackedSound(const std::string& bytes) {
    for (const assets::EmbeddedFile& sound : assets::DRILL_SOUNDS)
        if (bytes.size() == sound.size && std::memcmp(bytes.data(), sound.bytes, sound.size) == 0)
            return Packed(sound.deflated, sound.deflatedSize);
    return Packed(bytes);
}

// What the page's script reads, as JSON: only base64, numbers and the
// picture names, so nothing in it can end the script element. The drill's
// core and bank come first, the opener of the page without a bank, then
// the largest bank the page reads; the pictures and the sounds in a block of
// their own after the script.
std::string PageData(const DrillPageContent& content) {
    std::string data = "{\"core\":";
    data += Packed(CORE_MODULE.deflated, CORE_MODULE.deflatedSize);
    data += ",\"bank\":" + (content.hasBank ? Packed(content.bank) : std::string("null"));
    data += ",\"opener\":" +
            (content.hasBank ? std::string("null") : Packed(OPENER_MODULE.deflated, OPENER_MODULE.deflatedSize));
    data += ",\"bankLimit\":" + std::to_string(MAX_BANK_BYTES);
    return data + "}";
}

std::string PageAssets(const DrillPageContent& content) {
    return "{" + PictureData() + ",\"sounds\":{\"seikai\":" + PackedSound(content.seikai) +
           ",\"miss\":" + PackedSound(content.miss) + "}}";
}

void ReplaceMark(std::string* page, const char* mark, const std::string& value) {
    const std::size_t at = page->find(mark);
    if (at == std::string::npos) throw std::logic_error(mark);
    page->replace(at, std::strlen(mark), value);
}

}  // namespace

std::string DrillPage(const DrillPageContent& content) {
    std::string page(reinterpret_cast<const char*>(PAGE_TEMPLATE.bytes), PAGE_TEMPLATE.size);
    // In the order of the page: a mark is never looked for in what replaced another.
    ReplaceMark(&page, LANGUAGE_MARK, content.language == cli::TOOL_ENGLISH ? "en" : "ja");
    ReplaceMark(&page, DATA_MARK, PageData(content));
    ReplaceMark(&page, ASSETS_MARK, PageAssets(content));
    return page;
}

bool IsDrillPage(const std::string& start, const std::string& end) {
    return start.compare(0, std::strlen(PAGE_START), PAGE_START) == 0 &&
           start.find(GENERATOR_MARK) != std::string::npos && end == PAGE_END;
}

std::size_t DrillPageStartLength() { return GENERATOR_WITHIN; }
std::size_t DrillPageEndLength() { return std::strlen(PAGE_END); }

}  // namespace web
