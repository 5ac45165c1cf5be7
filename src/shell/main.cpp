// Quorvane: a baseball quiz for one 80 x 25 text screen.
#include <fcntl.h>
#include <unistd.h>

#include "console/console.hpp"
#include "core/program_end.hpp"
#include "platform/sdl_audio.hpp"
#include "platform/terminal_console.hpp"
#include "platform/threaded_tone_player.hpp"
#include "shell/end_sequence.hpp"
#include "shell/program.hpp"

namespace {

// The terminal shows the game's screen and nothing else: diagnostics of the libraries
// underneath (sound servers, drivers) must not land on it.
void keep_diagnostics_off_the_screen() {
    if (isatty(STDERR_FILENO) == 0) return;
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    dup2(null, STDERR_FILENO);
    close(null);
}

}  // namespace

int main() {
    using namespace quorvane;
    keep_diagnostics_off_the_screen();
    TerminalConsole terminal;
    SdlAudio audio;
    ThreadedTonePlayer tones(audio);
    Console console(terminal.display(), terminal.keyboard(), tones);
    try {
        program_start();
    } catch (const ProgramEnd& end) {
        return run_end_sequence(end);
    }
}
