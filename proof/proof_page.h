#pragma once
// The proof page of one bank: what the walk through the bank found, kept
// per card until the end of the pass (the findings about a card may come
// later than the card), then written as one self-contained HTML page.
#include <cstdint>
#include <string>
#include <vector>

#include "bank/drill_view.h"
#include "cli/language.h"
#include "cli/tool_output.h"
#include "stats/class_figures.h"

namespace proof {

struct ProofFinding {
    long line;    // 0: about the whole file
    long column;  // 0: about the whole line
    bool isError;
    std::string message;  // UTF-8
};

// The lines of one kind of a record, as the walk tells them.
struct ProofLine {
    long line = 0;      // 0: not in the file
    std::string bytes;  // as read, without its line feed
};

struct ProofCard {
    ProofLine header;
    long lastLine = 0;  // the last line before the next header line, or of the file
    bool hasNumber = false;
    int32_t number = 0;
    // What the drill does with the question, and what it shows of it, its
    // notes and tags included: a card is only made for a header line that
    // the drill finds for a number it asks for.
    const bank::QuestionVerdict* drilled = nullptr;
    bool isPicture = false;
    bool readsBody = false;   // its header line is complete and its counts fit: lines follow as its body
    ProofLine correctLine;
    ProofLine incorrectLine;
    std::vector<ProofFinding> findings;
    // What the class's records say of the question, with --stats; null
    // without, or for a question that the drill does not show.
    const stats::QuestionFigures* figures = nullptr;
};

// The drill's box for the fault, in UTF-8.
std::string RefusalBox(bank::QuestionFault fault);

struct ProofBank {
    std::string name;  // UTF-8: the bank file's name, without its folder
    bool fromStandardInput = false;
    int32_t questionCount = 0;  // header lines, as the drill counts them
    int32_t drilledCount = 0;   // the numbers the drill asks for: 1 to this
    std::string checkSummary;   // the checker's last line, UTF-8
    std::vector<ProofFinding> fileFindings;
    // The records the drill can reach: those of the header lines it looks
    // up for the numbers it asks for, at most 999, in file order. The page
    // stays proportional to the questions whatever else the bank holds.
    std::vector<ProofCard> cards;
    // The other header lines, only counted: their records the drill never
    // shows. The checker's findings about them, and about the lines before
    // the first header line, which no card holds either, stand at the top.
    uint64_t unreachedRecords = 0;
    std::size_t unreachedFindingsNamed = 0;     // of the findings that no card takes, at the top
    std::size_t unreachedFindingsLeftOut = 0;   // past MAX_UNREACHED_FINDINGS, counted at the top
    std::vector<int32_t> unborneNumbers;  // asked for, but borne by no header line
    // With --stats: the class's figures, which the cards point into, and the
    // size of the upper and the lower group.
    stats::ClassFigures classFigures;
    bool hasClassFigures = false;
};

// Notes shown per card: a proof sheet shows an explanation, not a book.
const std::size_t MAX_NOTE_LINES = 40;
// Findings named at the top that no card takes; the rest are counted there.
// The checker's report on the standard error has them all.
const std::size_t MAX_UNREACHED_FINDINGS = 100;

using cli::PageWriter;

// Writes the whole page, UTF-8, in pieces of a card or a few, so that it
// need never be held whole; false when the writer failed.
bool WriteProofPage(const ProofBank& bank, cli::ToolLanguage language, const PageWriter& write);

// The whole page at once.
std::string RenderProofPage(const ProofBank& bank, cli::ToolLanguage language);

// Whether a file is a page that this tool wrote, which it may replace: it
// begins with the head of a page, up to the generator's name, and ends as a
// page ends. A file that was cut short, or saved again by a browser or an
// editor that changed its head or its end, is not.
bool IsProofPage(const std::string& start, const std::string& end);
// How many bytes of a file's start and of its end IsProofPage needs to see.
std::size_t ProofPageStartLength();
std::size_t ProofPageEndLength();

}  // namespace proof
