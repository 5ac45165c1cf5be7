#include "questions/typographic_punctuation.hpp"

#include <algorithm>
#include <array>

namespace quorvane {
namespace {

struct AsciiForm {
    std::string_view mark;
    std::string_view ascii;
};

constexpr std::array<AsciiForm, 7> kAsciiForms{{
    {"\u2018", "'"},
    {"\u2019", "'"},
    {"\u201C", "\""},
    {"\u201D", "\""},
    {"\u2013", "-"},
    {"\u2014", "--"},
    {"\u2026", "..."},
}};

const AsciiForm* form_at(std::string_view text) {
    for (const AsciiForm& form : kAsciiForms) {
        if (text.starts_with(form.mark)) return &form;
    }
    return nullptr;
}

}  // namespace

std::string with_ascii_punctuation(std::string_view text, ReplacedMarks& replaced) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const AsciiForm* form = form_at(text);
        if (!form) {
            result += text.front();
            text.remove_prefix(1);
            continue;
        }
        result += form->ascii;
        text.remove_prefix(form->mark.size());
        if (std::find(replaced.begin(), replaced.end(), form->mark) == replaced.end()) {
            replaced.push_back(form->mark);
        }
    }
    return result;
}

std::string replaced_marks_note(const ReplacedMarks& replaced) {
    std::string note;
    for (const std::string_view mark : replaced) {
        const AsciiForm* form = form_at(mark);
        if (!note.empty()) note += ", ";
        note += std::string(mark) + " as " + std::string(form->ascii);
    }
    return note;
}

}  // namespace quorvane
