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
#include "web/opened_bank.h"
#include "web/web_messages.h"

using namespace web;
using namespace bank;
using namespace check;
using namespace cli;

namespace {

const char EMPTY_PAGE_NAME[] = "Morivane.html";
// A sound beside the bank is a few seconds of a wave file.
const std::size_t MAX_SOUND_BYTES = 16u << 20;

std::string SayWeb(const ToolRun& run, int id, std::initializer_list<MessageArgument> arguments = {}) {
    return Say(WEB_CATALOGS, run.language, id, arguments);
}

// The whole input, as the page carries it, up to the largest bank that
// the page reads.
bool ReadWholeInput(const ToolRun& run, ToolInput* input, std::string* bytes) {
    char block[1 << 16];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, input->bank.stream)) > 0) {
        if (bytes->size() + got > MAX_BANK_BYTES) {
            ReportError(input->name, SayWeb(run, WEB_BANK_TOO_LARGE, {{"limit", std::to_string(MAX_BANK_BYTES >> 20)}}));
            return false;
        }
        bytes->append(block, got);
    }
    return !ReportInputFailure(run, input->name, false, std::ferror(input->bank.stream) != 0);
}

// The bank folder's sound of that name, else the sample's.
std::string SoundForPage(const ToolRun& run, const std::string& folder, const assets::EmbeddedFile& sample) {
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

// The two sounds, each from the bank folder when it has it (no folder: the
// sample's).
void TakeSounds(const ToolRun& run, const std::string& folder, DrillPageContent* content) {
    for (const assets::EmbeddedFile& sound : assets::DRILL_SOUNDS)
        (std::string(sound.name) == "seikai.wav" ? content->seikai : content->miss) = SoundForPage(run, folder, sound);
}

// The drill of the bank. What the drill refuses or never shows goes to the
// standard error, as the checker says it, from the same verdict that the
// page's core takes.
class WebPage : public BankPage {
public:
    bool Read(const ToolRun& run, ToolInput* input, const std::string& bankPath) override {
        content_.language = run.language;
        if (!ReadWholeInput(run, input, &content_.bank)) return false;
        content_.hasBank = true;
        BankFile bytes;
        AttachBankBytes(&bytes, reinterpret_cast<const unsigned char*>(content_.bank.data()), content_.bank.size());
        DrillView view(DrillView::DROP_NOTES);
        BankChecker checker(view, bankPath, run.language);
        WalkBank(&bytes, {&view, &checker});
        WriteFindings(checker, bankPath, run.language, false,
                      [](const std::string& line) { WriteMessage(stderr, line); });
        questionCount_ = checker.QuestionCount();
        hasErrors_ = checker.ErrorCount() > 0;
        TakeSounds(run, input->isStandardInput ? "" : FolderOf(bankPath), &content_);
        return true;
    }
    bool Write(const PageWriter& write) override { return write(DrillPage(content_)); }
    std::size_t QuestionCount() const override { return questionCount_; }
    bool HasErrors() const override { return hasErrors_; }

private:
    DrillPageContent content_;
    std::size_t questionCount_ = 0;
    bool hasErrors_ = false;
};

const PageToolKind WEB_PAGE = {WEB_CATALOGS,     WEB_OVERVIEW,     WEB_EXIT_STATUS, "drill.html",
                               {DrillPageStartLength(), DrillPageEndLength(), IsDrillPage},
                               WEB_NOT_OWN_PAGE, WEB_PAGE_WRITTEN};

int WriteEmptyPage(ToolRun& run, const PageToolOptions& options) {
    DrillPageContent content;
    content.language = run.language;
    TakeSounds(run, "", &content);
    const std::string pagePath = options.pagePath.empty() ? EMPTY_PAGE_NAME : options.pagePath;
    if (!WritePage(run, WEB_PAGE, pagePath, options.force,
                   [&content](const PageWriter& write) { return write(DrillPage(content)); }))
        return TOOL_CANNOT_GO_ON;
    if (pagePath != "-") ReportPageWritten(run, SayWeb(run, WEB_EMPTY_PAGE_WRITTEN, {{"page", ShownArgument(pagePath)}}));
    return TOOL_FINE;
}

int Web(ToolRun& run) {
    PageToolOptions options;
    bool empty = false;  // the page without a bank, which opens one
    int status;
    if (!ReadPageToolCommandLine(run, WEB_PAGE, {Flag("--empty", WEB_HELP_EMPTY, &empty)}, &options, &status))
        return status;
    if (empty && options.haveBankPath) return RefuseUsage(run, SayWeb(run, WEB_EMPTY_TAKES_NO_BANK));
    if (empty) return WriteEmptyPage(run, options);
    WebPage page;
    return MakeBankPage(run, WEB_PAGE, options, &page);
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-web", argc, argv, Web); }
