#include "exchange/tools/exchange_tool.h"

#include <cerrno>
#include <cstdio>

#include "assets/drill_sounds.h"
#include "cli/bank_text.h"
#include "cli/tool_output.h"
#include "cli/tool_path.h"
#include "exchange/exchange_format.h"

namespace exchange {

using namespace cli;

std::string SayExchange(const ToolRun& run, ExchangeMessage message,
                        const std::vector<MessageArgument>& arguments) {
    return Say(EXCHANGE_CATALOGS, run.language, message, arguments);
}

std::string SayWritten(const ToolRun& run, ExchangeMessage message, std::size_t written, const std::string& file,
                       std::vector<MessageArgument> arguments) {
    arguments.push_back({"questions", SayCount(EXCHANGE_CATALOGS, run.language, EXCHANGE_QUESTIONS_ONE,
                                               EXCHANGE_QUESTIONS_MANY, static_cast<long long>(written))});
    arguments.push_back({"file", ShownArgument(file)});
    return EscapeControls(SayExchange(run, message, arguments)) + "\n";
}

int OutputName(const ToolRun& run, const char*, const std::string& value) {
    return value.empty() ? RefuseUsage(run, SayExchange(run, EXCHANGE_OUTPUT_MISSING)) : TOOL_FINE;
}

int DrillFolder(const ToolRun& run, const char* option, const std::string& value) {
    if (int refused = OutputName(run, option, value)) return refused;
    // A drill folder is data.txt with its sounds: no stream holds them.
    if (value == "-") return RefuseUsage(run, SayExchange(run, EXCHANGE_FOLDER_NOT_STREAM));
    return TOOL_FINE;
}

int FormatName(const ToolRun& run, const char*, const std::string& value) {
    ExchangeFormat format;
    if (ParseFormatName(value, &format)) return TOOL_FINE;
    return RefuseUsage(run, SayExchange(run, EXCHANGE_BAD_FORMAT, {{"value", ShownArgument(value)}}));
}

bool ReportFinding(const ToolRun& run, const std::string& file, const Finding& finding) {
    std::string where = file + ":" + std::to_string(finding.place.line) + ":" + std::to_string(finding.place.column);
    std::vector<MessageArgument> shown;
    for (const MessageArgument& argument : finding.arguments) {
        shown.push_back({argument.name, ConsoleText(argument.value)});
    }
    for (const SaidList& list : finding.saidLists) {
        std::string said;
        for (ExchangeMessage word : list.words) {
            said += (said.empty() ? "" : SayExchange(run, EXCHANGE_LIST_SEPARATOR)) + SayExchange(run, word);
        }
        shown.push_back({list.name, said});
    }
    std::string message = SayExchange(run, finding.message, shown);
    if (finding.kind == FINDING_WARNING) {
        ReportWarning(where, message);
        return false;
    }
    if (finding.kind == FINDING_REFUSAL) {
        message = Say(EXCHANGE_CATALOGS, run.language, EXCHANGE_LEFT_OUT, {{"message", message}});
    }
    ReportError(where, message);
    return true;
}

namespace {

// A file dropped onto a tool has no --force: the tool asks whether to
// replace the bank that is there, and keeps a copy of it beside it first.
bool ReplaceAsked(const ToolRun& run, const std::string& bankPath) {
    const std::string backupPath = bankPath + BACKUP_SUFFIX;
    const std::string answer = AskOnConsole(SayExchange(
        run, EXCHANGE_REPLACE_BANK, {{"file", ShownArgument(bankPath)}, {"backup", ShownArgument(backupPath)}}));
    if (!IsYes(answer)) {
        ReportError(bankPath, SayExchange(run, EXCHANGE_BANK_KEPT, {{"file", ShownArgument(bankPath)}}));
        return false;
    }
    std::FILE* old = OpenFile(bankPath, "rb");
    if (!old) {
        ReportError(bankPath, SayShared(run, SHARED_CANNOT_OPEN, {{"reason", DescribeSystemError(run, errno)}}));
        return false;
    }
    std::string bytes;
    char block[65536];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, old)) > 0;) bytes.append(block, got);
    const int error = std::ferror(old) ? (errno ? errno : EIO) : 0;
    std::fclose(old);
    if (error) {
        ReportError(bankPath, SayShared(run, SHARED_READ_FAILED, {{"reason", DescribeSystemError(run, error)}}));
        return false;
    }
    return WriteFileSafely(run, backupPath, bytes, REPLACE_EXISTING);
}

}  // namespace

const char* const BACKUP_SUFFIX = ".bak";

// The bank goes in last: a folder with a new bank has its sounds, and
// nothing can fail once the bank is in place, so a tool that reports a
// failure has left the folder's bank as it was, even with another tool
// writing the same folder at once. A sound that is there, or that another
// tool puts there meanwhile, stays.
bool WriteDrillFolder(const ToolRun& run, const std::string& folder, const std::string& bank, bool force) {
    const std::string bankPath = JoinPath(folder, BANK_FILE_NAME);
    if (!force && run.startedFromExplorer && KindOfPath(bankPath) == PATH_FILE) {
        if (!ReplaceAsked(run, bankPath)) return false;
        force = true;
    }
    const ExistingFile existingBank = force ? REPLACE_EXISTING : REFUSE_EXISTING;
    if (!MakeFolder(run, folder) || !MayWriteFile(run, bankPath, existingBank)) return false;
    for (const assets::EmbeddedFile& sound : assets::DRILL_SOUNDS) {
        const std::string bytes(reinterpret_cast<const char*>(sound.bytes), sound.size);
        if (!WriteFileSafely(run, JoinPath(folder, sound.name), bytes, KEEP_EXISTING)) return false;
    }
    return WriteFileSafely(run, bankPath, bank, existingBank);
}

}  // namespace exchange
