#pragma once
// hom::HOMTeleportHintUI: the game popup "hint_teleport" ("ui/hint_teleport.ui")
// that offers to take the player to the room where the next task lies: it
// shows the room's preview, icon, thumbnail and name, and its "go" button
// changes the room (leaving the minigames open over the current one when
// they let the player go). A hint list names candidate rooms, each with the
// items that make it worth the visit ("garden[flower_bed];study[desk]"); the
// first room that still qualifies is offered. The in-game state asks with
// the current checkpoint's list, the TELEPORT_HINT action with its own. The
// popup registers itself on the first request.

#include <string>

#include "core/notify_event.h"
#include "hom/core/hom_types.h"
#include "hom/overlay/hom_ui_popup.h"

namespace hom {

struct RoomInfo;

struct TeleportHintInfo {
  // The rooms table's record of the target room; not owned.
  const RoomInfo* room = nullptr;
  // The in-game state that asked; null: the current one.
  HOMGameState* state = nullptr;
  // The bracketed item list of the chosen entry, possibly empty.
  std::string items;
};

class HOMTeleportHintUI : public HOMUIPopup {
 public:
  static constexpr const char* kName = "hint_teleport";

  struct HintEvents {
    // The popup was filled for a room.
    num::NotifyEvent<TeleportHintInfo> shown;
    // "go" was pressed and the room change started.
    num::NotifyEvent<TeleportHintInfo> go;
  };
  static HintEvents& Events();

  // The first room of the list that qualifies; true when the popup was
  // asked to show.
  static bool RequestFromList(const std::string& list, HOMGameState* state);
  static bool Request(const TeleportHintInfo& hint);
  // The popup object, made and registered on the first request; null before.
  static HOMTeleportHintUI* Find();

  std::string GetName() override { return kName; }
  void OnSetup(ui::UIWidget* panel) override;
  // text: "room[items]" when no hint was handed over with the request.
  bool OnShow(const std::string& text, int32_t value) override;
  void OnClose() override;
  virtual void OnGoButton();
  // Walks the minigames open over the state's top room: false when one
  // refuses to be left, else each is asked to close.
  virtual bool CanLeaveMinigames();

  const TeleportHintInfo& GetHint() const { return hint_; }

  ui::UIWidget* preview = nullptr;
  ui::UIWidget* icon = nullptr;
  ui::UIWidget* thumbnail = nullptr;
  ui::UIWidget* title = nullptr;
  ui::UIWidget* goButton = nullptr;

 private:
  HOMGameState* StateOf() const;
  TeleportHintInfo hint_;
};

}  // namespace hom
