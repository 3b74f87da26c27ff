// The hand history's file: opened for appending through the platform's file calls, each hand
// written out whole, in one write of complete lines followed by a blank line, straight to the
// system (nothing waits in a buffer).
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
    bool open(const std::string& path);
    bool is_open() const { return fd_ >= 0; }
    void close();

    // Appends the lines of one hand and a blank line; false (with errno set) when the write
    // failed.
    bool write_hand(const std::vector<std::string>& lines);

    // Returns the last `bytes` bytes of the file (all of it when shorter), read through a
    // descriptor of its own; nothing when it is no regular file or cannot be read.
    std::string tail(std::size_t bytes) const;

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace korvane::standard

#endif  // KORVANE_SESSION_HISTORY_FILE_H_
