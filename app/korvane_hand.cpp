// korvane-hand: hand strength, potential and hand values from the command line.
#include "app/hand_cli.h"

int main(int argc, char** argv) { return korvane::runKorvaneHand(argc, argv); }
