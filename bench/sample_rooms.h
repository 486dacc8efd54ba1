#pragma once
// What the room benches share: the sample data's rooms read from the source
// folder, and an in-game state whose room change is the game screen's
// (release, acquire, load), so they time the real state over real rooms.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/renderer_bench.h"
#include "core/data_files.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/state/hom_game_state.h"

namespace bench {

// Two software-GL threads, the video started, the sample data folder the
// current one and the room table read; false (said on stderr) otherwise.
inline bool StartOnSampleRooms() {
  setenv("LP_NUM_THREADS", "2", 0);
  if (!StartVideo()) return false;
  if (chdir(PZ_SOURCE_DATA) != 0) {
    std::fprintf(stderr, "cannot enter the sample data folder %s\n", PZ_SOURCE_DATA);
    return false;
  }
  static util::DiskDataFiles files("./");
  util::SetDataFiles(&files);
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
