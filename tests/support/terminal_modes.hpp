#pragma once
// Comparing a terminal's modes, to see that a program gave them back as it found them.
#include <gtest/gtest.h>
#include <termios.h>

#include <ios>

namespace quorvane::test_support {

// Whether the terminal's modes are the same: their flags and their control characters.
inline testing::AssertionResult same_modes(const termios& before, const termios& after) {
    const struct {
        const char* name;
        tcflag_t termios::*flags;
    } kFlags[] = {
        {"input flags", &termios::c_iflag},
        {"output flags", &termios::c_oflag},
        {"control flags", &termios::c_cflag},
        {"local flags", &termios::c_lflag},
    };
    for (const auto& flags : kFlags) {
        if (after.*flags.flags != before.*flags.flags) {
            return testing::AssertionFailure()
                   << flags.name << " are " << std::hex << std::showbase << after.*flags.flags
                   << ", not " << before.*flags.flags;
        }
    }
    for (int i = 0; i < NCCS; ++i) {
        if (after.c_cc[i] != before.c_cc[i]) {
            return testing::AssertionFailure()
                   << "control character " << i << " is " << int{after.c_cc[i]} << ", not "
                   << int{before.c_cc[i]};
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace quorvane::test_support
