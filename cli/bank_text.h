#pragma once
// Bank text as a tool prints it. The bank holds code page 932 bytes; the
// tool prints in its console's encoding: UTF-8 on the host, code page 932 on
// Windows, where the tool's own Japanese texts are code page 932 too. So both
// builds print the same report once the Windows one is converted.
#include <cstddef>
#include <string>

namespace cli {

// The text between quotes. A byte that is no character of code page 932,
// and a control byte such as a tab or a zero byte, shows as \xNN, so that
// the report stays one readable line and the same in both builds.
std::string QuoteBankText(const char* bytes, std::size_t length);

// A byte as the tools name one that they point at: 0x1A.
std::string ByteName(unsigned char byte);

// A message as a tool prints it: every control character (C0, DEL and, in
// UTF-8, C1) shows as \xNN, so that no text taken from a bank, an input file
// or a name can ring the bell, move the cursor or recolour the terminal.
// Every other byte stays as it is, in whatever encoding the message has.
std::string EscapeControls(const std::string& message);

// Text that a bank holds in UTF-8 by mistake, between quotes, as above.
std::string QuoteUtf8Text(const char* bytes, std::size_t length);

// A text of the user's as the console shows it: UTF-8 on the host, code page
// 932 on Windows; a character that code page 932 lacks is written as U+XXXX
// in both, so that both builds print the same.
std::string ConsoleText(const std::string& utf8);

// The bytes of a program text (a box text of the drill, a tool's message)
// as UTF-8, for a page: the Windows build compiles them as code page 932.
std::string ProgramTextToUtf8(const char* text);

// The column of a byte of a line as an editor counts it: from 1, a
// double-byte character one column.
std::size_t CharacterColumn(const char* line, std::size_t offset);

// The characters of Shift-JIS bytes, a double-byte character one.
std::size_t CharacterCount(const char* bytes, std::size_t length);

}  // namespace cli
