#pragma once
// What the room benches share: the sample data's rooms read from the source
// folder, and an in-game state whose room change is the game screen's
// (release, acquire, load), so they time the real state over real rooms.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "anim/pack_cache.h"
#include "bench/renderer_bench.h"
#include "core/data_files.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/state/hom_game_state.h"
#include "platform/gfx/software_rasterizer.h"

// The build names the source tree's data folder; a file compiled without it
// looks beside the current folder.
#ifndef PZ_SOURCE_DATA
#define PZ_SOURCE_DATA "data"
#endif

namespace bench {

// The sample data folder (in the source tree) made the current one and its
// files the data files; the animation packs the rooms build go to a scratch
// folder of their own, removed at exit, never into the source tree. False
// (said on stderr) when the folder cannot be entered.
inline bool EnterSampleData() {
  static std::string packs;
  if (packs.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pz2bench-packs-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      packs = pattern;
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(packs, ec);
      });
    }
  }
  bones::SetPackFolder(packs);
  if (chdir(PZ_SOURCE_DATA) != 0) {
    std::fprintf(stderr, "cannot enter the sample data folder %s\n", PZ_SOURCE_DATA);
    return false;
  }
  static util::DiskDataFiles files("./");
  util::SetDataFiles(&files);
  return true;
}

// The software rasteriser without its threads (unless given), the video
// started, the sample data folder the current one and the room table read;
// false (said on stderr) otherwise.
inline bool StartOnSampleRooms() {
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  if (!StartVideo() || !EnterSampleData()) return false;
  hom::RoomData::Instance()->Load();
  return true;
}

class RoomChangingState : public HOMGameState {
 public:
  RoomChangingState() : HOMGameState(nullptr, "") {}
  ~RoomChangingState() override { UnloadRoom(); }
  bool ChangeRoom(const std::string& name) override {
    UnloadRoom();
    hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
    hom::HOMRoom* room = cache.AcquireRoom(this, false);
    if (!room->Load(name)) {
      cache.ReleaseRoom(room);
      return false;
    }
    room_ = room;
    room_->Activate();
    return true;
  }
  void TickContent(float, bool) override {}
};

}  // namespace bench
