#pragma once
// Runs a test in a fresh directory of its own, where the program finds and creates its files.
#include <filesystem>

#include "temporary_directory.hpp"

namespace quorvane::test_support {

class InFreshDirectory {
  public:
    InFreshDirectory() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory_.path());
    }
    ~InFreshDirectory() { std::filesystem::current_path(previous_); }
    InFreshDirectory(const InFreshDirectory&) = delete;
    InFreshDirectory& operator=(const InFreshDirectory&) = delete;

    const TemporaryDirectory& directory() const { return directory_; }

  private:
    TemporaryDirectory directory_;
    std::filesystem::path previous_;
};

}  // namespace quorvane::test_support
