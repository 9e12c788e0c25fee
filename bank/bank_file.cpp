#include "bank/bank_file.h"

#include <cstring>

namespace {

const unsigned char END_OF_FILE_MARK = 0x1A;

// Fixed classes, whatever the locale: no byte from 0x80 up is either.
bool IsBankSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
bool IsBankDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool FillBlock(BankFile* bank) {
    if (bank->ended) return false;
    bank->blockPos = 0;
    bank->blockLen = std::fread(bank->block, 1, sizeof bank->block, bank->stream);
    if (bank->blockLen == 0) bank->ended = true;
    return bank->blockLen != 0;
}

// The next byte of the file, or -1 at its end. A 0x1A byte ends the file for
// good, until the next rewind.
int NextByte(BankFile* bank) {
    if (bank->blockPos == bank->blockLen && !FillBlock(bank)) return -1;
    unsigned char c = bank->block[bank->blockPos];
    if (c == END_OF_FILE_MARK) {
        bank->ended = true;
        bank->blockLen = bank->blockPos;
        return -1;
    }
    ++bank->blockPos;
    return c;
}

int PeekByte(BankFile* bank) {
    if (bank->blockPos == bank->blockLen && !FillBlock(bank)) return -1;
    unsigned char c = bank->block[bank->blockPos];
    return c == END_OF_FILE_MARK ? -1 : c;
}

bool EndsPlainRun(unsigned char c) { return c == '\n' || c == '\r' || c == END_OF_FILE_MARK; }

// Copies bytes up to the first line feed, carriage return or 0x1A, at most
// room of them, and gives how many it copied. Most lines hold none of these
// bytes but at their end, so eight bytes at a time are passed through while
// none of them lies below 0x1B; a word that has one is looked at byte by byte.
std::size_t CopyPlainRun(const unsigned char* run, std::size_t room, char* out) {
    const uint64_t ones = 0x0101010101010101u, highBits = 0x8080808080808080u;
    std::size_t n = 0;
    for (;;) {
        if (n + 8 <= room) {
            uint64_t word;
            std::memcpy(&word, run + n, 8);
            if (((word - ones * 0x1B) & ~word & highBits) == 0) {
                std::memcpy(out + n, &word, 8);
                n += 8;
                continue;
            }
        }
        const std::size_t stop = n + 8 < room ? n + 8 : room;
        while (n < stop && !EndsPlainRun(run[n])) {
            out[n] = static_cast<char>(run[n]);
            ++n;
        }
        if (n < stop || n == room) return n;
    }
}

// A number: white space, one optional sign, then digits. The value wraps
// modulo 2^32, as the bank's 32-bit fields do.
const char* ReadNumber(const char* p, int32_t* value) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(p);
    while (IsBankSpace(*s)) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
    }
    if (!IsBankDigit(*s)) return nullptr;
    uint32_t magnitude = 0;
    while (IsBankDigit(*s)) magnitude = magnitude * 10u + static_cast<uint32_t>(*s++ - '0');
    if (negative) magnitude = 0u - magnitude;
    *value = static_cast<int32_t>(magnitude);
    return reinterpret_cast<const char*>(s);
}

// A field of 100 bytes or more is cut to the 99 bytes that its slot holds
// beside the zero byte; a well-formed bank has no such item.
void StoreItem(char slot[ITEM_SLOT_SIZE], const char* text, std::size_t length) {
    if (length > ITEM_SLOT_SIZE - 1) length = ITEM_SLOT_SIZE - 1;
    std::memcpy(slot, text, length);
    slot[length] = '\0';
}

}  // namespace

int OpenBank(BankFile* bank, const char* path) {
    bank->stream = std::fopen(path, "rb");
    bank->blockPos = bank->blockLen = 0;
    bank->ended = false;
    return bank->stream != nullptr;
}

void CloseBank(BankFile* bank) {
    if (bank->stream) std::fclose(bank->stream);
    bank->stream = nullptr;
    bank->blockPos = bank->blockLen = 0;
    bank->ended = true;
}

void RewindBank(BankFile* bank) {
    std::fseek(bank->stream, 0, SEEK_SET);
    std::clearerr(bank->stream);
    bank->blockPos = bank->blockLen = 0;
    bank->ended = false;
}

int ReadBankLine(BankFile* bank, char line[BANK_LINE_SIZE]) {
    if (!bank->stream) return 0;
    std::size_t length = 0;
    bool lineEnded = false;
    while (!lineEnded && length < BANK_LINE_SIZE - 1) {
        if (bank->blockPos == bank->blockLen && !FillBlock(bank)) break;
        const unsigned char* run = bank->block + bank->blockPos;
        std::size_t room = bank->blockLen - bank->blockPos;
        if (room > BANK_LINE_SIZE - 1 - length) room = BANK_LINE_SIZE - 1 - length;
        const std::size_t plain = CopyPlainRun(run, room, line + length);
        length += plain;
        bank->blockPos += plain;
        if (plain == room) continue;

        const int c = NextByte(bank);
        if (c < 0) break;  // the 0x1A byte
        if (c == '\r' && PeekByte(bank) == '\n') {
            ++bank->blockPos;
            line[length++] = '\n';
        } else {
            line[length++] = static_cast<char>(c);
        }
        lineEnded = line[length - 1] == '\n';
    }
    if (length == 0) return 0;
    line[length] = '\0';
    return 1;
}

bool IsHeaderLine(const char* line) { return line[0] == '#' || line[0] == '$'; }

int ParseHeaderLine(const char* line, QuestionHeader* header,
                    char pictureName[PICTURE_NAME_SIZE]) {
    header->kind = line[0] == '$' ? PICTURE_QUESTION : PLAIN_QUESTION;
    const char* p = ReadNumber(line + 1, &header->number);
    if (!p) return HEADER_NOTHING;
    if (*p != ',' || !(p = ReadNumber(p + 1, &header->itemCount))) return HEADER_NUMBER;
    if (*p != ',' || !(p = ReadNumber(p + 1, &header->correctCount))) return HEADER_ITEM_COUNT;
    if (header->kind == PLAIN_QUESTION || *p != ',') return HEADER_CORRECT_COUNT;

    const unsigned char* name = reinterpret_cast<const unsigned char*>(p + 1);
    while (IsBankSpace(*name)) ++name;
    std::size_t length = 0;
    while (name[length] != '\0' && !IsBankSpace(name[length])) ++length;
    if (length == 0) return HEADER_CORRECT_COUNT;
    if (length > PICTURE_NAME_SIZE - 1) length = PICTURE_NAME_SIZE - 1;
    std::memcpy(pictureName, name, length);
    pictureName[length] = '\0';
    return HEADER_PICTURE_NAME;
}

int FindQuestionHeader(int32_t wanted, BankFile* bank, int32_t* itemCount,
                       int32_t* correctCount,
                       char pictureName[PICTURE_NAME_SIZE]) {
    if (!bank->stream) return 0;
    RewindBank(bank);
    char line[BANK_LINE_SIZE];
    while (ReadBankLine(bank, line)) {
        if (!IsHeaderLine(line)) continue;
        QuestionHeader header;
        int fields = ParseHeaderLine(line, &header, pictureName);
        if (fields < HEADER_NUMBER || header.number != wanted) continue;
        int complete = header.kind == PICTURE_QUESTION ? HEADER_PICTURE_NAME
                                                       : HEADER_CORRECT_COUNT;
        if (fields < complete) return 0;
        *itemCount = header.itemCount;
        *correctCount = header.correctCount;
        return header.kind;
    }
    return 0;
}

int ScanItemLine(const char* line, char itemTexts[][ITEM_SLOT_SIZE], int firstSlot) {
    const char* p = line;
    int taken = 0;
    for (; taken < MAX_LINE_ITEMS - 1; ++taken) {
        std::size_t length = 0;
        while (length < ITEM_SLOT_SIZE && p[length] != ',' && p[length] != '\n' &&
               p[length] != '\0')
            ++length;
        if (length == 0) return taken;
        StoreItem(itemTexts[firstSlot + taken], p, length);
        p += length;
        if (*p != ',') return taken + 1;
        ++p;
    }
    const unsigned char* s = reinterpret_cast<const unsigned char*>(p);
    while (IsBankSpace(*s)) ++s;
    std::size_t length = 0;
    while (length < ITEM_SLOT_SIZE && s[length] != '\0' && !IsBankSpace(s[length])) ++length;
    if (length == 0) return taken;
    StoreItem(itemTexts[firstSlot + taken], reinterpret_cast<const char*>(s), length);
    return taken + 1;
}
