/*
 * Carries text between the UTF-8 that the program holds and the UTF-16 that Windows calls take.
 * CommandLineArguments brings the arguments in as UTF-8, and OpenFile and RemoveFile widen a path
 * just for the call; on other systems the bytes pass through unchanged.
 */
#include "cli/tool_path.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

#include "cli/bank_text.h"

namespace cli {

#ifdef _WIN32
std::wstring WideText(const std::string& bytes, unsigned codePage) {
    if (bytes.empty()) return std::wstring();
    // The first call only measures and the second fills. The byte count is passed instead of -1,
    // so no closing zero is counted into the string.
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), &wide[0], length);
    return wide;
}

std::string Utf8Text(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &bytes[0], length, nullptr, nullptr);
    return bytes;
}
#endif

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
#ifdef _WIN32
    // The ANSI argv has already lost every letter that code page 932 lacks.
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> arguments;
        for (int i = 1; i < count; ++i) arguments.push_back(Utf8Text(wide[i]));
        // The list and its strings are one block, so a single LocalFree after the copies releases
        // both. A null list skips this branch and falls back to argv.
        LocalFree(wide);
        return arguments;
    }
#endif
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
#ifdef _WIN32
    return _wfopen(WidePath(path).c_str(), WideText(mode, CP_UTF8).c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

bool RemoveFile(const std::string& path) {
#ifdef _WIN32
    return _wremove(WidePath(path).c_str()) == 0;
#else
    return std::remove(path.c_str()) == 0;
#endif
}

std::string ShownArgument(const std::string& utf8) {
#ifdef _WIN32
    return ConsoleText(utf8);
#else
    return utf8;
#endif
}

}  // namespace cli
