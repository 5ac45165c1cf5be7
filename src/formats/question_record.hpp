#pragma once
// The record of the question file as stored: one quiz question in 141 bytes.
#include <cstddef>
#include <string_view>

namespace quorvane {

inline constexpr std::string_view kQuestionFileName = "KELDAR.DAT";
inline constexpr int kQuestionRecordLength = 141;

// Every byte of every field; texts are padded with blanks, not ended.
struct QuestionRecord {
    char question_line1[30];
    char question_line2[30];
    char question_line3[30];
    char choice_a[20];
    char choice_b[15];
    char choice_c[15];
    char answer_letter;
};
static_assert(sizeof(QuestionRecord) == kQuestionRecordLength);
// The record is read straight into the structure, so its fields must lie as in the file.
static_assert(offsetof(QuestionRecord, question_line2) == 30);
static_assert(offsetof(QuestionRecord, question_line3) == 60);
static_assert(offsetof(QuestionRecord, choice_a) == 90);
static_assert(offsetof(QuestionRecord, choice_b) == 110);
static_assert(offsetof(QuestionRecord, choice_c) == 125);
static_assert(offsetof(QuestionRecord, answer_letter) == 140);

}  // namespace quorvane
