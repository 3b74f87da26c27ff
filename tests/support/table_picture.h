// Table pictures in a console transcript read back into one-line summaries, so that a test of
// the game can state what each drawing of the table showed in a line of its own.
#ifndef KORVANE_TESTS_SUPPORT_TABLE_PICTURE_H_
#define KORVANE_TESTS_SUPPORT_TABLE_PICTURE_H_

#include <string>

namespace korvane::testing {

// Returns the transcript with every table picture (16 lines, or 22 with the human's hand) replaced
// by one summary line that follows the picture's layout:
// "[top names | top money | @dealer | board | pot | bottom names | bottom money | hand]",
// e.g. "[Gorvik Yaxel qelmin | $980 $1000 $1000 | @0 | QC 4D KS -- -- | pot $40 | Pelzar Zorbix
// ruvo | $1000 $1000 $1000 | hand 7H 2H]": names run together with single blanks ("-" for none),
// amounts without their padding, "--" for a card not dealt, "no hand" when the human's box is
// not drawn. Pause marks ("{sleep N}") written just before a picture stay in front of its
// summary; other lines stay as they are. A picture whose frame is right but whose boxes, pot
// line, dealer mark or hand box are not fails the test (ADD_FAILURE) and stays unread.
std::string summarize(const std::string& transcript);

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_TABLE_PICTURE_H_
