#include "exchange/exchange_tool.h"

#include <cstdio>

#include "cli/tool_input.h"
#include "cli/tool_output.h"
#include "exchange/drill_sounds.h"
#include "text/cp932.h"

const char* const BANK_FILE_NAME = "data.txt";

std::string SayExchange(const ToolRun& run, ExchangeMessage message,
                        const std::vector<MessageArgument>& arguments) {
    std::vector<MessageArgument> shown;
    for (const MessageArgument& argument : arguments) {
        shown.push_back({argument.name, ConsoleText(argument.value)});
    }
    return Say(EXCHANGE_CATALOGS, run.language, message, shown);
}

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
        at = missing.offset + 1;
        while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
    }
    shown += utf8.substr(at);
    return ConsoleText(shown);
}

bool ReportFindings(const ToolRun& run, const std::string& file, const LineIndex& lines,
                    const Findings& findings) {
    bool anyError = false;
    for (const Finding& finding : findings) {
        TextPlace place = lines.PlaceOf(finding.offset);
        std::string where = file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
        std::string message = SayExchange(run, finding.message, finding.arguments);
        if (finding.kind == FINDING_WARNING) {
            ReportWarning(where, run, message);
            continue;
        }
        anyError = true;
        if (finding.kind == FINDING_REFUSAL) {
            message = Say(EXCHANGE_CATALOGS, run.language, EXCHANGE_LEFT_OUT, {{"message", message}});
        }
        ReportError(where, run, message);
    }
    return anyError;
}

void ReportWarning(const std::string& where, const ToolRun&, const std::string& message) {
    std::string line = where + ": " + DiagnosticKindWord(DIAGNOSTIC_WARNING) + ": " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

bool ReadWholeInput(const ToolRun& run, const std::string& path, std::string* bytes) {
    ToolInput input;
    if (!OpenToolInput(run, path, &input)) return false;
    char block[65536];
    bytes->clear();
    std::size_t got;
    while (bytes->size() <= MAX_TOOL_INPUT_BYTES &&
           (got = std::fread(block, 1, sizeof block, input.bank.stream)) > 0) {
        bytes->append(block, got);
    }
    bool failed = std::ferror(input.bank.stream) != 0;
    if (failed) {
        ReportError(path, run, SayShared(run, SHARED_READ_FAILED, {{"reason", DescribeSystemError(run, EIO)}}));
    } else if (bytes->size() > MAX_TOOL_INPUT_BYTES) {
        ReportError(path, run, SayShared(run, SHARED_TOO_LARGE, {{"limit", std::to_string(MAX_TOOL_INPUT_MIB)}}));
        failed = true;
    }
    CloseToolInput(&input);
    return !failed;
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
