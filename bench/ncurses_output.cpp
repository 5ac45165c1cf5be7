#include "ncurses_output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>

// Last: curses.h defines macros named like ordinary words (clear, erase, refresh, move).
#include <curses.h>

namespace quorvane::bench {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kPipeSize = 1 << 20;

using test_support::TerminalCell;
using test_support::VtermScreen;

// A pipe that ncurses writes into and the bench reads out after every refresh.
class OutputPipe {
  public:
    OutputPipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for ncurses");
        read_end_ = ends[0];
        fcntl(read_end_, F_SETFL, O_NONBLOCK);
        fcntl(ends[1], F_SETPIPE_SZ, kPipeSize);
        writer_ = fdopen(ends[1], "w");
    }
    ~OutputPipe() {
        if (writer_ != nullptr) std::fclose(writer_);
        close(read_end_);
    }
    OutputPipe(const OutputPipe&) = delete;
    OutputPipe& operator=(const OutputPipe&) = delete;

    FILE* writer() const { return writer_; }
    std::string drain() {
        std::fflush(writer_);
        std::string bytes;
        char buffer[4096];
        for (ssize_t n; (n = read(read_end_, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }

  private:
    int read_end_ = -1;
    FILE* writer_ = nullptr;
};

// Colour pairs made as the pictures need them; -1 is the terminal's own colour.
class Pairs {
  public:
    int pair_for(int foreground, int background) {
        const auto key = std::make_pair(foreground, background);
        if (const auto found = pairs_.find(key); found != pairs_.end()) return found->second;
        const int pair = static_cast<int>(pairs_.size()) + 1;
        if (pair >= COLOR_PAIRS) throw std::runtime_error("ncurses has run out of colour pairs");
        init_pair(static_cast<short>(pair), static_cast<short>(foreground),
                  static_cast<short>(background));
        pairs_.emplace(key, pair);
        return pair;
    }

  private:
    std::map<std::pair<int, int>, int> pairs_;
};

bool is_blank(const TerminalCell& cell) {
    return cell.text == " " || cell.text.empty();
}

// A blank shows only its background; it is given the foreground that most glyphs on that
// background have, so that ncurses is not made to change colours for nothing, and the window's
// background is the commonest blank, so that clear() paints it.
class Looks {
  public:
    explicit Looks(const TerminalPicture& picture) {
        std::map<int, std::map<std::pair<int, bool>, int>> glyph_looks;
        std::map<int, int> blanks;
        for (const TerminalCell& cell : picture) {
            if (is_blank(cell)) {
                ++blanks[cell.background];
            } else {
                ++glyph_looks[cell.background][{cell.foreground, cell.bold}];
            }
        }
        for (const auto& [background, looks] : glyph_looks) {
            blank_looks_[background] = commonest(looks, std::pair<int, bool>{-1, false});
        }
        window_background_ = commonest(blanks, -1);
    }

    chtype attributes_of(const TerminalCell& cell, Pairs& pairs) const {
        std::pair<int, bool> look{cell.foreground, cell.bold};
        if (is_blank(cell)) {
            const auto found = blank_looks_.find(cell.background);
            look = found != blank_looks_.end() ? found->second : std::pair<int, bool>{-1, false};
        }
        return static_cast<chtype>(COLOR_PAIR(pairs.pair_for(look.first, cell.background))) |
               (look.second ? A_BOLD : A_NORMAL);
    }
    chtype window_blank(Pairs& pairs) const {
        return ' ' | attributes_of({" ", -1, window_background_, false}, pairs);
    }

  private:
    template <typename Key>
    static Key commonest(const std::map<Key, int>& counts, Key none) {
        Key best = none;
        int most = 0;
        for (const auto& [key, count] : counts) {
            if (count > most) {
                best = key;
                most = count;
            }
        }
        return best;
    }

    std::map<int, std::pair<int, bool>> blank_looks_;
    int window_background_ = -1;
};

// What a viewer sees: the glyphs, the backgrounds, and the foregrounds of glyphs.
bool looks_like(const TerminalPicture& shown, const TerminalPicture& wanted) {
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const TerminalCell& a = shown[i];
        const TerminalCell& b = wanted[i];
        if (is_blank(a) != is_blank(b) || a.background != b.background) return false;
        if (!is_blank(b) &&
            (a.text != b.text || a.foreground != b.foreground || a.bold != b.bold)) {
            return false;
        }
    }
    return true;
}

void draw(const TerminalPicture& picture, Pairs& pairs) {
    const Looks looks(picture);
    bkgdset(looks.window_blank(pairs));
    for (int row = 0; row < kRows; ++row) {
        int column = 0;
        while (column < kColumns) {
            const auto cell_at = [&](int c) -> const TerminalCell& {
                return picture[static_cast<std::size_t>(row * kColumns + c)];
            };
            const chtype attributes = looks.attributes_of(cell_at(column), pairs);
            std::string text;
            const int start = column;
            while (column < kColumns && looks.attributes_of(cell_at(column), pairs) == attributes) {
                text += is_blank(cell_at(column)) ? std::string(" ") : cell_at(column).text;
                ++column;
            }
            attrset(static_cast<int>(attributes));
            mvaddnstr(row, start, text.c_str(), -1);
        }
    }
}

}  // namespace

std::string ncurses_output(const std::string& term, const TerminalPicture& before,
                           const TerminalPicture& after, NcursesStart start) {
    if (before.size() != kRows * kColumns || after.size() != kRows * kColumns) {
        throw std::invalid_argument("ncurses is given pictures of 80 x 25 only");
    }
    std::setlocale(LC_ALL, "C.UTF-8");
    // Without a terminal to ask, ncurses takes its size from these.
    setenv("LINES", std::to_string(kRows).c_str(), 1);
    setenv("COLUMNS", std::to_string(kColumns).c_str(), 1);
    OutputPipe output;
    FILE* input = std::fopen("/dev/null", "r");
    SCREEN* screen = newterm(term.c_str(), output.writer(), input);
    if (screen == nullptr) {
        std::fclose(input);
        throw std::runtime_error("ncurses has no terminal " + term);
    }
    start_color();
    use_default_colors();
    curs_set(0);
    leaveok(stdscr, TRUE);
    Pairs pairs;

    draw(before, pairs);
    refresh();
    VtermScreen shown;
    shown.feed(output.drain());

    bkgdset(Looks(after).window_blank(pairs));
    if (start == NcursesStart::clear) {
        clear();
    } else {
        erase();
    }
    draw(after, pairs);
    refresh();
    const std::string bytes = output.drain();
    shown.feed(bytes);

    endwin();
    delscreen(screen);
    std::fclose(input);
    if (!looks_like(picture_of(shown), after)) {
        throw std::runtime_error("ncurses did not draw the picture it was given on " + term);
    }
    return bytes;
}

}  // namespace quorvane::bench
