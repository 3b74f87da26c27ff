// The hand history's file: whole hands appended, or nothing of a hand when a write fails.
#include "korvane/session/history_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "korvane/core/platform.h"
#include "support/memory_files.h"

namespace korvane::standard {
namespace {

// Each hand goes to the end of the file whole, followed by a blank line; an earlier file is
// kept.
TEST(History, FileGetsWholeHandsAppended) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "korvane_history_file_test.txt";
    std::ofstream(file) << "earlier\n\n";
    {
        HistoryFile h;
        ASSERT_TRUE(h.open(file.string()));
        EXPECT_TRUE(h.write_hand({"one", "two"}));
        EXPECT_TRUE(h.write_hand({"three"}));
    }
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "earlier\n\none\ntwo\n\nthree\n\n");
    std::filesystem::remove(file);
    HistoryFile bad;
    EXPECT_FALSE(bad.open("/nonexistent-folder/history.txt"));
}

using testing::MemoryFiles;

const std::string kPath = "/memory/history.txt";
const std::vector<std::string> kHand = {"PokerStars Hand #1: one", "*** SUMMARY ***"};
const std::string kHandText = "PokerStars Hand #1: one\n*** SUMMARY ***\n\n";

// A write that fails, at once or part-way through the hand, on a fault that came after the open:
// the hand is not in the file (what was written of it is cut off again), the reason is the
// failure's, and every write was made with SIGINT, SIGTERM and SIGHUP held.
TEST(History, AFailedWriteLeavesNothingOfTheHand) {
    using File = MemoryFiles::File;
    const struct {
        const char* what;
        void (*fault)(File&);
        int reason;
    } kCases[] = {
        {"a full disk", [](File& f) { f.room = 0; }, ENOSPC},
        {"a disk that fills inside the hand", [](File& f) { f.room = 10; }, ENOSPC},
        {"a device that breaks",
         [](File& f) {
             f.room = 5;
             f.full = EIO;
         },
         EIO},
        {"a pipe whose reader left",
         [](File& f) {
             f.type = S_IFIFO;
             f.reader = false;
         },
         EPIPE},
        {"a file deleted while open", [](File& f) { f.deleted = true; }, ENOENT},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        MemoryFiles files;
        files.file(kPath).bytes = kHandText;  // an earlier hand
        HistoryFile h;
        ASSERT_TRUE(h.open(kPath));
        c.fault(files.file(kPath));  // the fault comes while the file is open
        errno = 0;
        EXPECT_FALSE(h.write_hand(kHand));
        EXPECT_EQ(errno, c.reason);
        EXPECT_EQ(files.file(kPath).bytes, kHandText);
        for (const MemoryFiles::Write& w : files.writes()) EXPECT_TRUE(w.signals_held);
        // Nothing is written into a deleted file.
        if (c.reason == ENOENT) {
            EXPECT_TRUE(files.writes().empty());
        }
    }
}

// A whole hand is one write, with the signals held; afterwards they are not.
TEST(History, AHandIsOneWriteWithTheSignalsHeld) {
    MemoryFiles files;
    HistoryFile h;
    ASSERT_TRUE(h.open(kPath));
    ASSERT_TRUE(h.write_hand(kHand));
    ASSERT_EQ(files.writes().size(), 1u);
    EXPECT_EQ(files.writes()[0].asked, kHandText.size());
    EXPECT_TRUE(files.writes()[0].signals_held);
    sigset_t now;
    pthread_sigmask(SIG_BLOCK, nullptr, &now);
    EXPECT_EQ(sigismember(&now, SIGTERM), 0);
    EXPECT_EQ(files.file(kPath).bytes, kHandText);
}

// A SIGTERM sent while a hand is written is delivered when the hand is in the file whole.
namespace deferred {
std::string seen_at_delivery;  // the file as the signal's handler found it
int deliveries = 0;
MemoryFiles* files = nullptr;
ssize_t (*memory_write)(int, const void*, std::size_t) = nullptr;
void on_term(int) {
    ++deliveries;
    seen_at_delivery = files->file(kPath).bytes;
}
ssize_t write_with_a_signal(int fd, const void* bytes, std::size_t count) {
    raise(SIGTERM);
    return memory_write(fd, bytes, count);
}
}  // namespace deferred

TEST(History, ASignalInTheWriteWaitsForTheWholeHand) {
    MemoryFiles files;
    deferred::files = &files;
    deferred::deliveries = 0;
    deferred::memory_write = platform().files.write;
    platform().files.write = &deferred::write_with_a_signal;
    struct sigaction handler {
    }, before{};
    handler.sa_handler = &deferred::on_term;
    sigemptyset(&handler.sa_mask);
    sigaction(SIGTERM, &handler, &before);
    HistoryFile h;
    ASSERT_TRUE(h.open(kPath));
    const bool written = h.write_hand(kHand);
    sigaction(SIGTERM, &before, nullptr);
    EXPECT_TRUE(written);
    EXPECT_EQ(deferred::deliveries, 1);
    EXPECT_EQ(deferred::seen_at_delivery, kHandText);
}

// A named pipe that nobody reads is no reason to wait: opening it fails at once with ENXIO
// (the memory files fail the test when an open would wait). With a reader, it opens for writes
// that wait as usual.
TEST(History, ANamedPipeWithNoReaderFailsToOpen) {
    MemoryFiles files;
    files.file(kPath).type = S_IFIFO;
    files.file(kPath).reader = false;
    HistoryFile h;
    errno = 0;
    EXPECT_FALSE(h.open(kPath));
    EXPECT_EQ(errno, ENXIO);
    EXPECT_EQ(files.open_count(), 0u);
    files.file(kPath).reader = true;
    ASSERT_TRUE(h.open(kPath));
    EXPECT_TRUE(h.write_hand(kHand));
    EXPECT_EQ(files.file(kPath).bytes, kHandText);
}

}  // namespace
}  // namespace korvane::standard
