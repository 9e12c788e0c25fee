#pragma once
// Paths as the tools hold them: UTF-8 on every system. Windows gives the
// command line as UTF-16, and each file call takes the path back as UTF-16,
// so that a name with a letter that code page 932 lacks (𠮷) works, and a
// path is cut at its separators byte by byte safely: no byte of a UTF-8
// character is '\' or '/', as the second byte of 表 in code page 932 is.
#include <cstdio>
#include <string>
#include <vector>

namespace cli {

// The arguments after the program's name, as UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// fopen and remove for a UTF-8 path.
std::FILE* OpenFile(const std::string& path, const char* mode);
bool RemoveFile(const std::string& path);

// Text of the command line, a path or any other argument, as the tool's
// messages hold it: on Windows in code page 932 like the tool's own texts,
// with "U+20BB7" for a letter that code page 932 lacks.
std::string ShownArgument(const std::string& utf8);

#ifdef _WIN32
// Text in the code page (CP_UTF8 or 932) as UTF-16, and UTF-16 as UTF-8.
std::wstring WideText(const std::string& bytes, unsigned codePage);
std::string Utf8Text(const std::wstring& wide);
inline std::wstring WidePath(const std::string& path) { return WideText(path, 65001 /* CP_UTF8 */); }
#endif

}  // namespace cli
