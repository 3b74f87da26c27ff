// The hand history's file, through the platform's file calls.
#include "korvane/session/history_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>

#include "korvane/core/platform.h"

namespace korvane::standard {

HistoryFile::~HistoryFile() { close(); }

void HistoryFile::close() {
    if (fd_ >= 0) platform().files.close(fd_);
    fd_ = -1;
}

bool HistoryFile::open(const std::string& path) {
    const FileCalls& files = platform().files;
    // O_NONBLOCK, so that a named pipe that nobody reads fails at once instead of waiting for
    // a reader for ever; then writes wait again, as they do on any file.
    fd_ = files.open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) return false;
    path_ = path;
    const int flags = files.fcntl(fd_, F_GETFL, 0);
    if (flags < 0 || files.fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int reason = errno;
        close();
        errno = reason;
        return false;
    }
    return true;
}

std::string HistoryFile::tail(std::size_t bytes) const {
    const FileCalls& files = platform().files;
    struct stat status {};
    if (fd_ < 0 || files.fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return "";
    const int fd = files.open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return "";
    const auto size = static_cast<std::size_t>(status.st_size);
    const std::size_t from = size > bytes ? size - bytes : 0;
    std::string text(size - from, '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = files.pread(fd, text.data() + done, text.size() - done,
                                      static_cast<off_t>(from + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    files.close(fd);
    text.resize(done);
    return text;
}

std::size_t HistoryFile::size() const {
    struct stat status {};
    if (fd_ < 0 || platform().files.fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    return static_cast<std::size_t>(status.st_size);
}

bool HistoryFile::cut_to(std::size_t size) {
    return platform().files.ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

namespace {

// For its lifetime, the signals that end the game by default when a person or the system asks
// (SIGINT, SIGTERM, SIGHUP) wait: one that comes meanwhile is delivered at the end, when the
// hand is in the file whole. The game's thread is its only one while a hand is written (the
// engine's workers end with each run), so no other thread takes such a signal meanwhile.
class FatalSignalsHeld {
public:
    FatalSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~FatalSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    FatalSignalsHeld(const FatalSignalsHeld&) = delete;
    FatalSignalsHeld& operator=(const FatalSignalsHeld&) = delete;

private:
    sigset_t before_{};
};

}  // namespace

bool HistoryFile::write_hand(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    text += "\n";
    const FileCalls& files = platform().files;
    const FatalSignalsHeld held;
    struct stat status {};
    if (files.fstat(fd_, &status) != 0) return false;
    const bool regular = S_ISREG(status.st_mode);
    if (regular && status.st_nlink == 0) {
        errno = ENOENT;  // deleted: whatever is written now is lost with the file
        return false;
    }
    // The whole hand in one write, at the end of the file. A write that takes part of it (the
    // disk filled, or the file may grow no more) is followed by one for the rest, which tells
    // why; then what was written of the hand is cut off again.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = files.write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        const int reason = n == 0 ? EIO : errno;
        if (regular && done > 0) {
            // The hand began `done` bytes before the end, wherever other writers put the end.
            const std::size_t end = size();
            if (end >= done) cut_to(end - done);
        }
        errno = reason;
        return false;
    }
    return true;
}

}  // namespace korvane::standard
