#pragma once
// Files a tool writes: never half written, never replaced unasked.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cli/tool.h"

namespace cli {

// What a write does with a file that is at its path already.
enum ExistingFile {
    REFUSE_EXISTING,   // reports it and writes nothing
    REPLACE_EXISTING,  // --force
    // Leaves it and succeeds: for a file that every writer writes alike,
    // such as a drill folder's sounds.
    KEEP_EXISTING,
};

// A file written piece by piece into a temporary file beside its path, which
// Commit renames into place, so that a failed or stopped write leaves no half
// file: without Commit, on any error and on SIGINT, SIGTERM or SIGHUP the
// temporary file goes. Only a file is ever replaced: a folder, a device, a
// FIFO or a symbolic link at the path is an error (KEEP_EXISTING keeps it).
// Open checks the path before the work and Commit again just before the
// rename; both report an error naming the path when they fail, and a failed
// Write is reported by Commit.
class SafeFile {
public:
    SafeFile() = default;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    ~SafeFile();

    bool Open(const ToolRun& run, const std::string& path, ExistingFile existing);
    bool Write(const char* bytes, std::size_t length);
    bool Commit();

private:
    void Discard();
    bool CannotWrite(int error);

    const ToolRun* run_ = nullptr;
    std::string path_, temporary_;
    ExistingFile existing_ = REFUSE_EXISTING;
    std::FILE* file_ = nullptr;
    int error_ = 0;  // of the first failed write
};

// The whole file at once, through a SafeFile; gives whether it was written
// (or kept, with KEEP_EXISTING).
bool WriteFileSafely(const ToolRun& run, const std::string& path, const std::string& bytes, ExistingFile existing);

// Whether a file may be written at the path now with that ExistingFile, as
// SafeFile checks it before its work and again just before its rename;
// reports why not.
bool MayWriteFile(const ToolRun& run, const std::string& path, ExistingFile existing);

// Where a page goes, piece by piece; false when a piece cannot be written.
using PageWriter = std::function<bool(const std::string& piece)>;

// A page tool's mark: what the start and the end of every page it writes
// hold, and how many bytes of each it needs to see.
struct PageMark {
    std::size_t startLength;
    std::size_t endLength;
    bool (*bears)(const std::string& start, const std::string& end);
};

// How a page tool may write its page at the path: a file there is replaced
// unasked only when it is a page of the tool, any other file only with
// --force. Reports notOwnPage and gives false when the page may not go there.
bool MayWritePage(const std::string& path, const PageMark& mark, bool force,
                  const std::string& notOwnPage, ExistingFile* existing);

// What is at a path, the link itself for a symbolic link.
enum PathKind { PATH_NOTHING, PATH_FILE, PATH_FOLDER, PATH_LINK, PATH_SPECIAL };
PathKind KindOfPath(const std::string& path);

// The names in a folder, but "." and "..", in byte order so that every
// system lists them alike; reports why it cannot.
bool ListFolder(const ToolRun& run, const std::string& folder, std::vector<std::string>* names);

// Whether a file or folder of that name exists.
bool PathExists(const std::string& path);

// Makes the folder, and the folders above it, if they are not there;
// reports why it cannot.
bool MakeFolder(const ToolRun& run, const std::string& path);

// The folder part of a path ("." when it has none), and a name joined to a folder.
std::string FolderOf(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);

// The last part of a path, and its extension in small letters ("" for none).
std::string BaseName(const std::string& path);
std::string LowerExtension(const std::string& path);

}  // namespace cli
