// The study's page: its files, compiled into the program during the build (cmake/embed.cmake
// writes them out of study/), so that the server reads no file at all.
#ifndef KORVANE_SERVE_ASSETS_H_
#define KORVANE_SERVE_ASSETS_H_

#include <cstddef>
#include <string_view>

namespace korvane::serve {

struct Asset {
    const char* name;  // the file's name in study/ ("study.js")
    const unsigned char* data;
    std::size_t size;
};

// Returns the file of the page named by a request's path ("/" is index.html), or nullptr for
// any other path.
const Asset* findAsset(std::string_view path);

// Returns the content type of a file by its name's ending.
const char* contentType(std::string_view name);

}  // namespace korvane::serve

#endif  // KORVANE_SERVE_ASSETS_H_
