#include "check/bank_check.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "bank/bank_file.h"
#include "drill/drill_state.h"
#include "picture/picture_set.h"

namespace {

// The messages are English, and they quote the drill's error box so that the
// user recognises it. The box text is quoted in the encoding of the console
// that the build prints to: UTF-8 on the native build, Shift-JIS (code page
// 932) on the Windows build, whose compiler writes these literals in code
// page 932. Everything else in the output is ASCII, and bank text is quoted
// with its non-ASCII bytes escaped, so the two builds print the same report
// once the box texts are converted.
const char* const READ_ERROR_BOX = "データ読み込みエラー";
const char* const ITEM_COUNT_BOX = "解凍項目データ数エラー";
const char* const CORRECT_ITEMS_BOX = "正解項目数がデータと一致しません";
const char* const INCORRECT_ITEMS_BOX = "不正解項目数がデータと一致しません";

const char* const HEADER_FIELD_NAMES[] = {"number", "item count", "correct count"};

const unsigned char END_OF_FILE_MARK = 0x1A;

// One line as the drill's reader gives it.
struct BankLine {
    std::string bytes;  // zero bytes included; the scans see only up to the first
    int piece;          // 0, or which further piece of a file line over 1023 bytes
};

struct HeaderFieldsRead {
    int fields;  // HeaderFields, or -1 for a line that is no header line
    QuestionHeader header;
    char pictureName[PICTURE_NAME_SIZE];
};

struct CheckState {
    const char* path;
    std::vector<BankLine> lines;
    std::vector<HeaderFieldsRead> headers;  // one per line
    std::vector<int32_t> bodyOf;  // the question whose record reads the line, or 0
    int32_t questionCount;
    int32_t drilledCount;  // the numbers the drill asks for: 1 to this
    std::vector<int> firstBearer;  // line index of the header that decides a number, or -1
    BankCheck* check;
};

bool IsBankSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
bool IsBankDigit(unsigned char c) { return c >= '0' && c <= '9'; }

std::string Count(long long value, const char* singular, const char* plural) {
    return std::to_string(value) + " " + (value == 1 ? singular : plural);
}

// Bank text is Shift-JIS, which a UTF-8 terminal cannot show: every byte
// outside printable ASCII is written as \xNN.
std::string QuoteBankText(const char* text) {
    std::string quoted = "'";
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p >= 0x20 && *p < 0x7F && *p != '\\' && *p != '\'') {
            quoted += static_cast<char>(*p);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", *p);
            quoted += escape;
        }
    }
    return quoted + "'";
}

void AddDiagnostic(CheckState& s, std::size_t lineIndex, DiagnosticKind kind,
                   std::string message) {
    if (lineIndex < s.lines.size() && s.lines[lineIndex].piece > 0)
        message += " [part " + std::to_string(s.lines[lineIndex].piece + 1) +
                   " of a file line over 1023 bytes, read as a line of its own]";
    s.check->diagnostics.push_back({static_cast<int>(lineIndex) + 1, kind, message});
    if (kind == DIAGNOSTIC_ERROR)
        ++s.check->errorCount;
    else
        ++s.check->warningCount;
}

std::string DrillStops(const char* box) { return "; the drill stops with \"" + std::string(box) + "\""; }

std::vector<BankLine> ReadAllLines(BankFile* bank) {
    std::vector<BankLine> lines;
    char buffer[BANK_LINE_SIZE];
    bool continues = false;
    for (;;) {
        // Lines may hold zero bytes, so the reader's own zero byte is found as
        // the last one in a buffer that holds none beforehand.
        std::memset(buffer, 0x7F, sizeof buffer);
        if (!ReadBankLine(bank, buffer)) break;
        std::size_t length = BANK_LINE_SIZE - 1;
        while (buffer[length] != '\0') --length;
        int piece = continues ? lines.back().piece + 1 : 0;
        lines.push_back({std::string(buffer, length), piece});
        continues = length == BANK_LINE_SIZE - 1 && buffer[length - 1] != '\n';
    }
    return lines;
}

bool IsCut(const CheckState& s, std::size_t lineIndex) {
    return lineIndex + 1 < s.lines.size() && s.lines[lineIndex + 1].piece > 0;
}

// Why ParseHeaderLine stopped: walks the same grammar up to the first field
// that does not fit. Only called for a line that it did not read whole.
std::string DescribeHeaderStop(const char* line) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(line) + 1;
    for (int field = 0; field < 3; ++field) {
        if (field > 0) {
            const unsigned char* after = p;
            while (IsBankSpace(*after)) ++after;
            std::string previous = HEADER_FIELD_NAMES[field - 1];
            if (after != p && *after == ',') return "white space before the comma after the " + previous;
            if (*p != ',')
                return *after == '\0' ? "the " + std::string(HEADER_FIELD_NAMES[field]) + " is missing"
                                      : "no comma after the " + previous;
            ++p;
        }
        while (IsBankSpace(*p)) ++p;
        bool hasSign = *p == '+' || *p == '-';
        if (hasSign) ++p;
        if (!IsBankDigit(*p)) {
            std::string name = HEADER_FIELD_NAMES[field];
            if (hasSign) return "a sign without digits for the " + name;
            return *p == '\0' ? "the " + name + " is missing" : "no digits for the " + name;
        }
        while (IsBankDigit(*p)) ++p;
    }
    const unsigned char* after = p;
    while (IsBankSpace(*after)) ++after;
    if (after != p && *after == ',') return "white space before the comma after the correct count";
    if (*p != ',' && *after != '\0') return "no comma after the correct count";
    return "the picture name is missing";
}

// The display refuses a header whose counts it cannot lay out.
std::string DescribeCountFault(int32_t number, int32_t itemCount, int32_t correctCount) {
    std::string question = "question " + std::to_string(number) + " has ";
    if (itemCount > MAX_QUESTION_ITEMS)
        return question + std::to_string(itemCount) + " items, more than 10";
    if (itemCount < correctCount)
        return question + std::to_string(correctCount) + " correct items but only " +
               Count(itemCount, "item", "items");
    if (itemCount < 1) return question + std::to_string(itemCount) + " items, fewer than 1";
    if (correctCount < 0)
        return question + "a negative correct count (" + std::to_string(correctCount) + ")";
    return "";
}

// What an item line holds beyond its count, walked by the rules of
// ScanItemLine, so that a wrong count can be explained.
struct ItemLineShape {
    int emptyItemAfter = -1;  // items before an empty one that ends the scan
    int overlongStop = 0;     // 1-based item over 100 bytes that ends the scan
    std::vector<std::pair<int, std::size_t>> longItems;  // item, bytes: cut to 99
    int tenthItemCommas = 0;
    bool tenthItemDropsText = false;
};

ItemLineShape MeasureItemLine(const char* line) {
    ItemLineShape shape;
    const char* p = line;
    for (int item = 1; item < MAX_LINE_ITEMS; ++item) {
        std::size_t length = std::strcspn(p, ",\n");
        if (length == 0) {
            if (*p == ',') shape.emptyItemAfter = item - 1;
            return shape;
        }
        if (length >= ITEM_SLOT_SIZE) shape.longItems.push_back({item, length});
        p += length;
        if (*p != ',') return shape;
        if (length > ITEM_SLOT_SIZE) {
            shape.overlongStop = item;
            return shape;
        }
        ++p;
    }
    const unsigned char* s = reinterpret_cast<const unsigned char*>(p);
    while (IsBankSpace(*s)) ++s;
    std::size_t length = 0;
    while (s[length] != '\0' && !IsBankSpace(s[length])) ++length;
    if (length == 0) return shape;
    if (length >= ITEM_SLOT_SIZE) shape.longItems.push_back({MAX_LINE_ITEMS, length});
    shape.tenthItemCommas = static_cast<int>(std::count(s, s + length, ','));
    const unsigned char* rest = s + length;
    while (IsBankSpace(*rest)) ++rest;
    shape.tenthItemDropsText = *rest != '\0';
    return shape;
}

std::string ItemCountCause(const BankLine& line, const ItemLineShape& shape) {
    const char* text = line.bytes.c_str();
    if (text[0] == '\n' || text[0] == '\0') return " (the line is empty)";
    if (IsHeaderLine(text)) return " (it is a header line: a line of this record seems to be missing)";
    if (shape.emptyItemAfter == 0) return " (a comma at the start of the line ends it there)";
    if (shape.emptyItemAfter > 0)
        return " (two commas in a row after item " + std::to_string(shape.emptyItemAfter) +
               " end the line there)";
    if (shape.overlongStop > 0) {
        std::size_t bytes = shape.longItems.back().second;
        return " (item " + std::to_string(shape.overlongStop) + " has " + std::to_string(bytes) +
               " bytes, more than 99: the drill takes its first 99 and ends the line there)";
    }
    return "";
}

void WarnOfHeaderInBody(CheckState& s, std::size_t lineIndex, int32_t number, const char* role) {
    const char* text = s.lines[lineIndex].bytes.c_str();
    if (!IsHeaderLine(text)) return;
    AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING,
                  std::string("line begins with '") + text[0] + "' inside the record of question " +
                      std::to_string(number) + " (its " + role + "): it is counted as a question");
}

// Gives whether the drill gets past this line.
bool CheckItemLine(CheckState& s, int32_t number, std::size_t headerIndex, std::size_t lineIndex,
                   const char* role, int32_t wanted, const char* box) {
    std::string where = std::string(role) + " line of question " + std::to_string(number);
    if (lineIndex >= s.lines.size()) {
        AddDiagnostic(s, headerIndex, DIAGNOSTIC_ERROR,
                      "question " + std::to_string(number) + " has no " + role +
                          " line: the file ends at line " + std::to_string(s.lines.size()) +
                          DrillStops(box));
        return false;
    }
    const BankLine& line = s.lines[lineIndex];
    char itemTexts[ITEM_SLOT_COUNT][ITEM_SLOT_SIZE];
    int taken = ScanItemLine(line.bytes.c_str(), itemTexts, 0);
    ItemLineShape shape = MeasureItemLine(line.bytes.c_str());
    if (taken != wanted) {
        AddDiagnostic(s, lineIndex, DIAGNOSTIC_ERROR,
                      where + " has " + Count(taken, "item", "items") + ", its header asks for " +
                          std::to_string(wanted) + ItemCountCause(line, shape) + DrillStops(box));
        return false;
    }
    s.bodyOf[lineIndex] = number;
    WarnOfHeaderInBody(s, lineIndex, number, (std::string(role) + " line").c_str());
    for (const std::pair<int, std::size_t>& item : shape.longItems)
        AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING,
                      "item " + std::to_string(item.first) + " of the " + where + " has " +
                          std::to_string(item.second) +
                          " bytes, more than 99: the drill shows only the first 99" +
                          (item.first == shape.overlongStop
                               ? " and drops the rest of the line"
                               : ""));
    if (shape.emptyItemAfter >= 0)
        AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING,
                      std::string(shape.emptyItemAfter == 0 ? "a comma at the start"
                                                            : "two commas in a row") +
                          " end the " + where + " there: the text after them is dropped");
    if (shape.tenthItemCommas > 0)
        AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING,
                      "the tenth item of the " + where + " takes the rest of the line, " +
                          Count(shape.tenthItemCommas, "comma", "commas") +
                          " and all: the line has " +
                          std::to_string(MAX_LINE_ITEMS + shape.tenthItemCommas) +
                          " fields, the drill shows 10 items");
    if (shape.tenthItemDropsText)
        AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING,
                      "the tenth item of the " + where +
                          " ends at its first blank: the text after it is dropped");
    return true;
}

void CheckQuestionText(CheckState& s, int32_t number, std::size_t lineIndex) {
    s.bodyOf[lineIndex] = number;
    WarnOfHeaderInBody(s, lineIndex, number, "question text");
    std::string question = "question text of question " + std::to_string(number);
    if (IsCut(s, lineIndex))
        AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING,
                      question + " is over 1023 bytes: the drill cuts it there and reads the rest "
                                 "as the next line of the record");
    else if (s.lines[lineIndex].bytes == "\n")
        AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING, question + " is empty");
}

// Follows the drill through one question: the header that decides the
// number, the counts, then the body lines in the order the display reads
// them, stopping where the display would.
void CheckQuestion(CheckState& s, int32_t number, std::size_t headerIndex) {
    const HeaderFieldsRead& read = s.headers[headerIndex];
    int complete = read.header.kind == PICTURE_QUESTION ? HEADER_PICTURE_NAME : HEADER_CORRECT_COUNT;
    if (read.fields < complete) {
        AddDiagnostic(s, headerIndex, DIAGNOSTIC_ERROR,
                      "header line of question " + std::to_string(number) + " is incomplete (" +
                          DescribeHeaderStop(s.lines[headerIndex].bytes.c_str()) +
                          "); the drill stops with \"" + READ_ERROR_BOX + "\" when its turn comes");
        return;
    }
    int32_t itemCount = read.header.itemCount;
    int32_t correctCount = read.header.correctCount;
    std::string countFault = DescribeCountFault(number, itemCount, correctCount);
    if (!countFault.empty()) {
        AddDiagnostic(s, headerIndex, DIAGNOSTIC_ERROR, countFault + DrillStops(ITEM_COUNT_BOX));
        return;
    }
    std::size_t next = headerIndex + 1;
    if (next < s.lines.size()) CheckQuestionText(s, number, next);
    ++next;
    if (correctCount > 0) {
        if (!CheckItemLine(s, number, headerIndex, next, "correct-items", correctCount,
                           CORRECT_ITEMS_BOX))
            return;
        ++next;
    }
    if (itemCount - correctCount > 0)
        CheckItemLine(s, number, headerIndex, next, "incorrect-items", itemCount - correctCount,
                      INCORRECT_ITEMS_BOX);
}

void ReportMissingNumbers(CheckState& s) {
    for (int32_t first = 1; first <= s.drilledCount; ++first) {
        if (s.firstBearer[first] >= 0) continue;
        int32_t last = first;
        while (last < s.drilledCount && s.firstBearer[last + 1] < 0) ++last;
        std::string numbers = first == last ? "number " + std::to_string(first)
                                            : "the numbers " + std::to_string(first) + " to " +
                                                  std::to_string(last);
        AddDiagnostic(s, 0, DIAGNOSTIC_ERROR,
                      "no header line bears " + numbers + " of 1 to " +
                          std::to_string(s.drilledCount) + "; the drill stops with \"" +
                          READ_ERROR_BOX + "\" when " + (first == last ? "its" : "the first one's") +
                          " turn comes");
        first = last;
    }
}

std::size_t PictureNameLength(const char* line) {
    // A line read up to its picture name has exactly three commas before it.
    const char* p = line;
    for (int commas = 0; commas < 3; ++p)
        if (*p == ',') ++commas;
    const unsigned char* name = reinterpret_cast<const unsigned char*>(p);
    while (IsBankSpace(*name)) ++name;
    std::size_t length = 0;
    while (name[length] != '\0' && !IsBankSpace(name[length])) ++length;
    return length;
}

bool EqualIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

void CheckPictureName(CheckState& s, std::size_t lineIndex) {
    const char* name = s.headers[lineIndex].pictureName;
    for (const PictureEntry& picture : PICTURE_SET) {
        if (std::strcmp(picture.name, name) == 0) return;
        // Resource names ignore case, so the drill finds the picture anyway.
        if (EqualIgnoringCase(picture.name, name)) {
            AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING,
                          "picture name " + QuoteBankText(name) + " is written " + picture.name +
                              " in the picture set: the drill shows it, but write it so");
            return;
        }
    }
    std::size_t length = PictureNameLength(s.lines[lineIndex].bytes.c_str());
    std::string message =
        length > PICTURE_NAME_SIZE - 1
            ? "picture name of " + std::to_string(length) +
                  " bytes is not one of the 21 pictures (the drill keeps only its first 39 bytes, " +
                  QuoteBankText(name) + ")"
            : "picture name " + QuoteBankText(name) + " is not one of the 21 pictures";
    AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING, message + ": the picture area stays blank");
}

// Header lines that decide no question: the drill counts them but never
// shows them.
void CheckOtherHeader(CheckState& s, std::size_t lineIndex) {
    const HeaderFieldsRead& read = s.headers[lineIndex];
    if (read.fields < HEADER_NUMBER) {
        AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING,
                      "header line without a number (" +
                          DescribeHeaderStop(s.lines[lineIndex].bytes.c_str()) +
                          "): it is counted as a question, but no question number finds it");
        return;
    }
    int32_t number = read.header.number;
    if (number < 1 || number > s.questionCount) {
        AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING,
                      "header line bears number " + std::to_string(number) + ", outside 1 to " +
                          std::to_string(s.questionCount) +
                          " (the number of header lines): it is never shown");
    } else if (number <= s.drilledCount) {
        AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING,
                      "number " + std::to_string(number) + " is borne again (first on line " +
                          std::to_string(s.firstBearer[number] + 1) +
                          "): this record is never shown");
    }
}

void CheckHeaders(CheckState& s) {
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        const HeaderFieldsRead& read = s.headers[i];
        if (read.fields < 0) continue;
        bool decides = read.fields >= HEADER_NUMBER && read.header.number >= 1 &&
                       read.header.number <= s.drilledCount &&
                       s.firstBearer[read.header.number] == static_cast<int>(i);
        if (!decides && s.bodyOf[i] != 0) continue;
        if (!decides) CheckOtherHeader(s, i);
        if (read.fields == HEADER_PICTURE_NAME) CheckPictureName(s, i);
    }
}

std::string HexByte(unsigned char c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", c);
    return hex;
}

// One warning a line is enough to find it.
void WarnOfShiftJis(CheckState& s, std::size_t lineIndex, std::size_t at, const std::string& bytes,
                    long* lastWarnedLine) {
    if (*lastWarnedLine == static_cast<long>(lineIndex)) return;
    *lastWarnedLine = static_cast<long>(lineIndex);
    AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING,
                  "text is not valid Shift-JIS at byte " + std::to_string(at + 1) + " of the line (" +
                      bytes + ")");
}

// Shift-JIS (code page 932): lead bytes 0x81-0x9F and 0xE0-0xFC take a
// trail byte 0x40-0x7E or 0x80-0xFC; single bytes are ASCII and the
// half-width katakana 0xA1-0xDF. A character may straddle the pieces of an
// over-long line; a bad one is reported where it begins.
void CheckShiftJis(CheckState& s) {
    long lastWarnedLine = -1;
    bool leadPending = false;
    std::size_t leadLine = 0, leadAt = 0;
    unsigned char lead = 0;
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        const std::string& bytes = s.lines[i].bytes;
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            unsigned char c = static_cast<unsigned char>(bytes[at]);
            if (leadPending) {
                leadPending = false;
                if (!((c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC)))
                    WarnOfShiftJis(s, leadLine, leadAt, HexByte(lead) + " " + HexByte(c), &lastWarnedLine);
            } else if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
                leadPending = true;
                leadLine = i;
                leadAt = at;
                lead = c;
            } else if (c == 0x80 || c == 0xA0 || c >= 0xFD) {
                WarnOfShiftJis(s, i, at, HexByte(c), &lastWarnedLine);
            }
        }
        if (leadPending && !IsCut(s, i)) {
            leadPending = false;
            WarnOfShiftJis(s, leadLine, leadAt, HexByte(lead) + " at the end of the line", &lastWarnedLine);
        }
    }
}

// Gives the index of the first line with a non-ASCII byte when every byte
// of the file forms UTF-8, else -1.
long FirstUtf8Line(const CheckState& s) {
    long firstNonAscii = -1;
    int continuationBytes = 0;
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        for (char byte : s.lines[i].bytes) {
            unsigned char c = static_cast<unsigned char>(byte);
            if (continuationBytes > 0) {
                if ((c & 0xC0) != 0x80) return -1;
                --continuationBytes;
                continue;
            }
            if (c < 0x80) continue;
            if (c >= 0xC2 && c <= 0xDF)
                continuationBytes = 1;
            else if (c >= 0xE0 && c <= 0xEF)
                continuationBytes = 2;
            else if (c >= 0xF0 && c <= 0xF4)
                continuationBytes = 3;
            else
                return -1;
            if (firstNonAscii < 0) firstNonAscii = static_cast<long>(i);
        }
    }
    return continuationBytes == 0 ? firstNonAscii : -1;
}

void CheckZeroBytes(CheckState& s) {
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        std::size_t at = s.lines[i].bytes.find('\0');
        if (at != std::string::npos)
            AddDiagnostic(s, i, DIAGNOSTIC_WARNING,
                          "a zero byte at byte " + std::to_string(at + 1) +
                              " of the line: the drill sees the line only up to it");
    }
}

// The reader stops at the first 0x1A byte without a trace, so the file's
// own bytes show whether there is one and what it hides.
void CheckEndOfFileMark(CheckState& s) {
    std::FILE* file = std::fopen(s.path, "rb");
    if (!file) return;
    std::string bytes;
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
    std::fclose(file);
    // A mark as the very last byte, as old editors wrote it, hides nothing.
    std::size_t mark = bytes.find(static_cast<char>(END_OF_FILE_MARK));
    if (mark == std::string::npos || mark + 1 == bytes.size()) return;

    std::size_t lineIndex = s.lines.size();
    std::size_t column = 1;
    if (!s.lines.empty()) {
        const std::string& last = s.lines.back().bytes;
        if (last.back() != '\n' && last.size() < BANK_LINE_SIZE - 1) {
            lineIndex = s.lines.size() - 1;
            column = last.size() + 1;
        }
    }
    int hiddenHeaders = 0;
    for (std::size_t at = mark + 1; at < bytes.size(); ++at) {
        bool lineStart = at == mark + 1 ? column == 1 : bytes[at - 1] == '\n';
        if (lineStart && (bytes[at] == '#' || bytes[at] == '$')) ++hiddenHeaders;
    }
    AddDiagnostic(s, lineIndex, DIAGNOSTIC_WARNING,
                  "byte 0x1A at byte " + std::to_string(column) +
                      " of the line ends the file for the drill: it never reads the " +
                      Count(static_cast<long long>(bytes.size() - mark - 1), "byte", "bytes") +
                      " after it" +
                      (hiddenHeaders > 0
                           ? ", which hold " + Count(hiddenHeaders, "header line", "header lines")
                           : std::string()));
}

void CheckEncoding(CheckState& s) {
    long utf8Line = FirstUtf8Line(s);
    if (utf8Line >= 0) {
        std::string path = s.path;
        AddDiagnostic(s, static_cast<std::size_t>(utf8Line), DIAGNOSTIC_WARNING,
                      "the file is UTF-8, not Shift-JIS: its Japanese text shows as garbage; "
                      "convert it with: iconv -f UTF-8 -t CP932 " +
                          path + " > " + path + ".sjis");
    } else {
        CheckShiftJis(s);
    }
    CheckZeroBytes(s);
}

void CheckFileLimits(CheckState& s) {
    if (s.questionCount == 0)
        AddDiagnostic(s, 0, DIAGNOSTIC_ERROR,
                      "no header line (a line that begins with '#' or '$'): the drill has no "
                      "question to ask");
    if (s.questionCount > MAX_QUESTIONS)
        AddDiagnostic(s, 0, DIAGNOSTIC_ERROR,
                      std::to_string(s.questionCount) +
                          " header lines, more than 999: the drill asks only for the numbers 1 to "
                          "999, and the questions numbered above 999 are never shown");
}

}  // namespace

int CheckBankFile(const char* path, BankCheck* check) {
    *check = BankCheck();
    BankFile bank;
    if (!OpenBank(&bank, path)) return 0;
    CheckState s;
    s.path = path;
    s.check = check;
    s.questionCount = CountQuestions(&bank);
    s.lines = ReadAllLines(&bank);
    bool readFailed = std::ferror(bank.stream) != 0;
    int readError = errno;
    CloseBank(&bank);
    if (readFailed) {
        errno = readError;
        return 0;
    }
    check->questionCount = s.questionCount;
    s.drilledCount = std::min<int32_t>(s.questionCount, MAX_QUESTIONS);

    s.headers.resize(s.lines.size());
    s.bodyOf.assign(s.lines.size(), 0);
    s.firstBearer.assign(static_cast<std::size_t>(s.drilledCount) + 1, -1);
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        HeaderFieldsRead& read = s.headers[i];
        read.fields = -1;
        read.header = QuestionHeader{PLAIN_QUESTION, 0, 0, 0};
        read.pictureName[0] = '\0';
        const char* text = s.lines[i].bytes.c_str();
        if (!IsHeaderLine(text)) continue;
        read.fields = ParseHeaderLine(text, &read.header, read.pictureName);
        int32_t number = read.header.number;
        if (read.fields >= HEADER_NUMBER && number >= 1 && number <= s.drilledCount &&
            s.firstBearer[number] < 0)
            s.firstBearer[number] = static_cast<int>(i);
    }

    CheckFileLimits(s);
    ReportMissingNumbers(s);
    CheckEncoding(s);
    for (int32_t number = 1; number <= s.drilledCount; ++number)
        if (s.firstBearer[number] >= 0)
            CheckQuestion(s, number, static_cast<std::size_t>(s.firstBearer[number]));
    CheckHeaders(s);
    CheckEndOfFileMark(s);

    std::stable_sort(check->diagnostics.begin(), check->diagnostics.end(),
                     [](const BankDiagnostic& a, const BankDiagnostic& b) { return a.line < b.line; });
    return 1;
}

int RunBankCheck(const char* path, bool errorsOnly, std::string* report,
                 std::string* errorOutput) {
    report->clear();
    errorOutput->clear();
    BankCheck check;
    if (!CheckBankFile(path, &check)) {
        *errorOutput = "morivane-check: cannot read " + std::string(path) + ": " +
                       std::strerror(errno) + "\n";
        return 2;
    }
    for (const BankDiagnostic& d : check.diagnostics) {
        if (errorsOnly && d.kind != DIAGNOSTIC_ERROR) continue;
        *report += std::string(path) + ":" + std::to_string(d.line) +
                   (d.kind == DIAGNOSTIC_ERROR ? ": error: " : ": warning: ") + d.message + "\n";
    }
    *report += std::to_string(check.questionCount) + " questions, " +
               std::to_string(check.errorCount) + " errors, " +
               std::to_string(check.warningCount) + " warnings\n";
    return check.errorCount > 0 ? 1 : 0;
}
