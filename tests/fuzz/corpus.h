// The fuzzers' seed corpus, read from fuzz/corpus for the replay tests.
#ifndef KORVANE_TESTS_FUZZ_CORPUS_H_
#define KORVANE_TESTS_FUZZ_CORPUS_H_

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace korvane::testing {

// Returns the files of a corpus folder, in name order.
inline std::vector<std::filesystem::path> corpus(const char* folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KORVANE_CORPUS_DIR) / folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Returns the bytes of a corpus file.
inline std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_FUZZ_CORPUS_H_
