// The record file as docs/record-format.md fixes it: what a reader takes,
// what it refuses and where it says the fault is, the writer's bytes, and
// merging that counts no attempt twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/record_changes.h"
#include "record/record_reader.h"
#include "record/record_writer.h"

using namespace record;

namespace {

// A well-formed record around the given questions' entries.
std::string WithQuestions(const std::string& entries) {
    // With no entries the text is 126 bytes long and the list opens at column 124, so the first
    // entry starts at column 125. The columns in the table of damaged files are counted from this
    // layout, so a change to its wording or spacing moves them.
    return "{\"morivane\": \"record\", \"version\": 1, \"bank\": {\"name\": \"data.txt\", \"questions\": 3},"
           " \"learner\": \"\", \"saved\": 0, \"questions\": [" + entries + "]}";
}

// A well-formed question around the given attempts.
std::string WithAttempts(const std::string& attempts) {
    // The first attempt starts at column 179: the entry opens at 125 and its fixed key and number
    // bring the list's bracket to 178. The value of that attempt's "at" then stands at column 186.
    return WithQuestions("{\"key\": \"0123456789abcdef\", \"number\": 1, \"attempts\": [" + attempts + "]}");
}

// The length goes along with the pointer, so the end of the input comes from the string's size and
// not from a closing zero byte.
ReadFault Read(const std::string& bytes, Record* record) {
    return ReadWholeRecord(bytes.data(), bytes.size(), record);
}

// For the tests that look only at the fault; what was read is dropped.
ReadFault Read(const std::string& bytes) {
    Record record;
    return Read(bytes, &record);
}

// A fault is reported with its place, but the test goes on, since the ASSERT macros cannot be used
// in a function that returns a value. A caller that indexes into the questions has to check their
// count first.
Record MustRead(const std::string& bytes) {
    Record record;
    ReadFault fault = Read(bytes, &record);
    EXPECT_TRUE(fault.Fine()) << fault.fault << " at " << fault.line << ":" << fault.column << " " << fault.member;
    return record;
}

// Item 1 is bit 0 and item 10 is bit 9, so {2, 4} gives binary 1010, which is 10. The order of the
// items and any repeats leave no trace. Items count from 1; a 0 here would shift by a negative
// amount.
Choice Items(std::initializer_list<int> items) {
    Choice chose = 0;
    for (int item : items) chose |= static_cast<Choice>(1u << (item - 1));
    return chose;
}

// Sets the three fields that tell attempts apart in these tests: two attempts at the same time
// with other items or another result count as two.
Attempt At(int64_t at, std::initializer_list<int> items, Result result) {
    Attempt attempt;
    attempt.at = at;
    attempt.chose = Items(items);
    attempt.result = result;
    return attempt;
}

// Both the reader's input and the exact bytes expected of the writer, so the spacing, the line
// breaks and the newline at the end all matter. The attempts already stand oldest first and their
// items in rising order, as the writer puts them.
const char* const GUIDE_EXAMPLE = R"({
  "morivane": "record",
  "version": 1,
  "bank": { "name": "data.txt", "questions": 48 },
  "learner": "3-A 12",
  "saved": 1767528000000,
  "questions": [
    { "key": "9f2c4e1a0b3d5e6f", "number": 12, "flag": { "on": true, "at": 1767527000000 },
      "attempts": [
        { "at": 1767441600000, "chose": [2, 4], "result": "wrong" },
        { "at": 1767528000000, "chose": [1], "result": "right" }
      ] }
  ]
}
)";

}  // namespace

TEST(RecordReader, ReadsTheGuidesExample) {
    Record record = MustRead(GUIDE_EXAMPLE);
    EXPECT_EQ("data.txt", record.header.bankName);
    EXPECT_EQ(48, record.header.bankQuestions);
    EXPECT_EQ("3-A 12", record.header.learner);
    EXPECT_EQ(1767528000000, record.header.saved);
    // Stops the test here when the count is wrong, because the next line takes a reference to the
    // first question.
    ASSERT_EQ(1u, record.questions.size());
    const QuestionRecord& question = record.questions[0];
    // The sixteen hex digits of the text are read as one 64-bit number, the first digit being the
    // highest.
    EXPECT_EQ(0x9f2c4e1a0b3d5e6full, question.key);
    EXPECT_EQ(12, question.number);
    EXPECT_TRUE(question.flag.set);
    EXPECT_TRUE(question.flag.on);
    EXPECT_EQ(1767527000000, question.flag.at);
    std::vector<Attempt> expected = {At(1767441600000, {2, 4}, RESULT_WRONG), At(1767528000000, {1}, RESULT_RIGHT)};
    EXPECT_EQ(expected, question.attempts);
}

TEST(RecordReader, PassesOverMembersItDoesNotKnowAndTakesAnyOrder) {
    // The unknown members hold nested lists and objects, and "extra" has its own "version" and
    // "morivane", which must not be taken for the record's. The questions come before the version
    // and the bank, so nothing may depend on having seen those first. Question number 2 is taken
    // although the bank gives its count as 0: the two are not held against each other.
    Record record = MustRead(R"({"questions": [{"attempts": [{"result": "skipped", "mood": {"a": [1, {"b": null}]},
        "chose": [3, 1, 3], "at": 5}], "later": [[], {}], "number": 2, "key": "00000000000000ff"}],
        "saved": 7, "learner": "x", "extra": {"version": 9, "morivane": "other"},
        "bank": {"questions": 0, "name": "b", "colour": "red"}, "version": 1, "morivane": "record"})");
    ASSERT_EQ(1u, record.questions.size());
    EXPECT_EQ(0xffu, record.questions[0].key);
    // An entry without a "flag" member leaves the flag unset, which is not the same as a flag that
    // was set to off.
    EXPECT_FALSE(record.questions[0].flag.set);
    // The items as a set, however they were written.
    EXPECT_EQ(std::vector<Attempt>{At(5, {1, 3}, RESULT_SKIPPED)}, record.questions[0].attempts);
    EXPECT_EQ("b", record.header.bankName);
}

TEST(RecordReader, KeepsTheSameAttemptOnceAndOldestFirst) {
    // The times come as 9, 3, 9. The two at 9 agree in time, items and result, so one of them
    // goes, and the one at 3 moves to the front.
    Record record = MustRead(WithAttempts(R"({"at": 9, "chose": [], "result": "skipped"},
        {"at": 3, "chose": [2], "result": "wrong"}, {"at": 9, "chose": [], "result": "skipped"})"));
    std::vector<Attempt> expected = {At(3, {2}, RESULT_WRONG), At(9, {}, RESULT_SKIPPED)};
    EXPECT_EQ(expected, record.questions.at(0).attempts);
}

// One refused input with every part of the fault it must give. The line and column count from 1
// and point at the start of the offending value, or one past the end for a file cut short: 60
// bytes give column 61.
struct Damaged {
    const char* what;
    std::string bytes;
    RecordFault fault;
    uint64_t line, column;  // 0: the whole file
    // The path to the offending value, its list indexes counted from 0. When a member is missing,
    // this is the path of the object that lacks it, empty for the record itself.
    const char* member;
    // The offending value as text without its quotes, empty for a list or an object. For a missing
    // member it is that member's name.
    const char* value;
};

TEST(RecordReader, RefusesAForeignOrDamagedFileAndSaysWhere) {
    // A well-formed attempt of 42 characters to stand before a damaged one, so that the path must
    // say attempts[1]. It fills columns 179 to 220, which puts the 11 of the second attempt at
    // column 246.
    const std::string attempt = R"({"at": 1, "chose": [1], "result": "right"})";
    const Damaged cases[] = {
        {"empty", "", RECORD_EMPTY, 0, 0, "", ""},
        {"a picture", std::string("\x89PNG\r\n\x1a\n", 8), RECORD_NOT_JSON, 1, 1, "", ""},
        {"text", "Hello", RECORD_NOT_JSON, 1, 1, "", ""},
        {"JSON and more", WithQuestions("") + " {}", RECORD_NOT_JSON, 1, 128, "", ""},
        {"cut short", WithQuestions("").substr(0, 60), RECORD_CUT_SHORT, 1, 61, "", ""},
        {"not UTF-8", "{\"morivane\": \"rec\xff\"}", RECORD_NOT_JSON, 1, 18, "", ""},
        {"a list", "[1, 2]", RECORD_NOT_RECORD, 0, 0, "", ""},
        {"another program's", R"({"version": 1, "questions": []})", RECORD_NOT_RECORD, 0, 0, "", ""},
        {"another kind", R"({"morivane": "bank", "version": 1})", RECORD_NOT_RECORD, 0, 0, "", ""},
        {"no version", R"({"morivane": "record", "questions": []})", RECORD_NO_VERSION, 0, 0, "", ""},
        // A later version may write what this one refuses: the version is
        // told first, wherever it stands.
        {"a later version", "{\"morivane\": \"record\", \"questions\": [{\"key\": 5}],\n  \"version\": 2}",
         RECORD_UNKNOWN_VERSION, 2, 14, "version", "2"},
        {"version in quotes", R"({"morivane": "record", "version": "1"})", RECORD_NOT_WHOLE_NUMBER, 1, 35,
         "version", "1"},
        // The end of a list or an object there ends neither the record
        // nor the reading of the members after it.
        {"version a list", R"({"morivane": "record", "version": [1], "questions": []})", RECORD_NOT_WHOLE_NUMBER,
         1, 35, "version", ""},
        {"version an object", R"({"morivane": "record", "version": {"a": [1]}, "bank": {}})",
         RECORD_NOT_WHOLE_NUMBER, 1, 35, "version", ""},
        {"a kind that is a list", R"({"morivane": ["record"], "version": 1, "questions": []})", RECORD_NOT_RECORD,
         0, 0, "", ""},
        {"no questions", R"({"morivane": "record", "version": 1, "bank": {"name": "", "questions": 0},
             "learner": "", "saved": 0})", RECORD_MISSING_RECORD_MEMBER, 1, 1, "", "questions"},
        {"questions not a list", R"({"morivane": "record", "version": 1, "questions": {}})", RECORD_NOT_LIST, 1,
         51, "questions", ""},
        {"bank name a number", R"({"morivane": "record", "version": 1, "bank": {"name": 3}})", RECORD_NOT_STRING,
         1, 55, "bank.name", "3"},
        {"a key too short", WithQuestions(R"({"key": "abc", "number": 1, "attempts": []})"), RECORD_BAD_KEY, 1,
         133, "questions[0].key", "abc"},
        {"a key in capitals", WithQuestions(R"({"key": "0123456789ABCDEF", "number": 1, "attempts": []})"),
         RECORD_BAD_KEY, 1, 133, "questions[0].key", "0123456789ABCDEF"},
        {"a key twice",
         WithQuestions(R"({"key": "0123456789abcdef", "number": 1, "attempts": []},
  {"key": "0123456789abcdef", "number": 2, "attempts": []})"),
         RECORD_KEY_TWICE, 2, 11, "questions[1].key", "0123456789abcdef"},
        {"a question without its key", WithQuestions(R"({"number": 1, "attempts": []})"), RECORD_MISSING_MEMBER,
         1, 125, "questions[0]", "key"},
        {"a number past the bank's", WithQuestions(R"({"key": "0123456789abcdef", "number": 1000, "attempts": []})"),
         RECORD_OUT_OF_RANGE, 1, 163, "questions[0].number", "1000"},
        {"an item 0", WithAttempts(R"({"at": 1, "chose": [0], "result": "wrong"})"), RECORD_BAD_ITEM, 1, 199,
         "questions[0].attempts[0].chose[0]", "0"},
        {"an item 11", WithAttempts(attempt + R"(, {"at": 2, "chose": [2, 11], "result": "wrong"})"),
         RECORD_BAD_ITEM, 1, 246, "questions[0].attempts[1].chose[1]", "11"},
        {"an item in quotes", WithAttempts(R"({"at": 1, "chose": ["1"], "result": "wrong"})"),
         RECORD_NOT_WHOLE_NUMBER, 1, 199, "questions[0].attempts[0].chose[0]", "1"},
        {"a result of another name", WithAttempts(R"({"at": 1, "chose": [], "result": "missed"})"),
         RECORD_BAD_RESULT, 1, 212, "questions[0].attempts[0].result", "missed"},
        {"a time in quotes", WithAttempts(R"({"at": "1", "chose": [], "result": "right"})"),
         RECORD_NOT_WHOLE_NUMBER, 1, 186, "questions[0].attempts[0].at", "1"},
        {"a time with a fraction", WithAttempts(R"({"at": 1.5, "chose": [], "result": "right"})"),
         RECORD_NOT_WHOLE_NUMBER, 1, 186, "questions[0].attempts[0].at", "1.5"},
        {"a time before 1970", WithAttempts(R"({"at": -1, "chose": [], "result": "right"})"), RECORD_OUT_OF_RANGE,
         1, 186, "questions[0].attempts[0].at", "-1"},
        {"a time JavaScript cannot hold", WithAttempts(R"({"at": 9007199254740992, "chose": [], "result": "right"})"),
         RECORD_OUT_OF_RANGE, 1, 186, "questions[0].attempts[0].at", "9007199254740992"},
        {"a time past 64 bits", WithAttempts(R"({"at": 18446744073709551615, "chose": [], "result": "right"})"),
         RECORD_OUT_OF_RANGE, 1, 186, "questions[0].attempts[0].at", "18446744073709551615"},
        {"an attempt without its result", WithAttempts(R"({"at": 1, "chose": []})"), RECORD_MISSING_MEMBER, 1, 179,
         "questions[0].attempts[0]", "result"},
        {"a result twice", WithAttempts(R"({"at": 1, "chose": [], "result": "right", "result": "wrong"})"),
         RECORD_MEMBER_TWICE, 1, 221, "questions[0].attempts[0].result", ""},
        {"a flag that is no boolean",
         WithQuestions(R"({"key": "0123456789abcdef", "number": 1, "flag": {"on": "yes", "at": 1}, "attempts": []})"),
         RECORD_NOT_BOOLEAN, 1, 181, "questions[0].flag.on", "yes"},
        {"attempts not a list", WithQuestions(R"({"key": "0123456789abcdef", "number": 1, "attempts": null})"),
         RECORD_NOT_LIST, 1, 178, "questions[0].attempts", "null"},
        // The column counts characters, not bytes.
        {"after a name in Japanese",
         "{\"morivane\": \"record\", \"version\": 1, \"learner\": \"山田\", \"saved\": \"x\"}",
         RECORD_NOT_WHOLE_NUMBER, 1, 64, "saved", "x"},
    };
    // The checks do not stop at a mismatch, so one run shows every wrong case, and each message
    // carries the name of its case.
    for (const Damaged& c : cases) {
        ReadFault fault = Read(c.bytes);
        EXPECT_EQ(c.fault, fault.fault) << c.what;
        EXPECT_EQ(c.line, fault.line) << c.what;
        // In the case with the Japanese name the value is at column 64. Counted in bytes it would
        // be 68, as each of the two characters takes three bytes in UTF-8.
        EXPECT_EQ(c.column, fault.column) << c.what;
        EXPECT_EQ(c.member, fault.member) << c.what;
        EXPECT_EQ(c.value, fault.value) << c.what;
    }
}

TEST(RecordReader, SaysTheRangeThatANumberMissed) {
    ReadFault item = Read(WithAttempts(R"({"at": 1, "chose": [12], "result": "wrong"})"));
    // The low and high of the fault are the bounds that the value missed: items run from 1 to 10,
    // so 12 is refused.
    EXPECT_EQ(1, item.low);
    EXPECT_EQ(10, item.high);
    ReadFault version = Read(R"({"morivane": "record", "version": 7})");
    EXPECT_EQ(RECORD_UNKNOWN_VERSION, version.fault);
    // For a version that is not known, high is the newest one the reader takes.
    EXPECT_EQ(1, version.high);
}

TEST(RecordReader, TellsTheVisitorNothingMoreAfterAFault) {
    // Counts the calls, to tell what reached the visitor before the fault.
    struct Count : RecordVisitor {
        int questions = 0;
        int headers = 0;
        void OnQuestion(const QuestionRecord&) override { ++questions; }
        void OnHeader(const RecordHeader&) override { ++headers; }
    } count;
    // The second question's attempt lacks its items and its result, while the questions on both
    // sides of it are well formed.
    std::string bytes = WithQuestions(R"({"key": "0000000000000001", "number": 1, "attempts": []},
        {"key": "0000000000000002", "number": 1, "attempts": [{"at": 1}]},
        {"key": "0000000000000003", "number": 1, "attempts": []})");
    ReadFault fault = ReadRecord(bytes.data(), bytes.size(), &count);
    EXPECT_EQ(RECORD_MISSING_MEMBER, fault.fault);
    // The first question was handed over before the fault was met, and the third must not follow
    // it.
    EXPECT_EQ(1, count.questions);
    // The header's members stand before the questions in these bytes, and still the header has not
    // been told when a question fails.
    EXPECT_EQ(0, count.headers);
    Record record;
    EXPECT_FALSE(Read(bytes, &record).Fine());
    // Reading into a record keeps nothing of a refused file, not even the well-formed first
    // question that the visitor was told of.
    EXPECT_TRUE(record.questions.empty());
}

namespace {

std::string ManyQuestions(std::size_t count) {
    std::string entries;
    for (std::size_t q = 0; q < count; ++q) {
        if (q) entries += ",";
        // Sixteen digits and the closing zero byte.
        char key[17];
        // The key is the index padded to sixteen lowercase digits: 10 becomes 000000000000000a.
        // The keys have to differ, or the reader would refuse the file for a key given twice
        // before it came to the count.
        std::snprintf(key, sizeof key, "%016zx", q);
        entries += std::string("{\"key\":\"") + key + "\",\"number\":1,\"attempts\":[]}";
    }
    return WithQuestions(entries);
}

std::string ManyAttempts(std::size_t count) {
    std::string attempts;
    for (std::size_t a = 0; a < count; ++a) {
        if (a) attempts += ",";
        // Each attempt gets its own time, so no two are the same attempt.
        attempts += "{\"at\":" + std::to_string(a) + ",\"chose\":[1],\"result\":\"right\"}";
    }
    return WithAttempts(attempts);
}

}  // namespace

TEST(RecordReader, ReadsUpToItsLimitsAndRefusesPastThem) {
    EXPECT_TRUE(Read(ManyQuestions(MAX_QUESTIONS)).Fine());
    ReadFault questions = Read(ManyQuestions(MAX_QUESTIONS + 1));
    EXPECT_EQ(RECORD_TOO_MANY_QUESTIONS, questions.fault);
    // The fault carries the limit itself, not the count that was found.
    EXPECT_EQ(10000, questions.high);

    EXPECT_TRUE(Read(ManyAttempts(MAX_ATTEMPTS)).Fine());
    ReadFault attempts = Read(ManyAttempts(MAX_ATTEMPTS + 1));
    EXPECT_EQ(RECORD_TOO_MANY_ATTEMPTS, attempts.fault);
    // Indexes count from 0, so attempts[100000] is the first one past a limit of 100000.
    EXPECT_EQ("questions[0].attempts[100000]", attempts.member);

    std::string padded = WithQuestions("");
    // Blanks after the opening brace are allowed in JSON, so the file grows to exactly 16 MiB and
    // stays a valid record: 16777216 - 126 = 16777090 blanks are added.
    padded.insert(1, 16 * 1024 * 1024 - padded.size(), ' ');
    EXPECT_TRUE(Read(padded).Fine());
    // One byte more is enough to pass the limit.
    padded.insert(1, " ");
    ReadFault large = Read(padded);
    EXPECT_EQ(RECORD_TOO_LARGE, large.fault);
    EXPECT_EQ(16 * 1024 * 1024, large.high);
}

TEST(RecordWriter, WritesTheGuidesLayout) {
    Record record = MustRead(GUIDE_EXAMPLE);
    // The comparison is of the whole text, so a changed blank or line break fails it.
    EXPECT_EQ(GUIDE_EXAMPLE, WriteRecord(record));
}

TEST(RecordWriter, WritesQuestionsByNumberAndEscapesTheNames) {
    Record record;
    record.header.bankName = "問題\"集\".txt";
    record.header.bankQuestions = 2;
    // The length is given because of what the name holds: seven bytes with a backslash, a tab, a
    // control byte and, last, a byte that is not UTF-8.
    record.header.learner = std::string("A\\B\tC\x01\xff", 7);
    record.header.saved = 99;
    // Setting a flag on a key the record does not hold yet creates its question, here one without
    // attempts, which is written with an empty list.
    SetFlag(&record, 0xb, 2, false, 50);
    AddAttempt(&record, 0xa, 2, At(10, {}, RESULT_SKIPPED));
    // The questions are added in the order b, a, c but written as c, a, b: by number first and
    // then by key. The items given as {10, 1} come out as [1, 10].
    AddAttempt(&record, 0xc, 1, At(20, {10, 1}, RESULT_RIGHT));
    EXPECT_EQ(R"({
  "morivane": "record",
  "version": 1,
  "bank": { "name": "問題\"集\".txt", "questions": 2 },
  "learner": "A\\B\tC\u0001�",
  "saved": 99,
  "questions": [
    { "key": "000000000000000c", "number": 1,
      "attempts": [
        { "at": 20, "chose": [1, 10], "result": "right" }
      ] },
    { "key": "000000000000000a", "number": 2,
      "attempts": [
        { "at": 10, "chose": [], "result": "skipped" }
      ] },
    { "key": "000000000000000b", "number": 2, "flag": { "on": false, "at": 50 },
      "attempts": [] }
  ]
}
)",
              WriteRecord(record));
    Record again = MustRead(WriteRecord(record));
    // The byte that was not UTF-8 was written as the replacement character, so it reads back as
    // that character's three bytes. From then on writing and reading change nothing.
    EXPECT_EQ("A\\B\tC\x01\xef\xbf\xbd", again.header.learner);
    EXPECT_EQ(WriteRecord(record), WriteRecord(again));
}

TEST(RecordWriter, WritesAnEmptyRecordThatReads) {
    Record empty;
    // A record that nobody has filled in must still be written with every member the reader
    // requires.
    Record again = MustRead(WriteRecord(empty));
    EXPECT_TRUE(again.questions.empty());
}

namespace {

// Puts all the attempts on one question, key 1 and number 1, so that two such records meet on the
// same question when merged.
Record Example(const std::string& learner, std::vector<Attempt> attempts) {
    Record record;
    record.header.learner = learner;
    for (const Attempt& attempt : attempts) AddAttempt(&record, 0x1, 1, attempt);
    return record;
}

}  // namespace

TEST(RecordMerge, CountsNoAttemptTwiceHoweverOftenTheSameFileIsLoaded) {
    Record ours = Example("", {At(1, {1}, RESULT_RIGHT), At(3, {2}, RESULT_WRONG)});
    // The attempt at 3 with item 2 is also in ours and must not count again. The other one at 3
    // chose item 1, so it is an attempt of its own.
    Record theirs = Example("3-A 12", {At(3, {2}, RESULT_WRONG), At(2, {}, RESULT_SKIPPED), At(3, {1}, RESULT_RIGHT)});
    AddAttempt(&theirs, 0x2, 5, At(4, {1}, RESULT_RIGHT));
    MergeRecord(&ours, theirs);
    const std::string once = WriteRecord(ours);
    MergeRecord(&ours, theirs);
    // Here the source is the target itself, so the merge has to cope with reading the lists that
    // it may change.
    MergeRecord(&ours, ours);
    EXPECT_EQ(once, WriteRecord(ours));

    ASSERT_EQ(2u, ours.questions.size());
    // The two attempts at time 3 stand in a fixed order that does not follow the order of adding:
    // theirs was given the one with item 2 first.
    std::vector<Attempt> expected = {At(1, {1}, RESULT_RIGHT), At(2, {}, RESULT_SKIPPED), At(3, {1}, RESULT_RIGHT),
                                     At(3, {2}, RESULT_WRONG)};
    EXPECT_EQ(expected, ours.questions[0].attempts);
    EXPECT_EQ(0x2u, ours.questions[1].key);
    // Our learner was empty, so the name comes from the other record.
    EXPECT_EQ("3-A 12", ours.header.learner);

    // Loaded from the file it was saved to, the record is the same.
    Record saved = MustRead(once);
    MergeRecord(&ours, saved);
    EXPECT_EQ(once, WriteRecord(ours));
}

TEST(RecordMerge, TakesTheLaterFlagAndTheNumberOfTheLaterAttempt) {
    Record ours = Example("mine", {At(10, {1}, RESULT_RIGHT)});
    SetFlag(&ours, 0x1, 1, true, 100);
    Record theirs = Example("theirs", {At(20, {1}, RESULT_RIGHT)});
    // Example gives every question the number 1; this makes theirs the same question under another
    // number, as after a renumbering of the bank.
    theirs.questions[0].number = 7;
    SetFlag(&theirs, 0x1, 7, false, 50);
    MergeRecord(&ours, theirs);
    // The flag and the number are settled apart. Our flag of time 100 stands against theirs of 50,
    // while their attempt at 20 is later than ours at 10 and brings the number 7.
    EXPECT_TRUE(ours.questions[0].flag.on);
    EXPECT_EQ(100, ours.questions[0].flag.at);
    EXPECT_EQ(7, ours.questions[0].number);
    // A learner's name that is already there is kept.
    EXPECT_EQ("mine", ours.header.learner);

    // Now their flag is the later one, 150 against 100, and a later "off" replaces an earlier
    // "on".
    SetFlag(&theirs, 0x1, 7, false, 150);
    MergeRecord(&ours, theirs);
    EXPECT_FALSE(ours.questions[0].flag.on);
    EXPECT_EQ(150, ours.questions[0].flag.at);
}

TEST(RecordChanges, KeepARecordWithinWhatAReaderTakes) {
    Record record;
    record.questions.resize(1);
    record.questions[0].key = 0x1;
    record.questions[0].number = 1;
    for (std::size_t a = 0; a < MAX_ATTEMPTS; ++a) {
        // The list is filled directly up to the limit, in rising order of time: 100, 101 and so
        // on.
        record.questions[0].attempts.push_back(At(static_cast<int64_t>(a) + 100, {1}, RESULT_RIGHT));
    }
    // The limit holds for the attempts of all questions together. This one makes the total one too
    // many and is itself the oldest, so it is the one to go.
    AddAttempt(&record, 0x2, 2, At(5, {1}, RESULT_WRONG));
    // The next one is the latest possible, so the oldest of the other question, at 100, has to
    // make room for it.
    AddAttempt(&record, 0x2, 2, At(MAX_TIME, {2}, RESULT_WRONG));
    std::size_t total = record.questions[0].attempts.size() + record.questions[1].attempts.size();
    EXPECT_EQ(MAX_ATTEMPTS, total);
    // The two oldest went: the one at 5 and the one at 100.
    EXPECT_EQ(101, record.questions[0].attempts.front().at);
    EXPECT_EQ(std::vector<Attempt>{At(MAX_TIME, {2}, RESULT_WRONG)}, record.questions[1].attempts);
    // The trimmed record is read back as a whole, which also shows that the reader takes a time of
    // exactly MAX_TIME.
    EXPECT_TRUE(MustRead(WriteRecord(record)).questions.size() == 2);

    Record many;
    // Each flag's time equals its key, so key 1 has the oldest flag, and it is the question
    // dropped when the last key passes the limit.
    for (uint64_t key = 1; key <= MAX_QUESTIONS + 1; ++key) SetFlag(&many, key, 1, true, static_cast<int64_t>(key));
    EXPECT_EQ(MAX_QUESTIONS, many.questions.size());
    for (const QuestionRecord& question : many.questions) EXPECT_NE(1u, question.key);
}
