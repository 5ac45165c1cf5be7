#include "questions/input_kind.hpp"

#include "formats/question_record.hpp"
#include "formats/utf8.hpp"
#include "questions/aiken_questions.hpp"
#include "questions/csv_questions.hpp"

namespace quorvane {

InputKind input_kind_of(std::string_view bytes) {
    if (starts_with_question_header(bytes)) return InputKind::csv;
    if (looks_like_aiken(bytes)) return InputKind::aiken;
    if (bytes.starts_with(kByteOrderMark) || is_utf16_text(bytes)) return InputKind::other_text;
    // Records may hold the codes of line ends, as the glyphs of codes 10 and 13, but then they
    // still come in whole records.
    const bool has_line_ends = bytes.find_first_of("\r\n") != std::string_view::npos;
    if (has_line_ends && bytes.size() % kQuestionRecordLength != 0) return InputKind::other_text;
    return InputKind::question_file;
}

bool is_utf16_text(std::string_view bytes) {
    const bool has_mark = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    return has_mark && (bytes.find('\0') != std::string_view::npos ||
                        bytes.size() % kQuestionRecordLength != 0);
}

}  // namespace quorvane
