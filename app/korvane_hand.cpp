// korvane-hand: hand strength, potential and hand values from the command line.
#include "korvane/cli/hand_cli.h"

int main(int argc, char** argv) {
    return korvane::finishOutput(korvane::runKorvaneHand(argc, argv));
}
