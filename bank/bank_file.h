#pragma once
// The question bank "data.txt": its line reader, the lookup of a question's
// header line and the split of an item line into items.
#include <cstddef>
#include <cstdint>
#include <cstdio>

enum {
    BANK_LINE_SIZE = 1024,   // 1023 bytes of a line and its zero byte
    ITEM_SLOT_SIZE = 100,    // 99 bytes of an item and its zero byte
    ITEM_SLOT_COUNT = 20,    // the second scan may start at slot 9 and take ten
    PICTURE_NAME_SIZE = 40,  // 39 bytes of a picture name and its zero byte
    MAX_LINE_ITEMS = 10,
};

enum QuestionKind { PLAIN_QUESTION = 1, PICTURE_QUESTION = 2 };

// The bank is read in binary and the text rules (CR LF as LF, 0x1A as the end
// of the file) are applied here, so every platform's runtime reads the same
// lines from the same bytes. The look-ahead block only saves a runtime call
// per byte: every rewind drops it and reads the file anew.
struct BankFile {
    std::FILE* stream = nullptr;
    unsigned char block[4096];
    std::size_t blockPos = 0;
    std::size_t blockLen = 0;
    bool ended = false;  // end of file, a 0x1A byte or a read error was met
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
void CloseBank(BankFile* bank);
void RewindBank(BankFile* bank);

// Gives 1 and the next line (at most 1023 bytes, its line feed kept, a zero
// byte after it), or 0 when no byte is left; the buffer is then untouched.
int ReadBankLine(BankFile* bank, char line[BANK_LINE_SIZE]);

bool IsHeaderLine(const char* line);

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
