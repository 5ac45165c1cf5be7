#include "platform/terminal_description.hpp"

#include <term.h>

namespace quorvane {

bool load_terminal_description(int fd) {
    int error = 0;
    return setupterm(nullptr, fd, &error) == 0;
}

}  // namespace quorvane
