#pragma once
// What a player notices over a whole set of questions, beyond each question's own fields: the
// answer letters in a row, a choice whose length tells the answer, a question asked twice.
#include <cstddef>
#include <string>
#include <vector>

#include "formats/question_record.hpp"

namespace quorvane {

// More answers of one letter in a row than this, and players start to guess by the letter.
inline constexpr std::size_t kLongestFairAnswerRun = 2;

// Warnings about the set in the order the game asks it, naming questions by their number from 1;
// none for a set that gives nothing away. A set of the author's own may differ on purpose, so
// none of them keeps the set from being packed.
std::vector<std::string> question_set_warnings(const std::vector<QuestionRecord>& records);

}  // namespace quorvane
