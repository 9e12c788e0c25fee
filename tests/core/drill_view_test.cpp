// The notes of a question as the drill view keeps them: the lines after its
// record up to the next header line, without the blank lines at their edges,
// and with a cap, the first lines and a count of the rest.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank/drill_view.h"
#include "tests/core/test_bank.h"

using namespace bank;

namespace {

struct NotesCase {
    const char* name;
    std::string bytes;
    std::size_t linesKept;
    std::vector<std::string> notes;  // of question 1
    uint64_t notesLine;
    uint64_t leftOut;
};

TEST(DrillViewNotes, KeepTheLinesAfterTheRecordWithoutTheirBlankEdges) {
    const NotesCase cases[] = {
        {"blank lines at both edges", "#1,1,1\nq\nA\n\n  \nnote a\n\nnote b\n \n", SIZE_MAX, {"note a", "", "note b"}, 6, 0},
        {"line ends of CR LF", "#1,1,1\r\nq\r\nA\r\n\r\nnote\r\n", SIZE_MAX, {"note"}, 5, 0},
        {"ended by the next header line", "#1,1,1\nq\nA\nnote\n\n#2,1,1\nq\nB\n", SIZE_MAX, {"note"}, 4, 0},
        {"after a header line without its counts", "#1,1\nnote\n", SIZE_MAX, {"note"}, 2, 0},
        {"none", "#1,1,1\nq\nA\n\n", SIZE_MAX, {}, 0, 0},
        {"past the cap", "#1,1,1\nq\nA\nn1\nn2\nn3\nn4\n\n", 2, {"n1", "n2"}, 4, 2},
        {"a blank line at the cap, more after it", "#1,1,1\nq\nA\nn1\n\nn3\n", 2, {"n1", ""}, 4, 1},
        {"only blank lines past the cap", "#1,1,1\nq\nA\nn1\nn2\n\n \n", 2, {"n1", "n2"}, 4, 0},
    };
    for (const NotesCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestBank bank(c.bytes);
        DrillView view(DrillView::KEEP_NOTES, nullptr, c.linesKept);
        WalkBank(&bank.bank, {&view});
        const QuestionVerdict& question = view.Verdict(1);
        EXPECT_EQ(c.notes, question.notes);
        EXPECT_EQ(c.notesLine, question.notesLine);
        EXPECT_EQ(c.leftOut, question.notesLeftOut);
    }
}

}  // namespace
