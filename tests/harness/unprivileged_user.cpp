#include "unprivileged_user.hpp"

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>

namespace quorvane::test_support {

namespace {

constexpr uid_t kNobodyFallback = 65534;
constexpr int kCouldNotDropPrivileges = 255;

bool drop_root() {
    const UserIdentity nobody = unprivileged_identity();
    return setgroups(0, nullptr) == 0 && setgid(nobody.gid) == 0 && setuid(nobody.uid) == 0 &&
           geteuid() != 0;
}

// Only _exit leaves the child: no exit handlers or test reports of the parent's copy run twice.
[[noreturn]] void run_child(const std::function<int()>& steps) {
    if (geteuid() == 0 && !drop_root()) _exit(kCouldNotDropPrivileges);
    int result = kCouldNotDropPrivileges;
    try {
        result = steps();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "unprivileged steps threw: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "unprivileged steps threw\n");
    }
    _exit(result & 0xFF);
}

}  // namespace

UserIdentity unprivileged_identity() {
    if (const passwd* nobody = getpwnam("nobody"); nobody != nullptr) {
        return {nobody->pw_uid, nobody->pw_gid};
    }
    return {kNobodyFallback, kNobodyFallback};
}

int run_as_unprivileged_user(const std::function<int()>& steps) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return kChildFailed;
    if (child == 0) run_child(steps);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    if (!WIFEXITED(status)) return kChildFailed;
    const int result = WEXITSTATUS(status);
    return result == kCouldNotDropPrivileges ? kChildFailed : result;
}

std::string program_copy_for_unprivileged_user(const std::string& program,
                                               const std::string& directory) {
    const std::filesystem::path copy =
        std::filesystem::path(directory) / std::filesystem::path(program).filename();
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(
        copy, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
    const std::string path = copy.string();
    if (run_as_unprivileged_user([&] { return access(path.c_str(), R_OK | X_OK) == 0 ? 0 : 1; }) !=
        0) {
        throw std::runtime_error("the unprivileged user cannot run " + path);
    }
    return path;
}

}  // namespace quorvane::test_support
