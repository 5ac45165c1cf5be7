#pragma once
// The program's prompts and the rows they stand on, as the player sees them; shared by the
// tests and the benchmarks, which drive the real program by them.
#include <string_view>

namespace quorvane::test_support {

inline constexpr int kTitlePromptRow = 23;
inline constexpr int kMainMenuPromptRow = 18;
inline constexpr int kColourMenuPromptRow = 16;
inline constexpr int kSoundMenuPromptRow = 13;
inline constexpr int kSetUpPromptRow = 15;
inline constexpr int kResponsePromptRow = 18;
inline constexpr int kContinuePromptRow = 23;
inline constexpr int kResultsPromptRow = 8;
inline constexpr int kQuestionRow = 9;  // the first line of the question

inline constexpr std::string_view kMainMenuPrompt = "enter your choice (A/B/C/D/E/F/Q)";
inline constexpr std::string_view kColourMenuPrompt = "enter your choice (A/B/C/D/E)";
inline constexpr std::string_view kSoundMenuPrompt = "enter your choice (A/B)";
inline constexpr std::string_view kSetUpPrompt = "enter your choice (A/B/C/D)";
inline constexpr std::string_view kResponsePrompt = "enter response (A/B/C/Q)";
inline constexpr std::string_view kContinuePrompt = "press any key to continue...";
inline constexpr std::string_view kFinalPrompt = "Hit any key to return to system";

}  // namespace quorvane::test_support
