#include "check/bank_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <tuple>

#include "cli/bank_text.h"
#include "cli/tool_input.h"
#include "bank/question_box.h"
#include "bank/shown_question.h"
#include "cli/tool_output.h"
#include "cli/tool_path.h"
#include "drill/box_texts.h"
#include "picture/picture_set.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace check {

using namespace bank;
using namespace cli;
using namespace text;

namespace {

// Some findings hold only if the walk's end agrees: a record's findings
// count only when the drill shows that record, and an encoding finding
// depends on whether the whole file turns out to be UTF-8 or UTF-16.
enum Condition {
    ALWAYS,
    RECORD_SHOWN,       // the record at recordLine decides the question number, which the drill asks for
    HEADER_ALONE,       // the header line is no body line of a record that the drill shows
    SHIFT_JIS_FILE,     // the file is neither UTF-8 nor UTF-16, so it is meant as Shift-JIS
    NOT_UTF16_FILE,     // the bytes of UTF-16 text mean nothing to the drill: the file's own finding says enough
    ABOVE_COUNT,        // number is more than the count of header lines
};

// A bank gets this many findings of one message named one by one, and a
// count of the rest: a flood of one fault (millions of header lines without
// a number) tells nothing more line by line, and naming each would keep
// them all until the report is sorted. A bank of 999 questions with an
// explanation under each has far fewer lines than this, so every bank that
// a person writes is reported whole. A record's own findings are never
// folded: only the records that the drill shows have them, at most 999.
const uint64_t NAMED_FINDINGS_OF_ONE_MESSAGE = 10000;

// Findings on one line come in this order.
enum Group { GROUP_FILE, GROUP_ENCODING, GROUP_RECORD, GROUP_OTHER_HEADER, GROUP_END_MARK, GROUP_FOLDED };

struct PendingFinding {
    Finding finding;
    Condition condition;
    int32_t number;       // for RECORD_SHOWN and ABOVE_COUNT
    Group group;
    uint64_t order;
};

// What is still to know of a header line until the count of header lines
// tells whether the drill asks for its number, or for the number of a
// record that reads it as its body.
struct HeaderSeen {
    uint64_t line;
    int fieldsRead;
    int32_t number;
    bool decides;
    HeaderStop stop;
    std::size_t stopColumn;
    int piece;
    int readerCount;
    int32_t readers[3];  // the numbers of the records that read the line as their body and decide them
    std::vector<PendingFinding> alone;  // HEADER_ALONE
};

// Whether the drill asks for a number, as far as the header lines seen tell.
enum Asked { ASKED, NOT_ASKED, ASKED_UNKNOWN };

// The findings of one message past the ones named.
struct FoldKey {
    int message;
    cli::DiagnosticKind kind;
    Condition condition;
    int32_t number;
    bool operator<(const FoldKey& o) const {
        return std::tie(message, kind, condition, number) < std::tie(o.message, o.kind, o.condition, o.number);
    }
};
struct Folded {
    uint64_t count = 0;
    uint64_t firstLine = 0;
};
struct MessageNamed {
    uint64_t count = 0;
    uint64_t lastLine = 0;
};

// The correct-items line that did not match: a hint follows when the record
// would match one line further down, as when its question text goes on over
// two lines: the line after holds the correct items, the one after that the
// incorrect ones.
struct PendingHint {
    bool active = false;
    bool nextHoldsCorrect = false;  // the line after has been read, and it does
    uint64_t line;
    int piece;
    int32_t number;
    uint64_t headerLine;
    int32_t correctWanted;
    int32_t incorrectWanted;
};

const int FIELD_MESSAGES[] = {CHECK_FIELD_NUMBER, CHECK_FIELD_ITEM_COUNT, CHECK_FIELD_CORRECT_COUNT};

int RoleMessage(BodyRole role) {
    switch (role) {
    case BODY_CORRECT_ITEMS: return CHECK_ROLE_CORRECT_ITEMS;
    case BODY_INCORRECT_ITEMS: return CHECK_ROLE_INCORRECT_ITEMS;
    case BODY_QUESTION_TEXT: break;
    }
    return CHECK_ROLE_QUESTION_TEXT;
}

std::string HexBytes(const char* bytes, std::size_t count) {
    std::string hex;
    for (std::size_t i = 0; i < count; ++i) {
        char one[8];
        std::snprintf(one, sizeof one, "%s0x%02X", i ? " " : "", static_cast<unsigned char>(bytes[i]));
        hex += one;
    }
    return hex;
}

// A path as a shell word that stays one word.
std::string ShellWord(const std::string& path) {
    const std::string word = ShownArgument(path);
    if (!word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                "0123456789._/-") == std::string::npos)
        return word;
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

struct BankChecker::State {
    const DrillView* view;
    std::string fileName;
    ToolLanguage language;
    std::vector<PendingFinding> pending;
    std::vector<Finding> findings;
    std::deque<HeaderSeen> waitingHeaders;  // in the order of their lines
    int64_t headersSeen = 0;
    std::map<int, MessageNamed> named;
    std::map<FoldKey, Folded> folded;
    std::vector<MissingBodyLine> missingLines;
    PendingHint hint;
    int64_t questionCount = 0;
    long errors = 0, warnings = 0;
    uint64_t order = 0;

    // The encoding, across the whole file.
    bool utf8Valid = true;
    uint64_t firstNonAsciiLine = 0;
    std::string utf8Carry;      // a UTF-8 character that a cut line splits
    std::string shiftJisCarry;  // a lead byte that a cut line parts from its second byte
    bool byteOrderMark = false;
    std::string utf16Mark;  // the byte-order mark of a UTF-16 file, as the finding names it

    std::string Say(int id, std::initializer_list<MessageArgument> arguments = {}) const {
        return cli::Say(CHECK_CATALOGS, language, id, arguments);
    }
    std::string Count(int one, int many, long long count) const {
        return SayCount(CHECK_CATALOGS, language, one, many, count);
    }

    void Add(Group group, Condition condition, const WalkedLine* at, uint64_t line, std::size_t column,
             DiagnosticKind kind, int message, std::vector<MessageArgument> arguments, uint64_t recordLine = 0,
             int32_t number = 0) {
        Finding finding{line, column, kind, message, std::move(arguments), at ? at->piece : 0, recordLine};
        PendingFinding p{std::move(finding), condition, number, group, order++};
        if (condition == HEADER_ALONE)
            waitingHeaders.back().alone.push_back(std::move(p));
        else
            Keep(std::move(p));
    }
    void Keep(PendingFinding p);
    void AddForRecord(const WalkedLine& at, std::size_t column, DiagnosticKind kind, int message,
                      std::vector<MessageArgument> arguments, int32_t number, uint64_t headerLine) {
        Add(GROUP_RECORD, RECORD_SHOWN, &at, at.number, column, kind, message, std::move(arguments), headerLine,
            number);
    }

    std::string Box(QuestionFault fault) const { return RefusalText(fault); }
    std::string Field(int index) const { return Say(FIELD_MESSAGES[index]); }
    std::string Role(BodyRole role) const { return Say(RoleMessage(role)); }

    void CheckEncoding(const WalkedLine& line);
    void CheckFullWidthMark(const WalkedLine& line);
    void CheckHeader(const WalkedLine& line);
    void CheckFullWidthDigits(const WalkedLine& line, std::size_t column);
    void CheckPictureName(const WalkedLine& line);
    void CheckQuestionText(const WalkedLine& line, const BodyUse& use);
    void CheckQuestionBox(const WalkedLine& line, const BodyUse& use);
    void CheckItemLine(const WalkedLine& line, const BodyUse& use);
    void CheckHint(const WalkedLine& line);
    void Finish(const WalkEnd& end);
    bool Holds(Condition condition, int32_t number, uint64_t recordLine) const;
    Asked IsAsked(int32_t number, bool ended) const;
    bool Settle(HeaderSeen* header, bool ended);
    void SettleWaitingHeaders(bool ended);
    std::string MakeWayForBank(const char* originalName, std::string* source) const;
    std::string Utf8Advice() const;
    std::string Utf16Advice() const;
    std::string ByteOrderMarkAdvice() const;
    std::string DescribeStop(HeaderStop stop, int field) const;
};

std::string BankChecker::State::DescribeStop(HeaderStop stop, int field) const {
    switch (stop) {
    case HEADER_STOP_FIELD_MISSING: return Say(CHECK_STOP_FIELD_MISSING, {{"field", Field(field)}});
    case HEADER_STOP_NO_DIGITS: return Say(CHECK_STOP_NO_DIGITS, {{"field", Field(field)}});
    case HEADER_STOP_SIGN_WITHOUT_DIGITS: return Say(CHECK_STOP_SIGN_WITHOUT_DIGITS, {{"field", Field(field)}});
    case HEADER_STOP_COMMA_MISSING: return Say(CHECK_STOP_COMMA_MISSING, {{"field", Field(field - 1)}});
    case HEADER_STOP_SPACE_BEFORE_COMMA: return Say(CHECK_STOP_SPACE_BEFORE_COMMA, {{"field", Field(field - 1)}});
    case HEADER_STOP_NO_PICTURE_NAME: return Say(CHECK_STOP_NO_PICTURE_NAME);
    case HEADER_READ_WHOLE: break;
    }
    return "";
}

// Most lines of a bank are ASCII, or empty: nothing to decode.
bool IsAscii(const char* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
    return true;
}

void BankChecker::State::CheckEncoding(const WalkedLine& line) {
    const void* zeroByte = std::memchr(line.bytes, '\0', line.length);
    const std::size_t zero = zeroByte ? static_cast<const char*>(zeroByte) - line.bytes : std::string::npos;
    if (line.number == 1 && line.length >= 3 && std::memcmp(line.bytes, "\xEF\xBB\xBF", 3) == 0)
        byteOrderMark = true;
    // Notepad's "Unicode" and "Unicode big endian" begin with these marks.
    if (line.number == 1 && line.length >= 2 && std::memcmp(line.bytes, "\xFF\xFE", 2) == 0) utf16Mark = "0xFF 0xFE";
    if (line.number == 1 && line.length >= 2 && std::memcmp(line.bytes, "\xFE\xFF", 2) == 0) utf16Mark = "0xFE 0xFF";
    if (zero == std::string::npos && utf8Carry.empty() && shiftJisCarry.empty() &&
        IsAscii(line.bytes, line.length))
        return;
    if (zero != std::string::npos)
        Add(GROUP_ENCODING, NOT_UTF16_FILE, &line, line.number, CharacterColumn(line.bytes, zero), DIAGNOSTIC_WARNING,
            CHECK_ZERO_BYTE, {{"at", std::to_string(zero + 1)}});

    // UTF-8: every byte of the file must fit, a character split by the cut
    // of a long line included.
    if (utf8Valid) {
        std::string bytes = utf8Carry + std::string(line.bytes, line.length);
        utf8Carry.clear();
        for (std::size_t at = 0; at < bytes.size();) {
            char32_t codePoint;
            bool valid;
            std::size_t width = ReadUtf8(bytes.data() + at, bytes.size() - at, &codePoint, &valid);
            if (!valid) {
                if (line.cut && bytes.size() - at < 4) {
                    utf8Carry = bytes.substr(at);
                    break;
                }
                utf8Valid = false;
                break;
            }
            if (codePoint >= 0x80 && firstNonAsciiLine == 0) firstNonAsciiLine = line.number;
            at += width;
        }
    }

    // Shift-JIS: one finding a line is enough to find it. A byte-order mark
    // has a finding of its own.
    const std::size_t skipped = line.number == 1 && byteOrderMark ? 3 : 0;
    std::string bytes = shiftJisCarry + std::string(line.bytes + skipped, line.length - skipped);
    const std::size_t carried = shiftJisCarry.size();
    shiftJisCarry.clear();
    std::vector<std::size_t> bad;
    FindBadCp932(bytes.data(), bytes.size(), &bad);
    for (std::size_t offset : bad) {
        const unsigned char c = static_cast<unsigned char>(bytes[offset]);
        const bool lead = IsCp932LeadByte(c);
        if (lead && offset + 1 == bytes.size() && line.cut) {
            shiftJisCarry = bytes.substr(offset);
            break;
        }
        const std::size_t at = (offset >= carried ? offset - carried : 0) + skipped;
        const std::string column_at = std::to_string(at + 1);
        if (lead && offset + 1 == bytes.size())
            Add(GROUP_ENCODING, SHIFT_JIS_FILE, &line, line.number, CharacterColumn(line.bytes, at),
                DIAGNOSTIC_WARNING, CHECK_NOT_SHIFT_JIS_AT_END, {{"at", column_at}, {"bytes", HexBytes(&bytes[offset], 1)}});
        else
            Add(GROUP_ENCODING, SHIFT_JIS_FILE, &line, line.number, CharacterColumn(line.bytes, at),
                DIAGNOSTIC_WARNING, CHECK_NOT_SHIFT_JIS,
                {{"at", column_at}, {"bytes", HexBytes(&bytes[offset], lead && offset + 1 < bytes.size() ? 2 : 1)}});
        break;
    }
}

// The full-width forms of the marks and digits that a header line needs:
// U+FF03 "＃", U+FF04 "＄", U+FF10 to U+FF19 "０" to "９". A bank is meant to
// be code page 932, but a first one is often UTF-8, so both are looked for.
char32_t FullWidthCharacterAt(const char* bytes, std::size_t left, std::size_t* width) {
    if (left >= 2) {
        std::string character = DecodeCp932(bytes, 2, nullptr);
        char32_t codePoint;
        bool valid;
        if (ReadUtf8(character.data(), character.size(), &codePoint, &valid) == character.size() && valid &&
            codePoint >= 0xFF01 && codePoint <= 0xFF5E) {
            *width = 2;
            return codePoint;
        }
    }
    char32_t codePoint;
    bool valid;
    std::size_t length = ReadUtf8(bytes, left, &codePoint, &valid);
    if (valid && length == 3 && codePoint >= 0xFF01 && codePoint <= 0xFF5E) {
        *width = 3;
        return codePoint;
    }
    return 0;
}

void BankChecker::State::CheckFullWidthMark(const WalkedLine& line) {
    if (line.isHeader || line.length < 2 || static_cast<unsigned char>(line.bytes[0]) < 0x80) return;
    std::size_t width;
    const char32_t mark = FullWidthCharacterAt(line.bytes, line.length, &width);
    const char* ascii = mark == 0xFF03 ? "#" : mark == 0xFF04 ? "$" : nullptr;
    if (!ascii) return;
    // A header meant with the wrong mark goes on with its number and a comma,
    // as "＃3,4,1" or "＃３，４，１"; a text such as "＄5 の商品" or "＃ 補足"
    // is just text.
    std::size_t at = width;
    auto skipBlanks = [&] {
        while (at < line.length && IsBankSpace(static_cast<unsigned char>(line.bytes[at]))) ++at;
    };
    auto fullWidthAt = [&](std::size_t* wide) {
        return at < line.length ? FullWidthCharacterAt(line.bytes + at, line.length - at, wide) : 0;
    };
    skipBlanks();
    const std::size_t numberAt = at;
    for (std::size_t wide = 0;;) {
        if (at < line.length && IsBankDigit(static_cast<unsigned char>(line.bytes[at])))
            ++at;
        else if (const char32_t digit = fullWidthAt(&wide); digit >= 0xFF10 && digit <= 0xFF19)
            at += wide;
        else
            break;
    }
    if (at == numberAt) return;
    skipBlanks();
    std::size_t wide = 0;
    if (!(at < line.length && line.bytes[at] == FIELD_SEPARATOR) && fullWidthAt(&wide) != 0xFF0C) return;
    Add(GROUP_ENCODING, ALWAYS, &line, line.number, 1, DIAGNOSTIC_WARNING, CHECK_FULL_WIDTH_MARK,
        {{"written", width == 3 ? QuoteUtf8Text(line.bytes, width) : QuoteBankText(line.bytes, width)},
         {"ascii", ascii}});
}

void BankChecker::State::CheckFullWidthDigits(const WalkedLine& line, std::size_t column) {
    const HeaderLineDescription& header = line.header;
    if (header.stop != HEADER_STOP_NO_DIGITS) return;
    std::string ascii;
    std::size_t at = header.stopAt, width = 0;
    for (char32_t digit; (digit = FullWidthCharacterAt(line.bytes + at, line.length - at, &width)) >= 0xFF10 &&
                         digit <= 0xFF19;
         at += width)
        ascii += static_cast<char>('0' + (digit - 0xFF10));
    if (ascii.empty()) return;
    const char* written = line.bytes + header.stopAt;
    const std::size_t length = at - header.stopAt;
    Add(GROUP_RECORD, ALWAYS, &line, line.number, column, DIAGNOSTIC_WARNING, CHECK_FULL_WIDTH_DIGITS,
        {{"field", Field(header.fieldsRead)},
         {"written", width == 3 ? QuoteUtf8Text(written, length) : QuoteBankText(written, length)},
         {"ascii", ascii}},
        line.number);
}

void BankChecker::State::CheckHeader(const WalkedLine& line) {
    const HeaderLineDescription& header = line.header;
    HeaderSeen seen{line.number, header.fieldsRead, header.fieldsRead >= HEADER_NUMBER ? header.numbers[0].value : 0,
                    line.decides, header.stop, CharacterColumn(line.bytes, header.stopAt), line.piece, 0, {}, {}};
    for (int u = 0; u < line.useCount; ++u)
        if (line.uses[u].reached && line.uses[u].decides) seen.readers[seen.readerCount++] = line.uses[u].number;
    const int32_t number = seen.number;
    ++headersSeen;
    waitingHeaders.push_back(seen);

    for (int field = 0; field < header.fieldsRead && field < 3; ++field)
        if (header.numbers[field].overflows) {
            const ByteSpan& span = header.numbers[field].span;
            Add(GROUP_RECORD, ALWAYS, &line, line.number, CharacterColumn(line.bytes, span.begin),
                DIAGNOSTIC_WARNING, CHECK_NUMBER_OVERFLOWS,
                {{"field", Field(field)}, {"digits", std::string(line.bytes + span.begin, span.Length())},
                 {"value", std::to_string(header.numbers[field].value)}},
                line.number);
        }
    CheckFullWidthDigits(line, seen.stopColumn);
    if (header.fieldsRead == HEADER_PICTURE_NAME) CheckPictureName(line);
    if (!seen.decides) return;

    if (!HeaderIsComplete(header)) {
        AddForRecord(line, seen.stopColumn, DIAGNOSTIC_ERROR, CHECK_HEADER_INCOMPLETE,
                     {{"number", std::to_string(number)}, {"why", DescribeStop(header.stop, header.fieldsRead)},
                      {"box", Box(QUESTION_NOT_FOUND)}},
                     number, line.number);
        return;
    }
    const int32_t items = header.numbers[1].value, correct = header.numbers[2].value;
    const std::string box = Box(QUESTION_BAD_COUNTS);
    const std::string questionNumber = std::to_string(number);
    switch (JudgeQuestionCounts(items, correct)) {
    case COUNTS_TOO_MANY_ITEMS:
        AddForRecord(line, 0, DIAGNOSTIC_ERROR, CHECK_TOO_MANY_ITEMS,
                     {{"number", questionNumber}, {"count", std::to_string(items)}, {"box", box}}, number, line.number);
        break;
    case COUNTS_MORE_CORRECT_THAN_ITEMS:
        AddForRecord(line, 0, DIAGNOSTIC_ERROR, CHECK_MORE_CORRECT_THAN_ITEMS,
                     {{"number", questionNumber}, {"correct", std::to_string(correct)},
                      {"items", Count(CHECK_ITEMS_ONE, CHECK_ITEMS_MANY, items)}, {"box", box}},
                     number, line.number);
        break;
    case COUNTS_NO_ITEM:
        AddForRecord(line, 0, DIAGNOSTIC_ERROR, CHECK_NO_ITEM,
                     {{"number", questionNumber}, {"count", std::to_string(items)}, {"box", box}}, number, line.number);
        break;
    case COUNTS_NEGATIVE_CORRECT:
        AddForRecord(line, 0, DIAGNOSTIC_ERROR, CHECK_NEGATIVE_CORRECT,
                     {{"number", questionNumber}, {"count", std::to_string(correct)}, {"box", box}}, number,
                     line.number);
        break;
    case COUNTS_FIT: break;
    }
}

void BankChecker::State::CheckPictureName(const WalkedLine& line) {
    const ByteSpan& span = line.header.pictureName;
    const std::size_t kept = std::min<std::size_t>(span.Length(), MAX_PICTURE_NAME_BYTES);
    const std::string name(line.bytes + span.begin, kept);
    const std::size_t column = CharacterColumn(line.bytes, span.begin);
    if (const PictureEntry* picture = FindPicture(name)) {
        // The drill finds the picture in other letters too.
        if (name != picture->name)
            Add(GROUP_OTHER_HEADER, HEADER_ALONE, &line, line.number, column, DIAGNOSTIC_WARNING,
                CHECK_PICTURE_OTHER_CASE, {{"written", QuoteBankText(name.data(), name.size())}, {"name", picture->name}},
                line.number);
        return;
    }
    if (span.Length() > MAX_PICTURE_NAME_BYTES)
        Add(GROUP_OTHER_HEADER, HEADER_ALONE, &line, line.number, column, DIAGNOSTIC_WARNING, CHECK_PICTURE_TOO_LONG,
            {{"bytes", std::to_string(span.Length())}, {"written", QuoteBankText(name.data(), name.size())}},
            line.number);
    else
        Add(GROUP_OTHER_HEADER, HEADER_ALONE, &line, line.number, column, DIAGNOSTIC_WARNING, CHECK_PICTURE_UNKNOWN,
            {{"written", QuoteBankText(name.data(), name.size())}}, line.number);
}

void BankChecker::State::CheckQuestionText(const WalkedLine& line, const BodyUse& use) {
    const std::string number = std::to_string(use.number);
    if (line.isHeader)
        AddForRecord(line, 1, DIAGNOSTIC_WARNING, CHECK_HEADER_IN_BODY,
                     {{"mark", std::string(1, line.bytes[0])}, {"number", number}, {"role", Role(BODY_QUESTION_TEXT)}},
                     use.number, use.headerLine);
    if (line.cut) {
        AddForRecord(line, 0, DIAGNOSTIC_WARNING, CHECK_TEXT_OVER_LINE, {{"number", number}}, use.number,
                     use.headerLine);
        return;
    }
    if (line.length == 1 && line.bytes[0] == '\n') {
        AddForRecord(line, 0, DIAGNOSTIC_WARNING, CHECK_TEXT_EMPTY, {{"number", number}}, use.number, use.headerLine);
        return;
    }
    CheckQuestionBox(line, use);
    const std::size_t shown = ShownQuestionTextBytes();
    std::size_t textBytes = std::strlen(line.bytes);
    if (textBytes > 0 && line.bytes[textBytes - 1] == '\n') --textBytes;  // the line end shows nothing
    if (textBytes > shown)
        AddForRecord(line, 0, DIAGNOSTIC_WARNING, CHECK_TEXT_CUT_ON_SCREEN,
                     {{"number", number}, {"bytes", Count(CHECK_BYTES_ONE, CHECK_BYTES_MANY, static_cast<long long>(textBytes))},
                      {"shown", std::to_string(shown)}},
                     use.number, use.headerLine);
}

// What the question box cannot show: the lines under the number past its
// height, named by the text they begin with.
void BankChecker::State::CheckQuestionBox(const WalkedLine& line, const BodyUse& use) {
    char composed[QUESTION_TEXT_SIZE];
    ComposeQuestionText(use.number, line.bytes, composed);
    const BoxFit fit = FitQuestionBox(composed);
    if (fit.Fits()) return;
    const std::size_t textStart = static_cast<std::size_t>(std::strchr(composed, '\n') - composed) + 1;
    const std::string hidden = HiddenTextStart(composed, fit);
    AddForRecord(line, CharacterColumn(line.bytes, fit.hiddenFrom - textStart), DIAGNOSTIC_WARNING,
                 CHECK_TEXT_HIDDEN_BY_BOX,
                 {{"number", std::to_string(use.number)},
                  {"lines", std::to_string(fit.linesNeeded - 1)},
                  {"shown", std::to_string(QUESTION_BOX_LINES - 1)},
                  {"hidden", QuoteBankText(hidden.data(), hidden.size())}},
                 use.number, use.headerLine);
}

void BankChecker::State::CheckItemLine(const WalkedLine& line, const BodyUse& use) {
    const ItemLineDescription& items = use.items;
    const std::string number = std::to_string(use.number);
    const std::string role = Role(use.role);
    if (items.itemCount != use.itemsWanted) {
        std::string cause;
        if (line.length == 0 || line.bytes[0] == '\n' || line.bytes[0] == '\0')
            cause = Say(CHECK_CAUSE_EMPTY_LINE);
        else if (line.isHeader)
            cause = Say(CHECK_CAUSE_HEADER_LINE);
        else if (items.end == ITEMS_END_AT_EMPTY_ITEM && items.itemCount == 0)
            cause = Say(CHECK_CAUSE_COMMA_AT_START);
        else if (items.end == ITEMS_END_AT_EMPTY_ITEM)
            cause = Say(CHECK_CAUSE_TWO_COMMAS, {{"item", std::to_string(items.itemCount)}});
        else if (items.end == ITEMS_END_AT_CUT_FIELD)
            cause = Say(CHECK_CAUSE_LONG_FIELD, {{"item", std::to_string(items.itemCount)},
                                                 {"bytes", std::to_string(items.items[items.itemCount - 1].fieldLength)}});
        AddForRecord(line, 0, DIAGNOSTIC_ERROR, CHECK_ITEM_COUNT_MISMATCH,
                     {{"role", role}, {"number", number},
                      {"items", Count(CHECK_ITEMS_ONE, CHECK_ITEMS_MANY, items.itemCount)},
                      {"wanted", std::to_string(use.itemsWanted)}, {"cause", cause},
                      {"box", Box(ItemLineFault(use.role))}},
                     use.number, use.headerLine);
        // An empty line or the rest of an over-long text says enough itself.
        const bool saysEnough = line.length == 0 || line.bytes[0] == '\n' || line.piece > 0;
        if (use.role == BODY_CORRECT_ITEMS && !saysEnough)
            hint = PendingHint{true, false, line.number, line.piece, use.number, use.headerLine, use.itemsWanted, 0};
        return;
    }
    if (line.isHeader)
        AddForRecord(line, 1, DIAGNOSTIC_WARNING, CHECK_HEADER_IN_BODY,
                     {{"mark", std::string(1, line.bytes[0])}, {"number", number}, {"role", role}}, use.number,
                     use.headerLine);
    for (int i = 0; i < items.itemCount; ++i) {
        const ItemDescription& item = items.items[i];
        const std::size_t column = CharacterColumn(line.bytes, item.taken.begin);
        const std::string itemNumber = std::to_string(i + 1);
        if (item.fieldLength > MAX_ITEM_BYTES) {
            const bool dropsRest = items.end == ITEMS_END_AT_CUT_FIELD && i == items.itemCount - 1 &&
                                   line.bytes[item.taken.begin + item.fieldLength] == FIELD_SEPARATOR;
            AddForRecord(line, column, DIAGNOSTIC_WARNING, dropsRest ? CHECK_ITEM_TOO_LONG_ENDS_LINE : CHECK_ITEM_TOO_LONG,
                         {{"item", itemNumber}, {"role", role}, {"number", number},
                          {"bytes", std::to_string(item.fieldLength)},
                          {"characters", std::to_string(CharacterCount(line.bytes + item.taken.begin, item.fieldLength))}},
                         use.number, use.headerLine);
        }
        const std::size_t shown = std::min<std::size_t>(item.taken.Length(), MAX_ITEM_BYTES);
        const unsigned char first = static_cast<unsigned char>(line.bytes[item.taken.begin]);
        const unsigned char last = static_cast<unsigned char>(line.bytes[item.taken.begin + shown - 1]);
        if (IsBankSpace(first))
            AddForRecord(line, column, DIAGNOSTIC_WARNING, CHECK_ITEM_BEGINS_WITH_BLANK,
                         {{"item", itemNumber}, {"role", role}, {"number", number}}, use.number, use.headerLine);
        if (IsBankSpace(last) && shown > 0)
            AddForRecord(line, CharacterColumn(line.bytes, item.taken.begin + shown - 1), DIAGNOSTIC_WARNING,
                         CHECK_ITEM_ENDS_WITH_BLANK, {{"item", itemNumber}, {"role", role}, {"number", number}},
                         use.number, use.headerLine);
    }
    if (items.end == ITEMS_END_AT_EMPTY_ITEM)
        AddForRecord(line, CharacterColumn(line.bytes, items.droppedAt), DIAGNOSTIC_WARNING, CHECK_TWO_COMMAS_DROP,
                     {{"role", role}, {"number", number}}, use.number, use.headerLine);
    if (items.end == ITEMS_END_AT_TENTH_ITEM) {
        const ItemDescription& tenth = items.items[MAX_LINE_ITEMS - 1];
        const char* field = line.bytes + tenth.taken.begin;
        const long long commas = std::count(field, field + tenth.fieldLength, FIELD_SEPARATOR);
        if (commas > 0)
            AddForRecord(line, CharacterColumn(line.bytes, tenth.taken.begin), DIAGNOSTIC_WARNING,
                         CHECK_TENTH_ITEM_COMMAS,
                         {{"role", role}, {"number", number}, {"commas", Count(CHECK_COMMAS_ONE, CHECK_COMMAS_MANY, commas)},
                          {"fields", std::to_string(MAX_LINE_ITEMS + commas)}},
                         use.number, use.headerLine);
        if (items.droppedAt < line.length && line.bytes[items.droppedAt] != '\0')
            AddForRecord(line, CharacterColumn(line.bytes, items.droppedAt), DIAGNOSTIC_WARNING,
                         CHECK_TENTH_ITEM_DROPS, {{"role", role}, {"number", number}}, use.number, use.headerLine);
    }
}

void BankChecker::State::CheckHint(const WalkedLine& line) {
    if (!hint.active) return;
    ItemLineDescription items;
    DescribeItemLine(line.bytes, &items);
    if (!hint.nextHoldsCorrect) {
        // The record reads this line as its incorrect items.
        const BodyUse* incorrect = nullptr;
        for (int u = 0; u < line.useCount; ++u)
            if (line.uses[u].headerLine == hint.headerLine && line.uses[u].role == BODY_INCORRECT_ITEMS)
                incorrect = &line.uses[u];
        hint.active = incorrect && !line.isHeader && items.itemCount == hint.correctWanted;
        hint.nextHoldsCorrect = true;
        if (incorrect) hint.incorrectWanted = incorrect->itemsWanted;
        return;
    }
    hint.active = false;
    if (line.isHeader || items.itemCount != hint.incorrectWanted) return;
    Finding finding{hint.line, 0, DIAGNOSTIC_WARNING, CHECK_TEXT_GOES_ON,
                    {{"items", Count(CHECK_ITEMS_ONE, CHECK_ITEMS_MANY, hint.correctWanted)},
                     {"number", std::to_string(hint.number)}},
                    hint.piece, hint.headerLine};
    Keep(PendingFinding{std::move(finding), RECORD_SHOWN, hint.number, GROUP_RECORD, order++});
}

// A record's finding can hold only if its header line is the first to bear
// its number, so only those of at most 999 records are kept.
void BankChecker::State::Keep(PendingFinding p) {
    if (p.condition == RECORD_SHOWN) {
        const bool firstToBear = p.number >= 1 && p.number <= MAX_QUESTIONS &&
                                 view->Verdict(p.number).headerLine == p.finding.recordLine;
        if (firstToBear) pending.push_back(std::move(p));
        return;
    }
    MessageNamed& ofMessage = named[p.finding.message];
    // Findings come in the order of their lines but for a few that the end
    // of the walk adds: those are named, so that the named ones come first.
    if (ofMessage.count < NAMED_FINDINGS_OF_ONE_MESSAGE || p.finding.line < ofMessage.lastLine) {
        ++ofMessage.count;
        ofMessage.lastLine = std::max(ofMessage.lastLine, p.finding.line);
        pending.push_back(std::move(p));
        return;
    }
    Folded& more = folded[FoldKey{p.finding.message, p.finding.kind, p.condition,
                                  p.condition == ABOVE_COUNT ? p.number : 0}];
    if (more.count++ == 0) more.firstLine = p.finding.line;
}

bool BankChecker::State::Holds(Condition condition, int32_t number, uint64_t recordLine) const {
    switch (condition) {
    case ALWAYS: return true;
    case RECORD_SHOWN: return view->Decides(number, recordLine);
    case SHIFT_JIS_FILE: return !(utf8Valid && firstNonAsciiLine > 0) && utf16Mark.empty();
    case NOT_UTF16_FILE: return utf16Mark.empty();
    case ABOVE_COUNT: return number > questionCount;
    case HEADER_ALONE: break;  // settled with its header line
    }
    return true;
}

// The drill asks for 1 to the count of header lines, at most 999, so a
// number is sure to be asked for once that many header lines are seen.
Asked BankChecker::State::IsAsked(int32_t number, bool ended) const {
    if (number < 1 || number > MAX_QUESTIONS) return NOT_ASKED;
    if (number <= headersSeen) return ASKED;
    return ended ? NOT_ASKED : ASKED_UNKNOWN;
}

// A header line's own findings hold unless a record that the drill shows
// reads it as its body; a record that the drill never shows has a warning
// of its own. Gives false while the header lines to come may change that.
bool BankChecker::State::Settle(HeaderSeen* header, bool ended) {
    const Asked own = header->decides ? IsAsked(header->number, ended) : NOT_ASKED;
    if (own == ASKED_UNKNOWN) return false;
    if (own == NOT_ASKED) {
        bool unknown = false;
        for (int r = 0; r < header->readerCount; ++r) {
            const Asked reader = IsAsked(header->readers[r], ended);
            if (reader == ASKED) return true;  // that record's body: its findings tell of the line
            unknown = unknown || reader == ASKED_UNKNOWN;
        }
        if (unknown) return false;
        // Outside the count or again, depending on how many header lines come.
        if (header->fieldsRead >= HEADER_NUMBER && header->number >= 1 && header->number <= MAX_QUESTIONS &&
            header->number > headersSeen && !ended)
            return false;
    }
    for (PendingFinding& p : header->alone) {
        p.condition = ALWAYS;
        Keep(std::move(p));
    }
    if (own == ASKED) return true;
    WalkedLine at{};
    at.piece = header->piece;
    const int32_t number = header->number;
    // The count of header lines goes into the message at the end.
    if (header->fieldsRead < HEADER_NUMBER)
        Add(GROUP_OTHER_HEADER, ALWAYS, &at, header->line, header->stopColumn, DIAGNOSTIC_WARNING,
            CHECK_HEADER_WITHOUT_NUMBER, {{"why", DescribeStop(header->stop, 0)}}, header->line);
    else if (number < 1 || number > headersSeen)
        Add(GROUP_OTHER_HEADER, ended || number < 1 ? ALWAYS : ABOVE_COUNT, &at, header->line, 0,
            DIAGNOSTIC_WARNING, CHECK_NUMBER_OUTSIDE, {{"number", std::to_string(number)}}, header->line, number);
    else if (number <= MAX_QUESTIONS)
        Add(GROUP_OTHER_HEADER, ALWAYS, &at, header->line, 0, DIAGNOSTIC_WARNING, CHECK_NUMBER_AGAIN,
            {{"number", std::to_string(number)}, {"first", std::to_string(view->Verdict(number).headerLine)}},
            header->line);
    return true;
}

void BankChecker::State::SettleWaitingHeaders(bool ended) {
    while (!waitingHeaders.empty() && Settle(&waitingHeaders.front(), ended)) waitingHeaders.pop_front();
}

// The drill reads only data.txt: a command that writes it beside the file
// first keeps a data.txt that is there already under another name, and the
// bank itself, when it is that data.txt, under originalName. Gives that
// command and the file to read from then.
std::string BankChecker::State::MakeWayForBank(const char* originalName, std::string* source) const {
    const std::string folder = FolderOf(fileName);
    const std::string target = JoinPath(folder, "data.txt");
    *source = fileName;
    if (BaseName(fileName) != "data.txt" && !PathExists(target)) return "";
    const std::string kept = JoinPath(folder, BaseName(fileName) == "data.txt" ? originalName : "data-old.txt");
    if (BaseName(fileName) == "data.txt") *source = kept;
    return "mv " + ShellWord(target) + " " + ShellWord(kept) + " && ";
}

std::string BankChecker::State::Utf8Advice() const {
    std::string source;
    std::string command = MakeWayForBank("data-utf8.txt", &source);
    const std::string target = ShellWord(JoinPath(FolderOf(fileName), "data.txt"));
    if (byteOrderMark)
        command += "tail -c +4 " + ShellWord(source) + " | iconv -f UTF-8 -t CP932 > " + target;
    else
        command += "iconv -f UTF-8 -t CP932 " + ShellWord(source) + " > " + target;
    return command;
}

// iconv takes the byte order from the mark and leaves the mark out.
std::string BankChecker::State::Utf16Advice() const {
    std::string source;
    const std::string command = MakeWayForBank("data-utf16.txt", &source);
    return command + "iconv -f UTF-16 -t CP932 " + ShellWord(source) + " > " +
           ShellWord(JoinPath(FolderOf(fileName), "data.txt"));
}

// A bank read from the standard input has no file to mend in place: the
// command reads it from there again and writes data.txt.
std::string BankChecker::State::ByteOrderMarkAdvice() const {
    if (fileName == STANDARD_INPUT_NAME) {
        std::string source;
        return MakeWayForBank("data-old.txt", &source) + "tail -c +4 - > data.txt";
    }
    const std::string mended = ShellWord(fileName + ".new");
    return "tail -c +4 " + ShellWord(fileName) + " > " + mended + " && mv " + mended + " " + ShellWord(fileName);
}

void BankChecker::State::Finish(const WalkEnd& end) {
    questionCount = view->HeaderCount();
    const int32_t drilled = view->AskedCount();
    const std::string count = std::to_string(questionCount);

    if (questionCount == 0) Add(GROUP_FILE, ALWAYS, nullptr, 1, 0, DIAGNOSTIC_ERROR, CHECK_NO_HEADER, {});
    if (view->TooManyQuestions())
        Add(GROUP_FILE, ALWAYS, nullptr, 1, 0, DIAGNOSTIC_ERROR, CHECK_TOO_MANY_QUESTIONS, {{"count", count}});
    const std::vector<int32_t>& unborne = view->UnborneNumbers();
    for (std::size_t run = 0; run < unborne.size(); ++run) {
        const int32_t first = unborne[run];
        while (run + 1 < unborne.size() && unborne[run + 1] == unborne[run] + 1) ++run;
        const int32_t last = unborne[run];
        const std::string box = Box(QUESTION_NOT_FOUND);
        if (first == last)
            Add(GROUP_FILE, ALWAYS, nullptr, 1, 0, DIAGNOSTIC_ERROR, CHECK_NUMBER_MISSING,
                {{"first", std::to_string(first)}, {"count", std::to_string(drilled)}, {"box", box}});
        else
            Add(GROUP_FILE, ALWAYS, nullptr, 1, 0, DIAGNOSTIC_ERROR, CHECK_NUMBERS_MISSING,
                {{"first", std::to_string(first)}, {"last", std::to_string(last)}, {"count", std::to_string(drilled)},
                 {"box", box}});
    }

    for (const MissingBodyLine& missing : missingLines)
        Add(GROUP_RECORD, RECORD_SHOWN, nullptr, missing.headerLine, 0, DIAGNOSTIC_ERROR, CHECK_BODY_LINE_MISSING,
            {{"number", std::to_string(missing.number)}, {"role", Role(missing.role)},
             {"last", std::to_string(end.lineCount)}, {"box", Box(ItemLineFault(missing.role))}},
            missing.headerLine, missing.number);

    SettleWaitingHeaders(true);

    const bool utf8 = utf8Valid && firstNonAsciiLine > 0;
    if (byteOrderMark)
        Add(GROUP_ENCODING, ALWAYS, nullptr, 1, 1, DIAGNOSTIC_WARNING, utf8 ? CHECK_BOM_IN_UTF8 : CHECK_BOM,
            {{"command", ByteOrderMarkAdvice()}});
    if (utf8)
        Add(GROUP_ENCODING, ALWAYS, nullptr, firstNonAsciiLine, 0, DIAGNOSTIC_WARNING, CHECK_UTF8_FILE,
            {{"command", Utf8Advice()}});
    if (!utf16Mark.empty())
        Add(GROUP_ENCODING, ALWAYS, nullptr, 1, 1, DIAGNOSTIC_WARNING, CHECK_UTF16_FILE,
            {{"mark", utf16Mark}, {"command", Utf16Advice()}});

    if (end.metEndMark && end.bytesBehindMark > 0) {
        const std::string bytes = Count(CHECK_BYTES_ONE, CHECK_BYTES_MANY, static_cast<long long>(end.bytesBehindMark));
        if (end.headersBehindMark > 0)
            Add(GROUP_END_MARK, NOT_UTF16_FILE, nullptr, end.markLine, 0, DIAGNOSTIC_WARNING, CHECK_END_MARK_HIDES,
                {{"at", std::to_string(end.markColumn)}, {"bytes", bytes},
                 {"headers", Count(CHECK_HEADER_LINES_ONE, CHECK_HEADER_LINES_MANY,
                                   static_cast<long long>(end.headersBehindMark))}});
        else
            Add(GROUP_END_MARK, NOT_UTF16_FILE, nullptr, end.markLine, 0, DIAGNOSTIC_WARNING, CHECK_END_MARK,
                {{"at", std::to_string(end.markColumn)}, {"bytes", bytes}});
    }

    std::vector<PendingFinding> kept;
    for (PendingFinding& p : pending)
        if (Holds(p.condition, p.number, p.finding.recordLine)) {
            if (p.finding.message == CHECK_NUMBER_OUTSIDE) p.finding.arguments.push_back({"count", count});
            kept.push_back(std::move(p));
        }
    pending.clear();
    std::map<std::pair<int, DiagnosticKind>, Folded> foldedOfMessage;
    for (const auto& [key, more] : folded) {
        if (!Holds(key.condition, key.number, 0)) continue;
        Folded& of = foldedOfMessage[{key.message, key.kind}];
        of.firstLine = of.count ? std::min(of.firstLine, more.firstLine) : more.firstLine;
        of.count += more.count;
    }
    for (const auto& [message, more] : foldedOfMessage) {
        Finding finding{more.firstLine, 0, message.second, CHECK_MORE_OF_THE_SAME,
                        {{"count", std::to_string(more.count)}, {"like", std::to_string(named[message.first].lastLine)}},
                        0, 0};
        kept.push_back(PendingFinding{std::move(finding), ALWAYS, 0, GROUP_FOLDED, order++});
        (message.second == DIAGNOSTIC_ERROR ? errors : warnings) += static_cast<long>(more.count);
    }
    std::sort(kept.begin(), kept.end(), [](const PendingFinding& a, const PendingFinding& b) {
        if (a.finding.line != b.finding.line) return a.finding.line < b.finding.line;
        if (a.group != b.group) return a.group < b.group;
        return a.order < b.order;
    });
    for (PendingFinding& p : kept) {
        if (p.group != GROUP_FOLDED) (p.finding.kind == DIAGNOSTIC_ERROR ? errors : warnings)++;
        findings.push_back(std::move(p.finding));
    }
}

BankChecker::BankChecker(const DrillView& view, const std::string& fileName, ToolLanguage language)
    : state(new State) {
    state->view = &view;
    state->fileName = fileName;
    state->language = language;
}

BankChecker::~BankChecker() { delete state; }

void BankChecker::OnLine(const WalkedLine& line) {
    state->CheckHint(line);
    state->CheckEncoding(line);
    state->CheckFullWidthMark(line);
    for (int u = 0; u < line.useCount; ++u) {
        const BodyUse& use = line.uses[u];
        if (!use.reached) continue;
        if (use.role == BODY_QUESTION_TEXT)
            state->CheckQuestionText(line, use);
        else
            state->CheckItemLine(line, use);
    }
    if (line.isHeader) {
        state->CheckHeader(line);
        state->SettleWaitingHeaders(false);
    }
}

void BankChecker::OnMissingBodyLine(const MissingBodyLine& missing) {
    if (missing.reached && missing.role != BODY_QUESTION_TEXT) state->missingLines.push_back(missing);
}

void BankChecker::OnEnd(const WalkEnd& end) { state->Finish(end); }

const std::vector<Finding>& BankChecker::Findings() const { return state->findings; }
int64_t BankChecker::QuestionCount() const { return state->questionCount; }
long BankChecker::ErrorCount() const { return state->errors; }
long BankChecker::WarningCount() const { return state->warnings; }

bool FindingIsAboutTheFile(const Finding& finding) {
    switch (finding.message) {
    case CHECK_NO_HEADER:
    case CHECK_TOO_MANY_QUESTIONS:
    case CHECK_NUMBER_MISSING:
    case CHECK_NUMBERS_MISSING:
    case CHECK_UTF8_FILE:
    case CHECK_UTF16_FILE:
    case CHECK_BOM_IN_UTF8:
    case CHECK_BOM:
    case CHECK_END_MARK:
    case CHECK_END_MARK_HIDES:
        return true;
    default:
        return false;
    }
}

std::string SayFinding(const Finding& finding, ToolLanguage language) {
    std::string message = Say(CHECK_CATALOGS, language, finding.message, finding.arguments);
    if (finding.piece > 0)
        message += Say(CHECK_CATALOGS, language, CHECK_PIECE_OF_LONG_LINE, {{"piece", std::to_string(finding.piece + 1)}});
    return message;
}

std::string SayCheckSummary(const BankChecker& checker, ToolLanguage language) {
    return Say(CHECK_CATALOGS, language, CHECK_SUMMARY,
               {{"questions", SayCount(CHECK_CATALOGS, language, CHECK_QUESTIONS_ONE, CHECK_QUESTIONS_MANY,
                                       checker.QuestionCount())},
                {"errors", SayCount(CHECK_CATALOGS, language, CHECK_ERRORS_ONE, CHECK_ERRORS_MANY, checker.ErrorCount())},
                {"warnings", SayCount(CHECK_CATALOGS, language, CHECK_WARNINGS_ONE, CHECK_WARNINGS_MANY,
                                      checker.WarningCount())}});
}

std::string FormatFinding(const std::string& fileName, const Finding& finding, ToolLanguage language) {
    std::string where = fileName + ":" + std::to_string(finding.line);
    if (finding.column > 0) where += ":" + std::to_string(finding.column);
    return DiagnosticLine(where, finding.kind, SayFinding(finding, language));
}

void WriteFindings(const BankChecker& checker, const std::string& fileName, ToolLanguage language, bool errorsOnly,
                   const ReportWriter& write) {
    for (const Finding& finding : checker.Findings())
        if (!errorsOnly || finding.kind == DIAGNOSTIC_ERROR) write(FormatFinding(fileName, finding, language) + "\n");
}

int WriteCheckReport(const BankChecker& checker, const std::string& fileName, ToolLanguage language, bool errorsOnly,
                     const ReportWriter& write) {
    WriteFindings(checker, fileName, language, errorsOnly, write);
    write(SayCheckSummary(checker, language) + "\n");
    return checker.ErrorCount() > 0 ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

}  // namespace check
