/*
 * Runs games in which the player picks a source and drops its property on targets until each
 * target has the property it asks for. SetInfo builds the sets from the item list or loads a saved
 * state, and Start scrambles a fresh game. OnItemClick then either selects a source or applies the
 * selected one to a target, and CheckFinished looks at the isCorrect flags. The base keeps
 * selection, rules, hints and saving, while derived classes find the room items, show a property
 * and draw the selected source. ApplyProperty must store the property in current, since
 * scrambling, resetting and saving read it back. The colour dropper shows properties as tints or
 * images.
 */
#include "hom/minigame/drop/hom_minigame_drop.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// The interaction manager's lock class that stops minigame clicks.
constexpr int32_t kDropClickLock = 6;
constexpr int32_t kDropNotHandled = 0;
constexpr int32_t kDropHandled = 1;
constexpr int32_t kDropBlocked = 3;

// Both ends of the range count, so count must be at least 1.
int32_t DropRandomIndex(size_t count) { return num::Random::Global().RangeInt(0, static_cast<int32_t>(count) - 1); }

bool HasSets(const std::vector<std::unique_ptr<HOMMinigameDropBase::DROP_ITEMSET>>& sets, bool sources) {
  for (const auto& set : sets)
    if (set->item && set->isSource == sources) return true;
  return false;
}

std::string DropRecordLabel(const MinigameInfo* record) {
  if (!record) return "Minigame";
  return "Minigame '" + record->name + "'" + (record->source.empty() ? std::string() : " (" + record->source + ")");
}

}  // namespace

// ---- building

void HOMMinigameDropBase::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!record) return;
  LookUpItemList();
  CreateRules();
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  CreateEndEffect(false);
  if (itemList) {
    if (LoadState(record)) fresh = false;
    else SetupItems();
  }
  // A minigame with nothing to drop, or nothing to drop on, would count as
  // won the moment it is shown and hand its rewards out for nothing.
  if (!HasPlayableSets()) {
    LOG(MSG_BADDATA) << DropRecordLabel(record) << ": ItemList '" << record->itemList << "' gives "
                     << (HasSets(itemSets, true) ? "no target" : "no source")
                     << " the player can use; the minigame cannot be played and stays shut";
    // OnItemClick refuses clicks while this is set.
    setupFailed = true;
  }
}

bool HOMMinigameDropBase::HasPlayableSets() const { return HasSets(itemSets, true) && HasSets(itemSets, false); }

// The default of -1 makes a missing option count as off, just like 0; a value above 0 turns it on.
void HOMMinigameDropBase::ReadOptions() {
  lockCorrect = GetParamFloat("LockCorrect", -1.0f) > 0.0f;
  keepCursor = GetParamFloat("KeepCursor", -1.0f) > 0.0f;
  enableFX = GetParamFloat("EnableFX", -1.0f) > 0.0f;
  highlightHint = GetParamFloat("HighlightHint", -1.0f) > 0.0f;
  hideSelected = GetParamFloat("HideSelected", -1.0f) > 0.0f;
}

void HOMMinigameDropBase::SetupItems() {
  // selected points into itemSets, so it is dropped before the sets are destroyed.
  selected = nullptr;
  itemSets.clear();
  if (!itemList) return;
  for (const auto& entry : itemList->entries) {
    if (entry->customData.empty()) {
      LOG(MSG_BADDATA) << "Item " << entry->item << " from ItemList does not have valid CustomData property!";
      continue;
    }
    auto set = std::make_unique<DROP_ITEMSET>();
    // The set borrows the entry, which stays owned by the item list.
    set->entry = entry.get();
    if (!ParseCustomData(*set, entry->customData) || !FindItem(*set)) {
      LOG(MSG_BADDATA) << "Unable to initialize CustomData for item " << entry->item << " !";
      continue;
    }
    set->item->SetActive(true);
    itemSets.push_back(std::move(set));
  }
}

// Text in brackets names the property, and the word before them the kind: "src[red]" is a source
// of red, while another word, as in "target[red]", makes a target. Without brackets the entry is a
// target: "red,blue" asks for red and starts as blue, and "red" alone has no start, so Scramble
// draws one. Parts after the second are ignored.
bool HOMMinigameDropBase::ParseCustomData(DROP_ITEMSET& set, const std::string& customData) {
  std::string name;
  std::string value;
  util::SplitBracket(customData, name, value, '[', ']');
  if (!value.empty()) {
    set.property = value;
    const std::string kind = util::Trim(name);
    set.isSource =
        util::EqualsNoCase(kind, "source") || util::EqualsNoCase(kind, "src") || util::EqualsNoCase(kind, "s");
    return true;
  }
  std::vector<std::string> parts;
  util::Tokenize(parts, customData, ",;|");
  if (parts.size() >= 2) {
    set.property = parts[0];
    set.startProperty = parts[1];
  } else {
    set.property = customData;
  }
  set.isSource = false;
  return true;
}

// Properties are compared by text without case, not by source, so two sources of the same property
// serve equally well.
bool HOMMinigameDropBase::Matches(const DROP_ITEMSET& set, const std::string& property) {
  return util::EqualsNoCase(set.property, property);
}

// ---- the arrangement

void HOMMinigameDropBase::Scramble() {
  std::vector<DROP_ITEMSET*> sources;
  std::vector<DROP_ITEMSET*> targets;
  for (const auto& set : itemSets) (set->isSource ? sources : targets).push_back(set.get());
  if (sources.empty()) {
    LOG(MSG_BADDATA) << "No valid source items found!";
    return;
  }
  if (targets.empty()) {
    LOG(MSG_BADDATA) << "No valid target items found!";
    return;
  }
  for (DROP_ITEMSET* target : targets) {
    if (!target->item) continue;
    if (!target->startProperty.empty()) {
      ApplyProperty(*target, target->startProperty);
      target->isCorrect = Matches(*target, target->current);
    } else {
      // Each source is tried at most once, in a random order; when every
      // one would make the target right the last draw stays.
      std::vector<DROP_ITEMSET*> order = sources;
      // Shuffles from the back: each place swaps with a random one at or before it.
      for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<size_t>(DropRandomIndex(i))]);
      for (size_t i = 0; i < order.size(); ++i) {
        ApplyProperty(*target, order[i]->property);
        // For a target that asks for red and the order red, blue: red is applied and matches, so
        // the loop goes on; blue does not match and stays. Rejected draws are really applied, each
        // one being replaced by the next.
        if (!Matches(*target, order[i]->property) || sources.size() < 2) break;
      }
      target->isCorrect = Matches(*target, target->current);
    }
    if (target->isCorrect && target->entry)
      LOG(MSG_BADDATA) << DropRecordLabel(info) << ": ItemList '" << (itemList ? itemList->name : std::string())
                       << "', entry " << target->entry->listPosition + 1 << " (" << target->entry->item
                       << "), CustomData '" << target->entry->customData
                       << "': " << (target->startProperty.empty() ? "every source" : "its start")
                       << " gives it the property " << target->property << " it asks for; it starts solved";
    if (itemAnim) itemAnim->ItemPlaced(target->item, 0);
  }
}

void HOMMinigameDropBase::Start() {
  if (fresh) Scramble();
  CreateEndEffect(false);
  HOMMinigameBase::Start();
}

// The selection goes first, as its pointer would dangle once the sets are gone.
void HOMMinigameDropBase::Stop() {
  selected = nullptr;
  itemSets.clear();
  HOMMinigameBase::Stop();
}

void HOMMinigameDropBase::Tick(float dt) {
  // Select(nullptr) rather than a plain assignment, so that a source hidden by HideSelected shows
  // again during the end effect.
  if (IsEndEffectRunning(false) && selected) Select(nullptr);
  HOMMinigameBase::Tick(dt);
}

// ---- play

HOMMinigameDropBase::DROP_ITEMSET* HOMMinigameDropBase::FindSet(const HOMItem* item) {
  if (!item) return nullptr;
  for (const auto& set : itemSets)
    if (set->item == item) return set.get();
  return nullptr;
}

// The old source is shown before the new one is hidden. If both are the same set it thus ends up
// hidden, as a selected source should be; in the other order it would stay visible.
void HOMMinigameDropBase::Select(DROP_ITEMSET* set) {
  if (hideSelected) {
    if (selected && selected->item) selected->item->TempInvisible = false;
    if (set && set->item) set->item->TempInvisible = true;
  }
  selected = set;
}

// Expects the property to have been applied already; this only judges it and tells the player and
// the item animation.
void HOMMinigameDropBase::CheckDrop(DROP_ITEMSET& target, const std::string& property) {
  target.isCorrect = Matches(target, property);
  if (target.isCorrect) {
    SignalCorrect(target.item, true);
    if (itemAnim) itemAnim->Notify("drop", target.item ? target.item->Name : std::string(), 0, target.item);
  } else {
    OnItemWrong(target.item);
  }
}

// The tests run from the widest to the narrowest: game state, end effect, busy item, rules, and
// only then the sets. A click during the end effect just cuts the effect short.
int32_t HOMMinigameDropBase::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kDropClickLock)) return kDropNotHandled;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kDropBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return kDropBlocked;
  if (rules) {
    if (!rules->AllowItemClick(item)) return kDropBlocked;
    if (rules->HandleItemClick(item)) return kDropHandled;
  }
  DROP_ITEMSET* set = FindSet(item);
  if (!set) return kDropNotHandled;
  if (set->isSource) {
    Select(set);
  } else if (!selected) {
    OnTargetWithoutSource(*set);
  } else if (!(lockCorrect && set->isCorrect)) {
    // A copy, so the drop keeps its property even if the selection changes during the calls below.
    const std::string property = selected->property;
    ApplyProperty(*set, property);
    CheckDrop(*set, property);
  }
  UpdateUI();
  return kDropHandled;
}

// With KeepCursor the source stays in hand after the button is let go; otherwise releasing puts it
// down.
int32_t HOMMinigameDropBase::OnItemRelease(HOMGameItem* item) {
  (void)item;
  if (keepCursor) return kDropNotHandled;
  Select(nullptr);
  return kDropHandled;
}

// Lets the player put a hidden source back by clicking the place it was taken from. Clicks on
// visible sources do not need this, hence the test of HideSelected.
void HOMMinigameDropBase::OnEmptyClick() {
  HOMMinigameBase::OnEmptyClick();
  if (!hideSelected) return;
  const math::Vec2 mouse = input::Mouse::Instance().GetPosition(0);
  for (const auto& set : itemSets) {
    HOMItem* item = set->item;
    if (!set->isSource || !item || !item->TempInvisible || !item->Visible) continue;
    // The item is made visible just for the hit test and hidden again on a miss.
    item->TempInvisible = false;
    if (item->HitTest(mouse)) {
      Select(nullptr);
      return;
    }
    item->TempInvisible = true;
  }
}

// Meant to be asked repeatedly. The first stage waits until each target is right and calls Win;
// the next, once the game is over and nothing is busy, starts the end effect; after that the
// answer is whether the effect is done. The call that starts the effect still returns false.
bool HOMMinigameDropBase::CheckFinished() {
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (!over) {
    // Nothing played is nothing won.
    if (!HasPlayableSets()) return false;
    for (const auto& set : itemSets)
      if (set->item && !set->isSource && !set->isCorrect) return false;
    Win();
  }
  if (over && !IsBusy()) {
    StartWonEnd();
    for (const auto& set : itemSets) FinishItemAnim(set->item, 1);
  }
  return false;
}

void HOMMinigameDropBase::UpdateUI() {
  if (!ui) return;
  if (!ui->HasItemList()) {
    ui->Refresh();
    return;
  }
  std::vector<HOMItem*> items;
  // Targets alone are listed. The callback below has to skip sources in the same way, or its index
  // would point to another set: with source, target, target, index 1 means the third set.
  for (const auto& set : itemSets)
    if (!set->isSource) items.push_back(set->item);
  int32_t count = 0;
  // The callback captures nothing and reaches the sets through self.
  BuildItemLabels(items, count, nullptr, nullptr, [](int32_t index, HOListEntry& record, HOMMinigameBase* self) {
    auto* drop = static_cast<HOMMinigameDropBase*>(self);
    int32_t at = 0;
    for (const auto& set : drop->itemSets) {
      if (set->isSource) continue;
      if (at++ == index) record.found = set->isCorrect;
    }
  });
  if (displayRecords) ui->FillItemList(displayRecords->data(), count, false);
}

// Gives each wrong target the property it asks for, without needing a source, so CheckFinished
// finds all of them right. While the end effect runs, it finishes that instead.
void HOMMinigameDropBase::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  Select(nullptr);
  for (const auto& set : itemSets) {
    if (set->isSource || !set->item || set->isCorrect) continue;
    ApplyProperty(*set, set->property);
    set->isCorrect = true;
    SignalCorrect(set->item, true);
    if (itemAnim) itemAnim->Notify("drop", set->item->Name, 0, set->item);
  }
}

// Targets return to their start property and are judged again. One without a start gets the empty
// property, not a new random draw. Sources keep no state to undo beyond the selection.
void HOMMinigameDropBase::Reset(bool flag) {
  if (IsEndEffectRunning(false) || IsBusy()) return;
  Select(nullptr);
  for (const auto& set : itemSets) {
    if (set->isSource || !set->item) continue;
    ApplyProperty(*set, set->startProperty);
    set->isCorrect = Matches(*set, set->current);
    if (itemAnim) itemAnim->Notify("drop", set->item->Name, 0, set->item);
  }
  HOMMinigameBase::Reset(flag);
}

void HOMMinigameDropBase::RenderMain(const math::Vec2& origin, float value) {
  HOMMinigameBase::RenderMain(origin, value);
  // Drawn after the parent, so the source in hand lies on top. It is called with null too, which
  // lets the colour dropper release its icon.
  RenderSelected(selected, 0.0f);
}

// Looks for a source and a wrong target that fit together, trying the source in hand first. With
// blue in hand and only a red target wrong, nothing fits blue, so the loops below go over to the
// red source. Returns 0 if no pair exists, else 2.
int32_t HOMMinigameDropBase::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || IsBusy()) return 0;
  std::vector<DROP_ITEMSET*> sources;
  std::vector<DROP_ITEMSET*> wrong;
  for (const auto& set : itemSets) {
    if (!set->item || !CanHint(*set)) continue;
    if (set->isSource) sources.push_back(set.get());
    else if (!set->isCorrect) wrong.push_back(set.get());
  }
  if (sources.empty() || wrong.empty()) return 0;
  // With nothing in hand a random source is tried, so repeated hints vary.
  DROP_ITEMSET* source = selected ? selected : sources[static_cast<size_t>(DropRandomIndex(sources.size()))];
  std::vector<DROP_ITEMSET*> fitting;
  for (DROP_ITEMSET* target : wrong)
    if (Matches(*target, source->property)) fitting.push_back(target);
  DROP_ITEMSET* target = nullptr;
  if (!fitting.empty()) {
    target = fitting[static_cast<size_t>(DropRandomIndex(fitting.size()))];
  } else {
    for (DROP_ITEMSET* candidate : wrong) {
      for (DROP_ITEMSET* other : sources)
        if (Matches(*candidate, other->property)) {
          target = candidate;
          source = other;
          break;
        }
      if (target) break;
    }
  }
  if (!target) return 0;
  // This option points out both items and leaves the move to the player.
  if (highlightHint) {
    if (room) {
      room->HintItem(target->item, 0);
      room->HintItem(source->item, 0);
    }
    return 2;
  }
  if (source != selected) {
    // The automator merely clicks the target, and OnItemClick drops whatever is selected, so the
    // right source must be in hand first.
    Select(source);
    UpdateUI();
  }
  AddAutomator(HOMMinigameAutomateClicks::Create(this, {target->item}, -1.0f, false));
  if (room) room->HintItem(target->item, 0);
  return 2;
}

// Flags are added to those the caller passes in. False, with the flags untouched, means the item
// belongs to no set.
bool HOMMinigameDropBase::GetItemState(HOMItem* item, int32_t& flags) {
  DROP_ITEMSET* set = FindSet(item);
  if (!set) return false;
  if (set->isCorrect) flags |= kItemCorrect;
  if (set->isSource) flags |= kItemClickable;
  if (set == selected) flags |= kItemSelected;
  return true;
}

// ---- the save record's view

std::vector<HOMDropSaveTarget::Piece>& HOMMinigameDropBase::Pieces() {
  pieces_.clear();
  for (const auto& set : itemSets) pieces_.push_back({set->item, set->isSource, set->current, set->isCorrect});
  return pieces_;
}

void HOMMinigameDropBase::RebuildPieces() { SetupItems(); }

// Writes to the set itself and then copies the result into the caller's piece, so the two agree.
void HOMMinigameDropBase::ApplyColour(Piece& piece, const std::string& colour) {
  DROP_ITEMSET* set = FindSet(piece.item);
  if (!set) return;
  ApplyProperty(*set, colour);
  set->isCorrect = Matches(*set, colour);
  piece.colour = set->current;
}

bool HOMMinigameDropBase::IsCorrectColour(const Piece& piece, const std::string& colour) {
  DROP_ITEMSET* set = FindSet(piece.item);
  return set && Matches(*set, colour);
}

// ================================================================ colour dropper

math::Vec4 HOMMinigameColorDropper::NamedColour(const std::string& name) {
  struct Named {
    const char* name;
    float r, g, b;
  };
  static const Named kColours[] = {
      {"red", 1.0f, 0.0f, 0.0f},    {"green", 0.0f, 1.0f, 0.0f},  {"blue", 0.0f, 0.0f, 1.0f},
      {"yellow", 1.0f, 1.0f, 0.0f}, {"orange", 1.0f, 0.5f, 0.0f}, {"cyan", 0.0f, 1.0f, 1.0f},
      {"purple", 0.5f, 0.0f, 1.0f}, {"brown", 0.5f, 0.25f, 0.0f}, {"pink", 1.0f, 0.5f, 0.5f},
  };
  for (const Named& colour : kColours)
    if (util::EqualsNoCase(colour.name, name)) return math::Vec4{colour.r, colour.g, colour.b, 1.0f};
  return math::Vec4{1.0f, 1.0f, 1.0f, 1.0f};
}

void HOMMinigameColorDropper::ReadOptions() {
  HOMMinigameDropBase::ReadOptions();
  colorOnly = GetParamFloat("ColorOnly", -1.0f) > 0.0f;
  useCursor = GetParamFloat("UseCursor", -1.0f) > 0.0f;
  colorCorrectOnly = GetParamFloat("ColorCorrectOnly", -1.0f) > 0.0f;
  propertyAsImage = GetParamFloat("PropertyAsImage", -1.0f) > 0.0f;
}

void HOMMinigameColorDropper::SignalCorrect(HOMItem* item, bool sound) {
  HOMMinigameDropBase::SignalCorrect(item, sound);
  if (enableFX && item) PlayItemEffect("_oncorrect", item, item->GetWorldPosition(true));
}

void HOMMinigameColorDropper::OnItemWrong(HOMItem* item) {
  HOMMinigameDropBase::OnItemWrong(item);
  if (enableFX && item) PlayItemEffect("_onwrong", item, item->GetWorldPosition(true));
}

// With PropertyAsImage the entry's own name is tried first. Otherwise, or if that fails, the
// property is appended: entry "gem" with property "red" needs a room item "gemred", so one name
// can serve several entries.
bool HOMMinigameColorDropper::FindItem(DROP_ITEMSET& set) {
  if (!room || !set.entry) return false;
  if (propertyAsImage)
    if (HOMItem* item = room->FindItem(set.entry->item)) {
      set.item = item;
      return true;
    }
  const std::string name = set.entry->item + set.property;
  set.item = room->FindItem(name);
  if (!set.item) LOG(MSG_BADDATA) << "Could not find item " << name << " in room!";
  return set.item != nullptr;
}

void HOMMinigameColorDropper::ApplyProperty(DROP_ITEMSET& set, const std::string& property) {
  // Stored before the early returns, so the state is right even when there is nothing to show.
  set.current = property;
  if (colorOnly) {
    math::Vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
    // With ColorCorrectOnly a wrong property leaves the item white instead of showing its colour.
    if (!(colorCorrectOnly && !Matches(set, property))) tint = NamedColour(property);
    if (set.item) set.item->Color = math::Vec4{tint.x, tint.y, tint.z, 1.0f};
    return;
  }
  if (!set.item || !set.entry) return;
  // For entry "gem" and value "blue" the image is "gemblue", or plain "blue" with PropertyAsImage.
  const auto imageOf = [&](const std::string& value) { return propertyAsImage ? value : set.entry->item + value; };
  std::string image;
  bool correct = false;
  if (colorCorrectOnly) {
    if (Matches(set, property)) {
      image = imageOf(set.property);
      correct = true;
    } else {
      // A wrong drop shows the start image, or the one named after the bare entry if there is no
      // start, so the picture does not give away what was dropped.
      image = set.startProperty.empty() ? set.entry->item : imageOf(set.startProperty);
    }
  } else {
    image = imageOf(property);
  }
  // The item animation may carry out the change itself; the image is set directly only when it
  // does not.
  if (itemAnim && itemAnim->ChangeImage(set.item, image, correct ? 1 : 0, nullptr)) return;
  set.item->SetImage(image);
}

// Called on each draw. The cursor is therefore requested again every time, while the icon is
// loaded only when the source changes.
void HOMMinigameColorDropper::RenderSelected(DROP_ITEMSET* set, float dt) {
  (void)dt;
  if (useCursor) {
    if (set) HOMInteractionManager::Instance().RequestCursorByName("cursor_" + set->property, true, false);
    shownSource = set;
    return;
  }
  if (set != shownSource) {
    shownSource = set;
    sourceIcon.Release();
    if (set && set->item) {
      HOMSysOpt* policy = HOMSysOpt::Instance();
      const std::string name = set->item->Info ? set->item->Info->name : set->item->Name;
      sourceIcon.LoadImage(policy ? policy->GetSmallIconName(name) : "icon_" + name + "_sm");
    }
  }
  if (!set || !sourceIcon.HasImage()) return;
  math::Vec2 size;
  sourceIcon.GetImageSize(size, 1.0f);
  // Half the size is taken off to centre the icon on the mouse. The item's own offset is then
  // scaled to screen units: an offset of 20 with an inverse width of 0.001 moves it left by 0.02.
  math::Vec2 at = input::Mouse::Instance().GetPosition(0) - size * 0.5f;
  if (set->item && set->item->Info) {
    const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
    at.x -= set->item->Info->iconOffsetX * screen.inverseWidth;
    at.y -= set->item->Info->iconOffsetY * screen.inverseHeight;
  }
  sourceIcon.pos = at;
  sourceIcon.size = size;
  sourceIcon.Draw();
}

}  // namespace hom
