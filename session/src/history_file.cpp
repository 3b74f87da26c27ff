// The hand history's file, through the platform's file calls.
#include "korvane/session/history_file.h"

#include <fcntl.h>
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
    fd_ = platform().files.open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    path_ = path;
    return fd_ >= 0;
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

bool HistoryFile::write_hand(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    text += "\n";
    // The whole hand in one write where the system allows, at the end of the file: the file
    // never holds part of a hand unless the system itself stops in the middle of one.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = platform().files.write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace korvane::standard
