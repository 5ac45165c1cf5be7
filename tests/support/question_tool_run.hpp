#pragma once
// The question tool run in-process, as its command line would run it.
#include <sstream>
#include <string>
#include <vector>

#include "questions/question_tool.hpp"

namespace quorvane::test_support {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

inline ToolRun run_tool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_question_tool(arguments, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace quorvane::test_support
