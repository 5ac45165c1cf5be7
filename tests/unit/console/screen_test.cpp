#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen_rows.hpp"

namespace quorvane {
namespace {

using test_support::row_backgrounds;
using test_support::row_foregrounds;
using test_support::row_of;
using test_support::screen_of;
using test_support::screen_text;

// Puts the cursor on a blank screen at row 1 to 24, column 1 to 80, with the screen's own moves.
void place_cursor(Screen& screen, int row, int column) {
    screen.print_text("\x0b");
    screen.print_text(std::string(static_cast<std::size_t>(row - 1), '\x1f'));
    screen.tab_to(static_cast<std::int16_t>(column));
}

// Any item on a full row ends the line first, so a byte meets a full row only inside an item
// that filled the row: 80 blanks from column 1, then the byte.
void write_on_full_row(Screen& screen, int row, char byte) {
    place_cursor(screen, row, 1);
    screen.print_text(std::string(kColumns, ' ') + byte);
}

struct DrawCase {
    const char* name;
    std::function<void(Screen&)> draw;
    std::vector<std::string> top_rows;  // the rest of the screen stays blank
    Cursor cursor;
};

void expect_draws(const std::vector<DrawCase>& cases) {
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        c.draw(screen);
        EXPECT_EQ(screen_text(screen), screen_of(c.top_rows));
        EXPECT_EQ(screen.cursor(), c.cursor);
    }
}

const std::string k80(80, 'a');
const std::string k30(30, 'x');

TEST(ScreenTest, StartsBlankInWhiteOnBlackAtTheTopLeft) {
    Screen screen;
    EXPECT_EQ(screen_text(screen), screen_of({}));
    EXPECT_EQ(screen.cursor(), (Cursor{1, 1}));
    for (int row = 1; row <= kRows; ++row) {
        EXPECT_EQ(row_foregrounds(screen, row), row_of("", 1, '7'));
        EXPECT_EQ(row_backgrounds(screen, row), row_of("", 1, '0'));
    }
}

TEST(ScreenTest, ItemsWrapWholeOrNotAtAll) {
    expect_draws({
        {"items follow each other directly",
         [](Screen& s) {
             s.print_text("ab");
             s.print_number(3);
             s.print_text("c");
         },
         {"ab 3 c"},
         {1, 7}},
        {"line ending in column 80 moves on once",
         [](Screen& s) {
             s.print_line(k80);
             s.print_line("b");
         },
         {k80, "b"},
         {3, 1}},
        {"30 bytes from column 51 end in column 80",
         [](Screen& s) {
             s.tab_to(51);
             s.print_text(k30);
         },
         {row_of(k30, 51)},
         {1, 81}},
        {"30 bytes from column 52 go to the next row",
         [](Screen& s) {
             s.tab_to(52);
             s.print_text(k30);
         },
         {"", k30},
         {2, 31}},
        {"number at column 79 goes to the next row",
         [](Screen& s) {
             s.tab_to(79);
             s.print_number(7);
         },
         {"", " 7 "},
         {2, 4}},
        {"number at column 78 fills the row",
         [](Screen& s) {
             s.tab_to(78);
             s.print_number(7);
         },
         {row_of(" 7 ", 78)},
         {1, 81}},
        {"empty text on a full row starts no row",
         [](Screen& s) {
             s.print_text(k80);
             s.print_text("");
         },
         {k80},
         {1, 81}},
        {"next character after a full row starts the next row",
         [](Screen& s) {
             s.print_text(k80);
             s.print_text("");
             s.print_text("y");
         },
         {k80, "y"},
         {2, 2}},
        {"a control byte alone on a full row still ends the line first",
         [](Screen& s) {
             s.print_text(k80);
             s.print_text("\x1e");
         },
         {k80},
         {1, 1}},
        {"bare line end",
         [](Screen& s) {
             s.print_text("ab");
             s.print_line("");
         },
         {"ab"},
         {2, 1}},
        {"item longer than a row from column 1 is split",
         [](Screen& s) { s.print_text(std::string(100, 'a')); },
         {k80, std::string(20, 'a')},
         {2, 21}},
        {"item longer than a row elsewhere starts a row, then splits",
         [](Screen& s) {
             s.print_text("ab");
             s.print_text(std::string(100, 'c'));
         },
         {"ab", std::string(80, 'c'), std::string(20, 'c')},
         {3, 21}},
        {"control bytes count in the length: six bytes fit six cells",
         [](Screen& s) {
             s.tab_to(75);
             s.print_text("ab\r\ncd");
         },
         {row_of("ab", 75), "", "cd"},
         {3, 3}},
        {"control bytes count in the length: six bytes in five cells",
         [](Screen& s) {
             s.tab_to(76);
             s.print_text("ab\r\ncd");
         },
         {"", "ab", "", "cd"},
         {4, 3}},
        {"number line",
         [](Screen& s) {
             s.print_number_line(5);
             s.print_number_line(-12);
         },
         {" 5 ", "-12 "},
         {3, 1}},
        {"number line ending in column 80 moves on once",
         [](Screen& s) {
             s.tab_to(78);
             s.print_number_line(7);
             s.print_text("z");
         },
         {row_of(" 7 ", 78), "z"},
         {2, 2}},
    });
}

TEST(ScreenTest, NumberTextHasSignPositionDigitsAndTrailingBlank) {
    struct Case {
        std::int16_t n;
        std::string_view text;
    };
    const Case cases[] = {
        {0, " 0 "},  {7, " 7 "},         {100, " 100 "},      {-5, "-5 "},
        {-1, "-1 "}, {32767, " 32767 "}, {-32768, "-32768 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(number_text(c.n), c.text);
        Screen screen;
        screen.print_number(c.n);
        EXPECT_EQ(screen.row_text(1), row_of(c.text));
        EXPECT_EQ(screen.cursor(), (Cursor{1, static_cast<int>(c.text.size()) + 1}));
    }
}

TEST(ScreenTest, TabToTargetsAColumnOfTheCurrentRow) {
    struct Case {
        std::int16_t n;
        int column;
    };
    const Case cases[] = {
        {1, 1},      {2, 2},  {64, 64}, {80, 80},  {0, 1},   {-3, 1},
        {-32768, 1}, {81, 1}, {85, 5},  {160, 80}, {161, 1}, {32767, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Screen screen;
        screen.tab_to(c.n);
        EXPECT_EQ(screen.cursor(), (Cursor{1, c.column}));
        EXPECT_EQ(screen_text(screen), screen_of({}));
    }
}

TEST(ScreenTest, TabToMovesOnOrStartsTheNextRow) {
    expect_draws({
        {"already at the column writes nothing",
         [](Screen& s) {
             s.print_text("abcd");
             s.tab_to(5);
         },
         {"abcd"},
         {1, 5}},
        {"blanks overwrite what the cells held",
         [](Screen& s) {
             s.print_text("abcdefgh\x0b");
             s.tab_to(5);
         },
         {"    efgh"},
         {1, 5}},
        {"right of the column ends the line",
         [](Screen& s) {
             s.print_text("abcdefghij");
             s.tab_to(5);
             s.print_text("x");
         },
         {"abcdefghij", "    x"},
         {2, 6}},
        {"a full row always starts the next row",
         [](Screen& s) {
             s.print_text(k80);
             s.tab_to(80);
         },
         {k80},
         {2, 80}},
        {"never fills a row",
         [](Screen& s) {
             s.tab_to(80);
             s.print_text("z");
         },
         {row_of("z", 80)},
         {1, 81}},
        {"a column above 80 wraps to the left and ends the line",
         [](Screen& s) {
             s.print_text("abcdefghij");
             s.tab_to(85);
         },
         {"abcdefghij"},
         {2, 5}},
    });
}

TEST(ScreenTest, ControlBytesActAsTheirTableSays) {
    expect_draws({
        {"bell writes nothing",
         [](Screen& s) {
             s.print_text(
                 "a\x07"
                 "b");
         },
         {"ab"},
         {1, 3}},
        {"tab from column 1 goes to 9",
         [](Screen& s) { s.print_text("\tx"); },
         {"        x"},
         {1, 10}},
        {"tab from column 8 goes to 9",
         [](Screen& s) { s.print_text("1234567\tx"); },
         {"1234567 x"},
         {1, 10}},
        {"tab from a tab stop moves a whole stop",
         [](Screen& s) { s.print_text("12345678\tx"); },
         {"12345678        x"},
         {1, 18}},
        {"tab from column 73 fills the row",
         [](Screen& s) {
             s.tab_to(73);
             s.print_text("\t");
         },
         {},
         {1, 81}},
        {"tab from a full row starts the next row",
         [](Screen& s) {
             s.tab_to(73);
             s.print_text("\t\tx");
         },
         {"", "        x"},
         {2, 10}},
        {"tab blanks overwrite",
         [](Screen& s) { s.print_text("abcdefghijk\x0b\t"); },
         {"        ijk"},
         {1, 9}},
        {"line feed and carriage return each end a line",
         [](Screen& s) { s.print_text("a\nb\rc\r\nd"); },
         {"a", "b", "c", "", "d"},
         {5, 2}},
        {"line end erases nothing to the right",
         [](Screen& s) {
             s.print_line("");
             s.print_text("abcdef\x0bxy\n");
         },
         {"xy", "abcdef"},
         {2, 1}},
        {"home keeps the screen",
         [](Screen& s) {
             s.print_line("abc");
             s.print_text("de\x0bX");
         },
         {"Xbc", "de"},
         {1, 2}},
        {"form feed blanks the text area and goes home",
         [](Screen& s) {
             s.print_line("abc");
             s.print_text("de\x0cX");
         },
         {"X"},
         {1, 2}},
        {"cursor moves write nothing",
         [](Screen& s) {
             s.print_text(
                 "ab\x1c\x1c\x1f"
                 "c\x1e\x1d\x1d"
                 "d");
         },
         {"ab d", "    c"},
         {1, 5}},
    });
}

TEST(ScreenTest, CursorMoveBytesStopAtTheirEdges) {
    struct Case {
        const char* name;
        char byte;
        Cursor from;
        Cursor to;
    };
    const Case cases[] = {
        {"right", '\x1c', {3, 5}, {3, 6}},
        {"right from column 79", '\x1c', {3, 79}, {3, 80}},
        {"right from column 80", '\x1c', {3, 80}, {4, 1}},
        {"right from a full row", '\x1c', {3, 81}, {4, 1}},
        {"right from column 80 of row 24", '\x1c', {24, 80}, {24, 80}},
        {"right from a full row 24", '\x1c', {24, 81}, {24, 81}},
        {"right on row 24", '\x1c', {24, 5}, {24, 6}},
        {"left", '\x1d', {3, 5}, {3, 4}},
        {"left from column 1", '\x1d', {3, 1}, {2, 80}},
        {"left from column 1 of row 1", '\x1d', {1, 1}, {1, 1}},
        {"left from a full row", '\x1d', {3, 81}, {3, 80}},
        {"left from a full row 1", '\x1d', {1, 81}, {1, 80}},
        {"up", '\x1e', {3, 5}, {2, 5}},
        {"up on row 1", '\x1e', {1, 5}, {1, 5}},
        {"down", '\x1f', {3, 5}, {4, 5}},
        {"down on row 24", '\x1f', {24, 5}, {24, 5}},
        {"up from a full row", '\x1e', {3, 81}, {2, 81}},
        {"down from a full row", '\x1f', {3, 81}, {4, 81}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        if (c.from.column > kColumns) {
            write_on_full_row(screen, c.from.row, c.byte);
        } else {
            place_cursor(screen, c.from.row, c.from.column);
            ASSERT_EQ(screen.cursor(), c.from);
            screen.print_text(std::string(1, c.byte));
        }
        EXPECT_EQ(screen.cursor(), c.to);
        EXPECT_EQ(screen_text(screen), screen_of({}));
    }
}

TEST(ScreenTest, BellCallsTheHandlerOncePerByte) {
    Screen screen;
    screen.print_text("\x07");  // without a handler it is silent
    int rings = 0;
    screen.set_bell_handler([&] { ++rings; });
    screen.print_text(
        "a\x07"
        "b\x07");
    screen.print_line("\x07");
    EXPECT_EQ(rings, 3);
    EXPECT_EQ(screen_text(screen), screen_of({"ab"}));
    EXPECT_EQ(screen.cursor(), (Cursor{2, 1}));
}

TEST(ScreenTest, EveryOtherByteIsWrittenAsACharacter) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte == 7 || byte == 9 || byte == 10 || byte == 11 || byte == 12 || byte == 13 ||
            (byte >= 28 && byte <= 31)) {
            continue;
        }
        bytes += static_cast<char>(byte);
    }
    ASSERT_EQ(bytes.size(), 246u);
    Screen screen;
    screen.print_text(bytes);
    EXPECT_EQ(screen_text(screen), screen_of({bytes.substr(0, 80), bytes.substr(80, 80),
                                              bytes.substr(160, 80), bytes.substr(240)}));
    EXPECT_EQ(screen.cursor(), (Cursor{4, 7}));
}

class ScrollTest : public ::testing::Test {
  protected:
    // Rows 1 to 24 hold "row 1" to "row 24" in 7 on 1, row 25 is blank in 7 on 3, the cursor
    // stands after "row 24" and the colours are 4 on 2.
    void SetUp() override {
        screen.set_colors(7, 3);
        screen.clear_screen();
        screen.set_colors(7, 1);
        screen.print_text("\x0c");
        for (int row = 1; row < kTextRows; ++row) screen.print_line(label(row));
        screen.print_text(label(kTextRows));
        screen.set_colors(4, 2);
    }

    static std::string label(int row) { return "row " + std::to_string(row); }

    // The rows above the last count rows of the text area moved up by count, colours and all;
    // row 25 is as the clear left it.
    void expect_moved_up(int count) {
        for (int row = 1; row <= kTextRows - count; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(screen.row_text(row), row_of(label(row + count)));
            EXPECT_EQ(row_foregrounds(screen, row), row_of("", 1, '7'));
            EXPECT_EQ(row_backgrounds(screen, row), row_of("", 1, '1'));
        }
        EXPECT_EQ(screen.row_text(kRows), row_of(""));
        EXPECT_EQ(row_foregrounds(screen, kRows), row_of("", 1, '7'));
        EXPECT_EQ(row_backgrounds(screen, kRows), row_of("", 1, '3'));
    }

    Screen screen;
};

TEST_F(ScrollTest, LineEndOnRow24ScrollsTheTextAreaOnly) {
    screen.print_line("");
    expect_moved_up(1);
    EXPECT_EQ(screen.row_text(kTextRows), row_of(""));
    EXPECT_EQ(row_foregrounds(screen, kTextRows), row_of("", 1, '4'));
    EXPECT_EQ(row_backgrounds(screen, kTextRows), row_of("", 1, '2'));
    EXPECT_EQ(screen.cursor(), (Cursor{kTextRows, 1}));
}

TEST_F(ScrollTest, FullLastRowScrollsOnceForItsLineEnd) {
    screen.print_line("");
    screen.print_line(k80);
    screen.print_text("z");
    expect_moved_up(2);
    EXPECT_EQ(screen.row_text(kTextRows - 1), row_of(k80));
    EXPECT_EQ(screen.row_text(kTextRows), row_of("z"));
    EXPECT_EQ(screen.cursor(), (Cursor{kTextRows, 2}));
}

TEST_F(ScrollTest, LongItemOnRow24ScrollsBeforeItAndWhereItBreaks) {
    screen.print_text(std::string(2 * kColumns, 'w'));
    expect_moved_up(2);
    EXPECT_EQ(screen.row_text(kTextRows - 1), row_of(std::string(kColumns, 'w')));
    EXPECT_EQ(screen.row_text(kTextRows), row_of(std::string(kColumns, 'w')));
    EXPECT_EQ(screen.cursor(), (Cursor{kTextRows, kColumns + 1}));
}

TEST_F(ScrollTest, CursorDownNeverScrolls) {
    screen.print_text("\x1f\x1f");
    EXPECT_EQ(screen.row_text(1), row_of(label(1)));
    EXPECT_EQ(screen.cursor(), (Cursor{kTextRows, 7}));
}

TEST_F(ScrollTest, FormFeedKeepsRow25) {
    screen.print_text("\x0c");
    for (int row = 1; row <= kTextRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(screen.row_text(row), row_of(""));
        EXPECT_EQ(row_foregrounds(screen, row), row_of("", 1, '4'));
        EXPECT_EQ(row_backgrounds(screen, row), row_of("", 1, '2'));
    }
    EXPECT_EQ(row_backgrounds(screen, kRows), row_of("", 1, '3'));
    EXPECT_EQ(screen.cursor(), (Cursor{1, 1}));
}

TEST_F(ScrollTest, ClearScreenBlanksAll25RowsAndGoesHome) {
    screen.clear_screen();
    EXPECT_EQ(screen_text(screen), screen_of({}));
    for (int row = 1; row <= kRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(row_foregrounds(screen, row), row_of("", 1, '4'));
        EXPECT_EQ(row_backgrounds(screen, row), row_of("", 1, '2'));
    }
    EXPECT_EQ(screen.cursor(), (Cursor{1, 1}));
}

TEST(ScreenColorsTest, CellColoursComeFromTheColourNumbers) {
    struct Case {
        std::int16_t foreground, background;
        char cell_foreground, cell_background;
    };
    const Case cases[] = {
        {7, 0, '7', '0'},   {7, 9, '7', '1'},  {4, 10, '4', '2'},  {0, 7, '0', '7'},
        {15, 15, 'f', '7'}, {20, 8, '4', '0'}, {31, 12, 'f', '4'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.foreground << " on " << c.background);
        Screen screen;
        screen.set_colors(c.foreground, c.background);
        screen.clear_screen();
        for (int row : {1, kRows}) {
            EXPECT_EQ(row_foregrounds(screen, row), row_of("", 1, c.cell_foreground));
            EXPECT_EQ(row_backgrounds(screen, row), row_of("", 1, c.cell_background));
        }
    }
}

TEST(ScreenColorsTest, WrittenCellsKeepTheirColoursUntilWrittenAgain) {
    Screen screen;
    screen.print_text("old");
    screen.set_colors(4, 10);
    EXPECT_EQ(row_foregrounds(screen, 1), row_of("", 1, '7'));
    screen.print_text("new");
    screen.tab_to(10);
    screen.print_text("\x1c\t");  // a cursor move colours nothing
    screen.print_text(
        "\x0b"
        "O");
    EXPECT_EQ(screen.row_text(1), row_of("Oldnew"));
    EXPECT_EQ(row_foregrounds(screen, 1), row_of("4774444447444444", 1, '7'));
    EXPECT_EQ(row_backgrounds(screen, 1), row_of("2002222220222222", 1, '0'));
}

TEST(RecordFieldTest, FieldTextKeepsTheBytesAsStored) {
    using namespace std::string_literals;
    EXPECT_EQ(field_text("AB  CD", 6), "AB  CD");
    EXPECT_EQ(field_text("ABC  rest", 5), "ABC  ");
    EXPECT_EQ(field_text("A\0B"s, 3), "A\0B"s);
    EXPECT_EQ(field_text("AB", 4), "AB\0\0"s);
    EXPECT_EQ(field_text("x", 0), "");
}

TEST(RecordFieldTest, RepeatCharCopiesTheFirstByte) {
    EXPECT_EQ(repeat_char(10, "*"), "**********");
    EXPECT_EQ(repeat_char(3, "-+"), "---");
    EXPECT_EQ(repeat_char(50, "_"), std::string(50, '_'));
    EXPECT_EQ(repeat_char(0, "+"), "");
}

TEST(RecordFieldTest, FieldBytesAreWrittenLikeAnyText) {
    using namespace std::string_literals;
    expect_draws({
        {"carriage return breaks the row",
         [](Screen& s) { s.print_text(field_text("AB\rCD", 5)); },
         {"AB", "CD"},
         {2, 3}},
        {"line feed breaks the row",
         [](Screen& s) { s.print_text(field_text("AB\nCD", 5)); },
         {"AB", "CD"},
         {2, 3}},
        {"zero and 255 are stored as codes",
         [](Screen& s) { s.print_text(field_text("A\0B\xff"s, 4)); },
         {"A\0B\xff"s},
         {1, 5}},
        {"form feed clears the text area",
         [](Screen& s) {
             s.print_line("question");
             s.print_text(field_text("AB\fCD", 5));
         },
         {"CD"},
         {1, 3}},
        {"trailing blanks overwrite",
         [](Screen& s) {
             s.print_text("XXXXXX\x0b");
             s.print_text(field_text("ab  ", 4));
         },
         {"ab  XX"},
         {1, 5}},
    });
}

}  // namespace
}  // namespace quorvane
