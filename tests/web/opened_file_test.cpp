// A file that the learner opens in the page without a bank: each kind of
// file the learner may pick, with what the page must find in it, and the
// bank that the drill then reads, in code page 932 bytes written out here.
#include <gtest/gtest.h>

#include <string>

#include "web/opened_file.h"

namespace {

using namespace web;

struct FileCase {
    const char* what;
    std::string bytes;
    FileVerdict verdict;
    const char* format;       // FILE_BINARY
    std::size_t zeroAt;       // FILE_BINARY without a format
    std::size_t lines;        // FILE_NO_QUESTION
    text::InputEncoding encoding;
    std::string bank;         // as the drill reads it: "" for the file's own bytes
    std::size_t closeForms;
    std::size_t marked;
};

const std::string ASCII_BANK = "#1,2,1\r\nq\r\nright\r\nwrong\r\n";
// 日本語の問題 正しい 誤り in UTF-8 and in code page 932.
const std::string UTF8_BANK = "#1,2,1\n\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE5\x95\x8F\xE9\xA1\x8C\n"
                              "\xE6\xAD\xA3\xE3\x81\x97\xE3\x81\x84\n\xE8\xAA\xA4\xE3\x82\x8A\n";
const std::string CP932_BANK = "#1,2,1\n\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x96\xE2\x91\xE8\n\x90\xB3\x82\xB5\x82\xA2\n"
                               "\x8C\xEB\x82\xE8\n";
const std::string PNG_START = std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);

const FileCase CASES[] = {
    {"an empty file", "", FILE_EMPTY, "", 0, 0, text::INPUT_CP932, "", 0, 0},
    {"a PNG picture", PNG_START, FILE_BINARY, "PNG", 0, 0, text::INPUT_CP932, "", 0, 0},
    {"a JPEG photo", "\xFF\xD8\xFF\xE0\x00\x10JFIF", FILE_BINARY, "JPEG", 0, 0, text::INPUT_CP932, "", 0, 0},
    {"a spreadsheet", std::string("PK\x03\x04\x14\0\x06\0", 8), FILE_BINARY, "ZIP", 0, 0, text::INPUT_CP932, "", 0, 0},
    {"a video", std::string("\0\0\0\x20" "ftypisom", 12), FILE_BINARY, "MP4", 0, 0, text::INPUT_CP932, "", 0, 0},
    {"data with a zero byte", std::string("#1,2,1\r\nq\0r", 11), FILE_BINARY, "", 9, 0, text::INPUT_CP932, "", 0, 0},
    {"text without a header line", "hello\nworld\n", FILE_NO_QUESTION, "", 0, 2, text::INPUT_CP932, "", 0, 0},
    {"text whose last line has no end", "a\r\nb", FILE_NO_QUESTION, "", 0, 2, text::INPUT_CP932, "", 0, 0},
    {"blanks only", "  \n", FILE_NO_QUESTION, "", 0, 1, text::INPUT_CP932, "", 0, 0},
    {"a byte-order mark only", "\xEF\xBB\xBF", FILE_NO_QUESTION, "", 0, 0, text::INPUT_UTF8_WITH_BOM, "", 0, 0},
    {"an ASCII bank", ASCII_BANK, FILE_BANK, "", 0, 0, text::INPUT_CP932, "", 0, 0},
    {"a Shift-JIS bank", CP932_BANK, FILE_BANK, "", 0, 0, text::INPUT_CP932, "", 0, 0},
    {"a UTF-8 bank", UTF8_BANK, FILE_BANK, "", 0, 0, text::INPUT_UTF8, CP932_BANK, 0, 0},
    {"a UTF-8 bank with its mark", "\xEF\xBB\xBF" + ASCII_BANK, FILE_BANK, "", 0, 0, text::INPUT_UTF8_WITH_BOM,
     ASCII_BANK, 0, 0},
    {"letters that Shift-JIS lacks", "#1,1,1\ncaf\xC3\xA9 \xE2\x80\x93 \xF0\x9F\x98\x80\nx\ny\n", FILE_BANK, "", 0, 0,
     text::INPUT_UTF8, "#1,1,1\ncafe \x81\x7C \x81\xAC\nx\ny\n", 2, 1},
    {"a UTF-16 bank", std::string("\xFF\xFE#\0" "1\0,\0" "1\0,\0" "1\0\n\0\xE5\x65\n\0x\0\n\0y\0\n\0", 28), FILE_BANK, "",
     0, 0, text::INPUT_UTF16_LE, "#1,1,1\n\x93\xFA\nx\ny\n", 0, 0},
};

TEST(OpenedFile, IsFoundToBeWhatItHolds) {
    for (const FileCase& file : CASES) {
        const OpenedFile found =
            JudgeOpenedFile(reinterpret_cast<const unsigned char*>(file.bytes.data()), file.bytes.size());
        EXPECT_EQ(found.verdict, file.verdict) << file.what;
        EXPECT_STREQ(found.format, file.format) << file.what;
        EXPECT_EQ(found.zeroAt, file.zeroAt) << file.what;
        EXPECT_EQ(found.lines, file.lines) << file.what;
        if (file.verdict == FILE_EMPTY || file.verdict == FILE_BINARY) continue;
        EXPECT_EQ(found.encoding, file.encoding) << file.what;
        EXPECT_EQ(found.converted, !file.bank.empty() || file.encoding != text::INPUT_CP932) << file.what;
        if (!file.bank.empty()) {
            EXPECT_EQ(found.bank, file.bank) << file.what;
        }
        EXPECT_EQ(found.written.closeForms, file.closeForms) << file.what;
        EXPECT_EQ(found.written.marked, file.marked) << file.what;
    }
}

// A zero byte far into a long text is no sign of binary data: only the
// first block is looked at, as a picture shows its zeros at once.
TEST(OpenedFile, LooksForAZeroByteInTheFirstBlockOnly) {
    std::string text = ASCII_BANK;
    while (text.size() <= BINARY_SAMPLE_BYTES) text += ASCII_BANK;
    text += std::string(1, '\0');
    EXPECT_EQ(JudgeOpenedFile(reinterpret_cast<const unsigned char*>(text.data()), text.size()).verdict, FILE_BANK);
}

}  // namespace
