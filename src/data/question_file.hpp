#pragma once
// The question file: one quiz question per fixed-length record, read and never written.
#include <cstdint>
#include <string_view>

#include "data/record_file.hpp"
#include "shell/stop.hpp"

namespace quorvane {

inline constexpr std::string_view kQuestionFileName = "KELDAR.DAT";
inline constexpr int kQuestionRecordLength = 141;

// One record as stored, every byte of every field; texts are padded with blanks, not ended.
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

// Record record_number of the question file; a record beyond its end reads as zero bytes.
QuestionRecord read_question(RecordFile& file, std::int32_t record_number, CodeLocation location);

}  // namespace quorvane
