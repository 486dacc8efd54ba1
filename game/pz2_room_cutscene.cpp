/*
 * Plays cutscenes over a room on the player's first visit. The room cache's load event reaches
 * OnRoomLoaded, which adds one PZ2RoomCutscene effect for each name FirstEntryCutscenes finds.
 * Each effect ticks and draws its own scene and finishes with it. Custom actions in a scene come
 * back through a static callback, which finds the effect in the user data and runs them on its
 * room.
 */
#include "game/pz2_room_cutscene.h"

#include "core/string_util.h"
#include "hom/data/action_data.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_save_data.h"

namespace pz2 {

namespace {

constexpr const char* kStartCutscene = "START_CUTSCENE";

void OnRoomLoaded(hom::HOMRoom* room, void*, intptr_t) {
  if (!room || room->IsSilent() || !room->GetRoomInfo()) return;
  const std::string& name = room->GetRoomInfo()->name;
  hom::HOMRoomSaveData* save = hom::HOMRoomSaveData::Instance();
  // Without save data there is no visit record to ask, so each load that gets here counts as a
  // first visit.
  if (save && !save->IsFirstVisit(name)) return;
  for (const std::string& scene : FirstEntryCutscenes(name)) room->AddRoomEffect(new PZ2RoomCutscene(room, scene));
}

}  // namespace

PZ2RoomCutscene::PZ2RoomCutscene(hom::HOMRoom* room, const std::string& sceneName)
    : HOMRoomFX(room), scene_(std::make_unique<cutscene::Cutscene>()) {
  this->name = sceneName;
  // The effect owns the scene, so this plain back pointer is good for as long as the scene exists.
  scene_->userData = this;
  scene_->customActionCallback = &PZ2RoomCutscene::OnCustomAction;
  scene_->Load("cutscenes/" + sceneName + ".lua");
}

PZ2RoomCutscene::~PZ2RoomCutscene() = default;

void PZ2RoomCutscene::Tick(float dt) {
  scene_->Tick(dt);
  if (scene_->finished) Finish();
}

void PZ2RoomCutscene::Render(const math::Vec2& offset, float scale) { scene_->Render(offset, scale); }

void PZ2RoomCutscene::OnCustomAction(const std::string& action, const std::string& target,
                                     cutscene::Cutscene::Actor*, void* user) {
  hom::HOMRoom* room = static_cast<PZ2RoomCutscene*>(user)->GetRoom();
  if (!room) return;
  // The comparison ignores case: in a room named "Hall", the target "hall" runs the action on the
  // room, and then also on an item of that name if FindItem has one.
  if (target.empty() || util::EqualsNoCase(target, room->GetName())) {
    room->RunActions(action, "", false);
    if (target.empty()) return;
  }
  if (room->FindItem(target)) room->RunActions(action, target, false);
}

std::vector<std::string> FirstEntryCutscenes(const std::string& roomName) {
  std::vector<std::string> scenes;
  hom::RoomData* rooms = hom::RoomData::Instance();
  const hom::RoomInfo* info = rooms ? rooms->Find(roomName) : nullptr;
  hom::ActionData* actions = hom::ActionData::Instance();
  if (!info || info->onFirstEnter.empty() || !actions) return scenes;
  const hom::ActionGroup* list = actions->Find(info->onFirstEnter);
  if (!list) return scenes;
  for (const auto& row : list->actions)
    if (row && util::EqualsNoCase(row->action, kStartCutscene) && !row->var1.empty()) scenes.push_back(row->var1);
  return scenes;
}

void InstallFirstEntryCutscenes() {
  // The static keeps one address across calls, which gives the subscription a fixed owner; its
  // value is not used here.
  static int owner = 0;
  hom::HOMRoomCache::Instance().loaded.Subscribe(&owner, &OnRoomLoaded);
}

}  // namespace pz2
