#include "web/opened_file.h"

#include <algorithm>
#include <cstring>

#include "bank/bank_file.h"
#include "bank/bank_walk.h"

namespace web {

namespace {

struct Signature {
    const char* bytes;
    std::size_t length;
    const char* format;
};

// The first bytes of the files that learners have at hand and may take for
// a bank: pictures, documents, archives, sounds and videos. Each is its
// format's own magic number.
const Signature SIGNATURES[] = {
    {"\x89PNG\r\n\x1A\n", 8, "PNG"},
    {"\xFF\xD8\xFF", 3, "JPEG"},
    {"GIF87a", 6, "GIF"},
    {"GIF89a", 6, "GIF"},
    {"%PDF-", 5, "PDF"},
    {"PK\x03\x04", 4, "ZIP"},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8, "Office"},
    {"RIFF", 4, "RIFF"},
    {"OggS", 4, "Ogg"},
    {"ID3", 3, "MP3"},
    {"\x1A\x45\xDF\xA3", 4, "WebM"},
};

const char* FormatOf(const unsigned char* bytes, std::size_t size) {
    for (const Signature& signature : SIGNATURES)
        if (size >= signature.length && std::memcmp(bytes, signature.bytes, signature.length) == 0)
            return signature.format;
    // MP4 and its kin (HEIC, MOV) name their brand after four bytes of size.
    if (size >= 8 && std::memcmp(bytes + 4, "ftyp", 4) == 0) return "MP4";
    return nullptr;
}

bool IsUnicode(text::InputEncoding encoding) { return encoding != text::INPUT_CP932; }

// Every text of the JSON is one of ours, with nothing to escape.
void AppendField(const char* name, const std::string& value, bool quoted, std::string* json) {
    *json += std::string(json->size() > 1 ? "," : "") + "\"" + name + "\":" + (quoted ? "\"" + value + "\"" : value);
}

}  // namespace

OpenedFile JudgeOpenedFile(const unsigned char* bytes, std::size_t size) {
    OpenedFile file;
    if (size == 0) {
        file.verdict = FILE_EMPTY;
        return file;
    }
    if (const char* format = FormatOf(bytes, size)) {
        file.verdict = FILE_BINARY;
        file.format = format;
        return file;
    }
    // The encoding first: a text in UTF-16 holds a zero byte in every
    // other byte of its letters.
    text::InputDecoder decoder;
    std::string utf8;
    decoder.Decode(reinterpret_cast<const char*>(bytes), size, &utf8);
    decoder.Finish(&utf8);
    file.encoding = decoder.Encoding();
    const bool utf16 = file.encoding == text::INPUT_UTF16_LE || file.encoding == text::INPUT_UTF16_BE;
    const std::size_t sample = std::min(size, BINARY_SAMPLE_BYTES);
    const void* zero = std::memchr(bytes, 0, sample);
    if (zero && !utf16) {
        file.verdict = FILE_BINARY;
        file.zeroAt = static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - bytes);
        return file;
    }
    // Plain ASCII reads alike in every encoding: the file's own bytes serve.
    const bool ascii = std::all_of(bytes, bytes + size, [](unsigned char c) { return c < 0x80; });
    if (IsUnicode(file.encoding) && !ascii) {
        file.written = text::EncodeCp932Closely(utf8, MISSING_LETTER_MARK, &file.bank);
        file.converted = true;
    } else if (ascii) {
        file.encoding = text::INPUT_CP932;
    }
    utf8.clear();
    utf8.shrink_to_fit();

    const unsigned char* bankBytes = file.converted ? reinterpret_cast<const unsigned char*>(file.bank.data()) : bytes;
    const std::size_t bankSize = file.converted ? file.bank.size() : size;
    bank::BankFile counted;
    bank::AttachBankBytes(&counted, bankBytes, bankSize);
    const int64_t questions = bank::CountQuestions(&counted);
    bank::CloseBank(&counted);
    if (questions == 0) {
        file.verdict = FILE_NO_QUESTION;
        file.lines = static_cast<std::size_t>(std::count(bankBytes, bankBytes + bankSize, '\n'));
        if (bankSize > 0 && bankBytes[bankSize - 1] != '\n') ++file.lines;
    }
    return file;
}

std::string OpenedFileJson(const OpenedFile& file) {
    static const char* const VERDICTS[] = {"bank", "empty", "binary", "noQuestion"};
    static const char* const ENCODINGS[] = {"utf-8", "utf-8", "utf-16", "utf-16", "cp932"};
    std::string json = "{";
    AppendField("verdict", VERDICTS[file.verdict], true, &json);
    AppendField("encoding", ENCODINGS[file.encoding], true, &json);
    AppendField("closeForms", std::to_string(file.written.closeForms), false, &json);
    AppendField("marked", std::to_string(file.written.marked), false, &json);
    AppendField("format", file.format, true, &json);
    AppendField("zeroAt", std::to_string(file.zeroAt), false, &json);
    AppendField("lines", std::to_string(file.lines), false, &json);
    AppendField("mark", MISSING_LETTER_MARK, true, &json);
    return json + "}";
}

}  // namespace web
