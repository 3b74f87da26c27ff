/*
 * Each static call finds the installed instance through one pointer, looks the descriptor up in
 * its table of open files, and acts on the file stored under that path. A descriptor holds a path
 * and flags, so two opened on one path share its bytes, type and remaining room. Failures return
 * -1 with errno set, which sends the caller down its ordinary error path. The calls work only
 * between construction, which installs them, and destruction, which puts the earlier ones back.
 */
#include "support/memory_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace korvane::testing {

namespace {
// The static calls receive no instance, so they reach it here; null while none is installed.
MemoryFiles* active = nullptr;

// Returns whether the signals that end a process by default are blocked in this thread.
bool fatal_signals_held() {
    // With a null new set, pthread_sigmask only reads the mask and ignores SIG_BLOCK.
    sigset_t now;
    pthread_sigmask(SIG_BLOCK, nullptr, &now);
    return sigismember(&now, SIGINT) == 1 && sigismember(&now, SIGTERM) == 1 &&
           sigismember(&now, SIGHUP) == 1;
}
}  // namespace

MemoryFiles::MemoryFiles() : saved_(platform().files) {
    active = this;
    platform().files = FileCalls{&MemoryFiles::open,      &MemoryFiles::write, &MemoryFiles::pread,
                                 &MemoryFiles::ftruncate, &MemoryFiles::fstat, &MemoryFiles::fcntl,
                                 &MemoryFiles::close};
}

MemoryFiles::~MemoryFiles() {
    platform().files = saved_;
    active = nullptr;
}

MemoryFiles::Open* MemoryFiles::opened(int fd) {
    const auto at = open_.find(fd);
    if (at != open_.end()) return &at->second;
    errno = EBADF;
    return nullptr;
}

int MemoryFiles::open(const char* path, int flags, mode_t /*mode*/) {
    MemoryFiles& self = *active;
    auto at = self.files_.find(path);
    if (at == self.files_.end()) {
        if ((flags & O_CREAT) == 0) {
            errno = ENOENT;
            return -1;
        }
        at = self.files_.emplace(path, File{}).first;
    }
    const File& f = at->second;
    // Only a write-only open needs a reader. A blocking one would hang the test run, so it fails
    // the test and returns EINTR instead.
    if (f.type == S_IFIFO && !f.reader && (flags & O_ACCMODE) == O_WRONLY) {
        if ((flags & O_NONBLOCK) != 0) {
            errno = ENXIO;
            return -1;
        }
        ADD_FAILURE() << "opening " << path << " would wait for a reader for ever";
        errno = EINTR;
        return -1;
    }
    // Numbers are not reused, so a descriptor kept after its close gets EBADF rather than another
    // file.
    const int fd = self.next_fd_++;
    self.open_[fd] = Open{path, flags};
    return fd;
}

ssize_t MemoryFiles::write(int fd, const void* bytes, std::size_t count) {
    MemoryFiles& self = *active;
    const Open* o = self.opened(fd);
    if (o == nullptr) return -1;
    File& f = self.files_[o->path];
    // Refused writes are logged too, with result -1; only a write to an unknown descriptor leaves
    // no entry.
    Write w{o->path, count, 0, fatal_signals_held()};
    if ((o->flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        w.result = -1;
    } else if (f.type == S_IFIFO && !f.reader) {
        errno = EPIPE;
        w.result = -1;
    } else if (f.room == 0) {
        errno = f.full;
        w.result = -1;
    } else {
        // With room 5, a write of 8 takes 5 and returns 5; the next finds room 0 and fails. The
        // largest size_t means unlimited and is never reduced.
        const std::size_t taken = std::min(count, f.room);
        f.bytes.append(static_cast<const char*>(bytes), taken);
        if (f.room != std::numeric_limits<std::size_t>::max()) f.room -= taken;
        w.result = static_cast<ssize_t>(taken);
    }
    self.writes_.push_back(w);
    return w.result;
}

ssize_t MemoryFiles::pread(int fd, void* bytes, std::size_t count, off_t offset) {
    MemoryFiles& self = *active;
    const Open* o = self.opened(fd);
    if (o == nullptr) return -1;
    const File& f = self.files_[o->path];
    if (f.type != S_IFREG) {
        errno = ESPIPE;
        return -1;
    }
    const auto at = static_cast<std::size_t>(offset);
    // This test also keeps the subtraction below from wrapping round.
    if (at >= f.bytes.size()) return 0;
    const std::size_t n = std::min(count, f.bytes.size() - at);
    std::memcpy(bytes, f.bytes.data() + at, n);
    return static_cast<ssize_t>(n);
}

int MemoryFiles::ftruncate(int fd, off_t length) {
    MemoryFiles& self = *active;
    const Open* o = self.opened(fd);
    if (o == nullptr) return -1;
    File& f = self.files_[o->path];
    if (f.type != S_IFREG) {
        errno = EINVAL;
        return -1;
    }
    const auto size = static_cast<std::size_t>(length);
    // Cutting gives limited room back: 10 bytes cut to 4 with room 0 leave room 6.
    if (size < f.bytes.size() && f.room != std::numeric_limits<std::size_t>::max())
        f.room += f.bytes.size() - size;
    f.bytes.resize(size);
    return 0;
}

int MemoryFiles::fstat(int fd, struct stat* status) {
    MemoryFiles& self = *active;
    const Open* o = self.opened(fd);
    if (o == nullptr) return -1;
    const File& f = self.files_[o->path];
    *status = {};
    status->st_mode = f.type | 0644;
    status->st_size = static_cast<off_t>(f.bytes.size());
    status->st_nlink = f.deleted ? 0 : 1;
    return 0;
}

int MemoryFiles::fcntl(int fd, int command, int argument) {
    MemoryFiles& self = *active;
    Open* o = self.opened(fd);
    if (o == nullptr) return -1;
    if (command == F_GETFL) return o->flags;
    if (command == F_SETFL) {
        // F_SETFL changes the status flags alone (O_APPEND, O_NONBLOCK), as the system's does.
        constexpr int kChangeable = O_APPEND | O_NONBLOCK;
        // The access mode survives, so write still sees how the descriptor was opened.
        o->flags = (o->flags & ~kChangeable) | (argument & kChangeable);
        return 0;
    }
    errno = EINVAL;
    return -1;
}

int MemoryFiles::close(int fd) {
    MemoryFiles& self = *active;
    // Only the descriptor goes; the file's bytes and the write log stay for the test to inspect.
    if (self.open_.erase(fd) == 0) {
        errno = EBADF;
        return -1;
    }
    return 0;
}

}  // namespace korvane::testing
