#include "check/shell_advice.h"

#include "cli/tool_input.h"
#include "cli/tool_output.h"
#include "cli/tool_path.h"

namespace check {

using namespace cli;

namespace {

// A path as a shell word that stays one word.
std::string ShellWord(const std::string& path) {
    const std::string word = ShownArgument(path);
    if (!word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                "0123456789._/-") == std::string::npos)
        return word;
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The drill reads only data.txt: a command that writes it beside the file
// first keeps a data.txt that is there already under another name, and the
// bank itself, when it is that data.txt, under originalName. Gives that
// command and the file to read from then.
std::string MakeWayForBank(const std::string& fileName, const char* originalName, std::string* source) {
    const std::string folder = FolderOf(fileName);
    const std::string target = JoinPath(folder, "data.txt");
    *source = fileName;
    if (BaseName(fileName) != "data.txt" && !PathExists(target)) return "";
    const std::string kept = JoinPath(folder, BaseName(fileName) == "data.txt" ? originalName : "data-old.txt");
    if (BaseName(fileName) == "data.txt") *source = kept;
    return "mv " + ShellWord(target) + " " + ShellWord(kept) + " && ";
}

}  // namespace

std::string Utf8Advice(const std::string& fileName, bool byteOrderMark) {
    std::string source;
    std::string command = MakeWayForBank(fileName, "data-utf8.txt", &source);
    const std::string target = ShellWord(JoinPath(FolderOf(fileName), "data.txt"));
    if (byteOrderMark)
        command += "tail -c +4 " + ShellWord(source) + " | iconv -f UTF-8 -t CP932 > " + target;
    else
        command += "iconv -f UTF-8 -t CP932 " + ShellWord(source) + " > " + target;
    return command;
}

// iconv takes the byte order from the mark and leaves the mark out.
std::string Utf16Advice(const std::string& fileName) {
    std::string source;
    const std::string command = MakeWayForBank(fileName, "data-utf16.txt", &source);
    return command + "iconv -f UTF-16 -t CP932 " + ShellWord(source) + " > " +
           ShellWord(JoinPath(FolderOf(fileName), "data.txt"));
}

// A bank read from the standard input has no file to mend in place: the
// command reads it from there again and writes data.txt.
std::string ByteOrderMarkAdvice(const std::string& fileName) {
    if (fileName == STANDARD_INPUT_NAME) {
        std::string source;
        return MakeWayForBank(fileName, "data-old.txt", &source) + "tail -c +4 - > data.txt";
    }
    const std::string mended = ShellWord(fileName + ".new");
    return "tail -c +4 " + ShellWord(fileName) + " > " + mended + " && mv " + mended + " " + ShellWord(fileName);
}

}  // namespace check
