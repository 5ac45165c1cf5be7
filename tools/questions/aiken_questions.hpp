#pragma once
// Questions in the Aiken format: the question on a line, then "A) ...", "B) ..." and
// "C) ...", then "ANSWER: B", with a blank line between questions.
#include <string_view>

#include "questions/question_source.hpp"

namespace quorvane {

// Whether text holds an answer line of the Aiken format, which no CSV header row is.
bool looks_like_aiken(std::string_view text);

// The questions of text, each question word-wrapped into the three lines of a record; text may
// start with a byte-order mark. "A." stands for "A)" as well.
QuestionSource questions_from_aiken(std::string_view text);

}  // namespace quorvane
