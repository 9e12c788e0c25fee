#pragma once
// A file that the learner opens in the page without a bank, judged by the
// page's second module, morivane-opener.wasm (web/opener_exports.cpp),
// before the drill core takes it in the place of the drill on screen: a bank in code page 932 as it
// is; one in UTF-8 or UTF-16 read as the importer reads a teacher's file,
// into code page 932 with the same close forms; and an empty file, a
// picture or other binary data, or a text without a question, refused with
// what was found.
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/close_letters.h"
#include "text/input_decoder.h"

namespace web {

// What stands for a character that code page 932 lacks and that has no
// close form: 〓, the geta mark, as Japanese print marks a missing letter.
const char MISSING_LETTER_MARK[] = "\xE3\x80\x93";

enum FileVerdict {
    FILE_BANK,         // the drill takes it
    FILE_EMPTY,        // no byte at all
    FILE_BINARY,       // a known format's signature, or a zero byte, which no text holds
    FILE_NO_QUESTION,  // text, and no line that begins a question (# or $)
};

struct OpenedFile {
    FileVerdict verdict = FILE_BANK;
    const char* format = "";   // FILE_BINARY: the format's name ("PNG"), or "" for other data
    std::size_t zeroAt = 0;    // FILE_BINARY without a format: the offset of the first zero byte
    std::size_t lines = 0;     // FILE_NO_QUESTION: the file's lines
    text::InputEncoding encoding = text::INPUT_CP932;
    text::CloseEncoding written;  // in UTF-8 or UTF-16: the letters that code page 932 lacks
    bool converted = false;    // the bank is `bank`, not the file's own bytes
    std::string bank;
};

// The first bytes looked at for a zero byte: a text holds none, and a
// picture or a document holds many within its first blocks.
const std::size_t BINARY_SAMPLE_BYTES = text::InputDecoder::ENCODING_SAMPLE_BYTES;

OpenedFile JudgeOpenedFile(const unsigned char* bytes, std::size_t size);

// {"verdict", "encoding", "closeForms", "marked", "format", "zeroAt",
// "lines", "mark"}: what the page tells the learner of the file.
std::string OpenedFileJson(const OpenedFile& file);

}  // namespace web
