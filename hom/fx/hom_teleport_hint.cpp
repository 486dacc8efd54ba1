/*
 * Picks a room to offer, hands it to the popup and changes the room on the go button.
 * RequestFromList turns a list entry into a hint; Request checks that the jump makes sense now and
 * passes the hint through gPending while ShowPopup runs. OnShow copies it into hint_ and fills the
 * widgets, and OnGoButton later works from that copy.
 */
#include "hom/fx/hom_teleport_hint.h"

#include <vector>

#include "core/string_util.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_loader.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// The hint handed to the popup with the show request.
const TeleportHintInfo* gPending = nullptr;

const RoomInfo* RoomRecord(const std::string& name) {
  RoomData* rooms = RoomData::Instance();
  return rooms ? rooms->Find(util::Trim(name)) : nullptr;
}

// "name[inside]": the name before the first "[", and what stands up to the
// last "]".
void SplitEntry(const std::string& entry, std::string& name, std::string& inside) {
  const size_t open = entry.find('[');
  if (open == std::string::npos) {
    name = util::Trim(entry);
    inside.clear();
    return;
  }
  name = util::Trim(entry.substr(0, open));
  const size_t close = entry.rfind(']');
  // Without a closing bracket the rest of the entry counts: "garden[a;b" gives "garden" and "a;b".
  inside =
      close == std::string::npos || close <= open ? entry.substr(open + 1) : entry.substr(open + 1, close - open - 1);
}

}  // namespace

HOMTeleportHintUI::HintEvents& HOMTeleportHintUI::Events() {
  static HintEvents events;
  return events;
}

HOMTeleportHintUI* HOMTeleportHintUI::Find() {
  if (!HOMPopupContainer::Exists()) return nullptr;
  HOMPopupContainer::HOMPopupSet* set = HOMPopupContainer::Instance().Find(kName);
  // The cast gives null when a popup of another class holds the name; Request tells that case
  // apart with its own lookup.
  return set ? dynamic_cast<HOMTeleportHintUI*>(set->popup) : nullptr;
}

bool HOMTeleportHintUI::RequestFromList(const std::string& list, HOMGameState* state) {
  if (util::Trim(list).empty()) return false;
  std::vector<std::string> entries;
  // Items use the same separators as entries, hence the "[]": "garden[bed;rake];study" has to give
  // two entries, not three.
  util::Tokenize(entries, list, ",;|", true, "[]");
  // The only entry of a list is offered without testing its items.
  const bool single = entries.size() == 1;
  MinigameData* minigames = MinigameData::Instance();
  for (const std::string& entry : entries) {
    std::string name, items;
    SplitEntry(entry, name, items);
    if (name.empty()) continue;
    // Minigames are passed over but still count as entries: in "garden[bed];puzzle", with puzzle a
    // minigame, the garden needs its bed available.
    if (minigames && minigames->Find(name)) continue;
    bool taken = single || util::Trim(items).empty();
    if (!taken) {
      std::vector<std::string> names;
      util::Tokenize(names, items, ",;|", true);
      for (const std::string& item : names)
        if ((taken = HOMItem::IsItemAvailable(name, util::Trim(item), true, true, true))) break;
    }
    if (!taken) continue;
    TeleportHintInfo hint;
    hint.room = RoomRecord(name);
    hint.items = items;
    hint.state = state;
    // The first entry that qualifies decides; if Request turns it down, the rest of the list is
    // not tried.
    return Request(hint);
  }
  return false;
}

bool HOMTeleportHintUI::Request(const TeleportHintInfo& hint) {
  HOMPopupContainer& popups = HOMPopupContainer::Instance();
  if (!Find()) {
    if (popups.Find(kName)) return false;  // the name is another popup's
    popups.AddPopup(new HOMTeleportHintUI());
  }
  if (!hint.room) return false;
  HOMStateServices& states = HOMStateServices::Get();
  HOMGameState* state = hint.state ? hint.state : states.CurrentState();
  if (!state) return false;
  HOMRoom* current = states.CurrentRoomOf(state);
  HOMRoom* top = HOMRoomCache::Instance().GetTopRoom(state);
  if (!current) return false;
  if (util::EqualsNoCase(hint.room->name, current->GetName())) return false;
  // The top room can be another one than the current room, and neither is worth a hint while the
  // player is in it.
  if (top && top != current && util::EqualsNoCase(top->GetName(), hint.room->name)) return false;
  if (states.IsSwitchingRooms(state)) return false;
  if (top && top != current && !HOMMinigameServices::Get().LeaveMinigamesFrom(top, false)) return false;
  // The pointer may be to a caller's local, so it is set just for the call. An OnShow that ran
  // later would find null and fall back to the room name in the text, without items or state.
  gPending = &hint;
  popups.ShowPopup(kName, hint.room->name);
  gPending = nullptr;
  return true;
}

void HOMTeleportHintUI::OnSetup(ui::UIWidget* panelWidget) {
  if (!panelWidget) return;
  preview = panelWidget->FindChild("hint_preview");
  icon = panelWidget->FindChild("hint_icon");
  thumbnail = panelWidget->FindChild("hint_thumbnail");
  title = panelWidget->FindChild("hint_title");
  goButton = panelWidget->FindChild("go_btn");
  if (goButton) goButton->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this]() { OnGoButton(); });
}

bool HOMTeleportHintUI::OnShow(const std::string& text, int32_t value) {
  (void)value;
  hint_ = {};
  if (gPending) {
    hint_ = *gPending;
    if (!hint_.room) hint_ = {};
  }
  if (!hint_.room && !util::Trim(text).empty()) {
    std::string name;
    SplitEntry(text, name, hint_.items);
    hint_.room = RoomRecord(name);
  }
  if (!hint_.room) return false;
  const std::string& room = hint_.room->name;
  const auto image = [&room](int32_t kind, math::Vec2* uvMin, math::Vec2* uvMax) {
    std::string path;
    if (!GetRoomImage(room, path, kind, uvMin, uvMax)) path.clear();
    return path;
  };
  if (preview) preview->SetStateImage(0, image(kRoomPreview, nullptr, nullptr));
  if (icon) icon->SetStateImage(0, image(kRoomIcon, nullptr, nullptr));
  if (thumbnail) {
    // Starts as the whole picture, for the case that no other part is filled in.
    math::Vec2 uvMin{0.0f, 0.0f}, uvMax{1.0f, 1.0f};
    const std::string path = image(kRoomThumbnail, &uvMin, &uvMax);
    thumbnail->SetStateImage(0, path);
    if (!path.empty()) thumbnail->SetUV(uvMin, uvMax);
  }
  if (title) title->SetText(room);
  Events().shown.Fire(&hint_);
  return true;
}

void HOMTeleportHintUI::OnClose() {
  HOMUIPopup::OnClose();
  hint_ = {};
}

HOMGameState* HOMTeleportHintUI::StateOf() const {
  // A hint without a state follows the state current at the time of this call, not of the request.
  return hint_.state ? hint_.state : HOMStateServices::Get().CurrentState();
}

void HOMTeleportHintUI::OnGoButton() {
  if (hint_.room) {
    HOMGameState* state = StateOf();
    if (state && CanLeaveMinigames()) {
      HOMStateServices::Get().SetEntryRoom(state, hint_.room->name, -1.0f, false);
      // Has to come before Hide: listeners get a pointer to hint_, which OnClose empties.
      Events().go.Fire(&hint_);
    }
  }
  // The popup also goes when a minigame refuses to be left and the room stays.
  Hide();
}

bool HOMTeleportHintUI::CanLeaveMinigames() {
  HOMGameState* state = StateOf();
  if (!state) return false;
  return HOMMinigameServices::Get().LeaveMinigamesFrom(HOMRoomCache::Instance().GetTopRoom(state), true);
}

}  // namespace hom
