// The classic front end: render's pictures and the console's reading of numbers.
#include "korvane/console/front_end.h"

#include "korvane/console/console_input.h"
#include "korvane/render/table_view.h"
#include "korvane/render/winning_hand_view.h"

namespace korvane {

FrontEnd classicFrontEnd() { return FrontEnd{&drawTable, &drawWinningHand, &readNumber}; }

}  // namespace korvane
