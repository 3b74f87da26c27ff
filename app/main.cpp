// Korvane: Texas Hold'em in the terminal, one human against five computer players.
#include "korvane/console/start_screen.h"

int main() { return korvane::runKorvane(korvane::seedFromClock); }
