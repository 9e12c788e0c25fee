#include "web/drill_session.h"

#include <algorithm>
#include <cstdio>

#include "drill/box_texts.h"
#include "drill/drill_state.h"
#include "drill/question.h"
#include "drill/random.h"

using namespace bank;

namespace web {

namespace {

// The program formats into a text buffer of this size and cuts there.
const std::size_t FORMAT_BUFFER_SIZE = 1024;

template <typename... Values>
std::string Format(const char* format, Values... values) {
    char formatted[FORMAT_BUFFER_SIZE];
    std::snprintf(formatted, sizeof formatted, format, values...);
    return formatted;
}

// 64-bit FNV-1a, folding in a word's four bytes, low first.
const uint64_t HASH_START = 14695981039346656037ull;
uint64_t Folded(uint64_t hash, int32_t word) {
    const uint32_t bits = static_cast<uint32_t>(word);
    for (int shift = 0; shift < 32; shift += 8) {
        hash ^= (bits >> shift) & 0xFFu;
        hash *= 1099511628211ull;
    }
    return hash;
}

uint64_t HashOfWords(const int32_t* words, std::size_t count) {
    uint64_t hash = HASH_START;
    for (std::size_t k = 0; k < count; ++k) hash = Folded(hash, words[k]);
    return hash;
}

void AppendHash(uint64_t hash, std::vector<int32_t>* words) {
    words->push_back(static_cast<int32_t>(static_cast<uint32_t>(hash)));
    words->push_back(static_cast<int32_t>(static_cast<uint32_t>(hash >> 32)));
}

uint64_t HashAt(const int32_t* words) {
    return uint64_t{static_cast<uint32_t>(words[0])} | uint64_t{static_cast<uint32_t>(words[1])} << 32;
}

// The words before the lists: the verbs, the hash in two, the position,
// the random state, the unanswered and the miss count, and the length of
// each list.
const std::size_t POINT_HEAD_WORDS = 9;
const std::size_t CHECK_WORDS = 2;

}  // namespace

std::vector<int32_t> PointWords(const ResumePoint& point) {
    std::vector<int32_t> words{point.verbs};
    AppendHash(point.verbsHash, &words);
    words.insert(words.end(), {point.position, static_cast<int32_t>(point.random), point.unanswered, point.missCount,
                               static_cast<int32_t>(point.missed.size()), static_cast<int32_t>(point.skipped.size())});
    words.insert(words.end(), point.missed.begin(), point.missed.end());
    words.insert(words.end(), point.skipped.begin(), point.skipped.end());
    AppendHash(HashOfWords(words.data(), words.size()), &words);
    return words;
}

bool PointOfWords(const int32_t* words, std::size_t count, ResumePoint* point) {
    if (count < POINT_HEAD_WORDS + CHECK_WORDS) return false;
    const std::size_t checked = count - CHECK_WORDS;
    if (HashOfWords(words, checked) != HashAt(words + checked)) return false;
    const int32_t missed = words[7], skipped = words[8];
    if (missed < 0 || skipped < 0 || POINT_HEAD_WORDS + missed + skipped != checked) return false;
    point->verbs = words[0];
    point->verbsHash = HashAt(words + 1);
    point->position = words[3];
    point->random = static_cast<uint32_t>(words[4]);
    point->unanswered = words[5];
    point->missCount = words[6];
    const int32_t* lists = words + POINT_HEAD_WORDS;
    point->missed.assign(lists, lists + missed);
    point->skipped.assign(lists + missed, lists + missed + skipped);
    return true;
}

DrillSession::DrillSession(OpenedBank& bank) : bank(bank) {}

void DrillSession::Start(uint32_t seed) {
    std::vector<int32_t> numbers(bank.AskedCount());
    for (std::size_t k = 0; k < numbers.size(); ++k) numbers[k] = static_cast<int32_t>(k + 1);
    Deal(seed, numbers);
}

void DrillSession::Start(uint32_t seed, const std::vector<int32_t>& numbers) {
    std::vector<int32_t> asked;
    for (int32_t number : numbers)
        if (number >= 1 && number <= bank.AskedCount() && asked.size() < MAX_QUESTIONS) asked.push_back(number);
    Deal(seed, asked);
}

void DrillSession::Deal(uint32_t seed, const std::vector<int32_t>& numbers) {
    SeedRandom(seed);
    const int32_t count = static_cast<int32_t>(numbers.size());
    // The program's deal of as many questions, whose positions are then
    // read as indexes into the numbers.
    std::vector<int32_t> dealt(QUESTION_ORDER_SIZE);
    DealQuestionOrder(count, dealt.data());
    order.resize(numbers.size());
    for (int32_t k = 1; k <= count; ++k) order[k - 1] = numbers[dealt[k] - 1];

    orderCursor = 1;
    unansweredCount = -1;
    markCount = 0;
    screen = Screen();
    screen.caption = MAIN_CAPTION;
    screen.seed = seed;
    screen.count = count;
    verbCount = 0;
    verbsHash = Folded(HashOfWords(order.data(), order.size()), static_cast<int32_t>(seed));
    point = ResumePoint();
}

void DrillSession::Did(int32_t verb) {
    ++verbCount;
    verbsHash = Folded(verbsHash, verb);
}

void DrillSession::Do(int32_t verb) {
    if (verb == VERB_NEXT) {
        Next();
    } else if (verb == VERB_END) {
        End();
    } else if (verb == VERB_GO_ON) {
        GoOn();
    } else if (verb >= 0) {
        Ok(static_cast<uint32_t>(verb));
    }
}

void DrillSession::Resume(const ResumePoint* at, const int32_t* verbs, int32_t count) {
    int32_t from = at && TakeUp(*at, verbs, count) ? at->verbs : 0;
    for (; from < count; ++from) Do(verbs[from]);
}

// Only a point that these verbs lead to holds: the misses, the counts and
// the random state that it carries are then theirs.
bool DrillSession::TakeUp(const ResumePoint& at, const int32_t* verbs, int32_t count) {
    if (verbCount != 0 || at.verbs < 1 || at.verbs > count || verbs[at.verbs - 1] != VERB_NEXT) return false;
    if (at.position < 1 || at.position > screen.count) return false;
    uint64_t hash = verbsHash;
    for (int32_t k = 0; k < at.verbs; ++k) hash = Folded(hash, verbs[k]);
    if (hash != at.verbsHash) return false;
    verbCount = at.verbs;
    verbsHash = hash;
    unansweredCount = at.unanswered;
    screen.unanswered = std::max(unansweredCount, 0);
    screen.missCount = at.missCount;
    screen.missed = at.missed;
    screen.skipped = at.skipped;
    ShowAt(at.position, at.random);
    return true;
}

void DrillSession::Ok(uint32_t selectedRows) {
    Did(static_cast<int32_t>(selectedRows));
    if (screen.ended) return;
    // The marks show the key whatever is selected; every press grades.
    markCount = screen.rows.size();
    screen.checked = markCount > 0;
    bool right = true;
    for (std::size_t row = 0; row < screen.rows.size(); ++row)
        if (((selectedRows >> row) & 1u) != (screen.rows[row].correct ? 1u : 0u)) right = false;
    screen.verdict = right ? Screen::RIGHT : Screen::WRONG;
    screen.chosenRows = selectedRows;
    if (right) {
        screen.sound = "seikai";
    } else {
        screen.sound = "miss";
        ++screen.missCount;
        if (screen.number) NoteMissed(screen.number);
    }
}

void DrillSession::Next() {
    Did(VERB_NEXT);
    if (screen.ended) return;
    screen.sound = "";
    screen.verdict = Screen::NO_VERDICT;
    screen.chosenRows = 0;
    // An empty mark column: the question on screen never had an "OK", or
    // none was on screen yet.
    if (markCount == 0) {
        ++unansweredCount;
        if (!screen.rows.empty()) {
            NoteMissed(screen.number);
            screen.skipped.push_back(screen.number);
        }
    }
    screen.unanswered = std::max(unansweredCount, 0);
    if (orderCursor > screen.count) {
        screen.hasBox = true;
        screen.boxCaption = SUMMARY_CAPTION;
        screen.boxText = Format(SUMMARY_FORMAT, screen.count, screen.missCount, unansweredCount);
        screen.ended = true;
        return;
    }
    ShowAt(orderCursor, RandomState());
}

// A question shown is a point to take the drill up again; one refused is
// not, as its screen keeps parts of the question before.
void DrillSession::ShowAt(int32_t position, uint32_t random) {
    screen.caption = Format(PROGRESS_CAPTION_FORMAT, position, screen.count, screen.missCount);
    screen.pictureLayout = false;
    screen.rows.clear();
    markCount = 0;
    screen.checked = false;
    screen.position = position;
    orderCursor = position + 1;
    SeedRandom(random);
    ShowQuestion(order[position - 1]);
    if (!screen.ended)
        point = {verbCount, verbsHash, position, random, unansweredCount, screen.missCount, screen.missed,
                 screen.skipped};
}

void DrillSession::End() {
    Did(VERB_END);
    if (screen.ended) return;
    screen.sound = "";
    screen.ended = true;
}

void DrillSession::GoOn() {
    Did(VERB_GO_ON);
    if (screen.ended && !screen.hasBox) screen.ended = false;
}

// The program's question display, on the verdict of the record: the layout
// changes before the counts are judged, the question area before the item
// lines are, and only a question shown draws for its shuffle.
void DrillSession::ShowQuestion(int32_t number) {
    const QuestionVerdict& verdict = bank.Verdict(number);
    screen.number = number;
    screen.notes = verdict.notes;
    screen.tags = verdict.tags;
    if (verdict.fault == QUESTION_NOT_FOUND) return Refuse(verdict);
    if (verdict.kind == PICTURE_QUESTION) {
        screen.pictureLayout = true;
        screen.pictureName = verdict.pictureName;
    }
    if (verdict.fault == QUESTION_BAD_COUNTS) return Refuse(verdict);
    screen.text = verdict.shownText;
    if (!verdict.Shown()) return Refuse(verdict);

    const int32_t itemCount = static_cast<int32_t>(verdict.items.size());
    int32_t displayOrder[MAX_QUESTION_ITEMS];
    ShuffleItems(itemCount, displayOrder);
    for (int32_t row = 0; row < itemCount; ++row) {
        const ShownItem& item = verdict.items[displayOrder[row]];
        screen.rows.push_back({item.bytes, item.correct, displayOrder[row]});
    }
}

void DrillSession::Refuse(const QuestionVerdict& verdict) {
    screen.refused = true;
    screen.faultLine = verdict.faultLine ? verdict.faultLine : verdict.headerLine;
    screen.hasBox = true;
    screen.boxCaption = ERROR_BOX_CAPTION;
    screen.boxText = RefusalText(verdict.fault);
    screen.ended = true;
}

void DrillSession::NoteMissed(int32_t number) {
    if (std::find(screen.missed.begin(), screen.missed.end(), number) == screen.missed.end())
        screen.missed.push_back(number);
}

}  // namespace web
