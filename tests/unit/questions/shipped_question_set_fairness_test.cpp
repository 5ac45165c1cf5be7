// The shipped questions as players meet them, game after game: nothing to guess from the
// letters or the lengths of the answers, for either team.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "questions/question_set.hpp"
#include "questions/set_checks.hpp"

namespace quorvane {
namespace {

std::vector<QuestionRecord> shipped_records() {
    std::ifstream in(QUORVANE_SHIPPED_QUESTIONS, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << QUORVANE_SHIPPED_QUESTIONS;
    const RecordsFromText read = records_from_text(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    EXPECT_EQ(read.problems, std::vector<std::string>{});
    return read.records;
}

TEST(ShippedQuestionSetFairnessTest, PassesEveryCheckOfTheSetWithoutAWarning) {
    EXPECT_EQ(question_set_warnings(shipped_records()), std::vector<std::string>{});
}

// After the hundredth question the game goes on with the first, so a run may not span the seam.
TEST(ShippedQuestionSetFairnessTest, HasNoLongRunOfOneLetterWhereTheGameStartsAgain) {
    const std::vector<QuestionRecord> records = shipped_records();
    ASSERT_EQ(records.size(), kQuestionsTheGameAsks);
    std::size_t run = 1;
    for (std::size_t i = 1; i < records.size() + kLongestFairAnswerRun; ++i) {
        const bool same = records[i % records.size()].answer_letter ==
                          records[(i - 1) % records.size()].answer_letter;
        run = same ? run + 1 : 1;
        EXPECT_LE(run, kLongestFairAnswerRun)
            << "a run ending at question " << i % records.size() + 1;
    }
}

// VISITORS answer the odd-numbered questions and HOME the even ones.
TEST(ShippedQuestionSetFairnessTest, GivesEachTeamAnEvenShareOfEveryAnswerLetter) {
    const std::vector<QuestionRecord> records = shipped_records();
    for (const std::size_t team : {0U, 1U}) {
        SCOPED_TRACE(team == 0 ? "VISITORS" : "HOME");
        std::map<char, int> letters;
        for (std::size_t i = team; i < records.size(); i += 2) ++letters[records[i].answer_letter];
        for (const char letter : {'A', 'B', 'C'}) {
            SCOPED_TRACE(letter);
            EXPECT_GE(letters[letter], 16);
            EXPECT_LE(letters[letter], 17);
        }
    }
}

}  // namespace
}  // namespace quorvane
