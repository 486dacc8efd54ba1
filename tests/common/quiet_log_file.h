#pragma once
// The process log written to a file of the test's, quiet as the game keeps it
// unless asked to be verbose: comments (and start-up chatter) are left out of
// the file. Everything goes back as it was with the object. Closing the log
// drops its listeners, so a capture of the test's made before this object
// hears nothing after it.

#include <cstdint>
#include <string>

#include "base/log.h"
#include "common/temp_dir.h"

namespace testing_util {

class QuietLogFile {
 public:
  QuietLogFile() {
    util::Log& log = util::Log::Instance();
    for (int level = 0; level < 8; ++level) before_[level] = log.GetLevelOutputs(level);
    // A mask without sink bits silences the level, as the game does.
    for (int level : {MSG_INIT, MSG_LOAD, MSG_COMMENT}) log.SetLevelOutputs(level, 0x01);
    log.DiscardPending();
    // A log an earlier test of the process left open is put aside, and
    // taken up again afterwards.
    if (log.IsOpen()) {
      previous_ = log.GetPath();
      log.Close();
    }
    log.Open(folder_ / "pz2.log", false);
  }
  ~QuietLogFile() {
    util::Log& log = util::Log::Instance();
    log.Close();
    for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, before_[level]);
    if (!previous_.empty()) log.Open(previous_, true);
  }
  QuietLogFile(const QuietLogFile&) = delete;
  QuietLogFile& operator=(const QuietLogFile&) = delete;

  // What the file holds now.
  std::string Text() const { return TempDir::Read(folder_ / "pz2.log"); }

 private:
  TempDir folder_;
  uint32_t before_[8] = {};
  std::string previous_;
};

}  // namespace testing_util
