#pragma once
// The rooms and the in-game state as the composition root plugs them in:
// the core's room calls (top room, a room's item by name), the rooms' calls
// on the in-game state, the framework's room factory and the puzzle
// engine's source of the top room.

#include <string>
#include <string_view>

#include "hom/core/hom_room_hooks.h"
#include "hom/core/hom_state_hooks.h"
#include "hom/play/hom_state_services.h"

namespace hom {

class FrameworkRoomHooks : public HOMRoomHooks {
 public:
  HOMRoom* TopRoom() override;
  HOMItem* FindRoomItem(const HOMRoom* room, std::string_view name) override;
  void RegisterSaveKind(const std::string& kind) override;
  // A refused prerequisite's tooltip, shown as the room shows its messages.
  void ShowRoomMessage(HOMRoom* room, const std::string& text, float seconds, int32_t priority) override;
  // A global hint's text and a minigame's instruction, shown as the room
  // shows its hint texts (the replace flag is the room's message flag).
  void ShowRoomHintText(HOMRoom* room, const std::string& text, float seconds, bool replace) override;
  void PreloadRoomLinks() override;
};

class FrameworkStateServices : public HOMStateServices {
 public:
  HOMGameState* CurrentState() override;
  HOMRoom* CurrentRoomOf(HOMGameState* state) override;
  uint32_t DebugDrawMask(HOMGameState* state) override;
  void SetEntryRoom(HOMGameState* state, const std::string& name, float delay, bool closePopups) override;
  bool ChangeRoomNow(HOMGameState* state, const std::string& name) override;
  bool TutorialBlocksNavigation(HOMGameState* state) override;
  void ProfileModeChanged(HOMGameState* state) override;
  bool WatchesItemUsability(HOMGameState* state) override;
  bool IsSwitchingRooms(HOMGameState* state) override;
  bool ShowsRoom(HOMGameState* state, const HOMRoom* room) override;
  bool IsHintInProgress() override;
  const GlobalHintInfo* PickGlobalHint(HOMGameState* state) override;
  bool CanShowAchievement(HOMGameState* state) override;
  bool ShowCheckpointHint(HOMGameState* state, int32_t pointer) override;
  bool ShowGlobalHint(HOMGameState* state, int32_t pointer, HOMRoom* room) override;
  bool IsCurrentScreen(HOMGameState* state) override;
  void GetView(HOMGameState* state, math::Vec2& position, float& zoom) override;
  bool LoadVideo(HOMVideoState* state, const std::string& spec) override;
  void SetVideoReturnState(HOMVideoState* state, const std::string& name) override;
  std::string VideoStateName(HOMVideoState* state) override;
};

// The popup and overlay layer's calls on the in-game state.
class FrameworkStateHooks : public HOMStateHooks {
 public:
  bool HasGameState() override;
  bool RenderGameScene(float viewFactor) override;
  bool FindRoomItemPosition(const std::string& name, math::Vec2& position) override;
};

// Installs the room factory and the puzzle engine's top-room source; the
// second takes them out and lets go of the rooms no state holds.
void PlugInRooms();
void UnplugRooms();

}  // namespace hom
