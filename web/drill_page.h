#pragma once
// The learner's drill as one HTML page: the page's code and the drill core
// in WebAssembly, the bank's bytes as the drill reads them, the picture
// set's files and the two sounds, each deflated and written in base64.
// It asks for nothing outside itself, and its security policy forbids it to.
#include <cstddef>
#include <string>

#include "cli/language.h"

namespace web {

struct DrillPageContent {
    cli::ToolLanguage language = cli::TOOL_JAPANESE;
    // Without a bank the page offers to open one.
    bool hasBank = false;
    std::string bank;
    // The sounds "OK" plays, by the names the drill core gives them.
    std::string seikai;
    std::string miss;
};

std::string DrillPage(const DrillPageContent& content);

// Whether a file that starts and ends so is a page of this tool, which it
// may replace unasked.
bool IsDrillPage(const std::string& start, const std::string& end);
std::size_t DrillPageStartLength();
std::size_t DrillPageEndLength();

}  // namespace web
