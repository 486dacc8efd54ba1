// Feeds arbitrary text to the physics puzzle board's reader as a board file,
// then plays the board a few frames, solves it and writes it out. Nothing
// may crash, leak, hang or read freed memory, and what the board writes
// must always load again.
//
// Texts with loops or functions are passed over (script_input.h says why).

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/data_files.h"
#include "puzzle/puzzle.h"
#include "scratch_folder.h"
#include "script_input.h"
#include "ui/ui_sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz_script::InputFiles files;
  static const bool ready = [] {
    fuzz_script::SilenceLog();
    // No renderer: pictures are named but never read.
    ui::UISprite::SkipImageLoading = true;
    util::SetDataFiles(&files);
    return true;
  }();
  (void)ready;
  files.input.assign(reinterpret_cast<const char*>(data), size);
  if (fuzz_script::HasLoops(files.input)) return 0;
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
