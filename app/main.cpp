// Korvane: Texas Hold'em in the terminal, one human against five computer players.
#include "app/korvane_app.h"

int main() { return korvane::runKorvane(korvane::seedFromClock); }
