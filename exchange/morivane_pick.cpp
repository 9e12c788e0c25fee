// morivane-pick BANK (--numbers 3,17,25 | --tag TAG) -o FOLDER [--force]: a
// sub-bank of the chosen questions, to drill the misses again or one field
// at a time.
#include <cstdio>
#include <deque>
#include <set>

#include "cli/command_line.h"
#include "cli/tool.h"
#include "cli/tool_output.h"
#include "cli/tool_path.h"
#include "exchange/bank_records.h"
#include "exchange/exchange_tool.h"
#include "text/cp932.h"

using namespace exchange;
using namespace bank;
using namespace cli;
using namespace text;

namespace {

// A number above the drill's 999 is still a number: the pick then says
// that the drill never shows it. Nine digits fit a 32-bit number.
const std::size_t MAX_NUMBER_DIGITS = 9;

bool ParseNumbers(const std::string& text, std::set<int32_t>* numbers) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ',' || text[at] == ' ') {
            ++at;
            continue;
        }
        int32_t number = 0;
        std::size_t digits = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            if (++digits > MAX_NUMBER_DIGITS) return false;
            number = number * 10 + (text[at] - '0');
        }
        if (digits == 0 || number < 1) return false;
        numbers->insert(number);
    }
    return !numbers->empty();
}

// The tag as the bank holds it: the command line is in UTF-8.
std::string TagAsBankBytes(const std::string& argument) {
    std::string bytes;
    EncodeCp932(argument.data(), argument.size(), &bytes, nullptr);
    return bytes;
}

// What a user types at the console, read as --numbers would be: full-width
// digits and commas and the Japanese comma as their ASCII forms.
std::string TypedNumbers(const std::string& typed) {
    std::string text;
    for (std::size_t at = 0; at < typed.size(); ++at) {
        if (typed.compare(at, 3, "\xEF\xBC\x8C") == 0 || typed.compare(at, 3, "\xE3\x80\x81") == 0) {  // ， 、
            text += ',';
            at += 2;
        } else if (typed.compare(at, 2, "\xEF\xBC") == 0 && at + 2 < typed.size() &&
                   static_cast<unsigned char>(typed[at + 2]) >= 0x90 && static_cast<unsigned char>(typed[at + 2]) <= 0x99) {
            text += static_cast<char>('0' + (static_cast<unsigned char>(typed[at + 2]) - 0x90));  // ０ to ９
            at += 2;
        } else {
            text += typed[at];
        }
    }
    return text;
}

// The folder beside the bank that a pick by drop writes: its choice in the
// name, with the signs that a Windows name cannot hold as "_".
std::string DroppedPickFolder(const std::string& bank, const std::string& choice) {
    std::string name = "pick-";
    for (char c : choice) name += std::string("\\/:*?\"<>|,").find(c) != std::string::npos ||
                                          static_cast<unsigned char>(c) < 0x20
                                      ? (c == ',' ? '-' : '_')
                                      : c;
    return JoinPath(FolderOf(bank), name);
}

// The header lines that carry the tag, for a record the drill never shows
// carries it too and is named. The drill view reports header lines in their
// order, after this has seen them, so only those not reported yet are kept.
class TagFinder : public BankWalkObserver {
public:
    explicit TagFinder(const std::string& tag) : tag(tag) {}
    void OnLine(const WalkedLine& line) override {
        if (!line.isHeader) return;
        for (const ByteSpan& span : HeaderTags(line.bytes, line.header))
            if (std::string(line.bytes + span.begin, span.Length()) == tag) return lines.push_back(line.number);
    }
    // For the header lines in their order.
    bool TakeIfCarried(uint64_t line) {
        while (!lines.empty() && lines.front() < line) lines.pop_front();
        if (lines.empty() || lines.front() != line) return false;
        lines.pop_front();
        return true;
    }

private:
    std::string tag;
    std::deque<uint64_t> lines;
};

int Pick(ToolRun& run) {
    std::string input, folder, tagArgument;
    std::set<int32_t> numbers;
    bool force = false;
    const CommandLine line = {
        EXCHANGE_CATALOGS, EXCHANGE_PICK_OVERVIEW, EXCHANGE_PICK_EXIT_STATUS,
        {FileArgument(EXCHANGE_VALUE_BANK, &input).Required(EXCHANGE_INPUT_MISSING),
         Parsed("--numbers", EXCHANGE_VALUE_NUMBERS, EXCHANGE_HELP_PICK_NUMBERS, &numbers, ParseNumbers,
                EXCHANGE_PICK_BAD_NUMBERS)
             .OneOf(EXCHANGE_PICK_CHOOSE_ONE),
         Value("--tag", EXCHANGE_VALUE_TAG, EXCHANGE_HELP_PICK_TAG, &tagArgument).OneOf(EXCHANGE_PICK_CHOOSE_ONE),
         Value("-o", EXCHANGE_VALUE_FOLDER, EXCHANGE_HELP_PICK_FOLDER, &folder, DrillFolder)
             .Required(EXCHANGE_OUTPUT_MISSING),
         Flag("--force", EXCHANGE_HELP_FORCE_BANK, &force), LanguageOption()}};
    int status;
    if (!ReadArguments(run, line, &status)) return status;
    // A bank dropped onto the program comes with nothing else: the choice
    // is asked for, and the sub-bank goes beside the bank.
    if (run.startedFromExplorer && numbers.empty() && tagArgument.empty()) {
        const std::string typed = AskOnConsole(SayExchange(run, EXCHANGE_PICK_ASK));
        std::set<int32_t> typedNumbers;  // a tag that begins with numbers leaves some here
        if (ParseNumbers(TypedNumbers(typed), &typedNumbers))
            numbers = typedNumbers;
        else
            tagArgument = typed;
        std::string choice = typed;
        if (!numbers.empty()) {
            choice.clear();
            for (int32_t number : numbers) choice += (choice.empty() ? "" : ",") + std::to_string(number);
        }
        if (folder.empty() && !choice.empty()) folder = DroppedPickFolder(input, choice);
    }
    if (!RefuseMissingOptions(run, line, &status)) return status;
    const bool byNumbers = !numbers.empty();
    const std::string tag = TagAsBankBytes(tagArgument);

    // Each header line is taken as the walk settles it, so that no list of
    // them is kept.
    bool anyFault = false;
    std::vector<RecordBytes> picked;
    std::set<int32_t> found;
    TagFinder tagged(tag);
    auto takeHeader = [&](const HeaderVerdict& header) {
        const int32_t number = header.question ? header.question->number : header.unshown.number;
        const bool hasNumber = header.question || header.unshown.hasNumber;
        if (byNumbers ? !(hasNumber && numbers.count(number)) : !tagged.TakeIfCarried(header.line)) return;
        found.insert(number);
        if (ReportLeftOut(run, input, header)) {
            anyFault = true;
            return;
        }
        RecordBytes record = RecordOfQuestion(*header.question);
        if (!RecordReadsBack(record)) {
            ReportError(input + ":" + std::to_string(header.line),
                        SayExchange(run, EXCHANGE_PICK_READS_OTHERWISE, {{"number", std::to_string(number)}}));
            anyFault = true;
            return;
        }
        picked.push_back(std::move(record));
    };
    DrillView view(DrillView::KEEP_NOTES, takeHeader);
    if (!ReadBankView(run, input, &view, {&tagged})) return TOOL_CANNOT_GO_ON;
    for (int32_t number : numbers) {
        if (found.count(number)) continue;
        ReportError(input, SayExchange(run, EXCHANGE_PICK_NUMBER_MISSING, {{"number", std::to_string(number)}}));
        anyFault = true;
    }
    if (picked.empty()) {
        ReportError(input, SayExchange(run, EXCHANGE_PICK_NOTHING));
        return TOOL_FAULTS_FOUND;
    }
    if (!WriteDrillFolder(run, folder, WriteBankRecords(picked), force)) return TOOL_CANNOT_GO_ON;
    std::string summary = SayWritten(run, EXCHANGE_PICKED, picked.size(), JoinPath(folder, BANK_FILE_NAME));
    WriteMessage(stdout, summary);
    return anyFault ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-pick", argc, argv, Pick); }
