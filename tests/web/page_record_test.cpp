// The learner's record as the page keeps it over a bank: attempts taken from
// the drill's own screens with the items by their number in the record,
// flags, record files loaded and merged, and the JSON of the drills and the
// progress that the start screen shows.
#include <gtest/gtest.h>

#include <string>

#include "record/record_reader.h"
#include "web/drill_session.h"
#include "web/page_record.h"

using namespace web;

namespace {

// Question 2 is refused: its counts do not fit its items.
const std::string BANK =
    "#1,4,2 math\r\nWhich are even?\r\n2,4\r\n1,3\r\n"
    "#2,3,1 math\r\nBroken\r\nA\r\nB\r\n"
    "#3,2,1 logic math\r\nTrue?\r\ntrue\r\nfalse\r\n";

// A bank with a drill session and a record over it, as one page would hold them. The record lives
// through repeated ShowQuestion calls, so a test can build up several attempts.
struct PageOverBank {
    PageOverBank() : bank(reinterpret_cast<const unsigned char*>(BANK.data()), BANK.size()), session(bank),
                     record(bank) {}

    // The first question dealt that is shown, as the page sees it.
    const Screen& ShowQuestion(int32_t number) {
        // A deal of this single number, so the first Next brings it up.
        session.Start(1, {number});
        session.Next();
        return session.Shown();
    }

    // The rows that hold these items of the record (from 0).
    uint32_t RowsOf(std::initializer_list<int32_t> items) const {
        // Tests name items by their place in the file, while the screen has its own row order; the
        // mask for Ok must follow the screen. An item that no row holds adds no bit.
        uint32_t rows = 0;
        const Screen& screen = session.Shown();
        for (std::size_t row = 0; row < screen.rows.size(); ++row) {
            for (int32_t item : items) {
                if (screen.rows[row].item == item) rows |= 1u << row;
            }
        }
        return rows;
    }

    // Looks up the rows while the question is still open, presses "OK", and only then records: the
    // record takes the answer from the screen as it stands after "OK".
    std::string Answer(std::initializer_list<int32_t> items, int64_t at) {
        uint32_t rows = RowsOf(items);
        session.Ok(rows);
        return record.Answer(session.Shown(), at);
    }

    // Must stay the first member: members are built in the order of declaration, and the session
    // and the record are both built from the bank.
    OpenedBank bank;
    DrillSession session;
    PageRecord record;
};

// In milliseconds, as are the times given to the record. The 64-bit type also makes the product in
// NOW 64-bit, which an int could not hold.
const int64_t DAY = 24 * 60 * 60 * 1000;
const int64_t NOW = 20822 * DAY + 12 * 60 * 60 * 1000;  // 2027-01-04 12:00 UTC

}  // namespace

// Question 1 has four items, the first two correct, so items 0 and 1 are right and items 0 and 2
// are wrong. The saved file counts items from 1, which turns {0, 2} into [1, 3].
TEST(PageRecord, RecordsEachAnswerWithTheItemsByTheirNumberInTheRecord) {
    PageOverBank page;
    page.ShowQuestion(1);
    EXPECT_EQ(R"({"recorded":true,"result":"right"})", page.Answer({0, 1}, NOW - 3 * DAY));
    page.ShowQuestion(1);
    EXPECT_EQ(R"({"recorded":true,"result":"wrong"})", page.Answer({0, 2}, NOW - 2 * DAY));
    page.ShowQuestion(1);
    // No "OK" came before this, so the attempt is recorded as skipped, with nothing chosen.
    EXPECT_EQ(R"({"recorded":true,"result":"skipped"})", page.record.Answer(page.session.Shown(), NOW - DAY));
    page.ShowQuestion(2);
    EXPECT_EQ(R"({"recorded":false})", page.record.Answer(page.session.Shown(), NOW));

    page.record.Name("data.txt", "3-A 12");
    const std::string saved = page.record.Save(NOW);
    record::Record read;
    ASSERT_TRUE(record::ReadWholeRecord(saved.data(), saved.size(), &read).Fine());
    // The three attempts share one question entry, and the refused question 2 left none.
    ASSERT_EQ(1u, read.questions.size());
    EXPECT_EQ(1, read.questions[0].number);
    EXPECT_EQ("3-A 12", read.header.learner);
    // The bank's count includes the refused question.
    EXPECT_EQ(3, read.header.bankQuestions);
    EXPECT_EQ(NOW, read.header.saved);
    EXPECT_NE(std::string::npos, saved.find(R"("chose": [1, 2], "result": "right")"));
    EXPECT_NE(std::string::npos, saved.find(R"("chose": [1, 3], "result": "wrong")"));
    EXPECT_NE(std::string::npos, saved.find(R"("chose": [], "result": "skipped")"));
}

TEST(PageRecord, OffersTheDrillsAndTheProgressOfTheBanksQuestions) {
    PageOverBank page;
    page.ShowQuestion(3);
    page.Answer({1}, NOW - DAY);  // wrong: box 1, due today, weak
    EXPECT_EQ(R"({"flagged":true})", page.record.Flag(1, true, NOW));
    // A refused question cannot be flagged, so the answer stays false although true was asked for.
    EXPECT_EQ(R"({"flagged":false})", page.record.Flag(2, true, NOW));
    // The last argument limits the numbers listed, not the count: "everything" counts 2 questions
    // but lists only number 1. Question 2 is in no drill.
    EXPECT_EQ(R"({"due":{"count":1,"numbers":[3]},"weak":{"count":1,"numbers":[3]},)"
              R"("unanswered":{"count":1,"numbers":[1]},"flagged":{"count":1,"numbers":[1]},)"
              R"("everything":{"count":2,"numbers":[1]}})",
              page.record.DrillsJson(NOW, 0, 1));
    // Question 3 has both tags and counts in both fields, so the fields add up to more than the
    // whole. Question 2 is tagged math too but is refused, which leaves math with 2 questions.
    EXPECT_EQ(R"({"all":{"questions":2,"seen":1,"answered":1,"right":0},)"
              R"("fields":[{"questions":2,"seen":1,"answered":1,"right":0,"field":"math"},)"
              R"({"questions":1,"seen":1,"answered":1,"right":0,"field":"logic"}],"fieldCount":2,)"
              R"("week":{"answered":1,"right":0}})",
              page.record.ProgressJson(NOW, 0));
    // The answer fell on day 20821, and box 1 makes the question due one day later, on day 20822,
    // the day of NOW.
    EXPECT_EQ(R"({"number":3,"key":"5a41d532cd9f646a","box":1,"dueDay":20822,"weakness":2,"answered":1,)"
              R"("right":0,"flagged":false})",
              page.record.QuestionJson(3, 0));
    EXPECT_EQ(R"({"number":2,"key":null})", page.record.QuestionJson(2, 0));
}

TEST(PageRecord, LoadsItsOwnRecordMergesAFileAndRefusesADamagedOne) {
    PageOverBank page;
    page.ShowQuestion(1);
    page.Answer({0, 1}, NOW);
    const std::string mine = page.record.Save(NOW);

    PageOverBank other;
    other.ShowQuestion(3);
    other.Answer({0}, NOW + 1);
    // These counts describe the file that was read, not the record after it, so both merges and
    // the later load give the same text.
    const std::string read = R"({"ok":true,"questions":1,"inBank":1,"attempts":1,"learner":""})";
    EXPECT_EQ(read, other.record.Merge(mine.data(), mine.size()));
    EXPECT_EQ(read, other.record.Merge(mine.data(), mine.size()));
    // Merging the same file again adds neither a question nor a second copy of its attempt.
    EXPECT_EQ(2u, other.record.Held().questions.size());
    EXPECT_EQ(1u, other.record.Held().questions[1].attempts.size());

    const std::string damaged = R"({"morivane": "record", "version": 1, "questions": [{"key": "x"}]})";
    // The fault points at the opening quote of "x": byte counts from 0 and column from 1, hence 59
    // and 60.
    EXPECT_EQ(R"({"ok":false,"fault":"badKey","line":1,"column":60,"byte":59,"member":"questions[0].key",)"
              R"("value":"x","low":0,"high":0})",
              other.record.Load(damaged.data(), damaged.size()));
    // A load that fails leaves the held record as it was.
    EXPECT_EQ(2u, other.record.Held().questions.size());

    // Load replaces where Merge adds: the two questions held become the one in the file.
    EXPECT_EQ(read, other.record.Load(mine.data(), mine.size()));
    EXPECT_EQ(1u, other.record.Held().questions.size());
}

// One shared tag and 110 tags of its own for each question make 1 + 110 + 110 = 221 fields, more
// than the progress lists. "common" comes first with its two questions; with the 110 "a" tags that
// makes 111, and b0 to b88 add 89 to reach 200.
TEST(PageRecord, ShowsTheProgressOfTheFieldsOfMostQuestionsOfAHostileBank) {
    std::string bank = "#1,2,1 common";
    for (int tag = 0; tag < 110; ++tag) bank += " a" + std::to_string(tag);
    bank += "\nOne?\nyes\nno\n#2,2,1 common";
    for (int tag = 0; tag < 110; ++tag) bank += " b" + std::to_string(tag);
    bank += "\nTwo?\nyes\nno\n";
    OpenedBank opened(reinterpret_cast<const unsigned char*>(bank.data()), bank.size());
    PageRecord record(opened);
    const std::string progress = record.ProgressJson(NOW, 0);
    std::size_t fields = 0;
    // The closing quote and colon in the search text keep "fields" and "fieldCount" from being
    // counted.
    for (std::size_t at = progress.find("\"field\":"); at != std::string::npos; at = progress.find("\"field\":", at + 1))
        ++fields;
    EXPECT_EQ(MAX_PROGRESS_FIELDS, fields);
    EXPECT_EQ(0u, progress.find(R"({"all":{"questions":2,"seen":0,"answered":0,"right":0},)"
                                R"("fields":[{"questions":2,"seen":0,"answered":0,"right":0,"field":"common"},)"));
    // The others have a question each, and the first named stay.
    EXPECT_NE(std::string::npos, progress.find(R"("field":"b88"}],"fieldCount":221,)"));
}

// Forget drops what belongs to the open bank, a question that was only skipped included, and
// leaves entries whose keys match none of its questions.
TEST(PageRecord, ForgetsTheBanksQuestionsAndKeepsThoseOfOtherBanks) {
    PageOverBank page;
    page.ShowQuestion(1);
    page.Answer({0, 1}, NOW);
    page.ShowQuestion(3);
    page.record.Answer(page.session.Shown(), NOW + 1);  // skipped
    const std::string otherBank =
        R"({"morivane": "record", "version": 1, "bank": {"name": "other.txt", "questions": 1}, "learner": "",)"
        R"( "saved": 0, "questions": [{"key": "00000000000000aa", "number": 1,)"
        R"( "attempts": [{"at": 1, "chose": [1], "result": "right"}]}]})";
    ASSERT_NE(std::string::npos, page.record.Merge(otherBank.data(), otherBank.size()).find(R"("ok":true)"));
    // Questions 1 and 3 of this bank and the one merged in.
    ASSERT_EQ(3u, page.record.Held().questions.size());

    EXPECT_EQ(R"({"dropped":2})", page.record.Forget());
    ASSERT_EQ(1u, page.record.Held().questions.size());
    EXPECT_EQ(0xaau, page.record.Held().questions[0].key);
    // Nothing of this bank is left, so a second call drops nothing.
    EXPECT_EQ(R"({"dropped":0})", page.record.Forget());
}
