#include "cli/tool_output.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Creates a file that must be new: one of that name, even one that appeared
// a moment ago, is someone else's and is left as it is.
std::FILE* CreateNewFile(const std::string& path) {
#ifdef _WIN32
    int descriptor = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    return descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
#else
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
#endif
}

// Writes the bytes and brings them to the disk, so that the rename that
// follows never puts an empty file in the place of the old one.
bool WriteWhole(std::FILE* file, const std::string& bytes) {
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fflush(file) == 0 && written;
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
    if (MoveFileExA(temporary.c_str(), path.c_str(), force ? MOVEFILE_REPLACE_EXISTING : 0)) return true;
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
    struct stat status;
    return stat(path.c_str(), &status) == 0;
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
    struct stat status;
    if (stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return true;
        ReportError(path, SayShared(run, SHARED_CANNOT_CREATE, {{"reason", DescribeSystemError(run, EEXIST)}}));
        return false;
    }
#ifdef _WIN32
    int made = _mkdir(path.c_str());
#else
    int made = mkdir(path.c_str(), 0777);
#endif
    if (made == 0) return true;
    ReportError(path, SayShared(run, SHARED_CANNOT_CREATE, {{"reason", DescribeSystemError(run, errno)}}));
    return false;
}

bool WriteFileSafely(const ToolRun& run, const std::string& path, const std::string& bytes, bool force) {
    auto cannotWrite = [&](int error) {
        ReportError(path, SayShared(run, SHARED_CANNOT_WRITE_OUTPUT, {{"reason", DescribeSystemError(run, error)}}));
        return false;
    };
    if (!force && PathExists(path)) {
        ReportError(path, SayShared(run, SHARED_ALREADY_EXISTS));
        return false;
    }
    std::string temporary = path + ".part";
    std::FILE* file;
    for (int attempt = 1; !(file = CreateNewFile(temporary)) && errno == EEXIST; ++attempt)
        temporary = path + ".part" + std::to_string(attempt);
    if (!file) return cannotWrite(errno);
    errno = 0;
    if (!WriteWhole(file, bytes)) {
        int error = errno ? errno : EIO;
        std::remove(temporary.c_str());
        return cannotWrite(error);
    }
    if (!PutInPlace(temporary, path, force)) {
        int error = errno;
        std::remove(temporary.c_str());
        if (error != EEXIST) return cannotWrite(error);
        ReportError(path, SayShared(run, SHARED_ALREADY_EXISTS));
        return false;
    }
    return true;
}
