#include "question_fixture.hpp"

#include <stdexcept>
#include <string_view>

namespace quorvane::test_support {

namespace {

void append_field(std::string& record, std::string_view text, std::size_t width) {
    if (text.size() > width) {
        throw std::invalid_argument("question text wider than its field: " + std::string(text));
    }
    record.append(text);
    record.append(width - text.size(), ' ');
}

}  // namespace

std::string question_record(const QuestionTexts& texts) {
    std::string record;
    append_field(record, texts.line1, 30);
    append_field(record, texts.line2, 30);
    append_field(record, texts.line3, 30);
    append_field(record, texts.choice_a, 20);
    append_field(record, texts.choice_b, 15);
    append_field(record, texts.choice_c, 15);
    record.push_back(texts.answer_letter);
    return record;
}

std::string question_file_of(const std::vector<QuestionTexts>& questions) {
    std::string file;
    for (const QuestionTexts& question : questions) file += question_record(question);
    return file;
}

}  // namespace quorvane::test_support
