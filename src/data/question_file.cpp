#include "data/question_file.hpp"

#include <cstddef>

namespace quorvane {

// The record is read straight into the structure, so its fields must lie as in the file.
static_assert(offsetof(QuestionRecord, question_line2) == 30);
static_assert(offsetof(QuestionRecord, question_line3) == 60);
static_assert(offsetof(QuestionRecord, choice_a) == 90);
static_assert(offsetof(QuestionRecord, choice_b) == 110);
static_assert(offsetof(QuestionRecord, choice_c) == 125);
static_assert(offsetof(QuestionRecord, answer_letter) == 140);

QuestionRecord read_question(RecordFile& file, std::int32_t record_number, CodeLocation location) {
    QuestionRecord record;
    read_record(file, record_number, &record, sizeof record, location);
    return record;
}

}  // namespace quorvane
