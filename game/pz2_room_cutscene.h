#pragma once
// Actor cutscenes on a room's first entry. A room's first-entry action list
// may name cutscenes in START_CUTSCENE rows; until the framework's cutscene
// item and the action that makes it are built, the game plays those
// cutscenes itself when the room is loaded on the player's first visit: as
// a room effect, ticked with the room and drawn over its items with the
// room's view. A frame's custom action goes to the room's actions, on the
// room (an empty target or the room's name) or with the named item as their
// target.

#include <memory>
#include <string>
#include <vector>

#include "cutscene/cutscene_actor.h"
#include "hom/play/room/hom_room_fx.h"

namespace pz2 {

class PZ2RoomCutscene : public hom::HOMRoomFX {
 public:
  // Loads "cutscenes/" + name + ".lua"; a scene that does not load finishes
  // at its first tick.
  PZ2RoomCutscene(hom::HOMRoom* room, const std::string& sceneName);
  ~PZ2RoomCutscene() override;

  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;

  cutscene::Cutscene& GetScene() { return *scene_; }

 private:
  static void OnCustomAction(const std::string& action, const std::string& target,
                             cutscene::Cutscene::Actor* actor, void* user);

  std::unique_ptr<cutscene::Cutscene> scene_;
};

// The cutscenes the room's first-entry action list starts (Var1 of its
// START_CUTSCENE rows), in order.
std::vector<std::string> FirstEntryCutscenes(const std::string& roomName);

// Listens to the room cache: a room loaded (not silently) on the player's
// first visit starts its first-entry cutscenes. Once.
void InstallFirstEntryCutscenes();

}  // namespace pz2
