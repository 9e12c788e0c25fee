/*
 * Opens a tool's input as a bank stream, reports what goes wrong with it, and closes it. After
 * OpenToolInput has succeeded the tool reads input.bank to its end, then asks ToolInputFailed,
 * which needs the stream still attached, and calls CloseToolInput last.
 */
#include "cli/tool_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "cli/tool_path.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace cli {

bool OpenToolInput(const ToolRun& run, const std::string& path, ToolInput* input) {
    input->name = path;
    input->isStandardInput = path == STANDARD_INPUT_NAME;
    std::FILE* stream = input->isStandardInput ? stdin : OpenFile(path, "rb");
    if (!stream) {
        ReportError(input->name, SayShared(run, SHARED_CANNOT_OPEN, {{"reason", DescribeSystemError(run, errno)}}));
        return false;
    }
    struct stat status;
    int refusal = -1;
    // Looks at the open stream rather than the path, so that what is checked is what will be read.
    if (fstat(fileno(stream), &status) == 0) {
        if (S_ISDIR(status.st_mode)) refusal = SHARED_IS_FOLDER;
        if (S_ISCHR(status.st_mode)) refusal = SHARED_IS_DEVICE;
#ifdef S_ISBLK
        if (S_ISBLK(status.st_mode)) refusal = SHARED_IS_DEVICE;
#endif
    }
    if (refusal >= 0) {
        // The standard input is left open, as it was not opened here.
        if (!input->isStandardInput) std::fclose(stream);
        ReportError(input->name, SayShared(run, refusal));
        return false;
    }
    AttachBankStream(&input->bank, stream, MAX_TOOL_INPUT_BYTES);
    return true;
}

bool ToolInputFailed(const ToolRun& run, const ToolInput& input) {
    return ReportInputFailure(run, input.name, BankPassedLimit(&input.bank), std::ferror(input.bank.stream) != 0);
}

bool ReportInputFailure(const ToolRun& run, const std::string& name, bool passedLimit, bool readFailed) {
    if (passedLimit) {
        ReportError(name, SayShared(run, SHARED_TOO_LARGE, {{"limit", std::to_string(MAX_TOOL_INPUT_MIB)}}));
        return true;
    }
    if (readFailed) {
        // The stream keeps only a flag, not the error number, so EIO is named.
        ReportError(name, SayShared(run, SHARED_READ_FAILED, {{"reason", DescribeSystemError(run, EIO)}}));
        return true;
    }
    return false;
}

void CloseToolInput(ToolInput* input) {
    // Takes stdin away from the bank first, so that CloseBank does not close it.
    if (input->isStandardInput)
        input->bank.stream = nullptr;
    CloseBank(&input->bank);
}

}  // namespace cli
