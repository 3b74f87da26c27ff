// The study's files, by name.
#include "assets.h"

#include <cstddef>
#include <string_view>

namespace korvane::serve {

// Written during the build (cmake/embed.cmake).
extern const Asset kStudyFiles[];
extern const std::size_t kStudyFileCount;

// The path without its slash must equal a table name exactly, case included: "/study.js" finds
// "study.js", while "/study.js?x" finds nothing. The pointer returned points into the built-in
// table, so nobody frees it.
const Asset* findAsset(std::string_view path) {
    if (path == "/") path = "/index.html";
    // The size is tested first because front() on an empty path is undefined.
    if (path.size() < 2 || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    for (std::size_t i = 0; i < kStudyFileCount; ++i)
        if (path == kStudyFiles[i].name) return &kStudyFiles[i];
    return nullptr;
}

const char* contentType(std::string_view name) {
    const auto endsWith = [name](std::string_view end) {
        // Comparing sizes first keeps the subtraction from wrapping around when the name is
        // shorter than the ending.
        return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
    };
    if (endsWith(".html")) return "text/html; charset=utf-8";
    if (endsWith(".css")) return "text/css; charset=utf-8";
    if (endsWith(".js")) return "text/javascript; charset=utf-8";
    if (endsWith(".svg")) return "image/svg+xml";
    return "application/octet-stream";
}

}  // namespace korvane::serve
