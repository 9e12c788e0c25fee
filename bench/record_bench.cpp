// The learner's record at its size in the page's goals: 999 questions and
// 10,000 attempts over two months. The choice of the start screen's drills,
// the progress, the record file written and read; the file's size is the
// counter "bytes".
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "record/record_changes.h"
#include "record/record_reader.h"
#include "record/record_writer.h"
#include "record/schedule.h"

using namespace record;

namespace {

const int BANK_QUESTIONS = 999;
const int ATTEMPTS = 10000;
const int64_t DAY0 = 20822 * DAY_MS;  // 2027-01-04
const int64_t NOW = DAY0 + 60 * DAY_MS;
const int64_t JAPAN_MS = 9 * 60 * 60 * 1000;
const char* const FIELDS[] = {"基礎理論", "アルゴリズム", "ネットワーク", "データベース", "セキュリティ", "マネジメント"};

uint64_t KeyOf(int number) { return 0x9e3779b97f4a7c15ull * static_cast<uint64_t>(number); }

Schedule BankSchedule() {
    std::vector<ScheduledQuestion> questions;
    for (int number = 1; number <= BANK_QUESTIONS; ++number) {
        questions.push_back({number, KeyOf(number), {FIELDS[number % 6], FIELDS[(number / 6) % 6]}});
    }
    return Schedule(questions);
}

// Each attempt at a question picked by a fixed stride, through the two
// months, two in three right, one in twenty skipped, a flag on every
// thirteenth question.
Record LearnersRecord() {
    Record record;
    record.header.bankName = "data.txt";
    record.header.bankQuestions = BANK_QUESTIONS;
    record.header.learner = "3-A 12";
    for (int a = 0; a < ATTEMPTS; ++a) {
        int number = (a * 379) % BANK_QUESTIONS + 1;
        Attempt attempt;
        attempt.at = DAY0 + static_cast<int64_t>(a) * (60 * DAY_MS / ATTEMPTS);
        attempt.result = a % 20 == 0 ? RESULT_SKIPPED : a % 3 == 0 ? RESULT_WRONG : RESULT_RIGHT;
        attempt.chose = attempt.result == RESULT_SKIPPED ? 0 : static_cast<Choice>(1u << (a % 4));
        QuestionRecord& question = EntryOf(&record, KeyOf(number), number);
        question.attempts.push_back(attempt);
        if (number % 13 == 0) {
            question.flag.set = true;
            question.flag.on = true;
            question.flag.at = attempt.at;
        }
    }
    return record;
}

const Schedule& TheSchedule() {
    static const Schedule schedule = BankSchedule();
    return schedule;
}

const Record& TheRecord() {
    static const Record record = LearnersRecord();
    return record;
}

void ChooseDrills999x10000(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TheSchedule().ChooseDrills(TheRecord(), NOW, JAPAN_MS, 10));
}

void MeasureProgress999x10000(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TheSchedule().MeasureProgress(TheRecord(), NOW, JAPAN_MS));
}

void WriteRecord10000(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        std::string file = WriteRecord(TheRecord());
        size = file.size();
        benchmark::DoNotOptimize(file);
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void ReadRecord10000(benchmark::State& state) {
    const std::string file = WriteRecord(TheRecord());
    for (auto _ : state) {
        Record read;
        if (!ReadWholeRecord(file.data(), file.size(), &read).Fine()) state.SkipWithError("the record does not read");
        benchmark::DoNotOptimize(read);
    }
}

}  // namespace

BENCHMARK(ChooseDrills999x10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MeasureProgress999x10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteRecord10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadRecord10000)->Unit(benchmark::kMicrosecond);
