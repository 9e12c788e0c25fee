// Loaded by writes_test.sh with LD_PRELOAD: a file system that has no hard
// links, as FAT, exFAT and many SMB mounts have none, and a fault at the
// moment a tool brings a file to the disk.
//
// With NO_HARD_LINKS set, link() and linkat() fail with EPERM, as they do
// on FAT.
// When the path of the file that fsync() is given contains
// WRITE_FAULT_FILE, fsync() first does WRITE_FAULT, once; with
// WRITE_FAULT_AT=open, open() does it once it has opened such a file, and
// with WRITE_FAULT_AT=rename, rename() before it renames one:
//   "signal N"   raises signal N, as a user or the system stopping the tool;
//   "signals N"  has another process send signal N twice in a row, as
//                timeout does (to the tool, then to its group), and runs on
//                until they end the tool;
//   "file PATH"  makes PATH a file of someone else's;
//   "fifo PATH"  makes PATH a FIFO.
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (getenv("NO_HARD_LINKS")) {
        errno = EPERM;
        return -1;
    }
    return (int)syscall(SYS_linkat, fromFolder, from, toFolder, to, flags);
}

int link(const char* from, const char* to) { return linkat(AT_FDCWD, from, AT_FDCWD, to, 0); }

static void DoFault(const char* fault) {
    int number;
    if (sscanf(fault, "signals %d", &number) == 1) {
        pid_t tool = getpid();
        pid_t sender = fork();
        if (sender == 0) {
            kill(tool, number);
            kill(tool, number);
            _exit(0);
        }
        // Busy, as a tool in the middle of its work: a stop is taken at
        // once, and the second one can come while the first is taken.
        while (waitpid(sender, NULL, WNOHANG) == 0) {
        }
    } else if (sscanf(fault, "signal %d", &number) == 1) {
        raise(number);
    } else if (strncmp(fault, "file ", 5) == 0) {
        int descriptor = open(fault + 5, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (descriptor >= 0) {
            static const char text[] = "someone else's\n";
            if (write(descriptor, text, sizeof text - 1) < 0) abort();
            close(descriptor);
        }
    } else if (strncmp(fault, "fifo ", 5) == 0) {
        mkfifo(fault + 5, 0666);
    }
}

// Does WRITE_FAULT, once, when the call is WRITE_FAULT_AT's (fsync unless
// it says otherwise) and the path holds WRITE_FAULT_FILE.
static void FaultAt(const char* call, const char* path) {
    static int done;
    const char* file = getenv("WRITE_FAULT_FILE");
    const char* fault = getenv("WRITE_FAULT");
    const char* at = getenv("WRITE_FAULT_AT");
    if (done || !file || !fault || strcmp(at ? at : "fsync", call) != 0 || !strstr(path, file)) return;
    done = 1;
    DoFault(fault);
}

int fsync(int descriptor) {
    char descriptorLink[64], path[4096];
    snprintf(descriptorLink, sizeof descriptorLink, "/proc/self/fd/%d", descriptor);
    ssize_t length = readlink(descriptorLink, path, sizeof path - 1);
    if (length > 0) {
        path[length] = '\0';
        FaultAt("fsync", path);
    }
    return (int)syscall(SYS_fsync, descriptor);
}

int open(const char* path, int flags, ...) {
    int mode = 0;
    if (flags & O_CREAT) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, int);
        va_end(arguments);
    }
    int descriptor = (int)syscall(SYS_openat, AT_FDCWD, path, flags, mode);
    if (descriptor >= 0) {
        int error = errno;
        FaultAt("open", path);
        errno = error;
    }
    return descriptor;
}

int rename(const char* from, const char* to) {
    FaultAt("rename", from);
    return (int)syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to);
}
