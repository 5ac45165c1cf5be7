#pragma once
// The quotes, dashes and ellipsis that word processors and spreadsheets type in place of the
// ASCII ones; code page 437 lacks them, so they are written in their ASCII form.
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The marks replaced in a question, each once, in the order they were first met.
using ReplacedMarks = std::vector<std::string_view>;

// text with each mark in its ASCII form (‘ ’ as ', “ ” as ", – as -, — as --, … as ...); the
// marks met that replaced did not hold yet are added to it.
std::string with_ascii_punctuation(std::string_view text, ReplacedMarks& replaced);

// What became of the marks: "“ as \", — as --".
std::string replaced_marks_note(const ReplacedMarks& replaced);

}  // namespace quorvane
