// The browser drill's session is the program's drill: on a table of banks
// and many seeds its trace equals the trace of the program's own commands
// (program_drill.h), and its deal, captions, boxes and counts are those the
// program is known to give.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/support/test_files.h"
#include "tests/support/test_paths.h"
#include "tests/web/drill_trace.h"
#include "tests/web/program_drill.h"
#include "web/opened_bank.h"
#include "web/drill_json.h"

namespace {

// Many seeds; a bank of hundreds of questions takes as long as a hundred
// small ones, and fewer seeds do.
const uint32_t SEEDS = 200;
const uint32_t SEEDS_OF_A_LARGE_BANK = 20;
// Compared with "greater than": a bank that asks exactly 100 questions still gets all 200 seeds.
const int32_t LARGE_BANK = 100;

std::unique_ptr<webtest::TakenBank> Read(const std::string& bytes) {
    return std::unique_ptr<webtest::TakenBank>(new webtest::TakenBank(bytes));
}

// The banks of the table, as paths relative to the test's folder.
std::vector<std::string> TableBanks() {
    // One path to a line, empty lines skipped. The tests assert more than 50 banks, so that an
    // unread or cut table fails instead of passing with nothing compared.
    std::vector<std::string> banks;
    std::istringstream list(ReadFileBytes(PathFromEnvironment("MORIVANE_BANK_TABLE")));
    for (std::string path; std::getline(list, path);)
        if (!path.empty()) banks.push_back(path);
    return banks;
}

// The first line where two traces part, for the failure message.
std::string FirstDifference(const std::string& got, const std::string& expected) {
    std::istringstream a(got), b(expected);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA)), moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "none";
        if (lineA != lineB || moreA != moreB)
            return "line " + std::to_string(line) + "\n session: " + lineA + "\n program: " + lineB;
    }
}

// The session on a bank just taken, as the page starts it: its first
// question read alone, the rest once the whole bank is read.
void ExpectSameDrill(const std::string& bank, webtest::TakenBank& whole, uint32_t seed,
                     const std::vector<int32_t>* numbers, const webtest::Script& script) {
    // Taken anew from the bytes on each call, because the session must begin with a bank not yet
    // read whole; the caller's bank has been through Whole() from the first call on.
    webtest::TakenBank taken(whole.bytes);
    webtest::TracedSession session(taken.opened);
    const std::string sessionTrace = webtest::TraceDrill(session, seed, numbers, script);
    const std::vector<int32_t> sessionOrder = session.Order();
    // The program opens the bank by its path and reads the questions itself; the view gives it
    // only the notes, the tags and the lines at fault.
    webtest::ProgramDrill program(bank, whole.opened.Whole());
    const std::string programTrace = webtest::TraceDrill(program, seed, numbers, script);
    // The deals are compared before the traces, so that a wrong order is reported as such and not
    // as a differing screen.
    ASSERT_EQ(sessionOrder, program.Order()) << bank << " seed " << seed;
    // ASSERT_TRUE on the comparison, not ASSERT_EQ, keeps two whole traces out of the failure
    // message; FirstDifference gives the one line that matters.
    ASSERT_TRUE(sessionTrace == programTrace)
        << bank << " seed " << seed << ": " << FirstDifference(sessionTrace, programTrace);
}

TEST(SessionTrace, EqualsTheProgramsOnEveryBankOfTheTableForManySeeds) {
    const std::vector<std::string> banks = TableBanks();
    ASSERT_GT(banks.size(), 50u) << "cannot read the table named in MORIVANE_BANK_TABLE";
    webtest::Script automatic;
    for (const std::string& bank : banks) {
        const std::string bytes = ReadFileBytes(bank);
        std::unique_ptr<webtest::TakenBank> opened = Read(bytes);
        // The count is that of the questions asked, which sets the length of a drill, not the size
        // of the file.
        const uint32_t seeds = opened->opened.AskedCount() > LARGE_BANK ? SEEDS_OF_A_LARGE_BANK : SEEDS;
        for (uint32_t seed = 1; seed <= seeds; ++seed) ExpectSameDrill(bank, *opened, seed, nullptr, automatic);
        // Seeds far from the clock's small ones, and the learner's deal of
        // every other number, backwards, as "misses again" gives it.
        for (uint32_t seed : {0u, 1766100000u, 4294967295u}) {
            ExpectSameDrill(bank, *opened, seed, nullptr, automatic);
            std::vector<int32_t> numbers;
            // A bank that asks 5 questions gives 5, 3, 1. One that asks none gives an empty list,
            // which is still passed as a list, so the learner's deal of nothing is compared too.
            for (int32_t number = opened->opened.AskedCount(); number >= 1; number -= 2) numbers.push_back(number);
            ExpectSameDrill(bank, *opened, seed, &numbers, automatic);
        }
    }
}

// A session that, after each of its verbs, takes a second session on the
// same bytes up at its resume point, as a reload of the page does, and
// holds the two screens equal; where no "NEXT" follows the point, the
// second session reads only the question on screen, never the whole bank.
class ResumedEachVerb : public webtest::TracedDrill {
public:
    ResumedEachVerb(const std::string& bytes, const std::string& name) : bytes(bytes), name(name), taken(bytes),
                                                                          session(taken.opened) {}
    // Keeps the seed and a copy of the numbers, since every verb later starts another session in
    // the same way. The verbs of an earlier drill are not cleared, so each drill needs an object
    // of its own.
    void Start(uint32_t seed, const std::vector<int32_t>* numbers) override {
        start = seed;
        // Null and an empty list differ: null is the program's own deal, an empty list a learner's
        // deal without questions.
        dealt.reset(numbers ? new std::vector<int32_t>(*numbers) : nullptr);
        StartAlike(session);
    }
    // An "OK" has no constant of its own: its verb is the mask of selected rows, so Ok(2) is kept
    // as 2, beside VERB_NEXT, VERB_END and VERB_GO_ON.
    void Ok(uint32_t selectedRows) override { Did(static_cast<int32_t>(selectedRows)); }
    void Next() override { Did(web::VERB_NEXT); }
    void End() override { Did(web::VERB_END); }
    void GoOn() override { Did(web::VERB_GO_ON); }
    const web::Screen& Shown() const override { return session.Shown(); }
    int32_t PointsTaken() const { return pointsTaken; }

private:
    void StartAlike(web::DrillSession& drill) const {
        if (dealt) drill.Start(start, *dealt);
        else drill.Start(start);
    }

    // The verb is recorded before anything is compared, since Resume takes all verbs from the
    // start on, not just those after the point. A failed ASSERT here leaves only this method and
    // the trace goes on, which is why the tests ask HasFatalFailure afterwards.
    void Did(int32_t verb) {
        verbs.push_back(verb);
        session.Do(verb);
        // The point goes through its words and back rather than straight to Resume, so that the
        // coding is tested at every verb too.
        const std::vector<int32_t> words = web::PointWords(session.Point());
        web::ResumePoint point;
        ASSERT_TRUE(web::PointOfWords(words.data(), words.size(), &point));
        // A fresh bank for each verb: ReadWhole below must tell what this one resume has read, not
        // what the running session did.
        webtest::TakenBank again(bytes);
        web::DrillSession resumed(again.opened);
        StartAlike(resumed);
        resumed.Resume(&point, verbs.data(), static_cast<int32_t>(verbs.size()));
        ASSERT_EQ(web::ScreenJson(resumed.Shown()), web::ScreenJson(session.Shown()))
            << name << " seed " << start << " after verb " << verbs.size();
        // With no position reached there is no question to take up, so the reading of the bank is
        // not judged and the point is not counted.
        if (point.position == 0) return;
        ++pointsTaken;
        // point.verbs is how many verbs the point already covers, so the search begins behind
        // them; a "NEXT" before that index doesn't count.
        const bool nextSincePoint = std::find(verbs.begin() + point.verbs, verbs.end(), web::VERB_NEXT) != verbs.end();
        if (!nextSincePoint) {
            ASSERT_FALSE(again.opened.ReadWhole()) << name << " seed " << start << " after verb " << verbs.size();
        }
    }

    // A reference, as each verb takes a bank from these bytes: the caller's string must outlive
    // the drill.
    const std::string& bytes;
    const std::string name;
    // Declared before session, which is built on taken.opened: members are made in the order of
    // their declaration and destroyed in reverse.
    webtest::TakenBank taken;
    web::DrillSession session;
    uint32_t start = 0;
    // Null for the program's own deal, as in the argument of Start.
    std::unique_ptr<std::vector<int32_t>> dealt;
    std::vector<int32_t> verbs;
    int32_t pointsTaken = 0;
};

TEST(SessionResume, AtEveryVerbGivesTheScreenOfTheVerbsDoneAgainOnEveryBankOfTheTable) {
    const std::vector<std::string> banks = TableBanks();
    ASSERT_GT(banks.size(), 50u) << "cannot read the table named in MORIVANE_BANK_TABLE";
    webtest::Script automatic;
    int32_t pointsTaken = 0;
    for (const std::string& bank : banks) {
        const std::string bytes = ReadFileBytes(bank);
        // Few seeds, as every verb resumes the drill from the bank's bytes;
        // 5 and 10 press "End".
        for (uint32_t seed : {1u, 2u, 3u, 5u, 10u, 4294967295u}) {
            ResumedEachVerb drill(bytes, bank);
            webtest::TraceDrill(drill, seed, nullptr, automatic);
            // Without this return, a single wrong resume would be followed by the failures of all
            // the other seeds and banks.
            if (::testing::Test::HasFatalFailure()) return;
            pointsTaken += drill.PointsTaken();
        }
        ResumedEachVerb chosen(bytes, bank);
        std::vector<int32_t> numbers;
        // 1, 4, 7 and so on up to 997. Numbers past a bank's last question are left out by the
        // drill, so one list serves every bank: with 10 questions 1, 4, 7 and 10 remain.
        for (int32_t number = 1; number <= 999; number += 3) numbers.push_back(number);
        webtest::TraceDrill(chosen, 7, &numbers, automatic);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Did passes quietly while points stay at position 0, so without this bound the test could
    // succeed with nothing resumed. The drills of chosen numbers are not in the total.
    EXPECT_GT(pointsTaken, 1000) << "the drills never took a point up";
}

// Each header announces two items of which one is correct, so the line "RIGHT" is the correct item
// and "WRONG" the other. With 0 questions the bank is an empty string.
std::string PlainBank(int questions) {
    std::string bank;
    for (int n = 1; n <= questions; ++n)
        bank += "#" + std::to_string(n) + ",2,1\nq" + std::to_string(n) + "\nRIGHT\nWRONG\n";
    return bank;
}

// The point of drill A offered to drill B: it holds only where B is A.
struct OfferedPoint {
    const char* why;
    // Drill A, which gives the point, starts with seedOfPoint; drill B, which is offered it, with
    // seed.
    uint32_t seedOfPoint, seed;
    int32_t changedVerb;  // the verb of B changed from A's, -1: none
    // Whether B may use the point, seen by its leaving the rest of the bank unread.
    bool holds;
};

TEST(SessionResume, TakesUpOnlyAPointOfTheSameStartAndVerbs) {
    const std::string bytes = PlainBank(30);
    const OfferedPoint offers[] = {
        {"the same drill", 4, 4, -1, true},
        {"another seed's", 3, 4, -1, false},
        {"a point before an answer changed", 4, 4, 1, false},
    };
    for (const OfferedPoint& offer : offers) {
        webtest::TakenBank taken(bytes);
        web::DrillSession first(taken.opened);
        first.Start(offer.seedOfPoint);
        std::vector<int32_t> verbs;
        // Ten rounds of "NEXT" and an "OK" whose mask goes through 0, 1, 2, 3; the "NEXT" after
        // them makes 21 verbs and puts the eleventh of 30 questions on screen, well before the
        // summary.
        for (int32_t k = 0; k < 10; ++k) verbs.insert(verbs.end(), {web::VERB_NEXT, k % 4});
        verbs.push_back(web::VERB_NEXT);
        for (int32_t verb : verbs) first.Do(verb);
        const web::ResumePoint point = first.Point();
        // Changed only after the point was taken. Index 1 is the first "OK", whose mask turns from
        // 0 to 1, so the point stands for an answer that B never gave.
        if (offer.changedVerb >= 0) verbs[offer.changedVerb] ^= 1;

        webtest::TakenBank again(bytes), replayed(bytes);
        web::DrillSession resumed(again.opened), whole(replayed.opened);
        resumed.Start(offer.seed);
        resumed.Resume(&point, verbs.data(), static_cast<int32_t>(verbs.size()));
        whole.Start(offer.seed);
        // Without a point all verbs are done again from the start, which gives the screen that B
        // must show whether or not it took the point.
        whole.Resume(nullptr, verbs.data(), static_cast<int32_t>(verbs.size()));
        EXPECT_EQ(web::ScreenJson(resumed.Shown()), web::ScreenJson(whole.Shown())) << offer.why;
        // The screens are equal in either case, so only the reading tells them apart: a point that
        // holds spares the whole bank, a refused one costs reading it.
        EXPECT_EQ(again.opened.ReadWhole(), !offer.holds) << offer.why;
    }
}

TEST(SessionResume, RefusesWordsThatFailTheirCheck) {
    webtest::TakenBank taken(PlainBank(5));
    web::DrillSession session(taken.opened);
    session.Start(2);
    for (int32_t verb : {web::VERB_NEXT, 1, web::VERB_NEXT, 2, web::VERB_NEXT}) session.Do(verb);
    const std::vector<int32_t> words = web::PointWords(session.Point());
    web::ResumePoint point;
    ASSERT_TRUE(web::PointOfWords(words.data(), words.size(), &point));
    // Three "NEXT" among the five verbs, so the third position is on screen.
    EXPECT_EQ(point.position, 3);
    // Every word is damaged in turn, whichever of them holds the check, so no single word may
    // change unnoticed.
    for (std::size_t k = 0; k < words.size(); ++k) {
        std::vector<int32_t> damaged = words;
        damaged[k] += 1;
        EXPECT_FALSE(web::PointOfWords(damaged.data(), damaged.size(), &point)) << "word " << k;
    }
    // A length that is one short, or zero, must be refused even though the words themselves are
    // sound.
    EXPECT_FALSE(web::PointOfWords(words.data(), words.size() - 1, &point));
    EXPECT_FALSE(web::PointOfWords(words.data(), 0, &point));
}

// Only starts the session: the order is fixed by the deal, before any verb.
std::vector<int32_t> Dealt(int questions, uint32_t seed) {
    std::unique_ptr<webtest::TakenBank> opened = Read(PlainBank(questions));
    web::DrillSession session(opened->opened);
    session.Start(seed);
    return session.Order();
}

TEST(SessionDeal, IsTheProgramsForKnownSeeds) {
    EXPECT_EQ(Dealt(5, 1), (std::vector<int32_t>{2, 4, 1, 5, 3}));
    EXPECT_EQ(Dealt(3, 1), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(Dealt(10, 1), (std::vector<int32_t>{6, 8, 9, 2, 4, 10, 5, 1, 3, 7}));
    EXPECT_EQ(Dealt(5, 0), (std::vector<int32_t>{4, 3, 2, 1, 5}));
    // A deal may leave the numbers in their own order; this is a result like the others and not a
    // deal left out.
    EXPECT_EQ(Dealt(3, 0), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Dealt(1, 12345), (std::vector<int32_t>{1}));
    // An empty bank deals an empty order and is no failure.
    EXPECT_EQ(Dealt(0, 1), (std::vector<int32_t>{}));
}

TEST(SessionDeal, OfChosenNumbersDealsAsManyAndMapsThePositions) {
    std::unique_ptr<webtest::TakenBank> opened = Read(PlainBank(10));
    web::DrillSession session(opened->opened);
    // Three questions with the seed 1 come as positions 3, 1, 2.
    session.Start(1, {5, 2, 9});
    // The positions 3, 1, 2 read the list 5, 2, 9 as its third, first and second number.
    EXPECT_EQ(session.Order(), (std::vector<int32_t>{9, 5, 2}));
    // Numbers the drill never asks for are left out.
    session.Start(1, {0, 5, 11, 2, -3, 9});
    // Once 0, 11 and -3 are gone, 5, 2, 9 are left in the order given, so the same seed gives the
    // same deal. The second Start also shows that a session can be started again.
    EXPECT_EQ(session.Order(), (std::vector<int32_t>{9, 5, 2}));
    EXPECT_EQ(session.Shown().count, 3);
    // The caption has no counts until the first "NEXT".
    EXPECT_EQ(session.Shown().caption, "Morivane");
}

// The mask that Ok needs for a right answer, read from the screen because the rows are shuffled:
// where "RIGHT" stands in the second row it is 2.
uint32_t CorrectRows(const web::Screen& screen) {
    uint32_t rows = 0;
    for (std::size_t row = 0; row < screen.rows.size(); ++row)
        if (screen.rows[row].correct) rows |= 1u << row;
    return rows;
}

TEST(SessionCommands, ThreeRightAnswersGiveTheCaptionsAndTheSummary) {
    std::unique_ptr<webtest::TakenBank> opened = Read(PlainBank(3));
    web::DrillSession session(opened->opened);
    session.Start(7);
    const char* captions[] = {"Morivane   1/  3 miss:0", "Morivane   2/  3 miss:0", "Morivane   3/  3 miss:0"};
    for (const char* caption : captions) {
        session.Next();
        EXPECT_EQ(session.Shown().caption, caption);
        EXPECT_EQ(session.Shown().rows.size(), 2u);
        session.Ok(CorrectRows(session.Shown()));
        EXPECT_STREQ(session.Shown().sound, "seikai");
    }
    // The fourth "NEXT" finds no question left and brings the summary.
    session.Next();
    const web::Screen& screen = session.Shown();
    EXPECT_TRUE(screen.hasBox && screen.ended);
    EXPECT_EQ(screen.boxCaption, "全問終了しました");
    EXPECT_EQ(screen.boxText, "問題数    3 : 誤答数    0: 無回答数    0");
    // The summary leaves the caption of the last question as it was.
    EXPECT_EQ(screen.caption, captions[2]);
    EXPECT_TRUE(screen.missed.empty());
}

TEST(SessionCommands, CountMissesAtEveryPressAndQuestionsLeftWithoutOk) {
    std::unique_ptr<webtest::TakenBank> opened = Read(PlainBank(3));
    web::DrillSession session(opened->opened);
    session.Start(1);  // 3, 1, 2
    // "OK" before the first question marks nothing and is right.
    session.Ok(0);
    EXPECT_STREQ(session.Shown().sound, "seikai");
    EXPECT_FALSE(session.Shown().checked);
    session.Next();
    EXPECT_EQ(session.Shown().unanswered, 0);
    const uint32_t right = CorrectRows(session.Shown());
    // Two wrong presses whichever row is correct. The mask right ^ 3 selects just the wrong row;
    // right ^ 1 turns over the first row alone, so a right mask of 1 becomes 0, with nothing
    // selected, and one of 2 becomes 3, with both.
    session.Ok(right ^ 3u);
    session.Ok(right ^ 1u);
    session.Ok(right);
    EXPECT_STREQ(session.Shown().sound, "seikai");
    // The right press that followed takes neither miss back.
    EXPECT_EQ(session.Shown().missCount, 2);
    EXPECT_EQ(session.Shown().caption, "Morivane   1/  3 miss:0");  // until the next "NEXT"
    ASSERT_EQ(session.Shown().rows.size(), 2u);
    EXPECT_TRUE(session.Shown().checked);
    session.Next();
    EXPECT_EQ(session.Shown().caption, "Morivane   2/  3 miss:2");
    EXPECT_STREQ(session.Shown().sound, "");
    session.Next();  // question 1 left without "OK"
    session.Next();  // question 2 too
    // Two, not three: the "NEXT" that brought up the first question also came without marked rows,
    // but left no question behind.
    EXPECT_EQ(session.Shown().boxText, "問題数    3 : 誤答数    2: 無回答数    2");
    // Missed holds the question answered wrongly and those left without "OK", in the order they
    // came; skipped holds only the latter.
    EXPECT_EQ(session.Shown().missed, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(session.Shown().skipped, (std::vector<int32_t>{1, 2}));
    // Nothing moves once the drill has ended.
    session.Next();
    session.Ok(0);
    EXPECT_EQ(session.Shown().missCount, 2);
}

TEST(SessionCommands, EndEndsAtOnceWithoutABox) {
    std::unique_ptr<webtest::TakenBank> opened = Read(PlainBank(3));
    web::DrillSession session(opened->opened);
    session.Start(1);
    session.Next();
    session.End();
    EXPECT_TRUE(session.Shown().ended);
    EXPECT_FALSE(session.Shown().hasBox);
    // The question stays on screen behind the end, so that GoOn can return to it.
    EXPECT_EQ(session.Shown().number, 3);
}

TEST(SessionCommands, GoOnTakesBackAnEndButNeverABox) {
    std::unique_ptr<webtest::TakenBank> opened = Read(PlainBank(3));
    web::DrillSession session(opened->opened);
    session.Start(1);  // 3, 1, 2
    session.Next();
    // No row selected is a wrong answer here, as each question has a correct row; it gives the
    // miss that the next caption shows.
    session.Ok(0);
    session.End();
    session.GoOn();
    EXPECT_FALSE(session.Shown().ended);
    EXPECT_TRUE(session.Shown().checked);  // the marks as they were
    EXPECT_EQ(session.Shown().number, 3);
    session.Next();
    EXPECT_EQ(session.Shown().caption, "Morivane   2/  3 miss:1");
    // This brings the third question and the next press the summary; the last press comes after
    // the box and changes nothing.
    session.Next();
    session.Next();
    session.Next();
    ASSERT_TRUE(session.Shown().hasBox);
    session.GoOn();
    EXPECT_TRUE(session.Shown().ended);
}

TEST(SessionCommands, TheVerdictTellsRightOrWrongAndTheRowsChosenUntilNext) {
    std::unique_ptr<webtest::TakenBank> opened = Read(PlainBank(1));
    web::DrillSession session(opened->opened);
    session.Start(1);
    session.Next();
    const std::vector<web::ShownRow>& rows = session.Shown().rows;
    ASSERT_EQ(rows.size(), 2u);
    // The items are shuffled, so the row of "RIGHT" is looked up and the masks and row numbers
    // below are worked out from it.
    const int right = rows[0].bytes == "RIGHT" ? 0 : 1;
    // Before "OK" a row carries neither a mark nor its correctness, so what the page is given does
    // not betray the answer.
    const std::string rightRow = "{\"text\":\"RIGHT\",\"mark\":\"\",\"correct\":null}";
    EXPECT_NE(web::ScreenJson(session.Shown()).find(rightRow), std::string::npos);
    EXPECT_NE(web::ScreenJson(session.Shown()).find("\"verdict\":null"), std::string::npos);
    session.Ok(1u << (1 - right));
    std::string screen = web::ScreenJson(session.Shown());
    EXPECT_NE(screen.find("{\"text\":\"RIGHT\",\"mark\":\"○\",\"correct\":true}"), std::string::npos) << screen;
    EXPECT_NE(screen.find("{\"text\":\"WRONG\",\"mark\":\"×\",\"correct\":false}"), std::string::npos) << screen;
    // The chosen rows are counted from 1 in the JSON and from 0 in the mask. If "RIGHT" is row 0,
    // the mask 2 selects the other row and is told as 2 - 0 = 2.
    EXPECT_NE(screen.find("\"verdict\":{\"right\":false,\"chosen\":[" + std::to_string(2 - right) + "]}"),
              std::string::npos) << screen;
    session.Ok(1u << right);
    screen = web::ScreenJson(session.Shown());
    EXPECT_NE(screen.find("\"verdict\":{\"right\":true,\"chosen\":[" + std::to_string(1 + right) + "]}"),
              std::string::npos) << screen;
    // In a bank of one question this "NEXT" brings the summary, and the verdict is cleared there
    // as well.
    session.Next();
    EXPECT_NE(web::ScreenJson(session.Shown()).find("\"verdict\":null"), std::string::npos);
}

TEST(SessionCommands, ARefusedQuestionShowsItsBoxWhereTheProgramStops) {
    // Numbers 1, 3 and 4 in a bank of three: the deal hands out 2, which no
    // header line bears. Seed 1 deals 3, 1, 2.
    std::unique_ptr<webtest::TakenBank> opened = Read("#1,1,1\none\nA\n#3,1,1\nthree\nA\n#4,1,1\nfour\nA\n");
    web::DrillSession session(opened->opened);
    session.Start(1);
    // Brings question 3, the next press question 1, whose text must then outlast the refusal of
    // question 2.
    session.Next();
    session.Next();
    // The question area's label is code page 932 in every build.
    const std::string first = "\x96\xe2\x91\xe8\x94\xd4\x8d\x86" "001\none\n";
    EXPECT_EQ(session.Shown().text, first);
    session.Next();
    const web::Screen& screen = session.Shown();
    EXPECT_TRUE(screen.ended);
    EXPECT_EQ(screen.boxCaption, "エラー");
    EXPECT_EQ(screen.boxText, "データ読み込みエラー");
    EXPECT_EQ(screen.number, 2);
    EXPECT_EQ(screen.text, first);  // the area keeps the question before
    EXPECT_TRUE(screen.rows.empty());
    EXPECT_TRUE(screen.refused);
    EXPECT_EQ(screen.faultLine, 0u);  // no line bears the number
    EXPECT_NE(web::ScreenJson(screen).find("\"refusal\":{\"line\":0}"), std::string::npos);
}

TEST(SessionCommands, ARefusalNamesTheLineWhereTheDrillStops) {
    struct Case {
        const char* bank;
        uint64_t line;
    } cases[] = {
        {"#1,1,1\none\nA\n#2,1,1\ntwo\nA,B\nC\n", 6},  // the correct items' count
        {"#1,1,1\none\nA\n#2,3,1\ntwo\nA\nC\n", 7},    // the other items' count
        {"#1,1,1\none\nA\n\n#2,0,1\ntwo\n", 5},       // the counts, on the header line
        {"#1,1,1\none\nA\n#2,1,1\ntwo\n", 4},          // cut short: its header line
    };
    for (const Case& c : cases) {
        std::unique_ptr<webtest::TakenBank> opened = Read(c.bank);
        web::DrillSession session(opened->opened);
        // Chosen alone, the faulty question comes first whatever the seed. The start with question
        // 1 afterwards shows that a refusal does not stay on the session.
        session.Start(1, {2});
        session.Next();
        EXPECT_TRUE(session.Shown().refused) << c.bank;
        EXPECT_EQ(session.Shown().faultLine, c.line) << c.bank;
        session.Start(1, {1});
        session.Next();
        EXPECT_FALSE(session.Shown().refused) << c.bank;
        EXPECT_NE(web::ScreenJson(session.Shown()).find("\"refusal\":null"), std::string::npos);
    }
}

TEST(ScreenJson, HoldsTheBanksTextsAsUtf8AndThePictureAsTheBandShowsIt) {
    // "問題" and "正" in code page 932, a tab and a quote in an item.
    std::unique_ptr<webtest::TakenBank> opened =
        Read("$1,2,1,mm1 \x95\xaa\x96\xec\n\x96\xe2\x91\xe8\n\x90\xb3\n\"a\tb\"\\\n\n\x89\xf0\x90\xe0\n");
    // The hash is FNV-1a's of the bytes, as Python computes it.
    EXPECT_EQ(web::CountJson(opened->opened), "{\"hash\":\"edd1ad5638a46626\",\"headerCount\":1,\"askedCount\":1}");
    const std::string bank = web::BankJson(opened->opened);
    EXPECT_NE(bank.find("\"questions\":[{\"number\":1,\"shown\":true,"
                        "\"tags\":[\"分野\"],\"opening\":\"問題\"}]"),
              std::string::npos)
        << bank;
    web::DrillSession session(opened->opened);
    session.Start(1);
    session.Next();
    const std::string screen = web::ScreenJson(session.Shown());
    EXPECT_NE(screen.find("\"text\":\"問題番号001\\n問題\\n\""), std::string::npos) << screen;
    // The item holds a quote, a tab and a backslash as plain bytes, and each must be escaped for
    // the JSON to stay readable.
    EXPECT_NE(screen.find("{\"text\":\"\\\"a\\u0009b\\\"\\\\\",\"mark\":\"\",\"correct\":null}"), std::string::npos) << screen;
    // The bank writes the picture's name in small letters and the screen gives it in capitals.
    EXPECT_NE(screen.find("\"picture\":{\"name\":\"MM1\",\"width\":585,\"height\":200}"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\"notes\":[\"解説\"]"), std::string::npos) << screen;
    session.Ok(0);
    // Nothing was selected, yet the correct row gets its mark: the marks tell what is correct, not
    // what was chosen.
    EXPECT_NE(web::ScreenJson(session.Shown()).find("\"mark\":\"○\""), std::string::npos);
}

TEST(BankJson, NamesEachShownQuestionByItsFirstFortyLetters) {
    std::string long_text;
    // Two bytes to a letter in the bank and three in UTF-8, so a cut that counted bytes instead of
    // letters would give another length than 40.
    for (int letter = 0; letter < 50; ++letter) long_text += "\x96\xe2";  // "問"
    std::string opening;
    for (int letter = 0; letter < 40; ++letter) opening += "問";
    // Question 2 names two correct items where its header announces one, so it is not shown and
    // its opening stays empty.
    std::unique_ptr<webtest::TakenBank> opened = Read("#1,1,1\n" + long_text + "\nA\n#2,1,1\nshort\nA,B\n");
    const std::string bank = web::BankJson(opened->opened);
    EXPECT_NE(bank.find("\"opening\":\"" + opening + "\"}"), std::string::npos) << bank;
    EXPECT_NE(bank.find("\"number\":2,\"shown\":false,\"tags\":[],\"opening\":\"\"}"), std::string::npos) << bank;
}

TEST(SessionNotes, KeepTheFirstLinesOfAnExplanationOnly) {
    std::string bank = "#1,1,1\nq\nA\n";
    // The header asks for one item and that one is correct, so there is no line of other items and
    // everything after "A" is explanation. The test needs more lines here than MAX_NOTE_LINES.
    for (int line = 1; line <= 150; ++line) bank += "note " + std::to_string(line) + "\n";
    std::unique_ptr<webtest::TakenBank> opened = Read(bank);
    web::DrillSession session(opened->opened);
    session.Start(1);
    session.Next();
    ASSERT_EQ(session.Shown().notes.size(), web::MAX_NOTE_LINES);
    EXPECT_EQ(session.Shown().notes.front(), "note 1");
    EXPECT_EQ(session.Shown().notes.back(), "note " + std::to_string(web::MAX_NOTE_LINES));
}

TEST(BankHash, IsFnv1aOfTheBytes) {
    // The offset basis for nothing, and the published value of "a".
    EXPECT_EQ(web::BankHash(nullptr, 0), 0xcbf29ce484222325ull);
    // A single byte is enough to tell FNV-1a, which mixes the byte in before it multiplies, from
    // FNV-1, which multiplies first.
    EXPECT_EQ(web::BankHash(reinterpret_cast<const unsigned char*>("a"), 1), 0xaf63dc4c8601ec8cull);
}

}  // namespace
