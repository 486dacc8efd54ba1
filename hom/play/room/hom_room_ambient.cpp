// The room's ambient sound: which ambient row it plays, starting and
// stopping it, and the override a script sets.

#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_ambient_sfx.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_save_data.h"

namespace hom {

// The name is sought in order: the save's override, the ambient set, then the plain ambient field.
// A room without info still calls SetAmbient, with an empty name.
void HOMRoom::StartAmbient(bool withItemLoops, bool restart) {
  (void)withItemLoops;
  ambientStopped_ = false;
  std::string name;
  if (roomInfo_) {
    if (HOMRoomSaveData* save = HOMRoomSaveData::Instance()) name = save->GetAmbient(roomInfo_->name, std::string());
    if (name.empty()) name = roomInfo_->ambientSet.Resolve();
    if (name.empty()) name = roomInfo_->ambient;
  }
  // The player is made on first use and kept, so later calls reuse it; without a policy object
  // there is none and nothing plays.
  if (!ambient_) {
    if (HOMSysOpt* policy = HOMSysOpt::Instance()) ambient_ = policy->NewAmbientSFX();
  }
  if (ambient_) ambient_->SetAmbient(name, restart);
}

void HOMRoom::StopAmbient(bool allLoops) {
  ambientStopped_ = true;
  if (ambient_) {
    ambient_->Stop();
    ambient_->stopped = true;
  }
  if (allLoops) HOMAudioManager::Instance().ClearLoops(true);
}

// The override is stored even when the room is not on top, and StartAmbient picks it up whenever
// it next runs.
void HOMRoom::SetAmbientOverride(const std::string& name) {
  if (!roomInfo_) return;
  if (HOMRoomSaveData* save = HOMRoomSaveData::Instance()) save->SetAmbient(roomInfo_->name, name);
  if (HOMRoomCache::Instance().GetTopRoom(nullptr) == this) {
    // Passing false leaves the audio manager's other loops alone.
    StopAmbient(false);
    StartAmbient(false, true);
  }
}

}  // namespace hom
