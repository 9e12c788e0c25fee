/*
 * Turns the raw bytes of a question bank, from a stream or from memory, into lines, and splits
 * those lines into header fields, tags and items. Bytes pass from ReadRaw through FillBlock into
 * one block, from which ReadBankLineMeasured builds each line. Position and end flags sit in
 * BankFile, so counting and lookup move the same reading position that the line reader uses. The
 * describing functions record values and offsets of a zero-terminated line, from which the
 * parsing, lookup and scanning functions copy what callers need.
 */
#include "bank/bank_file.h"

#include <cstring>

namespace bank {


namespace {

const unsigned char END_OF_FILE_MARK = 0x1A;

bool IsOpen(const BankFile* bank) { return bank->stream != nullptr || bank->bytes != nullptr; }

std::size_t ReadRaw(BankFile* bank, void* buffer, std::size_t size) {
    if (!bank->bytes) return std::fread(buffer, 1, size, bank->stream);
    const std::size_t left = bank->byteCount - bank->bytePos;
    if (size > left) size = left;
    std::memcpy(buffer, bank->bytes + bank->bytePos, size);
    bank->bytePos += size;
    return size;
}

// Once ended is set, the source is not asked again until a rewind or a new attachment.
bool FillBlock(BankFile* bank) {
    if (bank->ended) return false;
    bank->blockPos = 0;
    bank->blockLen = ReadRaw(bank, bank->block, sizeof bank->block);
    bank->bytesRead += bank->blockLen;
    // The block that crosses the limit is dropped whole: with a limit of 5000, a 6000-byte stream
    // gives its first 4096 bytes and no more. A bank of exactly byteLimit bytes still reads to its
    // end.
    if (bank->byteLimit != 0 && bank->bytesRead > bank->byteLimit) {
        bank->passedLimit = true;
        bank->blockLen = 0;
    }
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
        bank->metEndMark = true;
        // The rest of the block is noted for ReadBehindEndMark before blockLen is cut to the mark.
        // The cut makes the block look used up, and ended keeps FillBlock from loading another.
        bank->remainderPos = bank->blockPos + 1;
        bank->remainderLen = bank->blockLen;
        bank->blockLen = bank->blockPos;
        return -1;
    }
    ++bank->blockPos;
    return c;
}

// Leaves the byte in place but loads a new block when needed, so a CR LF pair split between two
// blocks is still seen. A 0x1A byte gives -1 and is recorded only when NextByte meets it.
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
            // Subtracting 0x1B sets the high bit of a lower byte: 0x09 gives 0xEE, while 0x41
            // gives 0x26. Masking with ~word discards bytes from 0x80 up, such as 0xA0, whose
            // difference 0x85 has that bit set too.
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
// modulo 2^32, as the bank's 32-bit fields do. Gives the byte after the
// digits, or null with why there is no number.
const unsigned char* ReadNumber(const unsigned char* line, const unsigned char* p, HeaderNumber* number,
                                HeaderStop* stop) {
    while (IsBankSpace(*p)) ++p;
    number->span.begin = static_cast<std::size_t>(p - line);
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (!IsBankDigit(*p)) {
        *stop = p != line + number->span.begin ? HEADER_STOP_SIGN_WITHOUT_DIGITS
                : *p == '\0'                    ? HEADER_STOP_FIELD_MISSING
                                                : HEADER_STOP_NO_DIGITS;
        return nullptr;
    }
    uint64_t magnitude = 0;
    number->overflows = false;
    while (IsBankDigit(*p)) {
        // magnitude is below 2^32 before each step, so 64 bits hold the result. For 4294967297 the
        // last step passes 2^31, sets overflows and leaves 1 after the mask.
        magnitude = magnitude * 10u + static_cast<uint64_t>(*p++ - '0');
        if (magnitude > 0x80000000u) number->overflows = true;
        magnitude &= 0xFFFFFFFFu;
    }
    // 2147483648 fits only with a minus sign; without one the value wraps to -2147483648.
    if (!negative && magnitude == 0x80000000u) number->overflows = true;
    uint32_t value = static_cast<uint32_t>(magnitude);
    if (negative) value = 0u - value;
    number->value = static_cast<int32_t>(value);
    number->span.end = static_cast<std::size_t>(p - line);
    return p;
}

// The byte after a number must be a comma. Gives why it is not.
HeaderStop CommaFault(const unsigned char* p) {
    const unsigned char* after = p;
    while (IsBankSpace(*after)) ++after;
    // The line feed counts as white space, so "#5" and a line feed is a missing field, "#5 ,3" a
    // space before the comma and "#5 3" a missing comma.
    if (*after == ',' && after != p) return HEADER_STOP_SPACE_BEFORE_COMMA;
    if (*after == '\0') return HEADER_STOP_FIELD_MISSING;
    return HEADER_STOP_COMMA_MISSING;
}

// A field of 100 bytes or more is cut to the 99 bytes that its slot holds
// beside the zero byte; a well-formed bank has no such item.
void StoreItem(char slot[ITEM_SLOT_SIZE], const char* text, std::size_t length) {
    if (length > MAX_ITEM_BYTES) length = MAX_ITEM_BYTES;
    std::memcpy(slot, text, length);
    slot[length] = '\0';
}

// A name longer than the store is cut to its 39 bytes, so it never overruns
// it; such a name names no picture.
void CopyPictureName(const char* line, const HeaderLineDescription& header,
                     char pictureName[PICTURE_NAME_SIZE]) {
    std::size_t length = header.pictureName.Length();
    if (length > MAX_PICTURE_NAME_BYTES) length = MAX_PICTURE_NAME_BYTES;
    std::memcpy(pictureName, line + header.pictureName.begin, length);
    pictureName[length] = '\0';
}

// byteLimit is left alone while bytesRead starts again at zero, so each pass gets the full limit.
void RewindState(BankFile* bank) {
    bank->blockPos = bank->blockLen = 0;
    bank->ended = false;
    bank->metEndMark = bank->passedLimit = false;
    bank->remainderPos = bank->remainderLen = 0;
    bank->bytesRead = 0;
}

}  // namespace

int OpenBank(BankFile* bank, const char* path) {
    AttachBankStream(bank, std::fopen(path, "rb"), 0);
    return bank->stream != nullptr;
}

// The bank takes the stream over, as CloseBank closes it. A null stream, as from a failed fopen,
// leaves the bank not open, and reading lines then gives 0.
void AttachBankStream(BankFile* bank, std::FILE* stream, uint64_t byteLimit) {
    bank->stream = stream;
    bank->bytes = nullptr;
    bank->byteLimit = byteLimit;
    RewindState(bank);
}

void AttachBankBytes(BankFile* bank, const unsigned char* bytes, std::size_t size) {
    // Any address will do for no bytes: none is read.
    static const unsigned char none = 0;
    bank->stream = nullptr;
    // A non-null pointer is what marks a bank in memory as open, so an empty one still needs an
    // address.
    bank->bytes = size ? bytes : &none;
    bank->byteCount = size;
    bank->bytePos = 0;
    bank->byteLimit = 0;
    RewindState(bank);
}

bool BankPassedLimit(const BankFile* bank) { return bank->passedLimit; }

// Bytes in memory stay with the caller and are not freed. passedLimit is kept, so BankPassedLimit
// can still be asked afterwards.
void CloseBank(BankFile* bank) {
    if (bank->stream) std::fclose(bank->stream);
    bank->stream = nullptr;
    bank->bytes = nullptr;
    bank->blockPos = bank->blockLen = 0;
    bank->ended = true;
}

void RewindBank(BankFile* bank) {
    if (bank->bytes) {
        bank->bytePos = 0;
    } else {
        std::fseek(bank->stream, 0, SEEK_SET);
        // fseek clears the end-of-file state but not an earlier read error, which clearerr drops.
        std::clearerr(bank->stream);
    }
    RewindState(bank);
}

int ReadBankLine(BankFile* bank, char line[BANK_LINE_SIZE]) {
    std::size_t length;
    return ReadBankLineMeasured(bank, line, &length);
}

// Gathers a line from plain runs and single special bytes, across blocks where needed. 1023 bytes
// followed by a line feed come as two lines, the second only the line feed. When it gives 0,
// measured is left unset.
int ReadBankLineMeasured(BankFile* bank, char line[BANK_LINE_SIZE], std::size_t* measured) {
    if (!IsOpen(bank)) return 0;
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
        // CR LF is stored as one line feed, while a lone carriage return is kept and does not end
        // the line.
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
    *measured = length;
    return 1;
}

// Only the first byte counts, so a further piece of a line over 1023 bytes is a header line too if
// it begins so.
bool IsHeaderLine(const char* line) { return line[0] == '#' || line[0] == '$'; }

int32_t CountQuestions(BankFile* bank) { return CountQuestionsFrom(bank, 0); }

// Counts from where the bank stands, not from its start, and reads on to the end even once the
// count is at its ceiling.
int32_t CountQuestionsFrom(BankFile* bank, int32_t countSoFar) {
    int32_t count = countSoFar;
    char line[BANK_LINE_SIZE];
    while (ReadBankLine(bank, line))
        if (IsHeaderLine(line) && count < INT32_MAX) ++count;
    RewindBank(bank);
    return count;
}

bool IsBankSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
bool IsBankDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Gives first what was left of the block, then fresh bytes from the source, with CR LF and further
// 0x1A bytes unchanged.
std::size_t ReadBehindEndMark(BankFile* bank, unsigned char* buffer, std::size_t size) {
    if (!bank->metEndMark || !IsOpen(bank)) return 0;
    if (bank->remainderPos < bank->remainderLen) {
        std::size_t n = bank->remainderLen - bank->remainderPos;
        if (n > size) n = size;
        std::memcpy(buffer, bank->block + bank->remainderPos, n);
        bank->remainderPos += n;
        return n;
    }
    if (bank->byteLimit != 0 && bank->bytesRead >= bank->byteLimit) {
        bank->passedLimit = true;
        return 0;
    }
    std::size_t n = ReadRaw(bank, buffer, size);
    // Bytes left in the block are not added again, since FillBlock counted them when it loaded
    // them.
    bank->bytesRead += n;
    return n;
}

// In "$7,4,1, cat nouns" the name spans 8 to 11 and restAt is 11. On an early stop restAt stays 0,
// and the numbers from index fieldsRead on must not be used.
void DescribeHeaderLine(const char* text, HeaderLineDescription* d) {
    const unsigned char* line = reinterpret_cast<const unsigned char*>(text);
    d->kind = line[0] == '$' ? PICTURE_QUESTION : PLAIN_QUESTION;
    d->fieldsRead = HEADER_NOTHING;
    d->pictureName = ByteSpan{0, 0};
    d->restAt = 0;
    const unsigned char* p = line + 1;
    for (int field = 0; field < 3; ++field) {
        if (field > 0) {
            if (*p != ',') {
                d->stop = CommaFault(p);
                d->stopAt = static_cast<std::size_t>(p - line);
                return;
            }
            ++p;
        }
        const unsigned char* after = ReadNumber(line, p, &d->numbers[field], &d->stop);
        if (!after) {
            d->stopAt = d->numbers[field].span.begin;
            return;
        }
        p = after;
        d->fieldsRead = field + 1;
    }
    d->stop = HEADER_READ_WHOLE;
    d->stopAt = static_cast<std::size_t>(p - line);
    // A plain line is complete here whatever follows, so in "#3,4,1x" the x becomes a tag.
    if (d->kind == PLAIN_QUESTION) {
        d->restAt = d->stopAt;
        return;
    }
    if (*p != ',') {
        d->stop = CommaFault(p);
        if (d->stop == HEADER_STOP_FIELD_MISSING) d->stop = HEADER_STOP_NO_PICTURE_NAME;
        return;
    }
    const unsigned char* name = p + 1;
    while (IsBankSpace(*name)) ++name;
    std::size_t length = 0;
    while (name[length] != '\0' && !IsBankSpace(name[length])) ++length;
    if (length == 0) {
        d->stop = HEADER_STOP_NO_PICTURE_NAME;
        // name has already run past the white space to the line's end, so the place is taken from
        // the comma.
        d->stopAt = static_cast<std::size_t>(p + 1 - line);
        return;
    }
    d->stopAt = static_cast<std::size_t>(name - line);
    d->pictureName = ByteSpan{d->stopAt, d->stopAt + length};
    d->fieldsRead = HEADER_PICTURE_NAME;
    d->restAt = d->pictureName.end;
}

bool HeaderIsComplete(const HeaderLineDescription& d) {
    return d.fieldsRead == (d.kind == PICTURE_QUESTION ? HEADER_PICTURE_NAME : HEADER_CORRECT_COUNT);
}

std::vector<ByteSpan> HeaderTags(const char* text, const HeaderLineDescription& d) {
    std::vector<ByteSpan> tags;
    // An incomplete line has restAt 0, from which the header itself would be split into tags.
    if (!HeaderIsComplete(d)) return tags;
    const unsigned char* line = reinterpret_cast<const unsigned char*>(text);
    std::size_t at = d.restAt;
    for (;;) {
        while (IsBankSpace(line[at])) ++at;
        if (line[at] == '\0') return tags;
        std::size_t begin = at;
        while (line[at] != '\0' && !IsBankSpace(line[at])) ++at;
        tags.push_back(ByteSpan{begin, at});
    }
}

// Fields that were not read keep the caller's earlier values, so use only those that the returned
// count covers.
int ParseHeaderLine(const char* line, QuestionHeader* header,
                    char pictureName[PICTURE_NAME_SIZE]) {
    HeaderLineDescription d;
    DescribeHeaderLine(line, &d);
    header->kind = d.kind;
    if (d.fieldsRead >= HEADER_NUMBER) header->number = d.numbers[0].value;
    if (d.fieldsRead >= HEADER_ITEM_COUNT) header->itemCount = d.numbers[1].value;
    if (d.fieldsRead >= HEADER_CORRECT_COUNT) header->correctCount = d.numbers[2].value;
    if (d.fieldsRead == HEADER_PICTURE_NAME) CopyPictureName(line, d, pictureName);
    return d.fieldsRead;
}

// The first header line with the number decides: if it is incomplete the answer is 0, even when a
// complete one with the same number follows. itemCount and correctCount are written only on
// success.
int FindQuestionHeader(int32_t wanted, BankFile* bank, int32_t* itemCount,
                       int32_t* correctCount,
                       char pictureName[PICTURE_NAME_SIZE]) {
    if (!IsOpen(bank)) return 0;
    RewindBank(bank);
    char line[BANK_LINE_SIZE];
    while (ReadBankLine(bank, line)) {
        if (!IsHeaderLine(line)) continue;
        HeaderLineDescription header;
        DescribeHeaderLine(line, &header);
        if (header.fieldsRead == HEADER_PICTURE_NAME) CopyPictureName(line, header, pictureName);
        // Numbers are compared after wrapping, so a header with 4294967297 answers to 1.
        if (header.fieldsRead < HEADER_NUMBER || header.numbers[0].value != wanted) continue;
        if (!HeaderIsComplete(header)) return 0;
        *itemCount = header.numbers[1].value;
        *correctCount = header.numbers[2].value;
        return header.kind;
    }
    return 0;
}

// The first nine items are split at commas and keep their white space; the tenth is a single word
// that may hold commas. "a,b," gives two items, while "a,,b" gives one and ends at the empty item,
// with droppedAt 2.
void DescribeItemLine(const char* text, ItemLineDescription* d) {
    const unsigned char* line = reinterpret_cast<const unsigned char*>(text);
    std::size_t at = 0;
    d->itemCount = 0;
    auto dropFrom = [&](std::size_t from) {
        while (IsBankSpace(line[from])) ++from;
        d->droppedAt = from;
    };
    for (; d->itemCount < MAX_LINE_ITEMS - 1; ++d->itemCount) {
        std::size_t length = 0;
        while (length < ITEM_SCAN_BYTES && line[at + length] != ',' && line[at + length] != '\n' &&
               line[at + length] != '\0')
            ++length;
        if (length == 0) {
            d->end = line[at] == ',' ? ITEMS_END_AT_EMPTY_ITEM : ITEMS_END_AT_LINE_END;
            dropFrom(at);
            return;
        }
        std::size_t field = length;
        while (line[at + field] != ',' && line[at + field] != '\n' && line[at + field] != '\0') ++field;
        d->items[d->itemCount] = ItemDescription{ByteSpan{at, at + length}, field};
        at += length;
        // A field of 150 bytes stops the scan here after 100, and its other 50 and the items
        // behind it are dropped. One of exactly 100 bytes before a comma lets the scan go on.
        if (line[at] != ',') {
            d->end = line[at] == '\n' || line[at] == '\0' ? ITEMS_END_AT_LINE_END : ITEMS_END_AT_CUT_FIELD;
            ++d->itemCount;
            dropFrom(at);
            return;
        }
        ++at;
    }
    while (IsBankSpace(line[at])) ++at;
    // A tenth field "red fox" gives only "red", and droppedAt is at the f.
    std::size_t length = 0;
    while (length < ITEM_SCAN_BYTES && line[at + length] != '\0' && !IsBankSpace(line[at + length])) ++length;
    if (length == 0) {
        d->end = ITEMS_END_AT_LINE_END;
        d->droppedAt = at;
        return;
    }
    std::size_t field = length;
    while (line[at + field] != '\0' && !IsBankSpace(line[at + field])) ++field;
    d->items[d->itemCount++] = ItemDescription{ByteSpan{at, at + length}, field};
    d->end = ITEMS_END_AT_TENTH_ITEM;
    dropFrom(at + length);
}

int ScanItemLine(const char* line, char itemTexts[][ITEM_SLOT_SIZE], int firstSlot) {
    ItemLineDescription d;
    DescribeItemLine(line, &d);
    for (int i = 0; i < d.itemCount; ++i)
        StoreItem(itemTexts[firstSlot + i], line + d.items[i].taken.begin, d.items[i].taken.Length());
    return d.itemCount;
}

// The first test that fails names the verdict: 0 items with 1 correct is more correct than items,
// not no item. Past all four, itemCount is 1 to 10 and correctCount 0 to itemCount.
CountsVerdict JudgeQuestionCounts(int32_t itemCount, int32_t correctCount) {
    if (itemCount > MAX_QUESTION_ITEMS) return COUNTS_TOO_MANY_ITEMS;
    if (itemCount < correctCount) return COUNTS_MORE_CORRECT_THAN_ITEMS;
    // Fewer than one item leaves nothing to shuffle, and a negative count
    // would address slots before the store.
    if (itemCount < 1) return COUNTS_NO_ITEM;
    if (correctCount < 0) return COUNTS_NEGATIVE_CORRECT;
    return COUNTS_FIT;
}

// Needs counts that JudgeQuestionCounts finds to fit. With 4 items, all correct, the record has
// two body lines and none for incorrect items.
int RecordBodyRoles(int32_t itemCount, int32_t correctCount, BodyRole roles[3]) {
    int count = 0;
    roles[count++] = BODY_QUESTION_TEXT;
    if (correctCount > 0) roles[count++] = BODY_CORRECT_ITEMS;
    if (itemCount - correctCount > 0) roles[count++] = BODY_INCORRECT_ITEMS;
    return count;
}

// The two item lines share out itemCount: 5 items with 2 correct want 2 and 3. The question text
// wants none.
int32_t ItemsWanted(BodyRole role, int32_t itemCount, int32_t correctCount) {
    switch (role) {
    case BODY_CORRECT_ITEMS: return correctCount;
    case BODY_INCORRECT_ITEMS: return itemCount - correctCount;
    case BODY_QUESTION_TEXT: break;
    }
    return 0;
}

}  // namespace bank
