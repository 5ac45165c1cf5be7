#include "questions/question_tool.hpp"

#include <optional>
#include <string_view>

#include "questions/csv_questions.hpp"
#include "questions/input_kind.hpp"
#include "questions/question_set.hpp"
#include "questions/set_checks.hpp"
#include "questions/whole_file.hpp"

namespace quorvane {
namespace {

constexpr std::string_view kToolName = "quorvane-questions";

constexpr std::string_view kUsage =
    R"(Usage: quorvane-questions pack QUESTIONS.csv KELDAR.DAT
       quorvane-questions unpack KELDAR.DAT QUESTIONS.csv
       quorvane-questions check FILE
       quorvane-questions --help

Writes and checks the question file KELDAR.DAT of the baseball quiz Quorvane.

  pack     makes a question file of a CSV or an Aiken file
  unpack   makes a CSV file of a question file; packing it again gives the same bytes
  check    checks a CSV, Aiken or question file and counts its answer letters

A CSV file (UTF-8, with or without a byte-order mark; a spreadsheet's "CSV UTF-8")
has a header row naming the seven columns, in any order, then one row per question:

  question_line1, question_line2, question_line3   at most 30 characters each
  choice_a                                         at most 20 characters
  choice_b, choice_c                               at most 15 characters each
  answer_letter                                    A, B or C

An Aiken file holds questions like this one, with a blank line after each; the
question is word-wrapped into the three lines of 30:

  Who hit 61 HR in 1961?
  A) Roger Maris
  B) Mickey Mantle
  C) Hank Aaron
  ANSWER: A

Texts are stored in code page 437, the character set of the game's screen. The
game asks for the first 100 questions of KELDAR.DAT in its working directory.

Problems name the row (the header is row 1) or the question and the column. On a
problem nothing is written; a file is written whole or not at all.
Exit status: 0 done, 1 problems found or a file not read or written, 2 bad usage.
)";

int misuse(std::ostream& err, std::string_view text) {
    err << kToolName << ": " << text << "; see " << kToolName << " --help\n";
    return kToolMisused;
}

std::optional<std::string> read_input(const std::string& path, std::ostream& err) {
    std::string bytes;
    if (const std::optional<std::string> reason = read_whole_file(path, bytes)) {
        err << kToolName << ": cannot read " << path << ": " << *reason << '\n';
        return std::nullopt;
    }
    return bytes;
}

int report_problems(const std::string& path, const std::vector<std::string>& problems,
                    const std::string* not_written, std::ostream& err) {
    for (const std::string& problem : problems) err << path << ": " << problem << '\n';
    err << kToolName << ": " << problems.size()
        << (problems.size() == 1 ? " problem" : " problems");
    if (not_written) err << "; " << *not_written << " not written";
    err << '\n';
    return kToolFoundProblems;
}

void warn_about_count(const std::string& path, std::size_t count, std::ostream& err) {
    if (const std::optional<std::string> warning = question_count_warning(count)) {
        err << path << ": warning: " << *warning << '\n';
    }
}

int write_output(const std::string& path, std::string_view bytes, std::ostream& err) {
    if (const std::optional<std::string> reason = replace_whole_file(path, bytes)) {
        err << kToolName << ": cannot write " << path << ": " << *reason << '\n';
        return kToolFoundProblems;
    }
    return kToolSucceeded;
}

int pack(const std::string& input, const std::string& output, std::ostream& err) {
    const std::optional<std::string> bytes = read_input(input, err);
    if (!bytes) return kToolFoundProblems;
    const RecordsFromText read = records_from_text(*bytes);
    if (!read.problems.empty()) return report_problems(input, read.problems, &output, err);
    warn_about_count(input, read.records.size(), err);
    return write_output(output, question_file_bytes(read.records), err);
}

int unpack(const std::string& input, const std::string& output, std::ostream& err) {
    const std::optional<std::string> bytes = read_input(input, err);
    if (!bytes) return kToolFoundProblems;
    const TextsFromQuestionFile read = texts_from_question_file(*bytes);
    if (!read.problems.empty()) return report_problems(input, read.problems, &output, err);
    warn_about_count(input, read.questions.size(), err);
    return write_output(output, csv_of_questions(read.questions), err);
}

int check(const std::string& path, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> bytes = read_input(path, err);
    if (!bytes) return kToolFoundProblems;
    std::string_view kind = "question file";
    std::vector<std::string> problems;
    std::vector<QuestionRecord> records;
    switch (input_kind_of(*bytes)) {
        case InputKind::question_file: {
            TextsFromQuestionFile read = texts_from_question_file(*bytes);
            problems = std::move(read.problems);
            records = std::move(read.records);
            break;
        }
        case InputKind::csv:
        case InputKind::aiken:
        case InputKind::other_text: {
            kind = input_kind_of(*bytes) == InputKind::aiken ? "Aiken file" : "CSV file";
            RecordsFromText read = records_from_text(*bytes);
            problems = std::move(read.problems);
            records = std::move(read.records);
            break;
        }
    }
    if (!problems.empty()) return report_problems(path, problems, nullptr, err);
    warn_about_count(path, records.size(), err);
    for (const std::string& warning : question_set_warnings(records)) {
        err << path << ": warning: " << warning << '\n';
    }
    out << path << ": " << kind << ", " << question_summary(records) << '\n';
    return kToolSucceeded;
}

}  // namespace

int run_question_tool(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
    if (arguments.empty()) return misuse(err, "a command is missing");
    const std::string& command = arguments[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return kToolSucceeded;
    }
    const std::size_t files = arguments.size() - 1;
    if (command == "pack" || command == "unpack") {
        if (files != 2) return misuse(err, command + " takes an input and an output file");
        return command == "pack" ? pack(arguments[1], arguments[2], err)
                                 : unpack(arguments[1], arguments[2], err);
    }
    if (command == "check") {
        if (files != 1) return misuse(err, "check takes one file");
        return check(arguments[1], out, err);
    }
    return misuse(err, "unknown command \"" + command + "\"");
}

}  // namespace quorvane
