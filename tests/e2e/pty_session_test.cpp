#include "pty_session.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "unprivileged_user.hpp"

namespace quorvane::test_support {
namespace {

using namespace std::chrono_literals;

PtyOptions shell(const std::string& script) {
    PtyOptions options;
    options.program = "/bin/sh";
    options.arguments = {"-c", script};
    return options;
}

std::string read_all(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& contents = "") {
        char name[] = "/tmp/quorvane-pty-test-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) {
            if (write(fd, contents.data(), contents.size()) < 0) ADD_FAILURE() << "write";
            close(fd);
        }
        path_ = name;
    }
    ~TemporaryFile() { unlink(path_.c_str()); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

TEST(PtySession, ShowsWhatTheProgramDrawsWhereItDrawsIt) {
    PtyOptions options;
    options.program = "/usr/bin/printf";
    options.arguments = {"\\033[2;3Hhi\\033[31m!"};
    PtySession session(options);
    ASSERT_TRUE(session.wait_for_text(2, "hi"));
    EXPECT_EQ(session.wait_exit(), 0);
    const VtermScreen& screen = session.screen();
    EXPECT_EQ(screen.row_text(2).substr(0, 6), "  hi! ");
    EXPECT_EQ(screen.cell(2, 5).foreground, 1);
    EXPECT_EQ(screen.cell(2, 3).foreground, kDefaultColour);
    EXPECT_EQ(session.bytes_received(), std::string("\033[2;3Hhi\033[31m!").size());
    EXPECT_FALSE(screen.alternate_screen());
}

TEST(PtySession, ProgramRunsOnAControllingTerminalOfItsOwn) {
    struct {
        const char* name;
        const char* script;
        const char* expected;
    } const cases[] = {
        {"size", "stty size", "25 80"},
        {"terminal type", "echo \"term=$TERM\"", "term=xterm-256color"},
        {"controlling terminal", "[ -t 0 ] && [ -t 1 ] && echo tty > /dev/tty", "tty"},
        {"own session", "[ \"$(cut -d' ' -f6 /proc/$$/stat)\" -eq $$ ] && echo leader", "leader"},
        {"extra variable", "echo \"x=$QUORVANE_TEST_VALUE\"", "x=42"},
        {"working directory", "pwd", "/usr/share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PtyOptions options = shell(c.script);
        options.environment = {{"QUORVANE_TEST_VALUE", "42"}};
        options.working_directory = "/usr/share";
        PtySession session(options);
        EXPECT_TRUE(session.wait_for_text(1, c.expected)) << session.screen().text();
        EXPECT_EQ(session.wait_exit(), 0) << session.stderr_text();
    }
}

TEST(PtySession, TypedBytesReachTheProgram) {
    PtySession session(shell("read line; echo \"typed <$line>\""));
    session.send("abc\r");
    EXPECT_TRUE(session.wait_for_text("typed <abc>")) << session.screen().text();
    EXPECT_EQ(session.wait_exit(), 0);
}

TEST(PtySession, RedirectedStreamsBypassTheScreen) {
    TemporaryFile input("from a file\n");
    TemporaryFile output;
    PtyOptions options = shell(
        "[ -t 0 ] || echo 'stdin redirected' > /dev/tty; read line; echo \"out <$line>\";"
        " echo 'on the terminal' > /dev/tty; echo oops >&2");
    options.stdin_file = input.path();
    options.stdout_file = output.path();
    PtySession session(options);
    EXPECT_EQ(session.wait_exit(), 0);
    EXPECT_TRUE(session.wait_for_text(1, "stdin redirected")) << session.screen().text();
    EXPECT_TRUE(session.wait_for_text(2, "on the terminal")) << session.screen().text();
    EXPECT_EQ(read_all(output.path()), "out <from a file>\n");
    EXPECT_EQ(session.stderr_text(), "oops\n");
    EXPECT_EQ(session.screen().text().find("oops"), std::string::npos);
}

TEST(PtySession, ExitStatusAndSignals) {
    struct {
        const char* script;
        int status;
    } const cases[] = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"kill -TERM $$", 128 + SIGTERM},
    };
    for (const auto& c : cases) {
        PtySession session(shell(c.script));
        EXPECT_EQ(session.wait_exit(), c.status) << c.script;
        EXPECT_FALSE(session.running());
    }
}

TEST(PtySession, ProgramThatCannotStartReportsOnStandardError) {
    PtyOptions options;
    options.program = "/nonexistent/quorvane";
    PtySession session(options);
    EXPECT_EQ(session.wait_exit(), 127);
    EXPECT_NE(session.stderr_text().find("/nonexistent/quorvane"), std::string::npos);
}

TEST(PtySession, WaitReturnsAsSoonAsTheTextShowsAndGivesUpAtTheTimeout) {
    PtySession session(shell("echo ready; sleep 30"));
    const auto start = PtySession::Clock::now();
    EXPECT_TRUE(session.wait_for_text(1, "ready", 10s));
    EXPECT_LT(PtySession::Clock::now() - start, 5s);

    const auto again = PtySession::Clock::now();
    EXPECT_FALSE(session.wait_for_text("never", 200ms));
    const auto waited = PtySession::Clock::now() - again;
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 2s);
    EXPECT_EQ(session.wait_exit(100ms), std::nullopt);
}

TEST(PtySession, WaitForTextEndsWhenTheProgramEnds) {
    PtySession session(shell("echo bye"));
    const auto start = PtySession::Clock::now();
    EXPECT_FALSE(session.wait_for_text("never", 10s));
    EXPECT_LT(PtySession::Clock::now() - start, 5s);
    EXPECT_TRUE(session.wait_for_text(1, "bye", 0ms));
}

TEST(PtySession, ResizeSignalsTheNewSize) {
    PtySession session(shell("trap 'stty size' WINCH; echo ready; while :; do sleep 0.05; done"));
    ASSERT_TRUE(session.wait_for_text(1, "ready"));
    session.resize(30, 100);
    EXPECT_TRUE(session.wait_for_text("30 100")) << session.screen().text();
    EXPECT_EQ(session.screen().rows(), 30);
    EXPECT_EQ(session.screen().columns(), 100);
}

TEST(PtySession, CpuTimeOfTheProgram) {
    PtySession idle(shell("exec sleep 30"));
    PtySession busy(shell("while :; do :; done"));
    ASSERT_TRUE(busy.wait_for([&](const VtermScreen&) { return busy.cpu_time() >= 100ms; }, 10s));
    ASSERT_TRUE(idle.cpu_time().has_value());
    EXPECT_LT(*idle.cpu_time(), 50ms);
}

TEST(PtySession, UnprivilegedProgramRunsAsNobodyWhenTheTestsRunAsRoot) {
    PtyOptions options = shell("id -u");
    options.unprivileged = true;
    PtySession session(options);
    const uid_t expected_user = geteuid() == 0 ? unprivileged_identity().uid : geteuid();
    const std::string expected = std::to_string(expected_user);
    EXPECT_TRUE(session.wait_for_text(1, expected)) << session.screen().text();
    EXPECT_EQ(session.wait_exit(), 0) << session.stderr_text();
}

TEST(PtySession, TerminalModesBeforeTheProgramAndNow) {
    PtySession session(shell("stty -echo -icanon && echo changed && exec sleep 30"));
    ASSERT_TRUE(session.wait_for_text(1, "changed")) << session.stderr_text();
    EXPECT_NE(session.terminal_modes_at_start().c_lflag & ECHO, 0u);
    EXPECT_NE(session.terminal_modes_at_start().c_lflag & ICANON, 0u);
    EXPECT_EQ(session.terminal_modes().c_lflag & (ECHO | ICANON), 0u);
}

TEST(PtySession, HangUpSendsSighupAndEndsTheTerminal) {
    PtySession session(shell("echo ready && exec sleep 30"));
    ASSERT_TRUE(session.wait_for_text(1, "ready"));
    session.hang_up();
    EXPECT_EQ(session.wait_exit(), 128 + SIGHUP);
    EXPECT_TRUE(session.screen().row_text(1).starts_with("ready"));
    EXPECT_THROW(session.send("x"), std::runtime_error);
}

TEST(PtySession, DestructorKillsAProgramStillRunning) {
    pid_t pid = 0;
    {
        PtySession session(shell("exec sleep 30"));
        pid = session.pid();
        EXPECT_TRUE(session.running());
    }
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace quorvane::test_support
