#pragma once
// Questions in a CSV file: a header row naming the seven fields, then one row per question.
#include <string>
#include <string_view>
#include <vector>

#include "questions/question_fields.hpp"
#include "questions/question_source.hpp"

namespace quorvane {

// Whether the first row of text, byte-order mark or not, names the seven fields.
bool starts_with_question_header(std::string_view text);

// The questions of a CSV file, whose columns may stand in any order; text may start with a
// byte-order mark.
QuestionSource questions_from_csv(std::string_view text);

// A CSV file of the questions, header row first, columns in record order.
std::string csv_of_questions(const std::vector<QuestionFieldTexts>& questions);

}  // namespace quorvane
