#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "question_fixture.hpp"
#include "questions/question_set.hpp"

namespace quorvane {
namespace {

using test_support::question_file_of;

std::string packed(const std::string& aiken) {
    const RecordsFromText read = records_from_text(aiken);
    EXPECT_EQ(read.problems, std::vector<std::string>{});
    return question_file_bytes(read.records);
}

std::vector<std::string> problems_of(const std::string& aiken) {
    const RecordsFromText read = records_from_text(aiken);
    EXPECT_TRUE(read.records.empty());
    return read.problems;
}

TEST(AikenQuestionsTest, WrapsTheQuestionIntoLinesOfThirtyWithoutBreakingAWord) {
    EXPECT_EQ(packed("Which Dodgers executive signed Jackie Robinson to a contract in 1945?\n"
                     "A) Branch Rickey\n"
                     "B) Walter O'Malley\n"
                     "C) Larry MacPhail\n"
                     "ANSWER: A\n"),
              question_file_of(
                  {{"Which Dodgers executive signed", "Jackie Robinson to a contract", "in 1945?",
                    "Branch Rickey", "Walter O'Malley", "Larry MacPhail", 'A'}}));
}

TEST(AikenQuestionsTest, ReadsQuestionsSeparatedByBlankLinesInEitherChoiceForm) {
    EXPECT_EQ(packed("\xEF\xBB\xBF"
                     "Who hit 61 HR in 1961?\r\n"
                     "A. Roger Maris\r\n"
                     "B. Mickey Mantle\r\n"
                     "C. Hank Aaron\r\n"
                     "ANSWER: A\r\n"
                     "\r\n"
                     "\r\n"
                     "  How many balls   make a walk?  \r\n"
                     "A)  3\r\n"
                     "B) 4\r\n"
                     "C) 5\r\n"
                     "ANSWER:C"),
              question_file_of({{"Who hit 61 HR in 1961?", "", "", "Roger Maris", "Mickey Mantle",
                                 "Hank Aaron", 'A'},
                                {"How many balls make a walk?", "", "", "3", "4", "5", 'C'}}));
}

TEST(AikenQuestionsTest, JoinsAQuestionWrittenOnSeveralLines) {
    EXPECT_EQ(packed("Who pitched a perfect game\n"
                     "in the 1956 WS?\n"
                     "A) Don Larsen\n"
                     "B) Whitey Ford\n"
                     "C) Sal Maglie\n"
                     "ANSWER: A\n"),
              question_file_of({{"Who pitched a perfect game in", "the 1956 WS?", "", "Don Larsen",
                                 "Whitey Ford", "Sal Maglie", 'A'}}));
}

TEST(AikenQuestionsTest, FillsAllThreeLinesToTheirLastCharacter) {
    const std::string line(30, 'x');
    EXPECT_EQ(packed(line + " " + line + " " + line + "\nA) a\nB) b\nC) c\nANSWER: B\n"),
              question_file_of({{line, line, line, "a", "b", "c", 'B'}}));
}

constexpr const char* kGoodQuestion =
    "Who hit 61 HR in 1961?\nA) Roger Maris\nB) Mickey Mantle\nC) Hank Aaron\nANSWER: A\n\n";

TEST(AikenQuestionsTest, SaysWhichQuestionDoesNotFit) {
    EXPECT_EQ(problems_of(std::string(kGoodQuestion) +
                          "Which pitcher, born without a right hand, threw a no-hitter for the "
                          "New York Yankees in 1993?\n"
                          "A) Jim Abbott\nB) Jimmy Key\nC) Dave Righetti\nANSWER: A\n"),
              std::vector<std::string>{
                  "question 2 (line 7), question: 93 characters do not fit in three lines of 30 "
                  "without breaking a word"});
}

TEST(AikenQuestionsTest, AWordLongerThanALineDoesNotFit) {
    EXPECT_EQ(problems_of("Is " + std::string(31, 'x') +
                          " a word?\nA) yes\nB) no\nC) maybe\nANSWER: B\n"),
              std::vector<std::string>{
                  "question 1 (line 1), question: 42 characters do not fit in three lines of 30 "
                  "without breaking a word"});
}

TEST(AikenQuestionsTest, WrapsTypographicPunctuationInTheAsciiFormItTakes) {
    EXPECT_EQ(packed("It ain\u2019t over till it\u2019s over\u2026 said who?\n"
                     "A) Yogi Berra\nB) \u201CCasey\u201D\nC) Babe Ruth\nANSWER: A\n"),
              question_file_of({{"It ain't over till it's", "over... said who?", "", "Yogi Berra",
                                 "\"Casey\"", "Babe Ruth", 'A'}}));
    EXPECT_EQ(problems_of(std::string(28, 'x') + "\u2026\nA) a\nB) b\nC) c\nANSWER: B\n"),
              std::vector<std::string>{
                  "question 1 (line 1), question: 31 characters do not fit in three lines of 30 "
                  "without breaking a word"});
}

TEST(AikenQuestionsTest, NamesTheQuestionAndFieldOfAChoiceTooWideOrABadAnswer) {
    EXPECT_EQ(
        problems_of(std::string(kGoodQuestion) +
                    "Who threw 110 shutouts?\nA) Walter Perry Johnson Sr.\n"
                    "B) Christy Mathewson\nC) Cy Young\nANSWER: D\n"),
        (std::vector<std::string>{"question 2 (line 7), choice_a: 24 characters, at most 20",
                                  "question 2 (line 7), choice_b: 17 characters, at most 15",
                                  "question 2 (line 7), answer_letter: \"D\", not A, B or C"}));
}

TEST(AikenQuestionsTest, ReportsABrokenQuestionAndGoesOnWithTheNext) {
    EXPECT_EQ(problems_of("Who hit 61 HR in 1961?\nA) Roger Maris\nB) Mickey Mantle\n"
                          "ANSWER: A\n\n" +
                          std::string(kGoodQuestion) +
                          "How many balls make a walk?\nA) 3\nB) 4\nC) 5\nD) 6\nANSWER: B\n\n" +
                          "How many strikes make an out?\nA) 3\nB) 4\nC) 2\n\n" +
                          "A) no question\nB) b\nC) c\nANSWER: A\n"),
              (std::vector<std::string>{
                  "question 1 (line 1), line 4: expected the line \"C) ...\" of choice C",
                  "question 3 (line 12), line 16: a choice D; the game offers three choices, A "
                  "to C",
                  "question 4 (line 19), line 23: expected \"ANSWER: A\", \"ANSWER: B\" or "
                  "\"ANSWER: C\"",
                  "question 5 (line 24), question: no question before choice A"}));
}

}  // namespace
}  // namespace quorvane
