#include "questions/question_encoding.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "formats/cp437.hpp"
#include "formats/utf8.hpp"
#include "questions/shown_text.hpp"

namespace quorvane {
namespace {

// The no-break space shows as a blank, which would come back as 32.
constexpr std::string_view kNoBreakSpaceUtf8 = "\u00A0";

std::string_view without_trailing_blanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// The codes of text, or the problems that keep it out of a field of width bytes.
std::string encode_field(std::string_view text, const QuestionField& field,
                         std::vector<std::string>& problems) {
    const std::string prefix = std::string(field.name) + ": ";
    std::string codes;
    std::size_t characters = 0;
    // The first bad character of a field is enough to point the author at it.
    std::optional<std::string> character_problem;
    const auto note = [&](std::string problem) {
        if (!character_problem) character_problem = std::move(problem);
    };
    for (std::string_view rest = without_trailing_blanks(text); !rest.empty(); ++characters) {
        const std::optional<Utf8Character> character = first_utf8_character(rest);
        if (!character) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(rest[0]));
            note(std::string("not UTF-8 text (byte ") + byte + ")");
            rest.remove_prefix(1);
            continue;
        }
        rest.remove_prefix(character->bytes.size());
        const char32_t code_point = character->code_point;
        if (code_point == U'\n' || code_point == U'\r') {
            note("a line end inside the text");
        } else if (code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0)) {
            note("control character " + code_point_name(code_point));
        } else if (const std::optional<std::uint8_t> code = cp437_code(code_point)) {
            codes.push_back(static_cast<char>(*code));
        } else if (shows_as_itself(code_point)) {
            note(quoted_text(character->bytes) + " (" + code_point_name(code_point) +
                 ") is not in code page 437");
        } else {
            note(code_point_name(code_point) + " is not in code page 437");
        }
    }
    if (character_problem) problems.push_back(prefix + *character_problem);
    if (characters > field.width) {
        problems.push_back(prefix + std::to_string(characters) + " characters, at most " +
                           std::to_string(field.width));
    }
    return codes;
}

}  // namespace

bool is_answer_letter(char letter) {
    return std::string_view("ABCabc").find(letter) != std::string_view::npos;
}

EncodedQuestion encode_question(const QuestionFieldTexts& texts) {
    EncodedQuestion encoded;
    char* const bytes = reinterpret_cast<char*>(&encoded.record);
    std::memset(bytes, ' ', sizeof encoded.record);
    for (std::size_t i = 0; i < kAnswerLetterField; ++i) {
        const QuestionField& field = kQuestionFields[i];
        const std::string codes = encode_field(texts[i], field, encoded.problems);
        if (codes.size() <= field.width)
            std::memcpy(bytes + field.offset, codes.data(), codes.size());
    }
    // A spreadsheet cell of " B" still means B.
    std::string_view letter = without_trailing_blanks(texts[kAnswerLetterField]);
    letter.remove_prefix(std::min(letter.find_first_not_of(' '), letter.size()));
    if (letter.size() == 1 && is_answer_letter(letter[0])) {
        encoded.record.answer_letter = letter[0];
    } else {
        const std::string shown = letter.empty() ? "empty" : quoted_text(letter);
        encoded.problems.push_back(std::string(kQuestionFields[kAnswerLetterField].name) + ": " +
                                   shown + ", not A, B or C");
    }
    return encoded;
}

DecodedQuestion decode_question(const QuestionRecord& record) {
    DecodedQuestion decoded;
    const char* const bytes = reinterpret_cast<const char*>(&record);
    for (std::size_t i = 0; i < kQuestionFields.size(); ++i) {
        const QuestionField& field = kQuestionFields[i];
        const std::string_view codes =
            without_trailing_blanks(std::string_view(bytes + field.offset, field.width));
        std::string& text = decoded.texts[i];
        for (const char byte : codes) {
            const auto code = static_cast<std::uint8_t>(byte);
            if (code == 0) {
                decoded.problems.push_back(std::string(field.name) +
                                           ": a zero byte, which no text stands for");
                break;
            }
            text += code == kNoBreakSpaceCode ? kNoBreakSpaceUtf8 : cp437_utf8(code);
        }
    }
    if (!is_answer_letter(record.answer_letter)) {
        const std::string shown =
            record.answer_letter >= 0x20 && record.answer_letter < 0x7F
                ? quoted_text(std::string_view(&record.answer_letter, 1))
                : "byte " + std::to_string(static_cast<unsigned char>(record.answer_letter));
        decoded.problems.push_back(std::string(kQuestionFields[kAnswerLetterField].name) + ": " +
                                   shown + ", not A, B or C");
    }
    return decoded;
}

}  // namespace quorvane
