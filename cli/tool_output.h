#pragma once
// Files a tool writes: never half written, never replaced unasked.
#include <string>

#include "cli/tool.h"

// Writes the bytes to a temporary file beside the path and renames it into
// place, so that a failed or stopped write leaves no half file. A file that
// is there already is replaced only with force. On failure an error naming
// the path has been reported; gives whether the file was written.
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
