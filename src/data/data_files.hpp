#pragma once
// The program's two data files, open from the start-up to the end: file number 1 the
// question file, file number 2 the progress file.
#include "data/record_file.hpp"

namespace quorvane {

// Opens the question file, then the progress file, creating either when missing.
void open_data_files();

RecordFile& question_file();
RecordFile& progress_file();

}  // namespace quorvane
