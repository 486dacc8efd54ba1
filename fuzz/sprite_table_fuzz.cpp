// Feeds arbitrary bytes to the reader of the binary sprite table: a header
// of magic, version and record count, then records of 192 bytes. Nothing
// may crash, leak or read out of bounds, and no count in the bytes may make
// the reader take records the bytes do not hold. Entries that name a file
// load no image: there is no renderer.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/log.h"
#include "ui/sprite_set.h"

namespace {

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silenced = (SilenceLog(), true);
  (void)silenced;
  ui::SpriteSet& set = ui::SpriteSet::Instance();
  set.LoadBinaryBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  // Every entry read answers its questions within its own values.
  for (int i = 0; i < set.Count(); ++i) {
    const ui::SpriteInstance* e = set.GetAt(i);
    math::Vec2 a, b;
    e->GetFrameUV(7, a, b);
    e->GetFrameRectAt(1.5f, a, b);
    (void)e->GetLength();
  }
  set.Clear();
  return 0;
}
