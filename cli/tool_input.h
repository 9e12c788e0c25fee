#pragma once
// The bank a tool reads: a file, a pipe, a FIFO or the standard input ("-"),
// read once from the start to the end, never rewound.
#include <cstdint>
#include <string>

#include "bank/bank_file.h"
#include "cli/tool.h"

namespace cli {

// Far above any real bank: 999 records of four lines of 1023 bytes stay
// under 4 MiB. Input that goes on past it is taken for endless.
const uint64_t MAX_TOOL_INPUT_MIB = 512;
const uint64_t MAX_TOOL_INPUT_BYTES = MAX_TOOL_INPUT_MIB << 20;

// The name that stands for the standard input, as a path and in diagnostics.
const char STANDARD_INPUT_NAME[] = "-";

struct ToolInput {
    std::string name;  // as diagnostics name it: the path, or STANDARD_INPUT_NAME
    bank::BankFile bank;
    bool isStandardInput = false;
};

// Opens the input for one pass. A device (such as /dev/zero or NUL) or a
// folder is refused: it is no bank, and a device may never end. On failure
// an error naming the input has been reported and the tool ends with
// TOOL_CANNOT_GO_ON.
bool OpenToolInput(const ToolRun& run, const std::string& path, ToolInput* input);

// Whether the input went past its limit or failed while it was read; such
// a failure has been reported. The reading stops at the limit, so a caller
// that reads on sees the end of the file there.
bool ToolInputFailed(const ToolRun& run, const ToolInput& input);

// The report of an input, named as diagnostics name it, that went on past
// MAX_TOOL_INPUT_BYTES or whose reading failed, for a tool that reads it
// by itself; gives whether it did either.
bool ReportInputFailure(const ToolRun& run, const std::string& name, bool passedLimit, bool readFailed);

void CloseToolInput(ToolInput* input);

}  // namespace cli
