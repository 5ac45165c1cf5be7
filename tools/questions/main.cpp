// quorvane-questions: packs, unpacks and checks the question file of Quorvane.
#include <iostream>
#include <string>
#include <vector>

#include "questions/interrupted_write.hpp"
#include "questions/question_tool.hpp"

int main(int argc, char** argv) {
    quorvane::remove_temporary_file_on_termination();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return quorvane::run_question_tool(arguments, std::cout, std::cerr);
}
