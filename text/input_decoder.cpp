/*
 * Streams file blocks into UTF-8 in two phases that share held_. Before the decision, leading
 * ASCII goes straight out and the rest gathers in held_ until Decide has its sample or Finish ends
 * the wait. Afterwards DecodeDecided puts the held bytes before each new block, converts up to the
 * last complete character and keeps the remainder. Finish must come last, since only it flushes
 * that remainder.
 */
#include "text/input_decoder.h"

#include <algorithm>

#include "text/cp932.h"
#include "text/unicode.h"

namespace text {

namespace {

bool StartsWith(const std::string& bytes, const char* mark, std::size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

// How many bytes at the end begin a UTF-8 character that goes on past them.
std::size_t CutUtf8Length(const unsigned char* bytes, std::size_t length) {
    // Looks back at most three bytes for a lead byte: at an end of E3 81, back is 2 and wanted 3,
    // so 2 bytes are cut; a finished character gives 0.
    for (std::size_t back = 1; back <= 3 && back <= length; ++back) {
        unsigned char c = bytes[length - back];
        if ((c & 0xC0) == 0x80) continue;
        std::size_t wanted = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 1;
        return wanted > back ? back : 0;
    }
    return 0;
}

bool IsValidUtf8(const char* bytes, std::size_t length) {
    for (std::size_t at = 0; at < length;) {
        char32_t c;
        bool valid;
        at += ReadUtf8(bytes + at, length - at, &c, &valid);
        if (!valid) return false;
    }
    return true;
}

bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

void InputDecoder::Decode(const char* bytes, std::size_t length, std::string* utf8) {
    if (decided_) {
        DecodeDecided(bytes, length, false, utf8);
        return;
    }
    std::size_t ascii = 0;
    // Once bytes are held, later ASCII must queue behind them, or it would come out ahead of them.
    if (held_.empty()) {
        while (ascii < length && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
        utf8->append(bytes, ascii);
        if (ascii) atStart_ = false;
    }
    held_.append(bytes + ascii, length - ascii);
    if (held_.size() >= ENCODING_SAMPLE_BYTES) Decide(false);
    if (decided_) {
        std::string sample;
        // Emptied first, because DecodeDecided prepends held_ and would otherwise decode the
        // sample twice.
        sample.swap(held_);
        DecodeDecided(sample.data(), sample.size(), false, utf8);
    }
}

void InputDecoder::Finish(std::string* utf8) {
    // A file of ASCII alone leaves held_ empty and encoding_ at its initial INPUT_UTF8.
    if (!decided_ && !held_.empty()) Decide(true);
    std::string rest;
    rest.swap(held_);
    DecodeDecided(rest.data(), rest.size(), true, utf8);
}

void InputDecoder::Decide(bool atEnd) {
    decided_ = true;
    if (atStart_ && StartsWith(held_, "\xEF\xBB\xBF", 3)) {
        encoding_ = INPUT_UTF8_WITH_BOM;
        held_.erase(0, 3);
    } else if (atStart_ && StartsWith(held_, "\xFF\xFE", 2)) {
        encoding_ = INPUT_UTF16_LE;
        held_.erase(0, 2);
    } else if (atStart_ && StartsWith(held_, "\xFE\xFF", 2)) {
        encoding_ = INPUT_UTF16_BE;
        held_.erase(0, 2);
    } else {
        std::size_t whole = std::min(held_.size(), ENCODING_SAMPLE_BYTES);
        // A character cut by the sample's edge must not count against UTF-8; at the file's end
        // nothing can complete it, so there it does.
        if (whole < held_.size() || !atEnd) {
            whole -= CutUtf8Length(reinterpret_cast<const unsigned char*>(held_.data()), whole);
        }
        encoding_ = IsValidUtf8(held_.data(), whole) ? INPUT_UTF8 : INPUT_CP932;
    }
}

void InputDecoder::DecodeDecided(const char* bytes, std::size_t length, bool atEnd, std::string* utf8) {
    std::string joined;
    if (!held_.empty()) {
        joined = held_ + std::string(bytes, length);
        bytes = joined.data();
        length = joined.size();
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t whole = length;
    switch (encoding_) {
    case INPUT_UTF8:
    case INPUT_UTF8_WITH_BOM:
        if (!atEnd) whole -= CutUtf8Length(p, length);
        utf8->append(CleanUtf8(bytes, whole, nullptr));
        break;
    case INPUT_UTF16_LE:
    case INPUT_UTF16_BE: {
        bool bigEndian = encoding_ == INPUT_UTF16_BE;
        if (!atEnd) {
            // An odd byte waits for its other half: of 7 bytes, 6 are decoded.
            whole = length & ~static_cast<std::size_t>(1);
            if (whole >= 2) {
                unsigned last = bigEndian ? (p[whole - 2] << 8 | p[whole - 1]) : (p[whole - 1] << 8 | p[whole - 2]);
                // A high surrogate waits for its low one, which the next block may bring.
                if (IsHighSurrogate(last)) whole -= 2;
            }
        }
        utf8->append(DecodeUtf16(bytes, whole, bigEndian, nullptr));
        break;
    }
    case INPUT_CP932:
        if (!atEnd) {
            // Only a scan from a character's start tells a lead byte from a
            // second byte.
            std::size_t at = 0;
            // Stopping at a lead byte in last place also keeps p[at + 1] inside the block.
            while (at < length && !(IsCp932LeadByte(p[at]) && at + 1 == length)) {
                at += IsCp932LeadByte(p[at]) && IsCp932TrailByte(p[at + 1]) ? 2 : 1;
            }
            whole = at;
        }
        utf8->append(DecodeCp932(bytes, whole, nullptr));
        break;
    }
    held_.assign(bytes + whole, length - whole);
}

}  // namespace text
