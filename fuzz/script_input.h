// What the fuzzers of data-script files share: the input served as one
// data file ("fuzz.lua") beside the files on disk, a silent log, and the
// test that passes over texts with loops or functions (a loop could make
// millions of records within the interpreter's instruction budget, which is
// the budget's matter and not the readers'; the dialect's own fuzzer runs
// every kind of Lua).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "core/data_files.h"

namespace fuzz_script {

class InputFiles : public util::DataFiles {
 public:
  bool LoadFile(const std::string& name, util::DataFile& out) override {
    if (name == "fuzz.lua") {
      out = {name, input};
      return true;
    }
    return disk_.LoadFile(name, out);
  }
  bool Exists(const std::string& name) override { return name == "fuzz.lua" || disk_.Exists(name); }
  int FindFiles(std::vector<std::string>&, const std::string&, const std::string&) override { return 0; }

  std::string input;

 private:
  util::DiskDataFiles disk_;
};

inline void SilenceLog() {
  util::Log& log = util::Log::Instance();
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

inline bool HasLoops(std::string_view text) {
  for (const char* word : {"for", "while", "repeat", "function", "goto"})
    if (text.find(word) != std::string_view::npos) return true;
  return false;
}

}  // namespace fuzz_script
