// Refused access, seen by a user whom the file permissions bind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "core/fatal_error.hpp"
#include "data/progress_file.hpp"
#include "data/question_file.hpp"
#include "data/record_file.hpp"
#include "program_end.hpp"
#include "temporary_directory.hpp"
#include "unprivileged_user.hpp"

namespace quorvane {
namespace {

using namespace std::string_literals;
using test_support::fatal_error_of;
using test_support::run_as_unprivileged_user;
using test_support::TemporaryDirectory;

constexpr CodeLocation kAt{0x4000, 0x0001};

// Results of the unprivileged steps besides a fatal error number.
constexpr int kAllWell = 0;
constexpr int kWrongAccess = 1;
constexpr int kWrongContents = 2;

class RecordFilePermissionTest : public ::testing::Test {
  protected:
    TemporaryDirectory directory;
};

TEST_F(RecordFilePermissionTest, ReadOnlyQuestionFileOpensForReadingAndReads) {
    const std::string path = directory.write_file(kQuestionFileName, std::string(141, 'q'), 0444);
    EXPECT_EQ(run_as_unprivileged_user([&] {
                  RecordFile& file = open_record_file(path, kQuestionRecordLength, kAt);
                  if (file.access() != FileAccess::read_only) return kWrongAccess;
                  const QuestionRecord question = read_question(file, 1, kAt);
                  return question.answer_letter == 'q' ? kAllWell : kWrongContents;
              }),
              kAllWell);
}

TEST_F(RecordFilePermissionTest, ReadOnlyProgressFileLoadsAndRefusesTheSave) {
    const std::string path = directory.write_file(kProgressFileName, "\x25\x00"s, 0444);
    EXPECT_EQ(run_as_unprivileged_user([&] {
                  RecordFile& file = open_record_file(path, kProgressRecordLength, kAt);
                  if (file.access() != FileAccess::read_only) return kWrongAccess;
                  if (load_progress(file, kAt) != 37) return kWrongContents;
                  return fatal_error_of([&] { save_progress(file, 38, kAt); });
              }),
              path_file_access_error);
    EXPECT_EQ(directory.read_file(kProgressFileName), "\x25\x00"s);
}

TEST_F(RecordFilePermissionTest, WriteOnlyFileOpensForWritingAndRefusesTheRead) {
    const std::string path = directory.write_file(kProgressFileName, "\x25\x00"s, 0222);
    EXPECT_EQ(run_as_unprivileged_user([&] {
                  RecordFile& file = open_record_file(path, kProgressRecordLength, kAt);
                  if (file.access() != FileAccess::write_only) return kWrongAccess;
                  if (fatal_error_of([&] { save_progress(file, 38, kAt); }) != 0) {
                      return kWrongContents;
                  }
                  return fatal_error_of([&] { load_progress(file, kAt); });
              }),
              path_file_access_error);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);  // for a test run by an ordinary user
    EXPECT_EQ(directory.read_file(kProgressFileName), "\x26\x00"s);
}

TEST_F(RecordFilePermissionTest, FileWithoutAnyAccessIsRefused) {
    const std::string path = directory.write_file(kQuestionFileName, "", 0000);
    EXPECT_EQ(
        run_as_unprivileged_user([&] {
            return fatal_error_of([&] { open_record_file(path, kQuestionRecordLength, kAt); });
        }),
        path_file_access_error);
}

TEST_F(RecordFilePermissionTest, MissingFileInADirectoryClosedToWritingIsRefused) {
    const std::string path = directory.file(kQuestionFileName);
    ASSERT_EQ(chmod(directory.path().c_str(), 0555), 0);
    EXPECT_EQ(
        run_as_unprivileged_user([&] {
            return fatal_error_of([&] { open_record_file(path, kQuestionRecordLength, kAt); });
        }),
        path_file_access_error);
    ASSERT_EQ(chmod(directory.path().c_str(), 0777), 0);
}

// A FIFO can hold no records: its open is refused at once, with or without a program at its
// other end, whatever its modes allow.
TEST_F(RecordFilePermissionTest, AFifoIsRefusedWithoutWaiting) {
    struct Case {
        mode_t mode;
        bool with_writer;
    };
    for (const Case c : {Case{0444, false}, Case{0222, false}, Case{0666, false}, Case{0444, true},
                         Case{0222, true}, Case{0666, true}}) {
        for (const std::string_view name : {kQuestionFileName, kProgressFileName}) {
            const std::string path = directory.file(name);
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
            const int writer = c.with_writer ? open(path.c_str(), O_RDWR | O_CLOEXEC) : -1;
            EXPECT_EQ(run_as_unprivileged_user([&] {
                          alarm(5);  // an open that waits ends the child unreported
                          return fatal_error_of([&] { open_record_file(path, 5, kAt); });
                      }),
                      path_file_access_error)
                << name << " mode " << std::oct << c.mode << (c.with_writer ? " with" : " without")
                << " a writer";
            if (writer >= 0) close(writer);
            ASSERT_EQ(unlink(path.c_str()), 0);
        }
    }
}

}  // namespace
}  // namespace quorvane
