#pragma once
// A fresh directory for one test, removed with everything in it when the test ends.
#include <set>
#include <string>
#include <string_view>

namespace quorvane::test_support {

class TemporaryDirectory {
  public:
    TemporaryDirectory();  // mode 0777, so that a test run as another user may work in it
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return path_; }
    // The absolute path of name inside the directory.
    std::string file(std::string_view name) const;
    // Creates or replaces name with exactly bytes and gives it mode; returns its path.
    std::string write_file(std::string_view name, std::string_view bytes, int mode = 0666) const;
    // Every byte of name.
    std::string read_file(std::string_view name) const;
    // The names of the entries in it.
    std::set<std::string> names() const;

  private:
    std::string path_;
};

}  // namespace quorvane::test_support
