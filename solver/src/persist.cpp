// Save and load: the configuration as lines of text that rebuild the same tree, the solve's
// figures, then the average strategy's sums as stored (floats, or 16 bits with a scale per
// node). The regrets are not kept: a loaded game answers, it does not iterate.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "korvane/solver/solver.h"
#include "solution.h"

namespace korvane::solver {
namespace {

// The first line of a save, which read_fields compares whole: changing this text makes load refuse
// the files written before.
constexpr const char* kMagic = "korvane solved game 1";

// 17 significant digits are enough for a double to read back as the same value. The longest
// result, with sign, point and exponent, fits well within the buffer.
std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Each line is a key, one space and a value. config_of and load look the values up by the same
// keys, so a new field has to be added on both sides. The "data" line must stay last, because the
// raw arrays start right after its newline.
std::string config_text(const Solution& s) {
    const SolveConfig& c = s.game().config();
    std::ostringstream out;
    out << kMagic << '\n'
        << "board " << c.board.to_string() << '\n'
        << "dead " << c.dead.to_string() << '\n'
        << "oop " << c.oop.to_string() << '\n'
        << "ip " << c.ip.to_string() << '\n'
        << "pot " << c.pot << '\n'
        << "stack " << c.stack << '\n';
    // The key carries the player and the street, so "sizes01" is player 0 on street 1. Neither
    // list contains a space and an empty one is written as "none", which lets config_of read back
    // exactly two words.
    for (int p = 0; p < 2; ++p)
        for (int street = 0; street < kStreets; ++street)
            out << "sizes" << p << street << ' ' << sizes_text(c.sizes[p][street].bets) << ' '
                << sizes_text(c.sizes[p][street].raises) << '\n';
    // Doubles go through number() because a stream's default of six digits would change them. The
    // flags print as 0 or 1, and the reader compares them with "1".
    out << "add_allin " << number(c.add_allin) << '\n'
        << "force_allin " << number(c.force_allin) << '\n'
        << "merge " << number(c.merge) << '\n'
        << "donk " << c.donk << '\n'
        << "isomorphism " << s.isomorphism << '\n'
        << "compressed " << s.storage().compressed() << '\n'
        << "iterations " << s.iterations << '\n'
        << "exploitability " << number(s.exploitability) << '\n'
        << "seconds " << number(s.seconds) << '\n'
        << "elements " << s.game().elements() << '\n'
        << "data\n";
    return out.str();
}

// The elements go out as they lie in memory, with no length before them: the reader has to know
// the size from the rebuilt tree.
template <class Array>
void write_array(std::ofstream& out, const Array& v) {
    out.write(reinterpret_cast<const char*>(v.data()),
              static_cast<std::streamsize>(v.size() * sizeof(*v.data())));
}

// Fills the array at its present size, so the storage must be set up first. A file that is too
// short fails the stream and gives false.
template <class Array>
bool read_array(std::ifstream& in, Array& v) {
    in.read(reinterpret_cast<char*>(v.data()),
            static_cast<std::streamsize>(v.size() * sizeof(*v.data())));
    return static_cast<bool>(in);
}

// Returns the value of each "key value" line up to "data".
std::map<std::string, std::string> read_fields(std::ifstream& in, const std::string& path) {
    std::string line;
    if (!std::getline(in, line) || line != kMagic)
        throw SolverError("\"" + path + "\" is no saved solve");
    std::map<std::string, std::string> fields;
    // Stopping at "data" leaves the stream at the first byte of the arrays.
    while (std::getline(in, line) && line != "data") {
        const std::size_t space = line.find(' ');
        // Only the first space splits, so a value may hold spaces, as the sizes do. A line without
        // a space becomes a key with an empty value, and a repeated key keeps its last value.
        fields[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    if (line != "data") throw SolverError("\"" + path + "\" ends before its data");
    return fields;
}

// The map is not const because [] inserts an empty string for an absent key. For a number that
// empty string makes stoi or stod throw, which load reports as a bad field.
SolveConfig config_of(std::map<std::string, std::string>& f) {
    SolveConfig c;
    c.board = CardSet::parse(f["board"]);
    c.dead = CardSet::parse(f["dead"]);
    c.oop = Range::parse(f["oop"]);
    c.ip = Range::parse(f["ip"]);
    c.pot = std::stoi(f["pot"]);
    c.stack = std::stoi(f["stack"]);
    for (int p = 0; p < 2; ++p)
        for (int street = 0; street < kStreets; ++street) {
            std::istringstream in(f["sizes" + std::to_string(p) + std::to_string(street)]);
            std::string bets, raises;
            in >> bets >> raises;
            c.sizes[p][street] = {parse_sizes(bets, false), parse_sizes(raises, true)};
        }
    c.add_allin = std::stod(f["add_allin"]);
    c.force_allin = std::stod(f["force_allin"]);
    c.merge = std::stod(f["merge"]);
    c.donk = f["donk"] == "1";
    return c;
}

}  // namespace

void SolvedGame::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw SolverError("cannot write \"" + path + "\"");
    const Solution& s = *solution_;
    out << config_text(s);
    // The packed sums come before their scales, the order in which load reads them.
    if (s.storage().compressed()) {
        write_array(out, s.storage().packed_sums());
        write_array(out, s.storage().sum_scales());
    } else {
        write_array(out, s.storage().float_sums());
    }
    // Without the flush, a write error could stay hidden in the buffer until after the check
    // below.
    out.flush();
    if (!out) throw SolverError("cannot write \"" + path + "\"");
}

// The text fields come first, since building the Solution from them sizes the storage that the raw
// arrays are then read into.
SolvedGame SolvedGame::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SolverError("cannot read \"" + path + "\"");
    std::map<std::string, std::string> f = read_fields(in, path);
    std::unique_ptr<Solution> s;
    try {
        s = std::make_unique<Solution>(config_of(f), f["isomorphism"] == "1",
                                       f["compressed"] == "1");
        // stoi and stod report bad or out-of-range text with exceptions derived from
        // std::logic_error, which the handler below turns into a SolverError.
        s->iterations = std::stoi(f["iterations"]);
        s->exploitability = std::stod(f["exploitability"]);
        s->seconds = std::stod(f["seconds"]);
        s->threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    } catch (const std::logic_error&) {
        throw SolverError("\"" + path + "\" is no saved solve (a bad field)");
    }
    // This must come before the arrays are read: they carry no length, so a tree of another size
    // would take the wrong bytes for its sums.
    if (f["elements"] != std::to_string(s->game().elements()))
        throw SolverError("\"" + path + "\" does not match its own tree");
    Storage& st = s->storage();
    const bool read = st.compressed()
                          ? read_array(in, st.packed_sums()) && read_array(in, st.sum_scales())
                          : read_array(in, st.float_sums());
    if (!read) throw SolverError("\"" + path + "\" ends before its data does");
    return SolvedGame(std::move(s));
}

}  // namespace korvane::solver
