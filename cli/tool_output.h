#pragma once
// Files a tool writes: never half written, never replaced unasked.
#include <cstdio>
#include <string>

#include "cli/tool.h"

namespace cli {

// A file written piece by piece into a temporary file beside its path, which
// Commit renames into place, so that a failed or stopped write leaves no half
// file: without Commit the temporary file goes. A file that is there
// already is replaced only with force. Open and Commit report an error
// naming the path when they fail; a failed Write is reported by Commit.
class SafeFile {
public:
    SafeFile() = default;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    ~SafeFile();

    bool Open(const ToolRun& run, const std::string& path, bool force);
    bool Write(const char* bytes, std::size_t length);
    bool Commit();

private:
    bool CannotWrite(int error);

    const ToolRun* run_ = nullptr;
    std::string path_, temporary_;
    bool force_ = false;
    std::FILE* file_ = nullptr;
    int error_ = 0;  // of the first failed write
};

// The whole file at once, through a SafeFile; gives whether it was written.
bool WriteFileSafely(const ToolRun& run, const std::string& path, const std::string& bytes, bool force);

// Whether a file or folder of that name exists.
bool PathExists(const std::string& path);

// Makes the folder if it is not there; reports why it cannot.
bool MakeFolder(const ToolRun& run, const std::string& path);

// The folder part of a path ("." when it has none), and a name joined to a folder.
std::string FolderOf(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);

// The last part of a path, and its extension in small letters ("" for none).
std::string BaseName(const std::string& path);
std::string LowerExtension(const std::string& path);

}  // namespace cli
