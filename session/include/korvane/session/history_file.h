// The hand history's file: opened for appending through the platform's file calls, each hand
// written out whole or not at all, in one write of complete lines followed by a blank line,
// straight to the system (nothing waits in a buffer).
#ifndef KORVANE_SESSION_HISTORY_FILE_H_
#define KORVANE_SESSION_HISTORY_FILE_H_

#include <cstddef>
#include <string>
#include <vector>

namespace korvane::standard {

class HistoryFile {
public:
    HistoryFile() = default;
    ~HistoryFile();
    HistoryFile(const HistoryFile&) = delete;
    HistoryFile& operator=(const HistoryFile&) = delete;

    // Opens the file for appending, creating it if need be; false (with errno set) on failure.
    // The open does not wait: a named pipe that nobody reads fails at once with ENXIO. Writes
    // then wait as usual (for a pipe's slow reader).
    bool open(const std::string& path);
    bool is_open() const { return fd_ >= 0; }
    void close();

    // Appends the lines of one hand and a blank line, whole or not at all: SIGINT, SIGTERM and
    // SIGHUP wait until the write is over, and a write that fails part-way (a full disk, a file
    // that may grow no more) is cut back off a regular file. Returns false when the hand is not
    // in the file, with errno set: the write's reason (ENOSPC, EFBIG, EPIPE, EIO...), or ENOENT
    // when the file has been deleted since it was opened (nothing is written then).
    bool write_hand(const std::vector<std::string>& lines);

    // Returns the last `bytes` bytes of the file (all of it when shorter), read through a
    // descriptor of its own; nothing when it is no regular file or cannot be read.
    std::string tail(std::size_t bytes) const;
    // Returns the size of a regular file; 0 for anything else.
    std::size_t size() const;
    // Cuts a regular file back to the given size; false (with errno set) when that fails.
    bool cut_to(std::size_t size);

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace korvane::standard

#endif  // KORVANE_SESSION_HISTORY_FILE_H_
