#include "cli/tool_output.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "cli/tool_path.h"

#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace cli {


namespace {

// Creates a file that must be new: one of that name, even one that appeared
// a moment ago, is someone else's and is left as it is.
std::FILE* CreateNewFile(const std::string& path) {
#ifdef _WIN32
    int descriptor = _wopen(WidePath(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    return descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
#else
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
#endif
}

// Brings the bytes to the disk and closes the file, so that the rename that
// follows never puts an empty file in the place of the old one.
bool SyncAndClose(std::FILE* file) {
    bool written = std::fflush(file) == 0;
#ifdef _WIN32
    written = _commit(_fileno(file)) == 0 && written;
#else
    written = fsync(fileno(file)) == 0 && written;
#endif
    int error = errno;
    written = std::fclose(file) == 0 && written;
    if (!written && errno == 0) errno = error;
    return written;
}

// Renames the temporary file onto the path. Without force this must fail
// when the path exists, in one step, so no file that appears meanwhile is
// lost either.
bool PutInPlace(const std::string& temporary, const std::string& path, bool force) {
#ifdef _WIN32
    if (MoveFileExW(WidePath(temporary).c_str(), WidePath(path).c_str(), force ? MOVEFILE_REPLACE_EXISTING : 0))
        return true;
    errno = GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EACCES;
    return false;
#else
    if (force) return std::rename(temporary.c_str(), path.c_str()) == 0;
    if (link(temporary.c_str(), path.c_str()) != 0) return false;
    unlink(temporary.c_str());
    return true;
#endif
}

}  // namespace

bool PathExists(const std::string& path) {
#ifdef _WIN32
    return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    struct stat status;
    return stat(path.c_str(), &status) == 0;
#endif
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LowerExtension(const std::string& path) {
    const std::string name = BaseName(path);
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string extension = name.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder == ".") return name;
    char last = folder.back();
    if (last == '/' || last == '\\') return folder + name;
#ifdef _WIN32
    // A folder written with slashes keeps them.
    return folder + (folder.find('/') != std::string::npos ? "/" : "\\") + name;
#else
    return folder + "/" + name;
#endif
}

bool MakeFolder(const ToolRun& run, const std::string& path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    const bool isFolder = exists && (attributes & FILE_ATTRIBUTE_DIRECTORY);
#else
    struct stat status;
    const bool exists = stat(path.c_str(), &status) == 0;
    const bool isFolder = exists && S_ISDIR(status.st_mode);
#endif
    if (isFolder) return true;
    if (exists) {
        ReportError(path, SayShared(run, SHARED_CANNOT_CREATE, {{"reason", DescribeSystemError(run, EEXIST)}}));
        return false;
    }
#ifdef _WIN32
    int made = _wmkdir(WidePath(path).c_str());
#else
    int made = mkdir(path.c_str(), 0777);
#endif
    if (made == 0) return true;
    ReportError(path, SayShared(run, SHARED_CANNOT_CREATE, {{"reason", DescribeSystemError(run, errno)}}));
    return false;
}

SafeFile::~SafeFile() {
    if (!file_) return;
    std::fclose(file_);
    RemoveFile(temporary_);
}

bool SafeFile::CannotWrite(int error) {
    ReportError(path_, SayShared(*run_, SHARED_CANNOT_WRITE_OUTPUT, {{"reason", DescribeSystemError(*run_, error)}}));
    return false;
}

bool SafeFile::Open(const ToolRun& run, const std::string& path, bool force) {
    run_ = &run;
    path_ = path;
    force_ = force;
    if (!force && PathExists(path)) {
        ReportError(path, SayShared(run, SHARED_ALREADY_EXISTS));
        return false;
    }
    temporary_ = path + ".part";
    for (int attempt = 1; !(file_ = CreateNewFile(temporary_)) && errno == EEXIST; ++attempt)
        temporary_ = path + ".part" + std::to_string(attempt);
    return file_ || CannotWrite(errno);
}

bool SafeFile::Write(const char* bytes, std::size_t length) {
    if (std::fwrite(bytes, 1, length, file_) == length) return true;
    error_ = errno ? errno : EIO;
    return false;
}

bool SafeFile::Commit() {
    std::FILE* file = file_;
    file_ = nullptr;
    errno = 0;
    if (error_ != 0 || !SyncAndClose(file)) {
        const int error = error_ ? error_ : errno ? errno : EIO;
        RemoveFile(temporary_);
        return CannotWrite(error);
    }
    if (!PutInPlace(temporary_, path_, force_)) {
        int error = errno;
        RemoveFile(temporary_);
        if (error != EEXIST) return CannotWrite(error);
        ReportError(path_, SayShared(*run_, SHARED_ALREADY_EXISTS));
        return false;
    }
    return true;
}

bool WriteFileSafely(const ToolRun& run, const std::string& path, const std::string& bytes, bool force) {
    SafeFile file;
    return file.Open(run, path, force) && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

}  // namespace cli
