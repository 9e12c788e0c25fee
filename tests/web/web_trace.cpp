// web-trace BANK SEED [SCRIPT [NUMBERS]]: the trace of the browser drill's
// session (the format is in tests/web/drill_trace.h), as the page must show
// it for the same verbs: the bank line, then for each seed its start and
// the screens of the script.
//   SEED     a seed, or FIRST..LAST for each seed of that range in turn
//   SCRIPT   "auto" (the default; see drill_trace.h) or steps separated by
//            commas: "n" NEXT, "o<MASK>" OK with the rows of MASK selected,
//            "e" End, "g" "End" taken back
//   NUMBERS  "all" (the default: the program's deal) or numbers separated by
//            commas: the learner's deal of those numbers
// Exits with 2 on bad usage or a bank that cannot be read.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/web/drill_trace.h"
#include "web/opened_bank.h"
#include "web/drill_json.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: web-trace BANK SEED|FIRST..LAST [SCRIPT [all|N,N,...]]\n");
    return 2;
}

bool ParseNumber(const std::string& text, unsigned long long limit, unsigned long long* value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10) return false;
    *value = std::strtoull(text.c_str(), nullptr, 10);
    return *value <= limit;
}

bool ParseNumbers(const std::string& text, std::vector<int32_t>* numbers) {
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        unsigned long long number;
        if (!ParseNumber(text.substr(at, comma - at), INT32_MAX, &number)) return false;
        numbers->push_back(static_cast<int32_t>(number));
        at = comma + 1;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) return Usage();
    const std::string seeds = argv[2];
    const std::size_t range = seeds.find("..");
    unsigned long long first, last;
    if (!ParseNumber(seeds.substr(0, range), UINT32_MAX, &first)) return Usage();
    last = first;
    if (range != std::string::npos && (!ParseNumber(seeds.substr(range + 2), UINT32_MAX, &last) || last < first))
        return Usage();
    webtest::Script script;
    if (!webtest::ParseScript(argc > 3 ? argv[3] : "auto", &script)) return Usage();
    std::vector<int32_t> numbers;
    const bool chosen = argc > 4 && std::string(argv[4]) != "all";
    if (chosen && !ParseNumbers(argv[4], &numbers)) return Usage();

    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file) {
        std::fprintf(stderr, "web-trace: cannot read %s\n", argv[1]);
        return 2;
    }
    std::fclose(file);
    webtest::TakenBank bank(ReadFileBytes(argv[1]));
    std::printf("bank\t%s\n", web::BankJson(bank.opened).c_str());
    webtest::TracedSession session(bank.opened);
    for (unsigned long long seed = first; seed <= last; ++seed) {
        const std::string trace =
            webtest::TraceDrill(session, static_cast<uint32_t>(seed), chosen ? &numbers : nullptr, script);
        std::fwrite(trace.data(), 1, trace.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 2;
}
