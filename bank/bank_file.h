#pragma once
// The question bank "data.txt": its line reader, the lookup of a question's
// header line and the split of an item line into items.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace bank {

// The bank's name, which the drill opens in its current folder.
const char BANK_FILE_NAME[] = "data.txt";

// The limits of the bank, each named once here.
enum {
    MAX_LINE_BYTES = 1023,         // one line of the reader, its line feed included
    MAX_ITEM_BYTES = 99,           // one item
    ITEM_SCAN_BYTES = 100,         // the most the item scan takes of one field
    MAX_PICTURE_NAME_BYTES = 39,   // one picture name
    MAX_QUESTION_ITEMS = 10,       // the items of one question: the rows of the answer list
    MAX_LINE_ITEMS = 10,           // the items one item line can give
    MAX_QUESTIONS = 999,           // the questions of one drill

    BANK_LINE_SIZE = MAX_LINE_BYTES + 1,              // a line and its zero byte
    ITEM_SLOT_SIZE = MAX_ITEM_BYTES + 1,              // an item and its zero byte
    ITEM_SLOT_COUNT = 20,  // the second scan may start at slot 9 and take ten
    PICTURE_NAME_SIZE = MAX_PICTURE_NAME_BYTES + 1,   // a picture name and its zero byte
};

enum QuestionKind { PLAIN_QUESTION = 1, PICTURE_QUESTION = 2 };

// What parts the fields of a header line and the items of an item line.
const char FIELD_SEPARATOR = ',';

// The bank is read in binary and the text rules (CR LF as LF, 0x1A as the end
// of the file) are applied here, so every platform's runtime reads the same
// lines from the same bytes. The look-ahead block only saves a runtime call
// per byte: every rewind drops it and reads the file anew.
struct BankFile {
    std::FILE* stream = nullptr;
    unsigned char block[4096];
    std::size_t blockPos = 0;
    std::size_t blockLen = 0;
    bool ended = false;  // end of file, a 0x1A byte, a read error or the byte limit was met
    // What the reading met beyond the lines, for the bank tools: the bytes
    // behind a 0x1A byte, and a limit on the bytes read (0: none), since a
    // pipe may never end.
    bool metEndMark = false;
    std::size_t remainderPos = 0;  // the rest of the block behind the 0x1A byte
    std::size_t remainderLen = 0;
    uint64_t bytesRead = 0;
    uint64_t byteLimit = 0;
    bool passedLimit = false;
    // Bytes held in memory, read in place of a stream (see AttachBankBytes).
    const unsigned char* bytes = nullptr;
    std::size_t byteCount = 0;
    std::size_t bytePos = 0;
};

struct QuestionHeader {
    int kind;  // QuestionKind: '#' plain, '$' picture
    int32_t number;
    int32_t itemCount;
    int32_t correctCount;
};

// How far a header line could be read, field by field from the left.
enum HeaderFields {
    HEADER_NOTHING = 0,
    HEADER_NUMBER = 1,
    HEADER_ITEM_COUNT = 2,
    HEADER_CORRECT_COUNT = 3,
    HEADER_PICTURE_NAME = 4,
};

int OpenBank(BankFile* bank, const char* path);
// Reads from a stream that is open already, such as a pipe, and stops after
// byteLimit bytes (0: no limit). Such a stream is read once and not rewound.
void AttachBankStream(BankFile* bank, std::FILE* stream, uint64_t byteLimit);
// Reads the bytes in memory, which must outlive the reading, as the file
// that holds them would read: for a tool that also keeps the bank's bytes.
void AttachBankBytes(BankFile* bank, const unsigned char* bytes, std::size_t size);
bool BankPassedLimit(const BankFile* bank);
void CloseBank(BankFile* bank);
void RewindBank(BankFile* bank);

// Gives 1 and the next line (at most 1023 bytes, its line feed kept, a zero
// byte after it), or 0 when no byte is left; the buffer is then untouched.
int ReadBankLine(BankFile* bank, char line[BANK_LINE_SIZE]);
// The same, and how many bytes the line has: it may hold zero bytes.
int ReadBankLineMeasured(BankFile* bank, char line[BANK_LINE_SIZE], std::size_t* length);

bool IsHeaderLine(const char* line);

// The drill's count of its questions: the lines that begin with "#" or
// "$". Rewinds the bank.
int32_t CountQuestions(BankFile* bank);

// The same count, added to countSoFar. It stops at the largest 32-bit count
// instead of wrapping round to negative numbers, so a bank of 2^31 header
// lines still counts as more than the drill holds.
int32_t CountQuestionsFrom(BankFile* bank, int32_t countSoFar);

// White space and digits are fixed byte classes, whatever the locale: no
// byte from 0x80 up is either.
bool IsBankSpace(unsigned char c);
bool IsBankDigit(unsigned char c);

// After the reading has met a 0x1A byte: the raw bytes behind it, which the
// reader never gives. Gives how many it put into buffer, 0 at the end.
std::size_t ReadBehindEndMark(BankFile* bank, unsigned char* buffer, std::size_t size);

// A run of bytes of a line, as offsets from its first byte.
struct ByteSpan {
    std::size_t begin;
    std::size_t end;  // one past the last byte
    std::size_t Length() const { return end - begin; }
};

// Why the reading of a header line stopped before its last field.
enum HeaderStop {
    HEADER_READ_WHOLE = 0,          // every field of its kind was read
    HEADER_STOP_FIELD_MISSING,      // the line ends where the next field should be
    HEADER_STOP_NO_DIGITS,          // something other than a number stands there
    HEADER_STOP_SIGN_WITHOUT_DIGITS,
    HEADER_STOP_COMMA_MISSING,      // a number is followed by neither a comma nor the line end
    HEADER_STOP_SPACE_BEFORE_COMMA, // white space stands between a number and its comma
    HEADER_STOP_NO_PICTURE_NAME,    // nothing but white space after the third comma
};

struct HeaderNumber {
    int32_t value;     // modulo 2^32, as the reading forms it
    ByteSpan span;     // the sign and the digits
    bool overflows;    // more than a 32-bit integer holds: the value is wrapped
};

// Everything the reading of a header line found, field by field.
struct HeaderLineDescription {
    int kind;                 // QuestionKind
    int fieldsRead;           // HeaderFields: how far the line was read
    HeaderNumber numbers[3];  // number, itemCount, correctCount: the first fieldsRead hold
    ByteSpan pictureName;     // the whole name as written, also past 39 bytes
    HeaderStop stop;
    std::size_t stopAt;       // the byte at which the reading stopped
    // For a line read whole: the first byte that the reading does not look
    // at. Its blank-separated words are the question's tags.
    std::size_t restAt;
};

// The reading of a header line ("#" or "$" first) that the lookup does.
void DescribeHeaderLine(const char* line, HeaderLineDescription* description);

// Whether a line read as described is a complete header line of its kind.
bool HeaderIsComplete(const HeaderLineDescription& description);

// The tags of a complete header line: the words after its fields.
std::vector<ByteSpan> HeaderTags(const char* line, const HeaderLineDescription& description);

// Why the item scan of a line ended.
enum ItemScanEnd {
    ITEMS_END_AT_LINE_END,   // the line ended after an item, or held none
    ITEMS_END_AT_EMPTY_ITEM, // an empty item (a comma at the start, or two commas in a row)
    ITEMS_END_AT_CUT_FIELD,  // a field went on past 100 bytes: its first 100 were taken
    ITEMS_END_AT_TENTH_ITEM, // the tenth item was taken, and nothing after it is read
};

struct ItemDescription {
    ByteSpan taken;           // the bytes the scan took, at most 100
    std::size_t fieldLength;  // the whole field as written, up to its separator
};

struct ItemLineDescription {
    int itemCount;
    ItemDescription items[MAX_LINE_ITEMS];
    ItemScanEnd end;
    // The first byte that is not white space after the scan's end, which the
    // scan drops, or the line's length when nothing follows.
    std::size_t droppedAt;
};

// The split that ScanItemLine does, told item by item.
void DescribeItemLine(const char* line, ItemLineDescription* description);

// How a question's counts stand with the display, which lays out 1 to 10
// items and at most as many correct ones.
enum CountsVerdict {
    COUNTS_FIT = 0,
    COUNTS_TOO_MANY_ITEMS,
    COUNTS_MORE_CORRECT_THAN_ITEMS,
    COUNTS_NO_ITEM,
    COUNTS_NEGATIVE_CORRECT,
};
CountsVerdict JudgeQuestionCounts(int32_t itemCount, int32_t correctCount);

// The body lines of a record, in the order they follow its header line.
enum BodyRole { BODY_QUESTION_TEXT, BODY_CORRECT_ITEMS, BODY_INCORRECT_ITEMS };

// The body lines that a record with counts that fit has: its question text,
// then a correct-items line when it has correct items, then an
// incorrect-items line when it has incorrect ones. Gives how many, 1 to 3.
int RecordBodyRoles(int32_t itemCount, int32_t correctCount, BodyRole roles[3]);

// How many items the line of that role must give.
int32_t ItemsWanted(BodyRole role, int32_t itemCount, int32_t correctCount);

// Reads a header line ("#" or "$" first) left to right until something does
// not fit and gives how many fields it read. A picture name found is copied
// into pictureName, cut to 39 bytes, so it never overruns the store.
int ParseHeaderLine(const char* line, QuestionHeader* header,
                    char pictureName[PICTURE_NAME_SIZE]);

// 0: no usable header line bears the number; 1: a plain question; 2: a
// picture question. After 1 or 2 the bank stands just after the header line.
// Every picture header line read on the way that has a name writes it into
// pictureName.
int FindQuestionHeader(int32_t wanted, BankFile* bank, int32_t* itemCount,
                       int32_t* correctCount,
                       char pictureName[PICTURE_NAME_SIZE]);

// Splits an item line into items from firstSlot on (at most ten, whatever
// the header says) and gives how many it took. firstSlot must not exceed 10.
int ScanItemLine(const char* line, char itemTexts[][ITEM_SLOT_SIZE],
                 int firstSlot);

}  // namespace bank
