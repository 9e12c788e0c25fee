/*
 * Picks the tool's language, from the system's settings or from a --lang value.
 */
#include "cli/language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#ifdef _WIN32
#include <windows.h>
#endif

namespace cli {


ToolLanguage DefaultToolLanguage() {
#ifdef _WIN32
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? TOOL_JAPANESE : TOOL_ENGLISH;
#else
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides alone: with LC_ALL=C and
        // LANG=ja_JP.UTF-8 the answer is English.
        if (value && *value) return std::strncmp(value, "ja", 2) == 0 ? TOOL_JAPANESE : TOOL_ENGLISH;
    }
    return TOOL_ENGLISH;
#endif
}

bool ParseToolLanguage(const char* value, ToolLanguage* language) {
    if (std::strcmp(value, "ja") == 0) {
        *language = TOOL_JAPANESE;
        return true;
    }
    if (std::strcmp(value, "en") == 0) {
        *language = TOOL_ENGLISH;
        return true;
    }
    // *language is left as it was, so a default set beforehand survives a bad value.
    return false;
}

}  // namespace cli
