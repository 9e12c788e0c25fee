#pragma once

namespace cli {

// The language a bank tool speaks: Japanese for a Japanese user, English
// for everyone else, and what --lang says above both.
enum ToolLanguage { TOOL_ENGLISH, TOOL_JAPANESE };

// On Windows the user's UI language decides. Elsewhere the locale does, in
// the order the C library reads it: LC_ALL, then LC_MESSAGES, then LANG.
ToolLanguage DefaultToolLanguage();

// "ja" or "en"; gives false for anything else.
bool ParseToolLanguage(const char* value, ToolLanguage* language);

}  // namespace cli
