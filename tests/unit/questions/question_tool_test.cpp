// The question tool as its user runs it: files in, files out, reports on the two streams.
#include "questions/question_tool.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "question_fixture.hpp"
#include "question_tool_run.hpp"
#include "temporary_directory.hpp"
#include "unprivileged_user.hpp"

namespace quorvane {
namespace {

using test_support::question_file_of;
using test_support::question_record;
using test_support::QuestionTexts;
using test_support::run_as_unprivileged_user;
using test_support::run_tool;
using test_support::TemporaryDirectory;
using test_support::ToolRun;

constexpr const char* kHeader =
    "question_line1,question_line2,question_line3,choice_a,choice_b,choice_c,answer_letter\n";

const QuestionTexts kMaris{"Who hit 61 HR", "in 1961?",   "", "Roger Maris",
                           "Mickey Mantle", "Hank Aaron", 'A'};
const QuestionTexts kWalk{"How many balls make a walk?", "", "", "3", "4", "5", 'B'};
const QuestionTexts kLarsen{"Who pitched a perfect game",
                            "in the 1956 WS?",
                            "",
                            "Whitey Ford",
                            "Sal Maglie",
                            "Don Larsen",
                            'C'};

class QuestionToolTest : public ::testing::Test {
  protected:
    TemporaryDirectory directory;
};

TEST_F(QuestionToolTest, PacksACsvFileIntoRecordsOf141Bytes) {
    const std::string csv = directory.write_file(
        "questions.csv",
        std::string(kHeader) +
            "Who hit 61 HR,in 1961?,,Roger Maris,Mickey Mantle,Hank Aaron,A\n"
            "How many balls make a walk?,,,3,4,5,B\n"
            "Who pitched a perfect game,in the 1956 WS?,,Whitey Ford,Sal Maglie,Don Larsen,C\n");
    const ToolRun run = run_tool({"pack", csv, directory.file("KELDAR.DAT")});
    EXPECT_EQ(run.status, kToolSucceeded);
    EXPECT_EQ(directory.read_file("KELDAR.DAT"), question_file_of({kMaris, kWalk, kLarsen}));
    EXPECT_EQ(directory.names(), (std::set<std::string>{"questions.csv", "KELDAR.DAT"}));
    EXPECT_EQ(run.err, csv +
                           ": warning: 3 questions; the game asks for 100, and shows the missing "
                           "ones blank\n");
}

TEST_F(QuestionToolTest, TellsTheKindOfInputByItsContentNotItsName) {
    const std::string aiken = directory.write_file(
        "aiken.csv", "How many balls make a walk?\nA) 3\nB) 4\nC) 5\nANSWER: B\n");
    ASSERT_EQ(run_tool({"pack", aiken, directory.file("from-aiken")}).status, kToolSucceeded);
    EXPECT_EQ(directory.read_file("from-aiken"), question_file_of({kWalk}));

    const std::string csv = directory.write_file(
        "questions.txt", std::string(kHeader) + "How many balls make a walk?,,,3,4,5,B\n");
    ASSERT_EQ(run_tool({"pack", csv, directory.file("from-csv")}).status, kToolSucceeded);
    EXPECT_EQ(directory.read_file("from-csv"), question_file_of({kWalk}));

    const std::string records = directory.write_file("records.csv", question_file_of({kWalk}));
    const ToolRun run = run_tool({"check", records});
    EXPECT_EQ(run.status, kToolSucceeded);
    EXPECT_EQ(run.out, records + ": question file, 1 question; answers A 0, B 1, C 0\n");
}

TEST_F(QuestionToolTest, WritesNothingWhenTheInputIsBad) {
    const std::string csv = directory.write_file(
        "bad.csv", std::string(kHeader) + "Who hit 61 HR,,,Roger Maris,Mickey Mantle Sr.,B,A\n" +
                       "Q,,,A,B,C,D\n");
    const ToolRun run = run_tool({"pack", csv, directory.file("KELDAR.DAT")});
    EXPECT_EQ(run.status, kToolFoundProblems);
    EXPECT_EQ(run.err, csv + ": row 2, choice_b: 17 characters, at most 15\n" + csv +
                           ": row 3, answer_letter: \"D\", not A, B or C\n"
                           "quorvane-questions: 2 problems; " +
                           directory.file("KELDAR.DAT") + " not written\n");
    EXPECT_EQ(directory.names(), std::set<std::string>{"bad.csv"});
}

TEST_F(QuestionToolTest, LeavesAnExistingOutputAsItWasWhenTheInputIsBad) {
    const std::string old_questions = question_file_of({kMaris});
    directory.write_file("KELDAR.DAT", old_questions);
    const std::string csv =
        directory.write_file("bad.csv", std::string(kHeader) + "Q,\"never closed,,A,B,C,A\n");
    EXPECT_EQ(run_tool({"pack", csv, directory.file("KELDAR.DAT")}).status, kToolFoundProblems);
    EXPECT_EQ(directory.read_file("KELDAR.DAT"), old_questions);
    EXPECT_EQ(directory.names(), (std::set<std::string>{"bad.csv", "KELDAR.DAT"}));
}

TEST_F(QuestionToolTest, ReplacesAnExistingOutputWholeAndKeepsItsPermissions) {
    directory.write_file("KELDAR.DAT", std::string(5000, 'x'), 0640);
    const std::string csv = directory.write_file(
        "q.csv", std::string(kHeader) + "How many balls make a walk?,,,3,4,5,B\n");
    ASSERT_EQ(run_tool({"pack", csv, directory.file("KELDAR.DAT")}).status, kToolSucceeded);
    EXPECT_EQ(directory.read_file("KELDAR.DAT"), question_file_of({kWalk}));
    struct stat status;
    ASSERT_EQ(stat(directory.file("KELDAR.DAT").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640U);
}

TEST_F(QuestionToolTest, ReportsAnOutputThatCannotBeWrittenAndLeavesNothingBehind) {
    const std::string csv = directory.write_file(
        "q.csv", std::string(kHeader) + "How many balls make a walk?,,,3,4,5,B\n");
    const std::string output = directory.file("missing/KELDAR.DAT");
    const ToolRun run = run_tool({"pack", csv, output});
    EXPECT_EQ(run.status, kToolFoundProblems);
    EXPECT_NE(run.err.find("quorvane-questions: cannot write " + output +
                           ": No such file or directory\n"),
              std::string::npos);

    std::filesystem::create_directory(directory.file("a-directory"));
    EXPECT_EQ(run_tool({"pack", csv, directory.file("a-directory")}).status, kToolFoundProblems);
    EXPECT_EQ(directory.names(), (std::set<std::string>{"q.csv", "a-directory"}));
    EXPECT_TRUE(std::filesystem::is_empty(directory.file("a-directory")));
}

// Steps of the unprivileged child: 0 when the tool refused as it should.
constexpr int kRefused = 0;
constexpr int kNotRefused = 1;

TEST_F(QuestionToolTest, DoesNotReplaceAFileThatMayNotBeWritten) {
    const std::string old_questions = question_file_of({kMaris});
    const std::string output = directory.write_file("KELDAR.DAT", old_questions, 0444);
    const std::string csv = directory.write_file(
        "q.csv", std::string(kHeader) + "How many balls make a walk?,,,3,4,5,B\n");
    EXPECT_EQ(run_as_unprivileged_user([&] {
                  const ToolRun run = run_tool({"pack", csv, output});
                  const std::string refusal =
                      "quorvane-questions: cannot write " + output + ": Permission denied\n";
                  return run.status == kToolFoundProblems && run.err.ends_with(refusal)
                             ? kRefused
                             : kNotRefused;
              }),
              kRefused);
    EXPECT_EQ(directory.read_file("KELDAR.DAT"), old_questions);
    EXPECT_EQ(directory.names(), (std::set<std::string>{"q.csv", "KELDAR.DAT"}));
}

TEST_F(QuestionToolTest, WritesNothingIntoADirectoryThatMayNotBeWritten) {
    const std::string csv = directory.write_file(
        "q.csv", std::string(kHeader) + "How many balls make a walk?,,,3,4,5,B\n");
    const std::string closed = directory.file("closed");
    std::filesystem::create_directory(closed);
    ASSERT_EQ(chmod(closed.c_str(), 0555), 0);
    EXPECT_EQ(run_as_unprivileged_user([&] {
                  const ToolRun run = run_tool({"pack", csv, closed + "/KELDAR.DAT"});
                  return run.status == kToolFoundProblems ? kRefused : kNotRefused;
              }),
              kRefused);
    EXPECT_TRUE(std::filesystem::is_empty(closed));
}

TEST_F(QuestionToolTest, UnpackThenPackGivesBackEveryByteACodeCanHold) {
    // Every code from 1 to 254 in some field, blanks inside and at the start of a field, and
    // small and capital answer letters; trailing blanks are padding and come back as such.
    std::string records;
    for (int code = 1; code < 255;) {
        std::string record(141, ' ');
        for (int i = 2; i < 140 && code < 255; i += 3) record[i] = static_cast<char>(code++);
        record[140] = "ABCabc"[code % 6];
        records += record;
    }
    records += question_record({"  leading", "a, \"quoted\" one", "", "", "", "x\xFF", 'b'});
    directory.write_file("KELDAR.DAT", records);

    ASSERT_EQ(run_tool({"unpack", directory.file("KELDAR.DAT"), directory.file("q.csv")}).status,
              kToolSucceeded);
    ASSERT_EQ(run_tool({"pack", directory.file("q.csv"), directory.file("again.dat")}).status,
              kToolSucceeded);
    EXPECT_EQ(directory.read_file("again.dat"), records);
}

TEST_F(QuestionToolTest, UnpackThenPackGivesBackTheShippedSet) {
    const std::string packed = directory.file("KELDAR.DAT");
    ASSERT_EQ(run_tool({"pack", QUORVANE_SHIPPED_QUESTIONS, packed}).status, kToolSucceeded);
    ASSERT_EQ(run_tool({"unpack", packed, directory.file("unpacked.csv")}).status, kToolSucceeded);
    ASSERT_EQ(
        run_tool({"pack", directory.file("unpacked.csv"), directory.file("again.dat")}).status,
        kToolSucceeded);
    EXPECT_EQ(directory.read_file("KELDAR.DAT").size(), 14100U);
    EXPECT_EQ(directory.read_file("again.dat"), directory.read_file("KELDAR.DAT"));
}

TEST_F(QuestionToolTest, UnpackWritesUtf8WithTheScreensGlyphs) {
    directory.write_file("KELDAR.DAT",
                         question_record({"Se\xA4or \x01", "", "", "caf\x82", "\xE3", "c", 'A'}));
    ASSERT_EQ(run_tool({"unpack", directory.file("KELDAR.DAT"), directory.file("q.csv")}).status,
              kToolSucceeded);
    EXPECT_EQ(directory.read_file("q.csv"),
              std::string(kHeader) + "Se\u00f1or \u263a,,,caf\u00e9,\u03c0,c,A\n");
}

TEST_F(QuestionToolTest, UnpackRefusesWhatCouldNotBePackedAgain) {
    struct Case {
        std::string bytes;
        std::string problem;
    };
    std::string zero_byte = question_record(kWalk);
    zero_byte[115] = '\0';
    const std::vector<Case> cases = {
        {std::string(14099, ' '),
         "14099 bytes, not a multiple of 141, so not a question file of "
         "whole records"},
        {question_record(kWalk) + question_record({"Q", "", "", "a", "b", "c", 'X'}),
         "record 2, answer_letter: \"X\", not A, B or C"},
        {zero_byte, "record 1, choice_b: a zero byte, which no text stands for"},
        {std::string(kHeader) + "Q,,,a,b,c,A\n",
         "a CSV file, not a question file; pack makes a question file of it"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.problem);
        const std::string input = directory.write_file("KELDAR.DAT", bad.bytes);
        const ToolRun run = run_tool({"unpack", input, directory.file("q.csv")});
        EXPECT_EQ(run.status, kToolFoundProblems);
        EXPECT_EQ(run.err, input + ": " + bad.problem + "\nquorvane-questions: 1 problem; " +
                               directory.file("q.csv") + " not written\n");
        EXPECT_FALSE(std::filesystem::exists(directory.file("q.csv")));
    }
}

TEST_F(QuestionToolTest, ChecksEitherKindAndCountsTheAnswerLetters) {
    const std::string records = directory.write_file(
        "KELDAR.DAT",
        question_file_of({kMaris, kWalk, kLarsen, {"Q", "", "", "a", "b", "c", 'b'}}));
    ToolRun run = run_tool({"check", records});
    EXPECT_EQ(run.status, kToolSucceeded);
    EXPECT_EQ(run.out, records + ": question file, 4 questions; answers A 1, B 2, C 1\n");
    EXPECT_EQ(run.err, records +
                           ": warning: 4 questions; the game asks for 100, and shows the missing "
                           "ones blank\n");

    const std::string bad =
        directory.write_file("bad.csv", std::string(kHeader) + "Q,,,a,Fifteen plus one,c,A\n");
    run = run_tool({"check", bad});
    EXPECT_EQ(run.status, kToolFoundProblems);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, bad +
                           ": row 2, choice_b: 16 characters, at most 15\n"
                           "quorvane-questions: 1 problem\n");
    EXPECT_EQ(directory.names(), (std::set<std::string>{"KELDAR.DAT", "bad.csv"}));
}

TEST_F(QuestionToolTest, WarnsOfQuestionsBeyondTheHundredth) {
    std::string csv = kHeader;
    for (int i = 0; i < 101; ++i) csv += "Question " + std::to_string(i) + ",,,a,b,c,A\n";
    const std::string input = directory.write_file("q.csv", csv);
    const ToolRun run = run_tool({"pack", input, directory.file("KELDAR.DAT")});
    EXPECT_EQ(run.status, kToolSucceeded);
    EXPECT_EQ(run.err, input +
                           ": warning: 101 questions; the game asks for the first 100 only, and "
                           "never the rest\n");
    EXPECT_EQ(directory.read_file("KELDAR.DAT").size(), 101U * 141U);
}

TEST_F(QuestionToolTest, ExplainsItsCommandLine) {
    const ToolRun help = run_tool({"--help"});
    EXPECT_EQ(help.status, kToolSucceeded);
    EXPECT_EQ(help.out.rfind("Usage: quorvane-questions pack QUESTIONS.csv KELDAR.DAT\n", 0), 0U);

    const std::vector<std::vector<std::string>> misuses = {
        {}, {"pack", "only-one"}, {"unpack", "a", "b", "c"}, {"check"}, {"shuffle", "x"}};
    for (const std::vector<std::string>& arguments : misuses) {
        const ToolRun run = run_tool(arguments);
        EXPECT_EQ(run.status, kToolMisused);
        EXPECT_NE(run.err.find("see quorvane-questions --help"), std::string::npos);
    }

    const ToolRun missing = run_tool({"check", directory.file("none.csv")});
    EXPECT_EQ(missing.status, kToolFoundProblems);
    EXPECT_EQ(missing.err, "quorvane-questions: cannot read " + directory.file("none.csv") +
                               ": No such file or directory\n");
}

}  // namespace
}  // namespace quorvane
