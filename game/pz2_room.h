#pragma once
// The game's room: the framework's room, whose messages (tooltips, hint
// texts, the game's notes) go to the in-game interface's message line with
// their time and priority (a lower priority waits there until the shown
// message is almost over); an empty text clears the room's own message. An
// inventory entry under the pointer is named by the interface's tooltip
// above its slot instead. The hovered
// item's tooltip, asked for again every frame, waits while a message
// (a note, a hint text) put up over that item still shows, so that the note
// is read. An object's
// description belongs to the object under the pointer: when the pointer
// leaves it, for an object with nothing to say or for none, the line clears
// rather than go on naming it. A scene
// file's table "Links" adds lines drawn with a repeated picture (a rope, a
// wire) between points of the scene, each entry one links item of the room.

#include <cstdint>
#include <string>

#include "core/counter.h"
#include "game/pz2_game_ui.h"
#include "hom/play/room/hom_room.h"

namespace pz2 {

class PZ2Room : public hom::HOMRoom {
 public:
  static constexpr const char* kMessagePanel = PZ2GameUI::kPanelName;
  static constexpr const char* kMessageWidget = PZ2GameUI::kMessageText;

  void ShowMessage(const std::string& key, float seconds, int32_t number) override;
  void ShowItemTooltip(const hom::ItemInfo* info, hom::HOMItem* item) override;
  void Tick(float dt) override;
  void Unload() override;
  void OnSceneParsed(script::LuaState* state) override;

  // The text key (or text) on the line, empty when none shows.
  const std::string& GetMessage() const { return message_; }

  // Set by the interface while its instructions panel shows over a
  // minigame here.
  bool instructionsOverlay = false;

 private:
  void Forget();
  void AddSceneLinks(script::LuaState* state);

  std::string message_;
  math::Counter messageTimer_{0.0f, -1.0f};
  // The line shows a message other than a tooltip, put up while the pointer
  // was over noteOver_ (null for none).
  bool note_ = false;
  const hom::HOMItem* noteOver_ = nullptr;
  // The line shows a description put up by the hover, of this item (null
  // for an inventory entry's); whether this tick's hover put one up.
  bool describing_ = false;
  const hom::HOMItem* described_ = nullptr;
  bool describedThisTick_ = false;
  // Set while the framework's hover shows a description.
  hom::HOMItem* tooltipItem_ = nullptr;
  bool inTooltip_ = false;
};

}  // namespace pz2
