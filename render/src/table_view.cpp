// The table drawing: six seats round an oval table with the pot, the five
// community card boxes and, below it, the human's hand.
#include "korvane/render/table_view.h"

#include <iomanip>
#include <sstream>
#include <string>

namespace korvane {

namespace {

// The blank that stands in for the name of a seat that has left the game;
// its width keeps the rest of the line in place.
const char* const kBlankName[SEATS] = {"      ", "     ", "    ", "    ", "      ", "      "};

std::string name_cell(const Player& p, int seat) {
    return p.playing != 0 ? p.name : kBlankName[seat];
}

// Money of a seat out of the game shows as 0.
int money_cell(const Player& p) { return p.playing != 0 ? p.money : 0; }

// Amounts stand right-aligned in four characters; wider ones are written whole.
std::ostream& amount(std::ostream& out, int dollars) {
    return out << std::setw(4) << dollars << std::setw(0);
}

const char* rank_cell(const Card& c) { return c.value >= 0 ? ranks[c.value].c_str() : " "; }
const char* suit_cell(const Card& c) { return c.value >= 0 ? suits[c.suit].c_str() : " "; }

}  // namespace

std::string drawTable(const PokerGame& game) {
    std::ostringstream out;
    const Player* p = game.players;
    const auto mark = [&game](int seat, const char* rim) {
        return game.dealer == seat ? "@" : rim;
    };

    out << "  " << name_cell(p[0], 0) << "         " << name_cell(p[1], 1) << "           "
        << name_cell(p[2], 2) << '\n';
    out << "   $";
    amount(out, money_cell(p[0])) << "         $";
    amount(out, money_cell(p[1])) << "           $";
    amount(out, money_cell(p[2])) << '\n';
    out << "     _____________________________\n";
    out << "    / " << mark(0, " ") << "            " << mark(1, " ") << "            "
        << mark(2, " ") << " \\\n";
    out << "   /  ___   ___   ___   ___   ___  \\\n";
    out << "   | ";
    for (const Card& c : game.tableCards) out << "| " << rank_cell(c) << " | ";
    out << "|\n";
    out << "   | ";
    for (const Card& c : game.tableCards) out << "| " << suit_cell(c) << " | ";
    out << "|\n";
    out << "   | |___| |___| |___| |___| |___| |\n";
    out << "   |                               |\n";
    out << "   |\t       Pot = $";
    amount(out, game.pot) << "         |\n";
    out << "   \\                               /\n";
    out << "    \\_" << mark(5, "_") << "_____________" << mark(4, "_") << "___________"
        << mark(3, "_") << "_/\n";
    out << '\n';
    out << "  " << name_cell(p[5], 5) << "          " << name_cell(p[4], 4) << "         "
        << name_cell(p[3], 3) << '\n';
    out << "   $";
    amount(out, money_cell(p[5])) << "          $";
    amount(out, money_cell(p[4])) << "         $";
    amount(out, money_cell(p[3])) << '\n';
    out << '\n';

    const Player& human = p[HUMAN_SEAT];
    if (human.inHand != 0) {
        const Card& left = human.cards[0];
        const Card& right = human.cards[1];
        out << "   Your hand:\n";
        out << "    ___    ___\n";
        out << "   | " << ranks[left.value] << " |  | " << ranks[right.value] << " |\n";
        out << "   | " << suits[left.suit] << " |  | " << suits[right.suit] << " |\n";
        out << "   |___|  |___|\n";
        out << '\n';
    }
    return out.str();
}

}  // namespace korvane
