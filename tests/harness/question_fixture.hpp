#pragma once
// Question files made from short texts, for tests that play or read questions.
#include <string>
#include <vector>

namespace quorvane::test_support {

// The texts of one question record; each is padded with blanks to its field's width, and may
// hold any byte, zero bytes included.
struct QuestionTexts {
    std::string line1;
    std::string line2;
    std::string line3;
    std::string choice_a;
    std::string choice_b;
    std::string choice_c;
    char answer_letter = 'A';
};

// One 141-byte record; a text longer than its field is a mistake of the test and throws.
std::string question_record(const QuestionTexts& texts);

// The records one after the other, record 1 first.
std::string question_file_of(const std::vector<QuestionTexts>& questions);

}  // namespace quorvane::test_support
