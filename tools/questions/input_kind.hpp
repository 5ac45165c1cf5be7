#pragma once
// What kind of file the tool was given, told by its content rather than its name.
#include <string_view>

namespace quorvane {

enum class InputKind {
    csv,            // its first row names the seven fields
    aiken,          // it holds an "ANSWER:" line
    other_text,     // lines of text of neither kind
    question_file,  // anything else: records of 141 bytes, or not
};

// Text that starts with a UTF-16 byte-order mark is other_text.
InputKind input_kind_of(std::string_view bytes);

// Whether bytes are text in UTF-16, as some editors and spreadsheets save it: a byte-order mark
// FF FE or FE FF, then what no good question file holds (a zero byte, or a part of a record).
bool is_utf16_text(std::string_view bytes);

}  // namespace quorvane
