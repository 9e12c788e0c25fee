#pragma once
// The bank checker: reads a bank exactly as the drill does, through the
// bank reader, and reports every fault that would stop a drill and every
// oddity that the drill accepts but that is surely not meant.
#include <cstdint>
#include <string>
#include <vector>

enum DiagnosticKind { DIAGNOSTIC_ERROR, DIAGNOSTIC_WARNING };

struct BankDiagnostic {
    int line;  // counted as the drill's reader counts lines, from 1
    DiagnosticKind kind;
    std::string message;
};

struct BankCheck {
    int32_t questionCount = 0;  // header lines, as the drill counts them
    std::vector<BankDiagnostic> diagnostics;  // in the order of their lines
    int errorCount = 0;
    int warningCount = 0;
};

// Gives 0 when the file cannot be opened; the check is then empty.
int CheckBankFile(const char* path, BankCheck* check);

// The whole report of one run, as the command prints it: "FILE:LINE:
// error: ..." lines, then the count line. errorsOnly leaves the warnings
// out of the lines but not out of the count. Gives the exit status: 0
// without errors, 1 with errors, 2 when the file cannot be read (the report
// is then empty and errorOutput names the file).
int RunBankCheck(const char* path, bool errorsOnly, std::string* report,
                 std::string* errorOutput);
