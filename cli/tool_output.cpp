#include "cli/tool_output.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "cli/tool_path.h"

#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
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

// Renames the temporary file onto the path, which SafeFile has just found
// free or holding a file that it may replace.
bool PutInPlace(const std::string& temporary, const std::string& path, bool replace) {
#ifdef _WIN32
    if (MoveFileExW(WidePath(temporary).c_str(), WidePath(path).c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0)) return true;
    errno = GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EACCES;
    return false;
#else
    (void)replace;
    return std::rename(temporary.c_str(), path.c_str()) == 0;
#endif
}

// The temporary file being written, which a stop removes; a tool writes one
// file at a time.
std::atomic<const char*> temporaryInFlight{nullptr};

#ifndef _WIN32
// Only what is safe in a signal handler: unlink, then the signal's own end.
// The default action comes back only once the file is gone: put back on
// entry (SA_RESETHAND), it let a second stop that came in before the
// handler ran (timeout and a shell's kill send one to the tool and one to
// its group) end the tool at once, the temporary file left behind.
extern "C" void RemoveTemporaryAndStop(int signal) {
    const char* temporary = temporaryInFlight.load();
    if (temporary) unlink(temporary);
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    raise(signal);  // blocked until the handler returns, then the default action
}
#endif

// Holds SIGINT, SIGTERM and SIGHUP back while the temporary file comes,
// goes or takes the path's name, so that a stop meanwhile is taken after,
// when temporaryInFlight names the file that is there.
class StopsHeld {
public:
#ifdef _WIN32
    StopsHeld() {}  // no stop removes a temporary file there
#else
    StopsHeld() {
        sigset_t stops;
        sigemptyset(&stops);
        for (int stop : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, stop);
        sigprocmask(SIG_BLOCK, &stops, &before_);
    }
    ~StopsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

private:
    sigset_t before_;
#endif
};

void RemoveTemporaryOnStop() {
#ifndef _WIN32
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int stop : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current;
        // A stop that the caller ignores, as a shell does for a job in the
        // background, stays ignored.
        if (sigaction(stop, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction removing = {};
        removing.sa_handler = RemoveTemporaryAndStop;
        // Every stop waits while one is being handled.
        sigemptyset(&removing.sa_mask);
        sigaddset(&removing.sa_mask, SIGINT);
        sigaddset(&removing.sa_mask, SIGTERM);
        sigaddset(&removing.sa_mask, SIGHUP);
        sigaction(stop, &removing, nullptr);
    }
#endif
}

}  // namespace

bool ListFolder(const ToolRun& run, const std::string& folder, std::vector<std::string>* names) {
    names->clear();
#ifdef _WIN32
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(WidePath(JoinPath(folder, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        ReportError(folder, SayShared(run, SHARED_CANNOT_OPEN, {{"reason", DescribeSystemError(run, ENOENT)}}));
        return false;
    }
    do {
        const std::string name = Utf8Text(found.cFileName);
        if (name != "." && name != "..") names->push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
#else
    DIR* listing = opendir(folder.c_str());
    if (!listing) {
        ReportError(folder, SayShared(run, SHARED_CANNOT_OPEN, {{"reason", DescribeSystemError(run, errno)}}));
        return false;
    }
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names->push_back(name);
    }
    closedir(listing);
#endif
    std::sort(names->begin(), names->end());
    return true;
}

bool PathExists(const std::string& path) {
#ifdef _WIN32
    return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    struct stat status;
    return stat(path.c_str(), &status) == 0;
#endif
}

PathKind KindOfPath(const std::string& path) {
#ifdef _WIN32
    struct _stat status;
    if (_wstat(WidePath(path).c_str(), &status) != 0) return PATH_NOTHING;
#else
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return PATH_NOTHING;
    if (S_ISLNK(status.st_mode)) return PATH_LINK;
#endif
    if (S_ISREG(status.st_mode)) return PATH_FILE;
    return S_ISDIR(status.st_mode) ? PATH_FOLDER : PATH_SPECIAL;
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
        ReportError(path, SayShared(run, SHARED_NOT_A_FOLDER));
        return false;
    }
    // The folders above it come first; a drive ("C:") or the root is there.
    const std::string parent = FolderOf(path);
    const bool hasParent = parent != "." && parent != path && parent.size() < path.size() &&
                           !(parent.size() == 2 && parent[1] == ':');
    if (hasParent && !MakeFolder(run, parent)) return false;
#ifdef _WIN32
    int made = _wmkdir(WidePath(path).c_str());
#else
    int made = mkdir(path.c_str(), 0777);
#endif
    const int error = errno;
    // Another tool may have made it a moment ago.
    if (made == 0 || (error == EEXIST && KindOfPath(path) == PATH_FOLDER)) return true;
    ReportError(path, SayShared(run, SHARED_CANNOT_CREATE, {{"reason", DescribeSystemError(run, error)}}));
    return false;
}

// A folder, a device, a FIFO or a link is never replaced: renaming a file
// onto /dev/null or onto a link would put a file in its place, and the
// link's own file would stay as it was.
namespace {

bool IsPageOfMark(const std::string& path, const PageMark& mark) {
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return false;
    std::string start(mark.startLength, '\0'), end(mark.endLength, '\0');
    start.resize(std::fread(&start[0], 1, start.size(), file));
    if (std::fseek(file, -static_cast<long>(end.size()), SEEK_END) == 0) {
        end.resize(std::fread(&end[0], 1, end.size(), file));
    } else {
        end.clear();
    }
    std::fclose(file);
    return mark.bears(start, end);
}

}  // namespace

bool MayWritePage(const std::string& path, const PageMark& mark, bool force,
                  const std::string& notOwnPage, ExistingFile* existing) {
    // Only a file is read: a FIFO or a terminal would never give its start,
    // and SafeFile refuses anything else.
    if (!force && KindOfPath(path) == PATH_FILE) {
        if (!IsPageOfMark(path, mark)) {
            ReportError(path, notOwnPage);
            return false;
        }
        force = true;
    }
    *existing = force ? REPLACE_EXISTING : REFUSE_EXISTING;
    return true;
}

bool MayWriteFile(const ToolRun& run, const std::string& path, ExistingFile existing) {
    const PathKind kind = KindOfPath(path);
    if (kind == PATH_NOTHING || existing == KEEP_EXISTING) return true;
    if (kind == PATH_FILE && existing == REPLACE_EXISTING) return true;
    const int message = kind == PATH_FILE     ? SHARED_ALREADY_EXISTS
                        : kind == PATH_FOLDER ? SHARED_IS_FOLDER
                        : kind == PATH_LINK   ? SHARED_IS_LINK
                                              : SHARED_IS_SPECIAL;
    ReportError(path, SayShared(run, message));
    return false;
}

SafeFile::~SafeFile() {
    if (!file_) return;
    std::fclose(file_);
    Discard();
}

void SafeFile::Discard() {
    StopsHeld held;
    temporaryInFlight = nullptr;
    RemoveFile(temporary_);
}

bool SafeFile::CannotWrite(int error) {
    ReportError(path_, SayShared(*run_, SHARED_CANNOT_WRITE_OUTPUT, {{"reason", DescribeSystemError(*run_, error)}}));
    return false;
}

bool SafeFile::Open(const ToolRun& run, const std::string& path, ExistingFile existing) {
    run_ = &run;
    path_ = path;
    existing_ = existing;
    if (!MayWriteFile(run, path, existing)) return false;
    RemoveTemporaryOnStop();
    int error = 0;
    {
        StopsHeld held;
        temporary_ = path + ".part";
        for (int attempt = 1; !(file_ = CreateNewFile(temporary_)) && errno == EEXIST; ++attempt)
            temporary_ = path + ".part" + std::to_string(attempt);
        if (file_) temporaryInFlight = temporary_.c_str();
        error = errno;
    }
    return file_ ? true : CannotWrite(error);
}

bool SafeFile::Write(const char* bytes, std::size_t length) {
    if (error_ != 0) return false;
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
        Discard();
        return CannotWrite(error);
    }
    // What is at the path now counts, not what was there when the work
    // began: see the guide for what a race between the two can still do.
    if (!MayWriteFile(*run_, path_, existing_)) {
        Discard();
        return false;
    }
    if (existing_ == KEEP_EXISTING && KindOfPath(path_) != PATH_NOTHING) {
        Discard();
        return true;
    }
    int error = 0;
    {
        // Once renamed, the file is no temporary file that a stop removes.
        StopsHeld held;
        if (PutInPlace(temporary_, path_, existing_ == REPLACE_EXISTING)) {
            temporaryInFlight = nullptr;
            return true;
        }
        error = errno;
    }
    Discard();
    if (error == EEXIST && existing_ == KEEP_EXISTING) return true;
    if (error != EEXIST) return CannotWrite(error);
    ReportError(path_, SayShared(*run_, SHARED_ALREADY_EXISTS));
    return false;
}

bool WriteFileSafely(const ToolRun& run, const std::string& path, const std::string& bytes, ExistingFile existing) {
    if (existing == KEEP_EXISTING && KindOfPath(path) != PATH_NOTHING) return true;
    SafeFile file;
    if (!file.Open(run, path, existing)) return false;
    file.Write(bytes.data(), bytes.size());  // a failed write is reported by Commit
    return file.Commit();
}

}  // namespace cli
