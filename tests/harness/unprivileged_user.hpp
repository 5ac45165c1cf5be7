#pragma once
// Permission checks do not apply to root, and CI runs as root: the steps of a permission test
// run in a child process that, when started by root, becomes the user "nobody".
#include <sys/types.h>

#include <functional>
#include <string>

namespace quorvane::test_support {

struct UserIdentity {
    uid_t uid;
    gid_t gid;
};

// The user "nobody", with the usual ids when the system does not name it.
UserIdentity unprivileged_identity();

// The result the child could not give: it was killed, or it could not drop its privileges.
inline constexpr int kChildFailed = -1;

// Runs steps in a forked child, as "nobody" when this process is root, else as this user;
// returns the result of steps (0 to 254), or kChildFailed.
int run_as_unprivileged_user(const std::function<int()>& steps);

// The build tree may lie where that user cannot go (a checkout under a directory of mode
// 0700): a copy of the program, in a directory open to everyone, that the user can run.
// Throws std::runtime_error when even the copy cannot be run by that user.
std::string program_copy_for_unprivileged_user(const std::string& program,
                                               const std::string& directory);

}  // namespace quorvane::test_support
