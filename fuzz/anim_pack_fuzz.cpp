// Feeds arbitrary bytes to the animation readers: the vertex animation pack
// ("vanim/mega.pak"), one binary biped animation (".bpp") and the biped
// package ("anim/mega.pak"). The first byte picks the reader (its low two
// bits); the rest is the file. Nothing may crash, hang, leak or read out of
// bounds, and no count in the bytes may make a reader allocate beyond them.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "anim/biped_data.h"
#include "anim/vanim_data.h"
#include "base/log.h"
#include "fuzz/scratch_folder.h"

namespace {

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

// The readers take their files by relative name: a private working folder.
const std::string& Folder() { return fuzz_scratch::Folder("pz2-animfuzz"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SilenceLog();
    return chdir(Folder().c_str()) == 0;
  }();
  if (!ready || size < 1) return 0;
  const uint8_t mode = data[0] & 3;
  const uint8_t* body = data + 1;
  const size_t length = size - 1;
  if (mode == 0) {
    if (!fuzz_scratch::WriteFile("fuzz.pak", body, length)) return 0;
    bones::VAnimSet set;
    set.Import("fuzz.pak");
    for (const bones::VAnimData* a : set)
      for (const bones::VAnimObject& o : a->objects)
        for (const bones::VAnimFrame& f : o.frames)
          if (f.vertices.size() != static_cast<size_t>(o.vertexCount)) __builtin_trap();
  } else if (mode == 1) {
    bones::BipedAnimSet set;
    set.ReadBinary("fuzz.bpp", body, static_cast<uint32_t>(length));
    for (const bones::BipedAnimation* a : set)
      for (const bones::BipedBone& b : a->bones)
        if (b.keys.size() != static_cast<size_t>(b.keyCount)) __builtin_trap();
  } else {
    if (!fuzz_scratch::WriteFile("fuzz_big.pak", body, length)) return 0;
    bones::BipedAnimSet set;
    set.LoadPak("fuzz_big.pak");
  }
  return 0;
}
