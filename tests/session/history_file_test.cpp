// The hand history's file: whole hands appended.
#include "korvane/session/history_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace
}  // namespace korvane::standard
