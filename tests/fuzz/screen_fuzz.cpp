// The screen model under arbitrary operations: any byte, any number, any column. The cursor
// stays in the text area, row 25 changes only with clear_screen, every cell keeps colours the
// screen can show, and a text without control bytes that fits its row is never split.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/screen.hpp"

namespace {

using quorvane::Cell;
using quorvane::Cursor;
using quorvane::Screen;
using quorvane::Text;

enum class Operation : std::uint8_t {
    clear_screen,
    set_colors,
    print_text,
    print_line,
    print_number,
    print_number_line,
    tab_to,
    print_repeated,
    print_field,
    kMaxValue = print_field,
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "screen invariant broken: %s\n", what);
    std::abort();
}

std::array<Cell, quorvane::kColumns> bottom_row(const Screen& screen) {
    std::array<Cell, quorvane::kColumns> row;
    for (int column = 1; column <= quorvane::kColumns; ++column) {
        row[column - 1] = screen.cell(quorvane::kRows, column);
    }
    return row;
}

bool has_control_byte(const Text& text) {
    return std::any_of(text.begin(), text.end(), [](char byte) {
        const auto value = static_cast<std::uint8_t>(byte);
        return value == 7 || value == 9 || value == 10 || value == 11 || value == 12 ||
               value == 13 || (value >= 28 && value <= 31);
    });
}

// A plain text that fits the cells left stands whole on the cursor's row, from its column.
void check_unsplit(const Screen& screen, const Cursor& before, const Text& text) {
    const int cells_left = quorvane::kColumns + 1 - before.column;
    if (text.empty() || has_control_byte(text) || static_cast<int>(text.size()) > cells_left) {
        return;
    }
    const Cursor after = screen.cursor();
    if (after.row != before.row || after.column != before.column + static_cast<int>(text.size())) {
        fail("a fitting text moved off its row");
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int column = before.column + static_cast<int>(i);
        if (screen.cell(before.row, column).code != static_cast<std::uint8_t>(text[i])) {
            fail("a fitting text is not where it was written");
        }
    }
}

void check_screen(const Screen& screen) {
    const Cursor cursor = screen.cursor();
    if (cursor.row < 1 || cursor.row > quorvane::kTextRows) fail("cursor row");
    if (cursor.column < 1 || cursor.column > quorvane::kColumns + 1) fail("cursor column");
    for (int row = 1; row <= quorvane::kRows; ++row) {
        for (int column = 1; column <= quorvane::kColumns; ++column) {
            const Cell& cell = screen.cell(row, column);
            if (cell.foreground > 15 || cell.background > 7) fail("cell colours");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    Screen screen;
    int bells = 0;
    screen.set_bell_handler([&bells] { ++bells; });
    // Most runs start from a clean screen in some colours; a few from the screen as built.
    if (input.ConsumeBool()) {
        screen.set_colors(input.ConsumeIntegral<std::int16_t>(),
                          input.ConsumeIntegral<std::int16_t>());
        screen.clear_screen();
    }
    while (input.remaining_bytes() > 0) {
        const auto bottom = bottom_row(screen);
        const Cursor before = screen.cursor();
        const auto operation = input.ConsumeEnum<Operation>();
        switch (operation) {
            case Operation::clear_screen:
                screen.clear_screen();
                if (screen.cursor() != Cursor{}) fail("clear_screen leaves the cursor");
                break;
            case Operation::set_colors:
                screen.set_colors(input.ConsumeIntegral<std::int16_t>(),
                                  input.ConsumeIntegral<std::int16_t>());
                break;
            case Operation::print_text: {
                const Text text = input.ConsumeRandomLengthString(200);
                screen.print_text(text);
                check_unsplit(screen, before, text);
                break;
            }
            case Operation::print_line: {
                const Text text = input.ConsumeRandomLengthString(200);
                screen.print_line(text);
                if (!has_control_byte(text) && screen.cursor().column != 1) {
                    fail("print_line does not end the row");
                }
                break;
            }
            case Operation::print_number:
                screen.print_number(input.ConsumeIntegral<std::int16_t>());
                break;
            case Operation::print_number_line:
                screen.print_number_line(input.ConsumeIntegral<std::int16_t>());
                break;
            case Operation::tab_to: {
                const auto column = input.ConsumeIntegral<std::int16_t>();
                screen.tab_to(column);
                if (screen.cursor().column > quorvane::kColumns) fail("tab_to fills the row");
                break;
            }
            case Operation::print_repeated: {
                const int count = input.ConsumeIntegralInRange(0, 100);
                const Text text = quorvane::repeat_char(count, input.ConsumeRandomLengthString(4));
                if (text.size() > static_cast<std::size_t>(count)) fail("repeat_char length");
                screen.print_text(text);
                check_unsplit(screen, before, text);
                break;
            }
            case Operation::print_field: {
                const int width = input.ConsumeIntegralInRange(-2, 40);
                const Text text = quorvane::field_text(input.ConsumeRandomLengthString(40), width);
                if (text.size() != static_cast<std::size_t>(std::max(width, 0))) {
                    fail("field_text width");
                }
                screen.print_text(text);
                check_unsplit(screen, before, text);
                break;
            }
        }
        if (operation != Operation::clear_screen && bottom_row(screen) != bottom) {
            fail("row 25 changed without clear_screen");
        }
        check_screen(screen);
    }
    return 0;
}
