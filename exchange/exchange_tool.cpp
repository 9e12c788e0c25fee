#include "exchange/exchange_tool.h"

#include <cstdio>

#include "cli/bank_text.h"
#include "cli/tool_output.h"
#include "cli/tool_path.h"
#include "exchange/drill_sounds.h"

namespace exchange {

using namespace cli;

const char* const BANK_FILE_NAME = "data.txt";

std::string SayExchange(const ToolRun& run, ExchangeMessage message,
                        const std::vector<MessageArgument>& arguments) {
    return Say(EXCHANGE_CATALOGS, run.language, message, arguments);
}

std::string SayWritten(const ToolRun& run, ExchangeMessage message, std::size_t written, const std::string& file,
                       std::vector<MessageArgument> arguments) {
    arguments.push_back({"questions", SayCount(EXCHANGE_CATALOGS, run.language, EXCHANGE_QUESTIONS_ONE,
                                               EXCHANGE_QUESTIONS_MANY, static_cast<long long>(written))});
    arguments.push_back({"file", ShownArgument(file)});
    return SayExchange(run, message, arguments) + "\n";
}

bool ReportFindings(const ToolRun& run, const std::string& file, const Findings& findings) {
    bool anyError = false;
    for (const Finding& finding : findings) {
        std::string where =
            file + ":" + std::to_string(finding.place.line) + ":" + std::to_string(finding.place.column);
        std::vector<MessageArgument> shown;
        for (const MessageArgument& argument : finding.arguments) {
            shown.push_back({argument.name, ConsoleText(argument.value)});
        }
        std::string message = SayExchange(run, finding.message, shown);
        if (finding.kind == FINDING_WARNING) {
            ReportWarning(where, message);
            continue;
        }
        anyError = true;
        if (finding.kind == FINDING_REFUSAL) {
            message = Say(EXCHANGE_CATALOGS, run.language, EXCHANGE_LEFT_OUT, {{"message", message}});
        }
        ReportError(where, message);
    }
    return anyError;
}

bool WriteDrillFolder(const ToolRun& run, const std::string& folder, const std::string& bank, bool force) {
    if (!MakeFolder(run, folder)) return false;
    if (!WriteFileSafely(run, JoinPath(folder, BANK_FILE_NAME), bank, force)) return false;
    for (const DrillSound& sound : DRILL_SOUNDS) {
        std::string path = JoinPath(folder, sound.fileName);
        if (PathExists(path)) continue;
        if (!WriteFileSafely(run, path, std::string(reinterpret_cast<const char*>(sound.bytes), sound.size), false)) {
            return false;
        }
    }
    return true;
}

}  // namespace exchange
