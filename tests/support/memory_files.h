// Files kept in memory behind the platform's file calls, with the faults of real ones: a disk
// that fills part-way through a write, a file deleted while it is open, a pipe whose reader
// left, a named pipe that nobody reads.
#ifndef KORVANE_TESTS_SUPPORT_MEMORY_FILES_H_
#define KORVANE_TESTS_SUPPORT_MEMORY_FILES_H_

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "korvane/core/platform.h"

namespace korvane::testing {

// Installed for its lifetime in place of the platform's file calls (one at a time). Only what
// the games do is modelled: files opened for appending or reading, written at their end.
class MemoryFiles {
public:
    struct File {
        std::string bytes;
        mode_t type = S_IFREG;  // S_IFIFO for a named pipe, S_IFCHR for a device
        // How many more bytes the file may take: a write takes what fits and, when nothing
        // fits, fails with `full` (a full disk: ENOSPC; a device that breaks: EIO).
        std::size_t room = std::numeric_limits<std::size_t>::max();
        int full = ENOSPC;
        bool deleted = false;  // unlinked while open: it has no name left (st_nlink 0)
        bool reader = true;    // for a pipe: someone reads it (else opening without blocking
                               // fails with ENXIO, and a write with EPIPE)
    };
    // A write made through the calls.
    struct Write {
        std::string path;
        std::size_t asked = 0;
        ssize_t result = 0;
        bool signals_held = false;  // SIGINT, SIGTERM and SIGHUP were all blocked during it
    };

    MemoryFiles();
    ~MemoryFiles();
    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;

    // Returns the file at path, made empty when there is none.
    File& file(const std::string& path) { return files_[path]; }
    bool exists(const std::string& path) const { return files_.count(path) > 0; }
    const std::vector<Write>& writes() const { return writes_; }
    // Descriptors open now.
    std::size_t open_count() const { return open_.size(); }

private:
    struct Open {
        std::string path;
        int flags = 0;
    };
    static int open(const char* path, int flags, mode_t mode);
    static ssize_t write(int fd, const void* bytes, std::size_t count);
    static ssize_t pread(int fd, void* bytes, std::size_t count, off_t offset);
    static int ftruncate(int fd, off_t length);
    static int fstat(int fd, struct stat* status);
    static int fcntl(int fd, int command, int argument);
    static int close(int fd);
    // Returns the open file of fd, or null with errno EBADF.
    Open* opened(int fd);

    std::map<std::string, File> files_;
    std::map<int, Open> open_;
    int next_fd_ = 100;
    std::vector<Write> writes_;
    FileCalls saved_;
};

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_MEMORY_FILES_H_
