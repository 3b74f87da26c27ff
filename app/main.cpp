// Korvane: Texas Hold'em in the terminal, one human against five computer players.
#include <cstring>
#include <iostream>

#include "korvane/console/start_screen.h"
#include "korvane/core/version.h"

int main(int argc, char** argv) {
    // The one option: --version prints the name and version; any other arguments are ignored.
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << korvane::kProjectName << ' ' << korvane::kVersion << '\n';
        return 0;
    }
    return korvane::runKorvane();
}
