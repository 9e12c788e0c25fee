/*
 * Words the exchange tools' messages, reports findings and fills a drill's folder. A finding's
 * arguments pass through ConsoleText into the catalog's sentence for the run's language, which
 * then goes out as a warning or an error.
 */
#include "exchange/exchange_tool.h"

#include <cstdio>

#include "cli/bank_text.h"
#include "cli/tool_output.h"
#include "exchange/drill_sounds.h"
#include "text/cp932.h"

namespace exchange {

using namespace cli;
using namespace text;

const char* const BANK_FILE_NAME = "data.txt";

std::string SayExchange(const ToolRun& run, ExchangeMessage message,
                        const std::vector<MessageArgument>& arguments) {
    return Say(EXCHANGE_CATALOGS, run.language, message, arguments);
}

// Controls are escaped before the line end is added, or that line end would be escaped with them.
std::string SayWritten(const ToolRun& run, ExchangeMessage message, std::size_t written, const std::string& file,
                       std::vector<MessageArgument> arguments) {
    arguments.push_back({"questions", SayCount(EXCHANGE_CATALOGS, run.language, EXCHANGE_QUESTIONS_ONE,
                                               EXCHANGE_QUESTIONS_MANY, static_cast<long long>(written))});
    arguments.push_back({"file", file});
    return EscapeControls(SayExchange(run, message, arguments)) + "\n";
}

// A character that CP932 lacks is shown by its code, such as U+1F600, and the text so made goes
// through again. Once nothing is lacking, Windows gets the CP932 bytes and other systems the
// UTF-8.
std::string ConsoleText(const std::string& utf8) {
    std::string bytes;
    std::vector<Cp932Unmappable> lacking;
    if (EncodeCp932(utf8.data(), utf8.size(), &bytes, &lacking)) {
#ifdef _WIN32
        return bytes;
#else
        return utf8;
#endif
    }
    std::string shown;
    std::size_t at = 0;
    for (const Cp932Unmappable& missing : lacking) {
        shown += utf8.substr(at, missing.offset - at);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing.codePoint));
        shown += code;
        // Steps over the whole UTF-8 character: from a three-byte one at offset 4, at ends on 7.
        at = missing.offset + 1;
        while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
    }
    shown += utf8.substr(at);
    return ConsoleText(shown);
}

// True for an error or a refusal, false for a warning.
bool ReportFinding(const ToolRun& run, const std::string& file, const Finding& finding) {
    std::string where = file + ":" + std::to_string(finding.place.line) + ":" + std::to_string(finding.place.column);
    std::vector<MessageArgument> shown;
    for (const MessageArgument& argument : finding.arguments) {
        shown.push_back({argument.name, ConsoleText(argument.value)});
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


// force applies to the bank alone: a sound already in the folder is kept. The first failure ends
// the work, and the files written before it stay.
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
