#pragma once
// Question texts in UTF-8 to records in code page 437 and back, with the table the screen uses.
#include <string>
#include <vector>

#include "formats/question_record.hpp"
#include "questions/question_fields.hpp"

namespace quorvane {

struct EncodedQuestion {
    QuestionRecord record;
    // Each names the field: "choice_b: 17 characters, at most 15". Empty when the record is good.
    std::vector<std::string> problems;
};

// Fills every field with its text padded with blanks. Trailing blanks of a text are not counted,
// since the padding gives them back; the answer letter must be A, B or C in either case.
EncodedQuestion encode_question(const QuestionFieldTexts& texts);

struct DecodedQuestion {
    QuestionFieldTexts texts;
    std::vector<std::string> problems;  // as for EncodedQuestion
};

// The texts of every field without their trailing blanks, such that encode_question gives the
// record back; a byte that no text can stand for, or a bad answer letter, is a problem.
DecodedQuestion decode_question(const QuestionRecord& record);

// Whether letter is one the game can take as the right answer.
bool is_answer_letter(char letter);

}  // namespace quorvane
