// The bank reader against the cost of the bytes themselves (a split of the
// same bytes in memory, one read of the whole file), and the two deals.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bank/bank_file.h"
#include "drill/drill_state.h"
#include "drill/question.h"
#include "drill/random.h"

using namespace bank;

namespace {

// 4u << 20 is 4194304 bytes, 4 MiB.
const std::size_t READER_BANK_BYTES = 4u << 20;
const int LOOKUP_BANK_QUESTIONS = MAX_QUESTIONS;

// A record as a real bank holds it: Shift-JIS texts, CR LF line ends.
std::string Record(int number) {
    // Every third record has a picture header, so the reader meets both kinds of header line.
    const char* kind = number % 3 == 0 ? "$" : "#";
    std::string record = std::string(kind) + std::to_string(number) + ",4,2";
    if (number % 3 == 0) record += ",PIPELINE";
    record +=
        "\r\n\x8E\x9F\x82\xCC\x82\xA4\x82\xBF\x81\x41\x90\xB3\x82\xB5\x82\xA2\x8B\x4C\x8F\x71"
        "\x82\xF0\x91\x49\x82\xD7\x81\x42 " + std::to_string(number) + "\r\n"
        "\x8B\x4C\x8F\x71\x83\x41,\x8B\x4C\x8F\x71\x83\x43\r\n"
        "\x8B\x4C\x8F\x71\x83\x45,\x8B\x4C\x8F\x71\x83\x47\r\n\r\n";
    return record;
}

// The bytes stay in memory beside the open file: MemchrSplit4MiB splits them there, and their size
// gives the throughput figures.
struct BankOnDisk {
    std::string bytes;
    std::string path;
    BankFile bank;
};

void WriteBank(BankOnDisk* disk, const std::string& name) {
    // The process id in the name keeps two runs at the same time from writing to one file.
    disk->path = "/tmp/morivane-bench-" + std::to_string(getpid()) + "-" + name + ".txt";
    std::FILE* file = std::fopen(disk->path.c_str(), "wb");
    if (!file || std::fwrite(disk->bytes.data(), 1, disk->bytes.size(), file) != disk->bytes.size())
        std::abort();
    std::fclose(file);
    // The bank stays open for all the benchmarks that use it, until RemoveBank closes it.
    if (!OpenBank(&disk->bank, disk->path.c_str())) std::abort();
}

BankOnDisk& ReaderBank() {
    static BankOnDisk disk;
    // Only the first call fills and writes the bank. Later calls return the same object, so its
    // users share one stream and its position.
    if (disk.bytes.empty()) {
        // The numbers run from 2 to 999, then go on from 1: number 998 gives 999, and number 999
        // gives 1.
        for (int number = 1; disk.bytes.size() < READER_BANK_BYTES; ++number)
            disk.bytes += Record(number % LOOKUP_BANK_QUESTIONS + 1);
        // Cuts the last record so that the file has exactly READER_BANK_BYTES bytes.
        disk.bytes.resize(READER_BANK_BYTES);
        WriteBank(&disk, "reader");
    }
    return disk;
}

BankOnDisk& LookupBank() {
    static BankOnDisk disk;
    if (disk.bytes.empty()) {
        for (int number = 1; number <= LOOKUP_BANK_QUESTIONS; ++number) disk.bytes += Record(number);
        WriteBank(&disk, "lookup");
    }
    return disk;
}

void ReadWholeFile(benchmark::State& state, BankOnDisk& disk) {
    // Allocated before the loop, so that the figure holds the seek and the read but no allocation.
    std::string buffer(disk.bytes.size(), '\0');
    for (auto _ : state) {
        // The read before left the stream at the end of the file; without the seek the next one
        // would get nothing.
        std::fseek(disk.bank.stream, 0, SEEK_SET);
        benchmark::DoNotOptimize(std::fread(&buffer[0], 1, buffer.size(), disk.bank.stream));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(disk.bytes.size()));
}

void ReadBankLine4MiB(benchmark::State& state) {
    BankOnDisk& disk = ReaderBank();
    char line[BANK_LINE_SIZE];
    for (auto _ : state) {
        // Each pass reads to the end of the bank, so the next has to start with a rewind, which is
        // timed along with the lines.
        RewindBank(&disk.bank);
        int64_t lines = 0;
        while (ReadBankLine(&disk.bank, line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(disk.bytes.size()));
}

// The least any line reader must do: find each line end in bytes already in
// memory.
void MemchrSplit4MiB(benchmark::State& state) {
    const std::string& bytes = ReaderBank().bytes;
    for (auto _ : state) {
        const char* p = bytes.data();
        const char* end = p + bytes.size();
        int64_t lines = 0;
        while (p < end) {
            std::size_t room = static_cast<std::size_t>(end - p);
            // A piece is at most BANK_LINE_SIZE - 1 bytes, what a buffer of that size holds beside
            // a zero byte. A longer run without a line feed counts as several lines.
            if (room > BANK_LINE_SIZE - 1) room = BANK_LINE_SIZE - 1;
            const void* feed = std::memchr(p, '\n', room);
            p = feed ? static_cast<const char*>(feed) + 1 : p + room;
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void FreadWhole4MiB(benchmark::State& state) { ReadWholeFile(state, ReaderBank()); }

void FindLastQuestion999(benchmark::State& state) {
    BankOnDisk& disk = LookupBank();
    int32_t itemCount = 0, correctCount = 0;
    char pictureName[PICTURE_NAME_SIZE] = {};
    for (auto _ : state) {
        // Question 999 has the last header of this bank. There is no rewind here, so each pass
        // must find it from wherever the pass before left the stream.
        int kind = FindQuestionHeader(LOOKUP_BANK_QUESTIONS, &disk.bank, &itemCount,
                                      &correctCount, pictureName);
        if (kind == 0) state.SkipWithError("question 999 not found");
        benchmark::DoNotOptimize(kind);
    }
}

void CountQuestions999(benchmark::State& state) {
    BankOnDisk& disk = LookupBank();
    // The count reads on from where the stream stands, as it does right after
    // the open; a lookup before may have left it anywhere.
    RewindBank(&disk.bank);
    // Only the first pass follows the rewind above. The check on the count shows that each later
    // pass also counted the whole bank.
    for (auto _ : state) {
        int32_t count = CountQuestions(&disk.bank);
        if (count != LOOKUP_BANK_QUESTIONS) state.SkipWithError("wrong question count");
        benchmark::DoNotOptimize(count);
    }
}

void FreadWhole999(benchmark::State& state) { ReadWholeFile(state, LookupBank()); }

void DealQuestionOrder999(benchmark::State& state) {
    static int32_t questionOrder[QUESTION_ORDER_SIZE];
    // The fixed seed gives each call of this function the same sequence of deals, so runs can be
    // compared.
    SeedRandom(1);
    for (auto _ : state) {
        DealQuestionOrder(LOOKUP_BANK_QUESTIONS, questionOrder);
        benchmark::DoNotOptimize(questionOrder);
    }
}

void ShuffleTenItems(benchmark::State& state) {
    int32_t displayOrder[MAX_QUESTION_ITEMS];
    SeedRandom(1);
    for (auto _ : state) {
        ShuffleItems(MAX_QUESTION_ITEMS, displayOrder);
        benchmark::DoNotOptimize(displayOrder);
    }
}

// Closes the stream before it removes the file; the bank can't be used after this.
void RemoveBank(BankOnDisk& disk) {
    CloseBank(&disk.bank);
    std::remove(disk.path.c_str());
}

}  // namespace

BENCHMARK(ReadBankLine4MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemchrSplit4MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(FreadWhole4MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindLastQuestion999)->Unit(benchmark::kMicrosecond);
BENCHMARK(CountQuestions999)->Unit(benchmark::kMicrosecond);
BENCHMARK(FreadWhole999)->Unit(benchmark::kMicrosecond);
BENCHMARK(DealQuestionOrder999)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShuffleTenItems)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Initialize takes the library's own flags out of argv, so whatever is left is unknown and
    // ends the program before a bank is written.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If a filter left out all the benchmarks of a bank, the call builds it here first, so
    // RemoveBank has an open bank to close in either case.
    RemoveBank(ReaderBank());
    RemoveBank(LookupBank());
    return 0;
}
