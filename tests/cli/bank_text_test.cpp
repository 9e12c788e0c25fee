// What a tool's message keeps and what it shows escaped.
#include <gtest/gtest.h>

#include <string>

#include "cli/bank_text.h"
#include "cli/tool.h"

namespace {

struct EscapeCase {
    const char* what;
    std::string message;
    std::string shown;
};

TEST(EscapeControls, ShowsEveryControlCharacterAndKeepsTheRest) {
    const EscapeCase cases[] = {
        {"plain text", "column 'memo' is not read", "column 'memo' is not read"},
        {"ESC and BEL", "picture 'P\x1B]0;x\x07'", "picture 'P\\x1B]0;x\\x07'"},
        {"line feed, CR, tab and zero", std::string("a\nb\rc\td\0e", 9), "a\\x0Ab\\x0Dc\\x09d\\x00e"},
        {"DEL", "x\x7Fy", "x\\x7Fy"},
        {"a backslash of a path stays", "C:\\bank\\data.txt", "C:\\bank\\data.txt"},
        // 表, ソ and 能 in code page 932: each ends in 0x5C, none is a control.
        {"code page 932 text", "\x95\x5C\x83\x5C\x94\x5C", "\x95\x5C\x83\x5C\x94\x5C"},
#ifndef _WIN32
        {"UTF-8 text", "\xE6\x88\x90\xE7\xB8\xBE", "\xE6\x88\x90\xE7\xB8\xBE"},
        {"a C1 CSI in UTF-8", "a\xC2\x9B" "2Jb", "a\\xC2\\x9B2Jb"},
        {"no-break space in UTF-8 stays", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
#endif
    };
    for (const EscapeCase& one : cases) EXPECT_EQ(cli::EscapeControls(one.message), one.shown) << one.what;
}

TEST(EscapeControls, GuardsEveryDiagnosticLine) {
    EXPECT_EQ(cli::DiagnosticLine("in\x1B.csv:2", cli::DIAGNOSTIC_ERROR, "answer '\x07'"),
              "in\\x1B.csv:2: error: answer '\\x07'");
}

}  // namespace
