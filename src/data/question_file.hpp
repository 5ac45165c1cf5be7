#pragma once
// The question file: one quiz question per fixed-length record, read and never written.
#include <cstdint>

#include "core/places.hpp"
#include "data/record_file.hpp"
#include "formats/question_record.hpp"

namespace quorvane {

// Record record_number of the question file; a record beyond its end reads as zero bytes.
QuestionRecord read_question(RecordFile& file, std::int32_t record_number, CodeLocation location);

}  // namespace quorvane
