#pragma once
// Texts are byte strings with an explicit length; any byte, zero included, may occur.
#include <string>
#include <string_view>

namespace quorvane {

using Text = std::string;
using TextView = std::string_view;

}  // namespace quorvane
