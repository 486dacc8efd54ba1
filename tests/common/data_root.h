#pragma once
// A temporary folder installed as the road of the core's data loaders for
// the object's life: data names such as "infos/constants.lua" are read from
// inside it. The working directory's disk reader comes back afterwards.

#include <string>

#include "common/temp_dir.h"
#include "core/data_files.h"

namespace testing_util {

class DataRoot {
 public:
  DataRoot() : files_(dir_.Path()) { util::SetDataFiles(&files_); }
  ~DataRoot() { util::SetDataFiles(nullptr); }
  DataRoot(const DataRoot&) = delete;
  DataRoot& operator=(const DataRoot&) = delete;

  // Writes a data file (by its data name) and answers its full path.
  std::string Write(const std::string& name, const std::string& bytes) const { return dir_.Write(name, bytes); }
  const TempDir& Dir() const { return dir_; }
  std::string operator/(const std::string& name) const { return dir_ / name; }

 private:
  TempDir dir_;
  util::DiskDataFiles files_;
};

}  // namespace testing_util
