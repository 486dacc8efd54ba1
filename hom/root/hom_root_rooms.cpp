/*
 * Forwards calls from the core, the rooms, the popup layer and the puzzle engine to the room
 * cache, the in-game state and the video state. States and rooms arrive as plain pointers that may
 * be null, so the methods taking them test first and otherwise give a fixed answer or do nothing.
 * PlugInRooms installs the factories and the puzzle engine's top-room source, and UnplugRooms
 * takes them out again.
 */
#include "hom/root/hom_root_rooms.h"

#include "hom/progress/hom_tutorial.h"

#include <string>

#include "gameflow/game_flow_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_ambient_sfx.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_puzzle.h"
#include "hom/progress/hom_tutorial.h"
#include "hom/state/hom_game_state.h"
#include "hom/state/hom_video_state.h"
#include "puzzle/room_items.h"

namespace hom {

HOMRoom* FrameworkRoomHooks::TopRoom() { return HOMRoomCache::Instance().GetTopRoom(nullptr); }

HOMItem* FrameworkRoomHooks::FindRoomItem(const HOMRoom* room, std::string_view name) {
  return room ? room->FindItem(std::string(name)) : nullptr;
}

void FrameworkRoomHooks::RegisterSaveKind(const std::string& kind) { RegisterMinigameSaveKind(kind); }

void FrameworkRoomHooks::ShowRoomMessage(HOMRoom* room, const std::string& text, float seconds, int32_t priority) {
  (void)priority;
  // The room's call has no place for a priority, so it is dropped.
  if (room) room->ShowMessage(text, seconds, false);
}

void FrameworkRoomHooks::ShowRoomHintText(HOMRoom* room, const std::string& text, float seconds, bool replace) {
  // The text key carries its kind's suffix already.
  if (room) room->ShowHintText(text, seconds, replace ? 1 : 0, 0);
}

void FrameworkRoomHooks::PreloadRoomLinks() { HOMRoomCache::Instance().PrecacheRoomLinks(); }

HOMGameState* FrameworkStateServices::CurrentState() { return HOMGameState::Current(); }

const GlobalHintInfo* FrameworkStateServices::PickGlobalHint(HOMGameState* state) {
  return state ? state->PickGlobalHint() : nullptr;
}

HOMRoom* FrameworkStateServices::CurrentRoomOf(HOMGameState* state) { return state ? state->GetRoom() : nullptr; }

uint32_t FrameworkStateServices::DebugDrawMask(HOMGameState* state) {
  return state ? state->GetDebugDrawMask() : 0u;
}

void FrameworkStateServices::SetEntryRoom(HOMGameState* state, const std::string& name, float delay,
                                          bool closePopups) {
  if (state) state->SetEntryRoom(name, delay, closePopups);
}

bool FrameworkStateServices::ChangeRoomNow(HOMGameState* state, const std::string& name) {
  return state && state->ChangeRoom(name);
}

bool FrameworkStateServices::TutorialBlocksNavigation(HOMGameState* state) {
  return state && state->GetTutorial() && state->GetTutorial()->IsNavigationBlocked();
}

void FrameworkStateServices::ProfileModeChanged(HOMGameState* state) {
  if (state) state->OnProfileModeChanged();
}

bool FrameworkStateServices::WatchesItemUsability(HOMGameState* state) {
  return state && state->WatchesItemUsability();
}

// A switch shows in two ways: an entry room name is waiting, or the transition is busy. Testing
// the transition alone would miss a change that has been named but not begun.
bool FrameworkStateServices::IsSwitchingRooms(HOMGameState* state) {
  return state && (!state->GetEntryRoom().empty() || state->IsTransitionBusy());
}

// A room is reported hidden in one case: it is the state's own room, the state says it is not
// visible, and no switch is going on. A null state or a different room answers true.
bool FrameworkStateServices::ShowsRoom(HOMGameState* state, const HOMRoom* room) {
  // A room change draws the room as a page whatever stands over it.
  return !state || state->GetRoom() != room || state->IsRoomVisible() || IsSwitchingRooms(state);
}

bool FrameworkStateServices::IsHintInProgress() { return HOMGameState::IsHintInProgress(); }

// Without an in-game state nothing holds an achievement back, so null answers true here, where
// IsSwitchingRooms answers false.
bool FrameworkStateServices::CanShowAchievement(HOMGameState* state) { return !state || state->CanShowAchievement(); }

bool FrameworkStateServices::ShowCheckpointHint(HOMGameState* state, int32_t pointer) {
  return state && state->ShowCheckpointHint(pointer);
}

bool FrameworkStateServices::ShowGlobalHint(HOMGameState* state, int32_t pointer, HOMRoom* room) {
  return state && state->ShowGlobalHint(pointer, room);
}

// An in-game state can exist while the flow runs another one, so the pointer is compared with the
// flow manager's current state.
bool FrameworkStateServices::IsCurrentScreen(HOMGameState* state) {
  return state && gameflow::GameFlowManager::Instance().GetCurrentState() == state;
}

// Both outputs are written on every call, so the caller need not set them first; a null state
// gives the neutral zoom 1.
void FrameworkStateServices::GetView(HOMGameState* state, math::Vec2& position, float& zoom) {
  // The in-game state draws its room at its view factor from the screen's
  // corner.
  position = math::Vec2{0.0f, 0.0f};
  zoom = state ? state->viewFactor : 1.0f;
}

bool FrameworkStateServices::LoadVideo(HOMVideoState* state, const std::string& spec) {
  return state && state->ChangeRoom(spec);
}

void FrameworkStateServices::SetVideoReturnState(HOMVideoState* state, const std::string& name) {
  if (state) state->nextState = name;
}

std::string FrameworkStateServices::VideoStateName(HOMVideoState* state) {
  return state ? state->GetName() : std::string();
}

bool FrameworkStateHooks::HasGameState() { return HOMGameState::Current() != nullptr; }

bool FrameworkStateHooks::RenderGameScene(float viewFactor) {
  HOMGameState* state = HOMGameState::Current();
  if (!state) return false;
  // The factor is changed for one render only, because GetView reads the same field. With a kept
  // factor of 2 and an argument of 0.5 the scene is drawn at 1, and the field then returns to 2.
  const float kept = state->viewFactor;
  state->viewFactor = kept * viewFactor;
  state->RenderScene();
  // Assigning the kept value restores it exactly, even after an argument of 0, where dividing back
  // would fail.
  state->viewFactor = kept;
  return true;
}

// The position is written only on success, so the caller's value survives when there is no state,
// no room or no item of that name.
bool FrameworkStateHooks::FindRoomItemPosition(const std::string& name, math::Vec2& position) {
  HOMGameState* state = HOMGameState::Current();
  HOMRoom* room = state ? state->GetRoom() : nullptr;
  HOMItem* item = room ? room->FindItem(name) : nullptr;
  if (!item) return false;
  position = item->Position;
  return true;
}

// Each factory returns a new object that nothing here keeps, so its caller takes it over.
void PlugInRooms() {
  HOMSysOpt::Defaults().room = []() -> HOMRoom* { return new HOMRoom; };
  HOMSysOpt::Defaults().ambientSFX = []() -> HOMAmbientSFX* { return new HOMAmbientSFX; };
  puzzle::SetTopRoomSource(&TopRoomForPuzzles);
}

void UnplugRooms() {
  // The source goes first, so that the puzzle engine cannot ask through it for a room while the
  // cached rooms are being deleted.
  puzzle::SetTopRoomSource(nullptr);
  ForgetPuzzleRooms();
  HOMRoomCache::Instance().DeleteFreeRooms();
  HOMRoomCache::Instance().ClearLinkSets();
  HOMSysOpt::Defaults().room = nullptr;
  HOMSysOpt::Defaults().ambientSFX = nullptr;
}

}  // namespace hom
