#include "data/question_file.hpp"

namespace quorvane {

QuestionRecord read_question(RecordFile& file, std::int32_t record_number, CodeLocation location) {
    QuestionRecord record;
    read_record(file, record_number, &record, sizeof record, location);
    return record;
}

}  // namespace quorvane
