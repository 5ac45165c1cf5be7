#include "questions/whole_file.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace quorvane {
namespace {

std::string system_reason() {
    return std::strerror(errno);
}

// The permissions a new file gets from this process's file creation mask.
mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> read_whole_file(const std::string& path, std::string& bytes) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return system_reason();
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            std::string reason = system_reason();
            close(descriptor);
            return reason;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    close(descriptor);
    return std::nullopt;
}

std::optional<std::string> replace_whole_file(const std::string& path, std::string_view bytes) {
    mode_t mode = new_file_mode();
    struct stat existing;
    if (stat(path.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) return std::string("not an ordinary file");
        if (access(path.c_str(), W_OK) != 0) return system_reason();
        mode = existing.st_mode & 07777;
    }

    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) return system_reason();

    std::optional<std::string> failure;
    if (fchmod(descriptor, mode) != 0 || !write_all(descriptor, bytes) || fsync(descriptor) != 0) {
        failure = system_reason();
    }
    if (close(descriptor) != 0 && !failure) failure = system_reason();
    if (!failure && rename(name.data(), path.c_str()) != 0) failure = system_reason();
    if (failure) unlink(name.data());
    return failure;
}

}  // namespace quorvane
