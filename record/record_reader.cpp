/*
 * Checks a record file's JSON in one pass and turns it into questions and a header for a visitor.
 * Read runs nlohmann's event parser over the bytes; its events reach Reader, which keeps a stack
 * of frames for the open objects and lists and fills one question and one attempt at a time. The
 * first fault in the members is kept while parsing goes on, because bad syntax, a missing record
 * mark or an unknown version outranks it. A question goes to the visitor when its object closes,
 * the header only once the whole file is accepted.
 */
#include "record/record_reader.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "bank/bank_file.h"

namespace record {

namespace {

using Json = nlohmann::json;

// The longest value that a fault quotes.
const std::size_t QUOTED_BYTES = 40;

// The bytes as the JSON parser reads them, telling the reader how far it
// has read: the parser's events carry no place in the file, and each comes
// just after the parser has read its token.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at;
    // Points to Reader::reached, which all copies of the iterator share, so the place stays known
    // however the parser copies them.
    const char** reached;

    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        *reached = ++at;
        return *this;
    }
    bool operator==(const CountingIterator& other) const { return at == other.at; }
    bool operator!=(const CountingIterator& other) const { return at != other.at; }
};

// Where the reader is: the objects and lists of the format, each of which
// knows its own members.
enum Place { TOP, BANK, QUESTIONS, QUESTION, FLAG, ATTEMPTS, ATTEMPT, CHOSE };

// Each value is used as a bit number in Frame::seen, so they must stay below 32. Some names end in
// _MEMBER because Place, also an unscoped enum, has the plain name already.
enum Member {
    UNKNOWN_MEMBER,
    MORIVANE, VERSION, BANK_MEMBER, LEARNER, SAVED, QUESTIONS_MEMBER,
    NAME, BANK_QUESTIONS,
    KEY, NUMBER, FLAG_MEMBER, ATTEMPTS_MEMBER,
    ON, AT,
    CHOSE_MEMBER, RESULT,
};

struct MemberRule {
    Place place;
    const char* name;
    Member member;
    // End reports a missing member only where this is set. It is false for morivane and version
    // because Read tells of their absence itself, by other faults.
    bool required;
};

// Every member of the format; every one is required but the flag. The
// "morivane" member is told apart: without it a file is no record at all.
const MemberRule MEMBERS[] = {
    {TOP, "morivane", MORIVANE, false},
    {TOP, "version", VERSION, false},
    {TOP, "bank", BANK_MEMBER, true},
    {TOP, "learner", LEARNER, true},
    {TOP, "saved", SAVED, true},
    {TOP, "questions", QUESTIONS_MEMBER, true},
    {BANK, "name", NAME, true},
    {BANK, "questions", BANK_QUESTIONS, true},
    {QUESTION, "key", KEY, true},
    {QUESTION, "number", NUMBER, true},
    {QUESTION, "flag", FLAG_MEMBER, false},
    {QUESTION, "attempts", ATTEMPTS_MEMBER, true},
    {FLAG, "on", ON, true},
    {FLAG, "at", AT, true},
    {ATTEMPT, "at", AT, true},
    {ATTEMPT, "chose", CHOSE_MEMBER, true},
    {ATTEMPT, "result", RESULT, true},
};

// One object or list that is still open. An object uses seen, member and memberName; a list uses
// only elements.
struct Frame {
    Frame(Place place, uint64_t start) : place(place), start(start) {}
    Place place;
    uint64_t start;          // the byte of its "{" or "["
    uint32_t seen = 0;       // the members met, by bit
    Member member = UNKNOWN_MEMBER;  // the member whose value comes
    std::string memberName;  // as the file spells it
    std::size_t elements = 0;        // a list's values so far
};

// A value of the file, as the parser gives it.
struct Value {
    enum Kind { NUMBER_VALUE, FLOAT_VALUE, STRING_VALUE, BOOLEAN_VALUE, NULL_VALUE, OBJECT_VALUE, LIST_VALUE };
    explicit Value(Kind kind) : kind(kind) {}
    Kind kind;
    int64_t number = 0;
    bool numberFits = true;  // a whole number beyond int64_t does not
    bool boolean = false;
    std::string text;  // a string, or a number as written
};

// Cuts long text where a character begins, so that none is split. In text of three-byte
// characters, byte 40 is inside the fourteenth, so end steps back to 39 and 13 characters are
// kept.
std::string Quoted(const std::string& text) {
    if (text.size() <= QUOTED_BYTES) return text;
    std::size_t end = QUOTED_BYTES;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

// Serves one file only, as keys and attemptCount are never cleared. Every event but parse_error
// returns true, even after a fault, since false would stop the parser before the syntax and the
// version are known.
class Reader {
public:
    Reader(const char* bytes, std::size_t size, RecordVisitor* visitor)
        : bytes(bytes), size(size), visitor(visitor), reached(bytes) {}

    ReadFault Read();

    // The parser's events.
    bool null() {
        Value v(Value::NULL_VALUE);
        v.text = "null";
        return Take(v);
    }
    bool boolean(bool value) {
        Value v(Value::BOOLEAN_VALUE);
        v.boolean = value;
        v.text = value ? "true" : "false";
        return Take(v);
    }
    bool number_integer(Json::number_integer_t value) {
        Value v(Value::NUMBER_VALUE);
        v.number = value;
        v.text = std::to_string(value);
        return Take(v);
    }
    // The parser gives whole numbers without a minus here, up to the range of uint64_t. One beyond
    // int64_t is kept with numberFits false, so that WholeNumber reports it as out of range and
    // still quotes its digits.
    bool number_unsigned(Json::number_unsigned_t value) {
        Value v(Value::NUMBER_VALUE);
        v.numberFits = value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        v.number = v.numberFits ? static_cast<int64_t>(value) : std::numeric_limits<int64_t>::max();
        v.text = std::to_string(value);
        return Take(v);
    }
    // Also gets whole numbers too large for 64 bits, along with 5.0 and 1e3, so all of these are
    // told as not whole.
    bool number_float(Json::number_float_t, const Json::string_t& written) {
        Value v(Value::FLOAT_VALUE);
        v.text = written;
        return Take(v);
    }
    bool string(Json::string_t& value) {
        Value v(Value::STRING_VALUE);
        v.text = std::move(value);
        return Take(v);
    }
    bool binary(Json::binary_t&) { return true; }  // never in JSON text
    bool start_object(std::size_t) { return Take(Value(Value::OBJECT_VALUE)); }
    bool start_array(std::size_t) { return Take(Value(Value::LIST_VALUE)); }
    bool key(Json::string_t& name);
    bool end_object() { return End(); }
    bool end_array() { return End(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        // The position counts the bytes read, so it is one more than the offset of the last one.
        // Meeting the end of the input counts as a read too: in a file of 5 bytes that breaks off,
        // position is 6, which is above size and means cut short, and the fault is placed at byte
        // 5.
        syntaxAt = std::min<uint64_t>(position ? position - 1 : 0, size);
        syntaxFault = position > size ? RECORD_CUT_SHORT : RECORD_NOT_JSON;
        return false;
    }

private:
    // The token just read begins after the blanks and separators that
    // follow the one before.
    uint64_t TokenStart() {
        // This may already lie past a separator, since the parser reads one byte beyond a number
        // to find its end. After "12," it is behind the comma, which the loop would have skipped
        // anyway.
        uint64_t at = lastEnd;
        while (at < size && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\n' || bytes[at] == '\r' ||
                             bytes[at] == ',' || bytes[at] == ':')) {
            ++at;
        }
        // Moves on to the end of the present token. Each token's event must therefore call this
        // once, or the next token would be placed too early.
        lastEnd = static_cast<uint64_t>(reached - bytes);
        return at;
    }

    bool Take(const Value& value);
    bool End();
    void TakeTopLevel(const Value& value, uint64_t at);
    void TakeMember(Frame& frame, const Value& value, uint64_t at);
    void TakeElement(Frame& frame, const Value& value, uint64_t at);
    void Push(Place place, uint64_t at) { frames.emplace_back(place, at); }
    void EndQuestion(const Frame& frame);
    void EndAttempt(const Frame& frame);

    bool WholeNumber(const Value& value, uint64_t at, int64_t low, int64_t high, int64_t* number);
    bool Expect(const Value& value, Value::Kind kind, uint64_t at);
    void Fault(RecordFault fault, uint64_t at, std::string value = "", int64_t low = 0, int64_t high = 0,
               bool ofMember = true);
    std::string Path(bool ofMember) const;
    void Locate(ReadFault* fault) const;

    const char* bytes;
    std::size_t size;
    RecordVisitor* visitor;
    const char* reached;    // how far the parser has read
    uint64_t lastEnd = 0;  // where the token before ended

    // Whatever else is wrong, the top object tells whether the file is a
    // record and of which version, so these are followed to the end.
    int depth = 0;
    bool topIsObject = false;
    std::string topMember;
    bool isRecord = false;
    bool versionSeen = false;
    ReadFault versionFault;

    RecordFault syntaxFault = RECORD_FINE;
    uint64_t syntaxAt = 0;
    ReadFault first;  // the first fault of the record's members

    std::vector<Frame> frames;
    int skipped = 0;  // the depth inside a member the format does not know
    RecordHeader header;
    // Filled member by member and cleared only when the next question opens; the visitor is handed
    // this very object.
    QuestionRecord question;
    Attempt attempt;
    std::unordered_set<uint64_t> keys;
    // Counted across the whole file, not for each question.
    std::size_t attemptCount = 0;
};

bool Reader::key(Json::string_t& name) {
    uint64_t at = TokenStart();
    // Noted before the early return, because TakeTopLevel needs the name even after a fault.
    if (depth == 1) topMember = name;
    if (!first.Fine() || skipped > 0) return true;
    Frame& frame = frames.back();
    // Stays so when no rule matches, which tells Take to pass over the value.
    frame.member = UNKNOWN_MEMBER;
    frame.memberName = name;
    for (const MemberRule& rule : MEMBERS) {
        if (rule.place != frame.place || name != rule.name) continue;
        uint32_t bit = 1u << rule.member;
        if (frame.seen & bit) {
            Fault(RECORD_MEMBER_TWICE, at);
            return true;
        }
        frame.seen |= bit;
        frame.member = rule.member;
    }
    return true;
}

bool Reader::Take(const Value& value) {
    uint64_t at = TokenStart();
    bool opens = value.kind == Value::OBJECT_VALUE || value.kind == Value::LIST_VALUE;
    if (depth == 0) topIsObject = value.kind == Value::OBJECT_VALUE;
    // Must see depth before it is raised below: at 1 the value belongs directly to the top object
    // or list, while anything nested deeper has at least 2.
    if (depth == 1) TakeTopLevel(value, at);
    if (opens) ++depth;
    if (!first.Fine()) return true;
    if (skipped > 0) {
        if (opens) ++skipped;
        return true;
    }
    if (frames.empty()) {
        if (value.kind == Value::OBJECT_VALUE) Push(TOP, at);
        return true;
    }
    // Push may move the stack's storage, so this reference must not be used once TakeElement or
    // TakeMember has opened a frame.
    Frame& frame = frames.back();
    if (frame.place == QUESTIONS || frame.place == ATTEMPTS || frame.place == CHOSE) {
        // Counted before the element is checked, so that Path can name it by elements - 1.
        ++frame.elements;
        TakeElement(frame, value, at);
    } else if (frame.member == UNKNOWN_MEMBER) {
        // Passed over, so that a later version may add members.
        if (opens) skipped = 1;
    } else {
        TakeMember(frame, value, at);
    }
    return true;
}

void Reader::TakeTopLevel(const Value& value, uint64_t at) {
    if (topMember == "morivane") {
        isRecord = value.kind == Value::STRING_VALUE && value.text == "record";
    } else if (topMember == "version") {
        versionSeen = true;
        // Clears what an earlier version member left, so the last one decides.
        versionFault = ReadFault();
        int64_t version = 0;
        if (value.kind != Value::NUMBER_VALUE || !value.numberFits) {
            versionFault.fault = RECORD_NOT_WHOLE_NUMBER;
            versionFault.value = Quoted(value.text);
        } else if ((version = value.number) != FORMAT_VERSION) {
            versionFault.fault = RECORD_UNKNOWN_VERSION;
            versionFault.value = value.text;
            versionFault.high = FORMAT_VERSION;
        }
        // Set even for a good version; only the fault field tells whether there is one.
        versionFault.member = "version";
        versionFault.byte = at;
    }
}

void Reader::TakeMember(Frame& frame, const Value& value, uint64_t at) {
    int64_t number = 0;
    switch (frame.member) {
    case MORIVANE:
    case VERSION:
        // Followed by TakeTopLevel, whatever comes before. A list or an
        // object there is passed over whole: its end is not the record's.
        if (value.kind == Value::OBJECT_VALUE || value.kind == Value::LIST_VALUE) skipped = 1;
        break;
    case BANK_MEMBER:
        if (Expect(value, Value::OBJECT_VALUE, at)) Push(BANK, at);
        break;
    case LEARNER:
        if (Expect(value, Value::STRING_VALUE, at)) header.learner = value.text;
        break;
    case SAVED:
        if (WholeNumber(value, at, 0, MAX_TIME, &number)) header.saved = number;
        break;
    case QUESTIONS_MEMBER:
        if (Expect(value, Value::LIST_VALUE, at)) Push(QUESTIONS, at);
        break;
    case NAME:
        if (Expect(value, Value::STRING_VALUE, at)) header.bankName = value.text;
        break;
    case BANK_QUESTIONS:
        if (WholeNumber(value, at, 0, bank::MAX_QUESTIONS, &number)) header.bankQuestions = number;
        break;
    case KEY:
        if (!Expect(value, Value::STRING_VALUE, at)) break;
        if (!KeyFromText(value.text, &question.key)) {
            Fault(RECORD_BAD_KEY, at, Quoted(value.text));
        } else if (!keys.insert(question.key).second) {
            Fault(RECORD_KEY_TWICE, at, value.text);
        }
        break;
    case NUMBER:
        if (WholeNumber(value, at, 1, bank::MAX_QUESTIONS, &number)) question.number = static_cast<int32_t>(number);
        break;
    case FLAG_MEMBER:
        if (Expect(value, Value::OBJECT_VALUE, at)) Push(FLAG, at);
        break;
    case ATTEMPTS_MEMBER:
        if (Expect(value, Value::LIST_VALUE, at)) Push(ATTEMPTS, at);
        break;
    case ON:
        if (Expect(value, Value::BOOLEAN_VALUE, at)) question.flag.on = value.boolean;
        break;
    case AT:
        if (!WholeNumber(value, at, 0, MAX_TIME, &number)) break;
        // A flag and an attempt both have an "at", told apart by the frame's place.
        if (frame.place == FLAG) {
            question.flag.at = number;
        } else {
            attempt.at = number;
        }
        break;
    case CHOSE_MEMBER:
        if (Expect(value, Value::LIST_VALUE, at)) Push(CHOSE, at);
        break;
    case RESULT:
        if (Expect(value, Value::STRING_VALUE, at) && !ResultByName(value.text, &attempt.result)) {
            Fault(RECORD_BAD_RESULT, at, Quoted(value.text));
        }
        break;
    case UNKNOWN_MEMBER:
        break;
    }
}

void Reader::TakeElement(Frame& frame, const Value& value, uint64_t at) {
    switch (frame.place) {
    case QUESTIONS:
        if (frame.elements > MAX_QUESTIONS) {
            Fault(RECORD_TOO_MANY_QUESTIONS, at, "", 0, static_cast<int64_t>(MAX_QUESTIONS));
        } else if (Expect(value, Value::OBJECT_VALUE, at)) {
            // Starts afresh, as the flag and attempts of the question before would otherwise carry
            // over.
            question = QuestionRecord();
            Push(QUESTION, at);
        }
        break;
    case ATTEMPTS:
        if (++attemptCount > MAX_ATTEMPTS) {
            Fault(RECORD_TOO_MANY_ATTEMPTS, at, "", 0, static_cast<int64_t>(MAX_ATTEMPTS));
        } else if (Expect(value, Value::OBJECT_VALUE, at)) {
            attempt = Attempt();
            Push(ATTEMPT, at);
        }
        break;
    case CHOSE:
        if (value.kind != Value::NUMBER_VALUE) {
            // Always fails here; it is called for the fault that it records.
            Expect(value, Value::NUMBER_VALUE, at);
        } else if (!value.numberFits || value.number < 1 || value.number > MAX_ITEM) {
            Fault(RECORD_BAD_ITEM, at, value.text, 1, MAX_ITEM);
        } else {
            // Written ascending; read in any order, and once each.
            attempt.chose |= static_cast<Choice>(1u << (value.number - 1));
        }
        break;
    default:
        break;
    }
}

bool Reader::End() {
    // Called only to move lastEnd past the closing bracket.
    TokenStart();
    --depth;
    if (depth == 0) topMember.clear();
    if (!first.Fine()) return true;
    if (skipped > 0) {
        --skipped;
        return true;
    }
    if (frames.empty()) return true;  // the end of a top value that is no object
    // A copy, because its place is still needed after the frame is popped.
    Frame frame = frames.back();
    for (const MemberRule& rule : MEMBERS) {
        // Lists have no rules in MEMBERS, so they cannot lack anything. The check runs before the
        // pop, since Path builds the place from the stack.
        if (rule.place == frame.place && rule.required && !(frame.seen & (1u << rule.member))) {
            Fault(frame.place == TOP ? RECORD_MISSING_RECORD_MEMBER : RECORD_MISSING_MEMBER, frame.start, rule.name,
                  0, 0, false);
            return true;
        }
    }
    frames.pop_back();
    if (frame.place == QUESTION) EndQuestion(frame);
    if (frame.place == ATTEMPT) EndAttempt(frame);
    // Set only now, when both "on" and "at" are known to be present.
    if (frame.place == FLAG) question.flag.set = true;
    return true;
}

void Reader::EndQuestion(const Frame&) {
    std::vector<Attempt>& attempts = question.attempts;
    // unique drops only neighbours that are equal, so the sort must come first; it also gives the
    // ascending order that the visitor is promised.
    std::sort(attempts.begin(), attempts.end());
    attempts.erase(std::unique(attempts.begin(), attempts.end()), attempts.end());
    visitor->OnQuestion(question);
}

void Reader::EndAttempt(const Frame&) { question.attempts.push_back(attempt); }

bool Reader::Expect(const Value& value, Value::Kind kind, uint64_t at) {
    if (value.kind == kind) return true;
    RecordFault fault = RECORD_NOT_OBJECT;
    switch (kind) {
    case Value::OBJECT_VALUE: fault = RECORD_NOT_OBJECT; break;
    case Value::LIST_VALUE: fault = RECORD_NOT_LIST; break;
    case Value::STRING_VALUE: fault = RECORD_NOT_STRING; break;
    case Value::BOOLEAN_VALUE: fault = RECORD_NOT_BOOLEAN; break;
    default: fault = RECORD_NOT_WHOLE_NUMBER; break;
    }
    Fault(fault, at, Quoted(value.text));
    return false;
}

bool Reader::WholeNumber(const Value& value, uint64_t at, int64_t low, int64_t high, int64_t* number) {
    if (!Expect(value, Value::NUMBER_VALUE, at)) return false;
    if (!value.numberFits || value.number < low || value.number > high) {
        Fault(RECORD_OUT_OF_RANGE, at, value.text, low, high);
        return false;
    }
    *number = value.number;
    return true;
}

void Reader::Fault(RecordFault fault, uint64_t at, std::string value, int64_t low, int64_t high, bool ofMember) {
    if (!first.Fine()) return;
    first.fault = fault;
    first.byte = at;
    first.member = Path(ofMember);
    first.value = std::move(value);
    first.low = low;
    first.high = high;
}

// The path to the value at fault, or to the object whose member is missing.
std::string Reader::Path(bool ofMember) const {
    // For the key of the third question, the frames TOP, QUESTIONS with 3 elements and QUESTION
    // give "questions", "[2]" and ".key". When the key is missing, ofMember is false and the last
    // name is left out, as it would be that of the member read before: "questions[2]".
    std::string path;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const Frame& frame = frames[f];
        bool last = f + 1 == frames.size();
        if (frame.place == QUESTIONS || frame.place == ATTEMPTS || frame.place == CHOSE) {
            if (frame.elements > 0) path += "[" + std::to_string(frame.elements - 1) + "]";
        } else if (!last || ofMember) {
            path += (path.empty() ? "" : ".") + frame.memberName;
        }
    }
    return path;
}

void Reader::Locate(ReadFault* fault) const {
    uint64_t line = 1;
    uint64_t column = 1;
    for (uint64_t at = 0; at < fault->byte && at < size; ++at) {
        unsigned char byte = static_cast<unsigned char>(bytes[at]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++column;
        }
    }
    fault->line = line;
    fault->column = column;
}

ReadFault Reader::Read() {
    ReadFault told;
    if (size > MAX_FILE_BYTES) {
        told.fault = RECORD_TOO_LARGE;
        told.high = static_cast<int64_t>(MAX_FILE_BYTES);
        return told;
    }
    if (size == 0) {
        told.fault = RECORD_EMPTY;
        return told;
    }
    CountingIterator begin{bytes, &reached};
    CountingIterator end{bytes + size, &reached};
    // The result is not needed, as parse_error leaves any syntax fault in syntaxFault.
    Json::sax_parse(begin, end, this);
    if (syntaxFault != RECORD_FINE) {
        told.fault = syntaxFault;
        told.byte = syntaxAt;
    } else if (!topIsObject || !isRecord) {
        told.fault = RECORD_NOT_RECORD;
    } else if (!versionSeen) {
        told.fault = RECORD_NO_VERSION;
    } else if (!versionFault.Fine()) {
        told = versionFault;
    } else if (!first.Fine()) {
        told = first;
    } else {
        visitor->OnHeader(header);
        return told;
    }
    // Neither of these faults is at one place in the file, so line and column stay 0.
    if (told.fault != RECORD_NOT_RECORD && told.fault != RECORD_NO_VERSION) Locate(&told);
    return told;
}

// Keeps everything that the reader gives. The record belongs to the caller and must outlive the
// reading.
class WholeRecord : public RecordVisitor {
public:
    explicit WholeRecord(Record* record) : record(record) {}
    void OnQuestion(const QuestionRecord& question) override { record->questions.push_back(question); }
    void OnHeader(const RecordHeader& header) override { record->header = header; }

private:
    Record* record;
};

}  // namespace

ReadFault ReadRecord(const char* bytes, std::size_t size, RecordVisitor* visitor) {
    Reader reader(bytes, size, visitor);
    return reader.Read();
}

ReadFault ReadWholeRecord(const char* bytes, std::size_t size, Record* record) {
    *record = Record();
    WholeRecord whole(record);
    ReadFault fault = ReadRecord(bytes, size, &whole);
    // Questions read before the fault have been added already, so they are dropped.
    if (!fault.Fine()) *record = Record();
    return fault;
}

}  // namespace record
