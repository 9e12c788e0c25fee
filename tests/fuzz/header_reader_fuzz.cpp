// The header reader: a header line of arbitrary bytes, and the lookup of an
// arbitrary number in an arbitrary bank. The picture name must stay inside
// its 40 bytes, and a found header must leave the bank on the line after it.
#include <cstring>

#include "fuzz_support.h"

using namespace bank;

namespace {

bool IsWhiteSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// 40 bytes for the name, then bytes that nothing may write.
struct NameStore {
    char pictureName[PICTURE_NAME_SIZE];
    char guard[16];
};

void CheckGuard(const NameStore& store) {
    for (char c : store.guard) FUZZ_CHECK(c == 'G');
}

void CheckParseHeaderLine(const uint8_t* data, std::size_t size) {
    char line[BANK_LINE_SIZE];
    if (size > BANK_LINE_SIZE - 1) size = BANK_LINE_SIZE - 1;
    std::memcpy(line, data, size);
    line[size] = '\0';

    NameStore store;
    std::memset(&store, 'G', sizeof store);
    QuestionHeader header;
    const int fields = ParseHeaderLine(line, &header, store.pictureName);
    CheckGuard(store);
    FUZZ_CHECK(header.kind == (line[0] == '$' ? PICTURE_QUESTION : PLAIN_QUESTION));
    FUZZ_CHECK(fields >= HEADER_NOTHING && fields <= HEADER_PICTURE_NAME);
    if (header.kind == PLAIN_QUESTION) FUZZ_CHECK(fields <= HEADER_CORRECT_COUNT);
    if (fields < HEADER_PICTURE_NAME) {
        for (char c : store.pictureName) FUZZ_CHECK(c == 'G');
        return;
    }
    const void* end = std::memchr(store.pictureName, '\0', PICTURE_NAME_SIZE);
    FUZZ_CHECK(end != nullptr);
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - store.pictureName);
    FUZZ_CHECK(length >= 1);
    for (std::size_t i = 0; i < length; ++i)
        FUZZ_CHECK(!IsWhiteSpace(static_cast<unsigned char>(store.pictureName[i])));
    FUZZ_CHECK(std::strstr(line, store.pictureName) != nullptr);
}

void CheckFindQuestionHeader(int32_t wanted, const uint8_t* data, std::size_t size) {
    // Where the lookup must stop: the first header line that bears the number.
    const std::vector<std::string> lines = ExpectedLines(data, size);
    int expectedKind = 0;
    std::size_t after = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const char* text = lines[i].c_str();
        if (text[0] != '#' && text[0] != '$') continue;
        QuestionHeader header;
        char name[PICTURE_NAME_SIZE];
        const int fields = ParseHeaderLine(text, &header, name);
        if (fields < HEADER_NUMBER || header.number != wanted) continue;
        const int complete = header.kind == PICTURE_QUESTION ? HEADER_PICTURE_NAME : HEADER_CORRECT_COUNT;
        expectedKind = fields < complete ? 0 : header.kind;
        after = i + 1;
        break;
    }

    BankFile bank;
    OpenFuzzBank(&bank, data, size);
    NameStore store;
    std::memset(&store, 'G', sizeof store);
    store.pictureName[0] = '\0';
    int32_t itemCount = 0, correctCount = 0;
    const int kind = FindQuestionHeader(wanted, &bank, &itemCount, &correctCount, store.pictureName);
    CheckGuard(store);
    FUZZ_CHECK(std::memchr(store.pictureName, '\0', PICTURE_NAME_SIZE) != nullptr);
    FUZZ_CHECK(kind == expectedKind);
    if (kind == PICTURE_QUESTION) FUZZ_CHECK(store.pictureName[0] != '\0');
    if (kind != 0) {
        char line[BANK_LINE_SIZE];
        if (after < lines.size()) {
            FUZZ_CHECK(ReadBankLine(&bank, line) == 1);
            FUZZ_CHECK(std::memcmp(line, lines[after].data(), lines[after].size()) == 0);
        } else {
            FUZZ_CHECK(ReadBankLine(&bank, line) == 0);
        }
    }
    CloseBank(&bank);
}

}  // namespace

// The first byte picks the wanted number, small ones and negative ones alike;
// the rest is the header line and the bank.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    CheckParseHeaderLine(data + 1, size - 1);
    CheckFindQuestionHeader(static_cast<int8_t>(data[0]), data + 1, size - 1);
    return 0;
}
