/*
 * Records which resources a room uses and releases them once enough other rooms have been loaded
 * since. BeginRoom comes first, then AddResource, then EndRoom; AddResource drops what it is told
 * when BeginRoom made no record. EndRoom ages the other rooms' records and sends the resources of
 * expired ones through gReleaser, which by default picks the cache by kind. ReleaseIdle adds a
 * timed sweep of unused resources.
 */
#include "hom/play/room/hom_room_res_man.h"

#include <memory>
#include <vector>

#include "anim/bg_scene_cache.h"
#include "core/heap.h"
#include "core/string_util.h"
#include "core/timer.h"
#include "cutscene/char_data.h"
#include "cutscene/vfx_entry_cache.h"
#include "gfx/graphics.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_loader.h"
#include "res/resman.h"

namespace hom {

namespace {

// Indexed by Kind, so the order must follow the enum's values.
const char* const kKindNames[] = {"sprite", "bgscene", "video", "character"};

void ReleaseThroughCaches(const std::string& name, int32_t kind) {
  switch (kind) {
    case HOMRoomResMan::kBGScene:
      background::BGSceneCache::Instance().ReloadImages(name);
      break;
    case HOMRoomResMan::kVideo:
      cutscene::VFXEntryCache::Instance().ReleaseImagesOf(name);
      break;
    case HOMRoomResMan::kCharacter:
      cutscene::CharDataSet::Instance().ReleaseImages(name);
      break;
    default:
      if (res::ResMan::IsAlive()) res::ResMan::Instance().ReleaseResource(name);
      break;
  }
}

void ReleaseUnusedResources() {
  if (res::ResMan::IsAlive()) res::ResMan::Instance().ReleaseUnused(false);
}

float FrameTimerTime() { return util::Timer::Instance().GetTotalTime(); }

HOMRoomResMan::Releaser gReleaser = &ReleaseThroughCaches;
HOMRoomResMan::IdleReleaser gIdleReleaser = &ReleaseUnusedResources;
HOMRoomResMan::Clock gClock = &FrameTimerTime;

}  // namespace

HOMRoomResMan& HOMRoomResMan::Instance() {
  static HOMRoomResMan instance;
  return instance;
}

// Starting from the current time makes the first timed sweep wait a full interval instead of
// coming with the first EndRoom.
HOMRoomResMan::HOMRoomResMan() : lastRelease_(gClock()) {}

HOMRoomResMan::~HOMRoomResMan() = default;

void HOMRoomResMan::SetReleasers(Releaser releaser, IdleReleaser idle) {
  gReleaser = releaser ? releaser : &ReleaseThroughCaches;
  gIdleReleaser = idle ? idle : &ReleaseUnusedResources;
}

void HOMRoomResMan::SetClock(Clock clock) { gClock = clock ? clock : &FrameTimerTime; }

std::string HOMRoomResMan::KindName(int32_t kind) {
  return kind >= kSprite && kind <= kCharacter ? kKindNames[kind] : kKindNames[kSprite];
}

int32_t HOMRoomResMan::KindFromName(const std::string& name) {
  for (int32_t kind = kSprite; kind <= kCharacter; ++kind)
    if (util::EqualsNoCase(name, kKindNames[kind])) return kind;
  // An unknown kind counts as a sprite, so by default it is released through the resource manager.
  return kSprite;
}

bool HOMRoomResMan::Tracks(HOMRoom* room) {
  return !RoomTestSwitches::itemResources && room && room->GetRoomInfo();
}

void HOMRoomResMan::Release(const IMAGE_DATA& resource) { gReleaser(resource.name, resource.kind); }

void HOMRoomResMan::BeginRoom(HOMRoom* room) {
  if (!Tracks(room) || room->GetRoomInfo()->unmanagedAssets) return;
  // A returning room keeps its resource list and only starts its age again, which also cancels an
  // ExpireRoom.
  if (ROOM_DATA* record = rooms_.Find(room->GetName())) {
    record->age = 0;
    return;
  }
  auto record = std::make_unique<ROOM_DATA>();
  record->name = room->GetName();
  if (rooms_.Insert(record->name, record.get())) record.release();
}

void HOMRoomResMan::AddResource(const std::string& resource, HOMRoom* room) {
  // "name[kind]": the kind in brackets at the end.
  const size_t open = resource.find('[');
  // For "door[video]" open is 4 and the size 11, so the name is "door" and the kind the 5
  // characters from place 5, "video". "door[]" gives an empty kind and thus a sprite, while
  // "door[" fails the size test and stays whole as a sprite's name.
  if (open != std::string::npos && resource.size() > open + 1 && resource.back() == ']') {
    AddResource(resource.substr(0, open), room, KindFromName(resource.substr(open + 1, resource.size() - open - 2)));
    return;
  }
  AddResource(resource, room, kSprite);
}

void HOMRoomResMan::AddResource(const std::string& name, HOMRoom* room, int32_t kind) {
  if (name.empty() || !Tracks(room) || room->GetRoomInfo()->unmanagedAssets) return;
  ROOM_DATA* record = rooms_.Find(room->GetName());
  // The first report of a name wins: a later one with another kind changes nothing.
  if (!record || record->resources.Contains(name)) return;
  auto resource = std::make_unique<IMAGE_DATA>();
  resource->name = name;
  resource->kind = kind;
  if (record->resources.Insert(name, resource.get())) resource.release();
}

void HOMRoomResMan::EndRoom(HOMRoom* room) {
  if (!Tracks(room)) return;
  const ROOM_DATA* current = rooms_.Find(room->GetName());
  // A texture about to go must not stay bound.
  if (Graphics* graphics = Graphics::Instance()) graphics->SetTexture(0, nullptr);
  const HOMRoomCache& cache = HOMRoomCache::Instance();
  std::vector<std::string> flushed;
  for (auto it = rooms_.begin(); it != rooms_.end(); ++it) {
    ROOM_DATA* record = *it;
    if (record == current || cache.IsCached(record->name)) continue;
    ++record->age;
    // With the threshold at 4, an uncached room at age 0 stays through three loads of other rooms
    // and goes at the fourth.
    if (record->age < threshold_) continue;
    for (const IMAGE_DATA* resource : record->resources)
      if (!current || !current->resources.Contains(resource->name)) Release(*resource);
    record->flushed = true;
    flushed.push_back(record->name);
  }
  // Removal waits until the loop is over, since it would disturb the iterator. The names are
  // copies because the records holding them are deleted here.
  for (const std::string& name : flushed) rooms_.Remove(name, true);
  ReleaseIdle(false);
  if (!flushed.empty()) util::GiveBackFreeHeap();
}

void HOMRoomResMan::ReleaseRoom(const std::string& name) {
  if (RoomTestSwitches::itemResources || name.empty()) return;
  ROOM_DATA* record = rooms_.Find(name);
  if (!record || HOMRoomCache::Instance().IsCached(record->name)) return;
  if (Graphics* graphics = Graphics::Instance()) graphics->SetTexture(0, nullptr);
  for (const IMAGE_DATA* resource : record->resources) {
    // The records of all other rooms are searched, whatever their age, where EndRoom spares only
    // the entered room's resources.
    bool shared = false;
    for (auto it = rooms_.begin(); it != rooms_.end() && !shared; ++it)
      shared = *it != record && (*it)->resources.Contains(resource->name);
    if (!shared) Release(*resource);
  }
  // The record stays, empty and expired, until the next load forgets it;
  // an opening before then records the room afresh.
  record->resources.DeleteAll();
  record->age = kExpiredAge;
  util::GiveBackFreeHeap();
}

void HOMRoomResMan::FlushRoom(HOMRoom* room) {
  const int32_t kept = threshold_;
  // EndRoom ages a record before comparing, so each one it considers has at least age 1 and passes
  // a threshold of 0.
  threshold_ = 0;
  EndRoom(room);
  threshold_ = kept;
}

void HOMRoomResMan::ExpireRoom(HOMRoom* room) {
  if (!Tracks(room)) return;
  if (ROOM_DATA* record = rooms_.Find(room->GetName())) record->age = kExpiredAge;
}

void HOMRoomResMan::ReleaseIdle(bool force) {
  if (!force && releaseInterval_ <= 0.0f) return;
  const float now = gClock();
  // At the default 300 seconds, a sweep needs more than 300 to have passed. A forced sweep skips
  // this test and the one above, yet still restarts the wait.
  if (!force && now - lastRelease_ <= releaseInterval_) return;
  lastRelease_ = now;
  gIdleReleaser();
}

}  // namespace hom
