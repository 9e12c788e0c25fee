// Loaded by writes_test.sh with LD_PRELOAD: a file system that has no hard
// links, as FAT, exFAT and many SMB mounts have none, and a fault at the
// moment a tool brings a file to the disk.
//
// With NO_HARD_LINKS set, link() and linkat() fail with EPERM, as they do
// on FAT.
// When the path of the file that fsync() is given contains
// WRITE_FAULT_FILE, fsync() first does WRITE_FAULT, once:
//   "signal N"   raises signal N, as a user or the system stopping the tool;
//   "file PATH"  makes PATH a file of someone else's;
//   "fifo PATH"  makes PATH a FIFO.
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
    if (sscanf(fault, "signal %d", &number) == 1) {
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

int fsync(int descriptor) {
    static int done;
    const char* file = getenv("WRITE_FAULT_FILE");
    const char* fault = getenv("WRITE_FAULT");
    if (!done && file && fault) {
        char descriptorLink[64], path[4096];
        snprintf(descriptorLink, sizeof descriptorLink, "/proc/self/fd/%d", descriptor);
        ssize_t length = readlink(descriptorLink, path, sizeof path - 1);
        if (length > 0) {
            path[length] = '\0';
            if (strstr(path, file)) {
                done = 1;
                DoFault(fault);
            }
        }
    }
    return (int)syscall(SYS_fsync, descriptor);
}
