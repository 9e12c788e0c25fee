// Every question that the import can write to a bank comes back as the same
// record when it is exported to GIFT or CSV and imported again: no text of
// it reads as the format's syntax.
#include <algorithm>
#include <string>
#include <vector>

#include "exchange/csv/csv_format.h"
#include "exchange/gift/gift_format.h"
#include "exchange/import_bank.h"
#include "exchange/record_encoding.h"
#include "exchange/source_text/input_text.h"
#include "exchange/source_text/text_words.h"
#include "fuzz_support.h"

using namespace exchange;

namespace {

// The pieces that each input byte stands for: the formats' signs and
// sequences, blanks, line breaks and characters of every width, so that
// short inputs reach what a format could take for its syntax.
const char* const PIECES[] = {
    "~", "=", "#", "{", "}", ":", "\\", "/", "-", ">", "%", "[", "]", "'", "+", "@", "\"", ",", ";",
    " ", "\t", "\n", "\r", "\xE3\x80\x80" /* 　 */, "A", "B", ".", ")", "1", "0", "E", "n", "T", "F",
    "a", "z", "ANSWER:", "[html]", "[moodle]", "//", "->", "%50%", "::", "####", "$CATEGORY:",
    "\xE3\x81\x82" /* あ */, "\xE8\xA1\xA8" /* 表 */, "\xEF\xBC\x8C" /* ， */, "\xF0\xA0\xAE\xB7" /* 𠮷 */,
};
const std::size_t PIECE_COUNT = sizeof PIECES / sizeof PIECES[0];
// A byte past the pieces ends the text being made and begins the next:
// the question, the tags, the explanation, then the items.
const unsigned char NEXT_TEXT = 0xFF;

DraftQuestion QuestionOf(const uint8_t* data, std::size_t size) {
    DraftQuestion question{};
    // The first two bytes say which of the ten items are correct.
    const unsigned correctBits = size >= 2 ? data[0] | (data[1] << 8) : 0;
    std::vector<std::string> texts(1);
    for (std::size_t at = 2; at < size; ++at) {
        if (data[at] == NEXT_TEXT) {
            texts.emplace_back();
        } else {
            texts.back() += PIECES[data[at] % PIECE_COUNT];
        }
    }
    texts.resize(std::max<std::size_t>(texts.size(), 3));
    question.text = texts[0];
    question.tags = SplitWords(texts[1]);
    question.explanation = SplitLines(texts[2]);
    for (std::size_t i = 3; i < texts.size(); ++i) {
        question.items.push_back({texts[i], ((correctBits >> ((i - 3) % 16)) & 1) != 0, 0});
    }
    return question;
}

const RecordRules RULES = {false, true};

std::string BankOf(const std::string& exported, ExchangeFormat format) {
    text::InputDecoder decoder;
    std::string utf8;
    decoder.Decode(exported.data(), exported.size(), &utf8);
    decoder.Finish(&utf8);
    return ImportQuestions(utf8, format, RULES).bank;
}

// The bank that the import writes from the question, or "" when it cannot.
std::string ImportedBank(const DraftQuestion& question) {
    bank::RecordBytes record;
    Findings findings;
    return EncodeBankRecord(question, RULES, &record, &findings) ? bank::WriteBankRecords({record}) : "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const DraftQuestion question = QuestionOf(data, size);
    const std::string bank = ImportedBank(question);
    if (bank.empty()) return 0;

    const std::size_t itemColumns = std::max<std::size_t>(question.items.size(), 1);
    FUZZ_CHECK(BankOf(WriteCsvHeader(itemColumns) + WriteCsvQuestion(question, itemColumns), FORMAT_CSV) == bank);

    // Moodle trims the general feedback, and so does the import: the
    // blanks at the explanation's edges are the one thing GIFT loses.
    DraftQuestion trimmed = question;
    trimmed.explanation = SplitLines(TrimBlanks(JoinLines(question.explanation, "\n")));
    const std::string trimmedBank = ImportedBank(trimmed);
    FUZZ_CHECK(BankOf(WriteGiftQuestion(question, true), FORMAT_GIFT) == trimmedBank);
    return 0;
}
