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

InputKind input_kind_of(std::string_view bytes);

}  // namespace quorvane
