#pragma once
// Where the screen is shown: the terminal, nothing at all, or a test's record of frames.
#include "console/screen.hpp"
#include "console/text.hpp"

namespace quorvane {

class Display {
  public:
    virtual ~Display() = default;

    // Brings the display up to date with the screen; called before every wait.
    virtual void present(const Screen& screen) = 0;
    virtual void ring_bell() = 0;
    // False while the display cannot show the screen (a terminal too small for it).
    virtual bool showing_screen() const { return true; }

    // The stops write to standard output as plain console text, at the console's cursor.
    virtual bool output_is_terminal() const = 0;
    virtual void write_plain(const Screen& screen, TextView text) = 0;

    // Gives the display back: modes restored, cursor shown where writing stopped, last
    // screen kept.
    virtual void restore(const Screen& screen) = 0;
};

}  // namespace quorvane
