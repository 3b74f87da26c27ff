// korvane-hand: hand strength, potential and hand values from the command line.
#include "korvane/cli/hand_cli.h"
#include "korvane/core/output.h"

int main(int argc, char** argv) {
    return korvane::finish_output("korvane-hand", korvane::runKorvaneHand(argc, argv));
}
