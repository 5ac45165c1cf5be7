#pragma once
// The code locations of the game's steps that can fail, kept together so that each stays
// unique.
#include "shell/stop.hpp"

namespace quorvane {

inline constexpr std::uint16_t kGameSegment = 0x0E10;

inline constexpr CodeLocation kLoadProgressAtStart{kGameSegment, 0x0016};
inline constexpr CodeLocation kTotalQuestions{kGameSegment, 0x004C};
inline constexpr CodeLocation kNextQuestionNumber{kGameSegment, 0x0091};
inline constexpr CodeLocation kAdvanceCursor{kGameSegment, 0x0107};
inline constexpr CodeLocation kReadQuestion{kGameSegment, 0x0125};
inline constexpr CodeLocation kCountCorrect{kGameSegment, 0x02A3};
inline constexpr CodeLocation kCountAsked{kGameSegment, 0x02DA};
inline constexpr CodeLocation kSaveProgress{kGameSegment, 0x02F4};
inline constexpr CodeLocation kLoadProgressAtEnd{kGameSegment, 0x03B8};

}  // namespace quorvane
