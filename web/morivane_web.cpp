// morivane-web [FILE] [-o OUT.html] [--force] [--lang ja|en] [--empty]: the
// drill of a bank as one page that any browser opens, for learners.
#include <cerrno>
#include <cstdio>
#include <string>

#include "assets/drill_sounds.h"
#include "check/bank_check.h"
#include "cli/bank_text.h"
#include "cli/page_tool.h"
#include "cli/tool.h"
#include "cli/tool_input.h"
#include "cli/tool_output.h"
#include "cli/tool_path.h"
#include "web/drill_page.h"
#include "web/web_messages.h"

using namespace web;
using namespace bank;
using namespace check;
using namespace cli;

namespace {

const char PAGE_NAME[] = "drill.html";
const char EMPTY_PAGE_NAME[] = "Morivane.html";
// A sound beside the bank is a few seconds of a wave file.
const std::size_t MAX_SOUND_BYTES = 16u << 20;

std::string SayWeb(const ToolRun& run, int id, std::initializer_list<MessageArgument> arguments = {}) {
    return Say(WEB_CATALOGS, run.language, id, arguments);
}

struct WebOptions : PageToolOptions {
    bool empty = false;  // the page without a bank, which opens one
};

bool ParseOptions(const ToolRun& run, WebOptions* options, int* status) {
    if (!ParsePageToolOptions(run, options, status, [options](const std::string& argument) {
            if (argument != "--empty") return false;
            options->empty = true;
            return true;
        }))
        return false;
    if (options->empty && options->haveBankPath && !options->help) {
        *status = RefuseUsage(run, SayWeb(run, WEB_EMPTY_TAKES_NO_BANK));
        return false;
    }
    return true;
}

// The whole input, as the page carries it, up to the tools' limit.
bool ReadWholeInput(const ToolRun& run, ToolInput* input, std::string* bytes) {
    char block[1 << 16];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, input->bank.stream)) > 0) {
        if (bytes->size() + got > MAX_TOOL_INPUT_BYTES) {
            return !ReportInputFailure(run, input->name, true, false);
        }
        bytes->append(block, got);
    }
    return !ReportInputFailure(run, input->name, false, std::ferror(input->bank.stream) != 0);
}

// The bank folder's sound of that name, else the sample's.
std::string DrillSound(const ToolRun& run, const std::string& folder, const assets::EmbeddedFile& sample) {
    const std::string sampleBytes(reinterpret_cast<const char*>(sample.bytes), sample.size);
    if (folder.empty()) return sampleBytes;
    const std::string path = JoinPath(folder, sample.name);
    if (KindOfPath(path) != PATH_FILE) return sampleBytes;
    std::FILE* file = OpenFile(path, "rb");
    std::string bytes;
    int error = file ? 0 : errno;
    if (file) {
        char block[1 << 16];
        std::size_t got;
        while ((got = std::fread(block, 1, sizeof block, file)) > 0 && bytes.size() <= MAX_SOUND_BYTES)
            bytes.append(block, got);
        if (std::ferror(file)) error = EIO;
        if (bytes.size() > MAX_SOUND_BYTES) error = EFBIG;
        std::fclose(file);
    }
    if (error == 0) return bytes;
    ReportWarning(path, SayWeb(run, WEB_SOUND_NOT_READ,
                               {{"sound", sample.name}, {"reason", DescribeSystemError(run, error)}}));
    return sampleBytes;
}

bool WritePage(const ToolRun& run, const std::string& path, const std::string& page, bool force) {
    if (path == "-") return std::fwrite(page.data(), 1, page.size(), stdout) == page.size();
    ExistingFile existing;
    return MayWritePage(path, {DrillPageStartLength(), DrillPageEndLength(), IsDrillPage}, force,
                        SayWeb(run, WEB_NOT_OWN_PAGE), &existing) &&
           WriteFileSafely(run, path, page, existing);
}

// The two sounds, each from the bank folder when it has it (no folder: the
// sample's).
void TakeSounds(const ToolRun& run, const std::string& folder, DrillPageContent* content) {
    for (const assets::EmbeddedFile& sound : assets::DRILL_SOUNDS)
        (std::string(sound.name) == "seikai.wav" ? content->seikai : content->miss) = DrillSound(run, folder, sound);
}

int WriteEmptyPage(ToolRun& run, const WebOptions& options, DrillPageContent* content) {
    const std::string pagePath = options.pagePath.empty() ? EMPTY_PAGE_NAME : options.pagePath;
    if (!WritePage(run, pagePath, DrillPage(*content), options.force)) return TOOL_CANNOT_GO_ON;
    if (pagePath != "-") ReportPageWritten(run, SayWeb(run, WEB_EMPTY_PAGE_WRITTEN, {{"page", ShownArgument(pagePath)}}));
    return TOOL_FINE;
}

int Web(ToolRun& run) {
    WebOptions options;
    int status = TOOL_FINE;
    if (!ParseOptions(run, &options, &status)) return status;
    if (options.help) return ShowUsage(SayWeb(run, WEB_USAGE));
    DrillPageContent content;
    content.language = run.language;
    if (options.empty) {
        TakeSounds(run, "", &content);
        return WriteEmptyPage(run, options, &content);
    }

    ToolInput input;
    if (!OpenToolInput(run, options.bankPath, &input)) return TOOL_CANNOT_GO_ON;
    const bool read = ReadWholeInput(run, &input, &content.bank);
    CloseToolInput(&input);
    if (!read) return TOOL_CANNOT_GO_ON;
    content.hasBank = true;

    // What the drill refuses or never shows, as the checker says it, from
    // the same verdict that the page's core takes.
    BankFile bytes;
    AttachBankBytes(&bytes, reinterpret_cast<const unsigned char*>(content.bank.data()), content.bank.size());
    DrillView view(DrillView::DROP_NOTES);
    BankChecker checker(view, options.bankPath, run.language);
    WalkBank(&bytes, {&view, &checker});
    WriteFindings(checker, options.bankPath, run.language, false,
                  [](const std::string& line) { WriteMessage(stderr, line); });

    const std::string folder = input.isStandardInput ? "" : FolderOf(options.bankPath);
    TakeSounds(run, folder, &content);

    const std::string pagePath = PagePath(options, input.isStandardInput, PAGE_NAME);
    if (!WritePage(run, pagePath, DrillPage(content), options.force)) return TOOL_CANNOT_GO_ON;
    if (pagePath != "-") {
        ReportPageWritten(run, SayWeb(run, WEB_PAGE_WRITTEN,
                                      {{"bank", ShownArgument(options.bankPath)},
                                       {"questions", std::to_string(checker.QuestionCount())},
                                       {"page", ShownArgument(pagePath)}}));
        OpenPageInBrowser(run, pagePath);
    }
    return checker.ErrorCount() > 0 ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-web", argc, argv, Web); }
