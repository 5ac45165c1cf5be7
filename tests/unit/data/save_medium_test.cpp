#include "data/save_medium.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/fatal_error.hpp"
#include "core/places.hpp"
#include "data/record_file.hpp"
#include "program_end.hpp"
#include "temporary_directory.hpp"

namespace quorvane {
namespace {

using test_support::fatal_error_of;
using test_support::TemporaryDirectory;

constexpr CodeLocation kOpenAt{0x1A2B, 0x0010};
constexpr CodeLocation kWriteAt{0x1A2B, 0x0030};

// A medium that answers every persist with one result and counts the calls.
class CountingMedium final : public SaveMedium {
  public:
    explicit CountingMedium(int result) : result_(result) {}
    int persist() override {
        ++calls;
        return result_;
    }
    int calls = 0;

  private:
    int result_;
};

class SaveMediumTest : public ::testing::Test {
  protected:
    void TearDown() override {
        install_save_medium(nullptr);
        close_all_files();
    }
    TemporaryDirectory directory;
};

TEST_F(SaveMediumTest, EveryWriteIsPersistedAndARefusalIsTheWritesFailure) {
    struct Case {
        int medium_result;
        int fatal_error;  // 0: the write goes through
    };
    const Case cases[] = {{0, 0}, {ENOSPC, disk_full}, {EIO, device_io_error}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medium_result);
        CountingMedium medium(c.medium_result);
        install_save_medium(&medium);
        RecordFile& file = open_record_file(directory.file("NUMO.DAT"), 5, kOpenAt);
        const char cursor[2] = {0x07, 0x00};
        EXPECT_EQ(fatal_error_of([&] { write_record(file, 1, cursor, 2, kWriteAt); }),
                  c.fatal_error);
        EXPECT_EQ(medium.calls, 1);
        close_all_files();
    }
}

TEST_F(SaveMediumTest, WithoutAMediumAWriteNeedsNone) {
    EXPECT_EQ(persist_to_save_medium(), 0);
}

}  // namespace
}  // namespace quorvane
