#include "data/question_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/fatal_error.hpp"
#include "data/record_file.hpp"
#include "program_end.hpp"
#include "temporary_directory.hpp"

namespace quorvane {
namespace {

using test_support::fatal_error_of;
using test_support::TemporaryDirectory;

constexpr CodeLocation kOpenAt{0x2000, 0x0001};
constexpr CodeLocation kReadAt{0x2000, 0x0002};

template <std::size_t width>
std::string_view field(const char (&bytes)[width]) {
    return {bytes, width};
}

class QuestionFileTest : public ::testing::Test {
  protected:
    void TearDown() override { close_all_files(); }
    TemporaryDirectory directory;
};

TEST_F(QuestionFileTest, FieldsLieInTheRecordInTheirOrderAndWidths) {
    const std::string record = std::string(30, '1') + std::string(30, '2') + std::string(30, '3') +
                               std::string(20, 'A') + std::string(15, 'B') + std::string(15, 'C') +
                               "b";
    ASSERT_EQ(record.size(), 141U);
    directory.write_file(kQuestionFileName, std::string(141, '-') + record);
    RecordFile& file =
        open_record_file(directory.file(kQuestionFileName), kQuestionRecordLength, kOpenAt);

    const QuestionRecord question = read_question(file, 2, kReadAt);
    EXPECT_EQ(field(question.question_line1), std::string(30, '1'));
    EXPECT_EQ(field(question.question_line2), std::string(30, '2'));
    EXPECT_EQ(field(question.question_line3), std::string(30, '3'));
    EXPECT_EQ(field(question.choice_a), std::string(20, 'A'));
    EXPECT_EQ(field(question.choice_b), std::string(15, 'B'));
    EXPECT_EQ(field(question.choice_c), std::string(15, 'C'));
    EXPECT_EQ(question.answer_letter, 'b');
}

TEST_F(QuestionFileTest, NewFileGivesQuestionsOfZeroBytes) {
    RecordFile& file =
        open_record_file(directory.file(kQuestionFileName), kQuestionRecordLength, kOpenAt);
    const QuestionRecord question = read_question(file, 100, kReadAt);
    EXPECT_EQ(field(question.question_line1), std::string(30, '\0'));
    EXPECT_EQ(field(question.choice_c), std::string(15, '\0'));
    EXPECT_EQ(question.answer_letter, '\0');
    EXPECT_EQ(directory.read_file(kQuestionFileName), "");
}

TEST_F(QuestionFileTest, FileOfFiftyRecordsGivesZeroBytesFromRecordFiftyOne) {
    directory.write_file(kQuestionFileName, std::string(50 * 141, 'q'));
    RecordFile& file =
        open_record_file(directory.file(kQuestionFileName), kQuestionRecordLength, kOpenAt);
    EXPECT_EQ(read_question(file, 50, kReadAt).answer_letter, 'q');
    EXPECT_EQ(field(read_question(file, 51, kReadAt).question_line1), std::string(30, '\0'));
}

TEST_F(QuestionFileTest, RecordNumberBelowOneStopsTheProgram) {
    RecordFile& file =
        open_record_file(directory.file(kQuestionFileName), kQuestionRecordLength, kOpenAt);
    EXPECT_EQ(fatal_error_of([&] { read_question(file, 0, kReadAt); }), bad_record_number);
    EXPECT_EQ(fatal_error_of([&] { read_question(file, -99, kReadAt); }), bad_record_number);
}

}  // namespace
}  // namespace quorvane
