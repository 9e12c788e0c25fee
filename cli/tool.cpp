#include "cli/tool.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "cli/bank_text.h"
#include "cli/tool_path.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#endif

namespace cli {


namespace {

// A console that only this process is attached to was made for it: the
// user started the tool from Explorer, and the window closes with the tool.
// A tool whose input is not a console was started by a program, which
// reads its output itself.
bool HasOwnConsole() {
#ifdef _WIN32
    // Room for two is enough: the call gives the number of attached processes even when they do
    // not fit, so 1 means this one alone.
    DWORD processes[2];
    DWORD mode;
    return GetConsoleProcessList(processes, 2) == 1 &&
           GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode);
#else
    return false;
#endif
}

void HoldConsoleUntilEnter(const ToolRun& run) {
    std::string prompt = "\n" + SayShared(run, SHARED_PRESS_ENTER) + "\n";
    WriteMessage(stderr, prompt);
    // The end of the input counts as Enter; without that test a closed input would keep the loop
    // going for ever.
    for (int c = std::getchar(); c != EOF && c != '\n';) c = std::getchar();
}

// Both builds write the same bytes: no CR before each line feed on Windows.
void MakeStandardStreamsBinary() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#else
    // A closed pipe is then a failed write with EPIPE, which is reported.
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

bool TakeLanguage(ToolRun& run, std::string* badValue) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < run.arguments.size(); ++i) {
        std::string value;
        if (!TakeOptionValue(run.arguments, &i, LANGUAGE_OPTION, &value)) {
            kept.push_back(run.arguments[i]);
            continue;
        }
        if (!ParseToolLanguage(value.c_str(), &run.language)) {
            *badValue = value;
            return false;
        }
    }
    run.arguments = kept;
    return true;
}

int RunBody(ToolRun& run, int (*body)(ToolRun&)) {
    try {
        return body(run);
    } catch (const std::bad_alloc&) {
        // This case has to stand before std::exception, the base of std::bad_alloc, which would
        // take it otherwise. Both cases fall through to the status below.
        ReportError(run.name, SayShared(run, SHARED_OUT_OF_MEMORY));
    } catch (const std::exception& failure) {
        ReportError(run.name, SayShared(run, SHARED_UNEXPECTED_FAILURE, {{"reason", failure.what()}}));
    }
    return TOOL_CANNOT_GO_ON;
}

void WriteDiagnostic(const std::string& where, DiagnosticKind kind, const std::string& message) {
    // The line end is added after DiagnosticLine has escaped the text, so it is not among the
    // characters escaped.
    WriteMessage(stderr, DiagnosticLine(where, kind, message) + "\n");
}

}  // namespace

std::string SayShared(const ToolRun& run, int id, std::initializer_list<MessageArgument> arguments) {
    return Say(SHARED_CATALOGS, run.language, id, arguments);
}

std::string DiagnosticLine(const std::string& where, DiagnosticKind kind, const std::string& message) {
    return EscapeControls(ShownArgument(where) + (kind == DIAGNOSTIC_ERROR ? ": error: " : ": warning: ") + message);
}

void ReportError(const std::string& where, const std::string& message) {
    WriteDiagnostic(where, DIAGNOSTIC_ERROR, message);
}

void ReportWarning(const std::string& where, const std::string& message) {
    WriteDiagnostic(where, DIAGNOSTIC_WARNING, message);
}

// Gives the status back so that a caller can report and leave in one return statement.
int RefuseUsage(const ToolRun& run, const std::string& problem) {
    ReportError(run.name, SayShared(run, SHARED_USAGE_PROBLEM, {{"problem", problem}, {"tool", run.name}}));
    return TOOL_CANNOT_GO_ON;
}

std::string DescribeSystemError(const ToolRun& run, int error) {
    switch (error) {
    case ENOENT: return SayShared(run, SHARED_NO_SUCH_FILE);
    case EACCES: return SayShared(run, SHARED_PERMISSION_DENIED);
    case ENOSPC: return SayShared(run, SHARED_DISK_FULL);
    case EPIPE: return SayShared(run, SHARED_PIPE_CLOSED);
    default: return std::strerror(error);
    }
}

void WriteMessage(std::FILE* stream, const std::string& text) {
#ifdef _WIN32
    // A console shows characters, whatever its code page: the bytes of the
    // tool's texts would show as code page 932 only where that is the
    // console's own.
    HANDLE console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode;
    // The mode can be read only from a console handle, so this fails for a pipe or a file and the
    // bytes are written below.
    if (GetConsoleMode(console, &mode)) {
        // WriteConsoleW goes past the stream's buffer: text still waiting there would otherwise
        // appear after this one.
        std::fflush(stream);
        const std::wstring wide = WideText(text, PROGRAM_TEXT_CODE_PAGE);
        DWORD written = 0;
        if (WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)) return;
    }
#endif
    // Also reached when the console refuses the characters. A failure is not returned, but it
    // stays marked on the stream, where RunTool finds it for stdout.
    std::fwrite(text.data(), 1, text.size(), stream);
}

std::string AskOnConsole(const std::string& prompt) {
    WriteMessage(stderr, prompt);
    std::fflush(stderr);
    std::string answer;
#ifdef _WIN32
    // A console gives characters, whatever its code page.
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    if (GetConsoleMode(input, &mode)) {
        std::wstring typed;
        wchar_t c;
        DWORD read;
        while (ReadConsoleW(input, &c, 1, &read, nullptr) && read == 1 && c != L'\n') typed += c;
        // Converted only when complete, as a character beyond U+FFFF arrives in two halves that
        // make one UTF-8 sequence together.
        answer = Utf8Text(typed);
    } else
#endif
    {
        // A CR before the line feed is taken in here and trimmed below with the blanks at the end:
        // "y \r\n" gives "y".
        for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) answer += static_cast<char>(c);
    }
    while (!answer.empty() && (answer.back() == '\r' || answer.back() == ' ')) answer.pop_back();
    return answer;
}

// Folds the answer to small ASCII letters and leaves out its spaces, then compares the whole word,
// so "Y e s" is yes and "yesterday" is not.
bool IsYes(const std::string& answer) {
    std::string word;
    for (std::size_t at = 0; at < answer.size(); ++at) {
        // The full-width letters U+FF21 to U+FF3A and U+FF41 to U+FF5A.
        const unsigned char c = static_cast<unsigned char>(answer[at]);
        if (c == 0xEF && at + 2 < answer.size() && (answer[at + 1] == '\xBC' || answer[at + 1] == '\xBD')) {
            const unsigned char last = static_cast<unsigned char>(answer[at + 2]);
            // Full-width Y is EF BC B9 and y is EF BD 99: B9 - A1 and 99 - 81 both give 24, the
            // place of y counted from a = 0.
            const int letter = answer[at + 1] == '\xBC' ? last - 0xA1 : last - 0x81;
            // Other characters of these two blocks, such as the full-width digits, fall outside 0
            // to 25 and settle the answer as no.
            if (letter < 0 || letter >= 26) return false;
            word += static_cast<char>('a' + letter);
            at += 2;
        } else if (c != ' ') {
            word += static_cast<char>(std::tolower(c));
        }
    }
    return word == "y" || word == "yes";
}

bool TakeOptionValue(const std::vector<std::string>& arguments, std::size_t* index,
                     const char* name, std::string* value) {
    const std::string& argument = arguments[*index];
    const std::size_t length = std::strlen(name);
    if (argument.compare(0, length, name) != 0) return false;
    if (argument.size() > length && argument[length] == '=') {
        *value = argument.substr(length + 1);
        return true;
    }
    // For the name "--lang", "--language" begins alike but is longer and has no "=" there, so it
    // is another option.
    if (argument.size() != length) return false;
    if (*index + 1 >= arguments.size()) {
        // An option at the very end is still taken, with an empty value just as "--lang=" gives;
        // the caller has to judge that value.
        value->clear();
        return true;
    }
    *value = arguments[++*index];
    // The index now stands on the value itself; the step of the caller's loop moves it on to the
    // next argument.
    return true;
}

int RunTool(const char* name, int argc, char** argv, int (*body)(ToolRun& run)) {
    // Has to come before anything is read or written, or the first bytes could still be translated
    // on Windows.
    MakeStandardStreamsBinary();
    ToolRun run{name, DefaultToolLanguage(), CommandLineArguments(argc, argv), HasOwnConsole()};
    std::string badLanguage;
    int status = TakeLanguage(run, &badLanguage)
                     ? RunBody(run, body)
                     : RefuseUsage(run, SayShared(run, SHARED_BAD_LANGUAGE, {{"value", ShownArgument(badLanguage)}}));
    // A write that failed in the body left its error number: the stream
    // keeps only the fact that one failed.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // The flush may succeed although an earlier write failed, hence the ferror test too. EIO
        // stands in when no error number is left.
        int error = errno ? errno : EIO;
        ReportError(run.name,
                    SayShared(run, SHARED_CANNOT_WRITE_OUTPUT, {{"reason", DescribeSystemError(run, error)}}));
        // Lost output outweighs the body's own result, even TOOL_FAULTS_FOUND.
        status = TOOL_CANNOT_GO_ON;
    }
    // Comes last, so that a refused language or a failed write is on the screen while the window
    // is held.
    if (run.startedFromExplorer) HoldConsoleUntilEnter(run);
    return status;
}

}  // namespace cli
