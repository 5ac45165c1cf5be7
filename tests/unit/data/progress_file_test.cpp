#include "data/progress_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "data/record_file.hpp"
#include "temporary_directory.hpp"

namespace quorvane {
namespace {

using namespace std::string_literals;
using test_support::TemporaryDirectory;

constexpr CodeLocation kOpenAt{0x3000, 0x0001};
constexpr CodeLocation kLoadAt{0x3000, 0x0002};
constexpr CodeLocation kSaveAt{0x3000, 0x0003};

class ProgressFileTest : public ::testing::Test {
  protected:
    void TearDown() override { close_all_files(); }

    RecordFile& open_progress(const std::string& contents) {
        directory.write_file(kProgressFileName, contents);
        return open_record_file(directory.file(kProgressFileName), kProgressRecordLength, kOpenAt);
    }

    TemporaryDirectory directory;
};

struct LoadCase {
    const char* name;
    std::string contents;
    std::int16_t cursor;
};
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgressLoadTest : public ProgressFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ProgressLoadTest, ReadsTheFirstTwoBytesLowByteFirst) {
    EXPECT_EQ(load_progress(open_progress(GetParam().contents), kLoadAt), GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressLoadTest,
                         ::testing::Values(LoadCase{"Empty", "", 0}, LoadCase{"OneByte", "\x07", 7},
                                           LoadCase{"OneHighByte", "\xC8", 200},
                                           LoadCase{"ThirtySeven", "\x25\x00"s, 37},
                                           LoadCase{"ByteOrder", "\x34\x12", 0x1234},
                                           LoadCase{"FiveBytes", "\x64\x00\x11\x22\x33"s, 100},
                                           LoadCase{"MinusOne", "\xFF\xFF", -1},
                                           LoadCase{"Smallest", "\x00\x80"s, -32768},
                                           LoadCase{"Largest", "\xFF\x7F", 32767}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SaveCase {
    const char* name;
    std::string before;
    std::int16_t cursor;
    std::string after;
};
void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgressSaveTest : public ProgressFileTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ProgressSaveTest, WritesTwoBytesLowByteFirstAndNothingElse) {
    RecordFile& file = open_progress(GetParam().before);
    save_progress(file, GetParam().cursor, kSaveAt);
    EXPECT_EQ(directory.read_file(kProgressFileName), GetParam().after);
    EXPECT_EQ(load_progress(file, kLoadAt), GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressSaveTest,
                         ::testing::Values(SaveCase{"ThirtySevenIntoEmpty", "", 37, "\x25\x00"s},
                                           SaveCase{"HundredIntoEmpty", "", 100, "\x64\x00"s},
                                           SaveCase{"OverOneByte", "\x09", 1, "\x01\x00"s},
                                           SaveCase{"FiveBytesKeepTheirTail",
                                                    "\x01\x02\x03\x04\x05", 0x0102,
                                                    "\x02\x01\x03\x04\x05"},
                                           SaveCase{"MinusOne", "", -1, "\xFF\xFF"},
                                           SaveCase{"Smallest", "", -32768, "\x00\x80"s}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressFileTest, NewFileIsEmptyUntilTheFirstSaveAndTwoBytesAfterIt) {
    RecordFile& file =
        open_record_file(directory.file(kProgressFileName), kProgressRecordLength, kOpenAt);
    EXPECT_EQ(directory.read_file(kProgressFileName), "");
    EXPECT_EQ(load_progress(file, kLoadAt), 0);

    save_progress(file, 1, kSaveAt);
    EXPECT_EQ(directory.read_file(kProgressFileName), "\x01\x00"s);
    save_progress(file, 2, kSaveAt);
    EXPECT_EQ(directory.read_file(kProgressFileName), "\x02\x00"s);
}

}  // namespace
}  // namespace quorvane
