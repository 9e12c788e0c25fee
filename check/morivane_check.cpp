// morivane-check [-q] [FILE]: checks a question bank before a drill meets
// its faults one at a time.
#include <cstdio>
#include <cstring>
#include <string>

#include "check/bank_check.h"

namespace {

const char* const USAGE =
    "usage: morivane-check [-q] [FILE]\n"
    "Reads the question bank FILE (default: data.txt) as the drill does and\n"
    "reports, with its line, every fault that would stop a drill (error) and\n"
    "everything the drill accepts that is surely not meant (warning).\n"
    "  -q      print only the errors and the last line\n"
    "  --help  print this help and exit\n"
    "Exit status: 0 no error, 1 errors found, 2 the file cannot be read or the\n"
    "command line is wrong.\n";

}  // namespace

int main(int argc, char** argv) {
    const char* path = nullptr;
    bool errorsOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "-q") == 0) {
            errorsOnly = true;
        } else if (argv[i][0] == '-' || path) {
            std::fprintf(stderr, "morivane-check: unexpected argument '%s'\n", argv[i]);
            std::fputs(USAGE, stderr);
            return 2;
        } else {
            path = argv[i];
        }
    }
    std::string report, errorOutput;
    int status = RunBankCheck(path ? path : "data.txt", errorsOnly, &report, &errorOutput);
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fwrite(errorOutput.data(), 1, errorOutput.size(), stderr);
    return status;
}
