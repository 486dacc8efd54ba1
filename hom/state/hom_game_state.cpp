#include "hom/state/hom_game_state.h"

#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"

namespace {

HOMGameState* gCurrent = nullptr;

}  // namespace

HOMGameState::HOMGameState(camera::AbstractCamera* camera, const std::string& uiFile)
    : gameflow::UIState(camera, uiFile, "", "") {}

HOMGameState::~HOMGameState() {
  if (gCurrent == this) gCurrent = nullptr;
  UnloadRoom();
}

HOMGameState* HOMGameState::Current() { return gCurrent; }

bool HOMGameState::Enter() {
  gCurrent = this;
  hom::HOMRoomCache::Instance().ClearTickedFlags(this);
  if (!entryRoom_.empty()) {
    const std::string name = entryRoom_;
    entryRoom_.clear();
    ChangeRoom(name);
  } else if (room_) {
    room_->Activate();
  }
  return gameflow::UIState::Enter();
}

bool HOMGameState::Exit() {
  if (room_) room_->Suspend();
  const bool left = gameflow::UIState::Exit();
  if (gCurrent == this) gCurrent = nullptr;
  return left;
}

bool HOMGameState::Tick(float frameDelta) {
  hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
  cache.ClearTickedFlags(this);
  if (room_) room_->Tick(frameDelta);
  TickContent(frameDelta, true);
  cache.TickUnticked(this);
  return gameflow::UIState::Tick(frameDelta);
}

bool HOMGameState::RenderScene() {
  if (room_) room_->Render({0.0f, 0.0f}, 1.0f);
  return true;
}

void HOMGameState::RefreshLocalizedContent() {
  hom::HOMRoomCache::Instance().RefreshLocalizedRooms(this);
  gameflow::UIState::RefreshLocalizedContent();
}

void HOMGameState::UnloadRoom() {
  if (!room_) return;
  hom::HOMRoom* room = room_;
  room_ = nullptr;
  hom::HOMRoomCache::Instance().ReleaseRoom(room);
}
