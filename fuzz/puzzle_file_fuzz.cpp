// Feeds arbitrary text to the physics puzzle board's reader as a board file,
// then plays the board a few frames, solves it and writes it out. Nothing
// may crash, leak, hang or read freed memory, and what the board writes
// must always load again.
//
// The text runs as a data script, bounded by the interpreter's instruction
// budget; a loop could still make millions of records within it, which is
// the budget's matter and not the reader's, so texts with loops or functions
// are passed over (the dialect's own fuzzer runs every kind of Lua).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "core/data_files.h"
#include "puzzle/puzzle.h"
#include "scratch_folder.h"
#include "ui/ui_sprite.h"

namespace {

// The input under one name; everything else from the scratch folder.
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

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

bool HasLoops(std::string_view text) {
  for (const char* word : {"for", "while", "repeat", "function", "goto"})
    if (text.find(word) != std::string_view::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InputFiles files;
  static const bool ready = [] {
    SilenceLog();
    // No renderer: pictures are named but never read.
    ui::UISprite::SkipImageLoading = true;
    util::SetDataFiles(&files);
    return true;
  }();
  (void)ready;
  files.input.assign(reinterpret_cast<const char*>(data), size);
  if (HasLoops(files.input)) return 0;
  fuzz_scratch::Empty();
  const std::string saved = fuzz_scratch::Folder("pz2-puzzle-fuzz") + "saved.lua";

  puzzle::Puzzle board;
  if (!board.Load("fuzz.lua")) return 0;
  for (int i = 0; i < 3; ++i) board.Tick(1.0f / 60.0f);
  (void)board.IsSolved();
  (void)board.SolveOne();
  (void)board.SolveAll();
  board.Tick(1.0f / 60.0f);
  if (board.Save(saved)) {
    puzzle::Puzzle again;
    if (!again.Load(saved)) __builtin_trap();
    again.Tick(1.0f / 60.0f);
  }
  return 0;
}
