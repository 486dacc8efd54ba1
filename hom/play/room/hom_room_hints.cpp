// The room's hints: which item a hint request points at, how a hint shows
// on an item (its sound, its hint actions, its hint effect), the combination
// hints that minigames and tutorials ask for, the hint texts, and the
// sparkles that draw the eye to an item now and then.
//
// The room remembers the item it hinted last, so that the next request
// points elsewhere while anything else deserves it; the memory goes with
// the loaded room and never reaches the profile.

#include <vector>

#include "core/random.h"
#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/combination_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/room_data.h"
#include "hom/play/action/hom_checkpoint_hint.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_combination.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// The item's sound event of a hint.
constexpr int32_t kHintSoundEvent = 7;
// The hint effect draws in front of everything; a sparkle just in front of
// its item.
constexpr int32_t kHintEffectLayer = 9999;
// Chooses what a hint points at and shows it with a sound, actions and an effect on the item.
// FindHint picks one item, checkpoint items first and then by priority, and may widen the hint to
// a combination. FindCombination describes such combinations as HintRecords, which either name two
// room items, pair an item with an inventory entry, or point an item at a layout volume. The
// showing methods come down to HintItem for items and HintAt for places. hintMemory_ links one
// request to the next, and sparkles use the same availability test and random draw but leave that
// memory alone.
constexpr int32_t kSparkleEffectLayer = 1;

// Visible, active and let through by its prerequisites.
bool IsAvailable(HOMItem* item) {
  if (!item || !item->IsVisible() || !item->Active) return false;
  // Without prerequisite data nothing is held back, and visibility and activity alone decide.
  PrerequisiteData* prerequisites = PrerequisiteData::Instance();
  return !prerequisites || prerequisites->CheckItem(item);
}

// The list must not be empty, which callers check first. The result refers into the list, so the
// list must outlive it. A single entry is returned without using up a random number.
template <class T>
const T& DrawOne(const std::vector<T>& list) {
  if (list.size() == 1) return list.front();
  return list[static_cast<size_t>(num::Random::Global().RangeInt(0, static_cast<int32_t>(list.size()) - 1))];
}

}  // namespace

std::string HintSuffix(int32_t explicitFlag) { return explicitFlag == 1 ? "_explicit" : std::string(); }

std::string HOMRoom::GetHintText(const std::string& key) {
  HintData* hints = HintData::Instance();
  // With no hint data the key itself serves as the text, including the "_explicit" that
  // ShowHintText may have added.
  if (!hints) return key;
  // A room without a record has no room variants to choose from.
  return hints->GetHintText(key, roomInfo_ ? std::string_view(name_) : std::string_view(),
                            HOMStateServices::Get().IsHintInProgress());
}

void HOMRoom::ShowHintText(const std::string& key, float seconds, int32_t number, int32_t explicitFlag) {
  ShowMessage(GetHintText(key + HintSuffix(explicitFlag)), seconds, number);
}

// Returns false, and leaves the memory as it was, only when neither a checkpoint item nor a
// hintable room item is found.
bool HOMRoom::FindHint(int32_t kind) {
  const auto memory = hintMemory_.find(name_);
  const std::string last = memory == hintMemory_.end() ? std::string() : memory->second;

  std::vector<HOMItem*> candidates;
  HOMItem* lastAside = nullptr;
  std::vector<HOMItem*> checkpointItems;
  CollectCheckpointHintItems(checkpointItems);
  for (HOMItem* item : checkpointItems) {
    // A state machine must rest in a passive state for its item to be
    // pointed at.
    if (item->State && !item->State->IsPassive()) continue;
    // The last hinted checkpoint item is only set aside, to be used again if nothing else turns
    // up.
    if (util::EqualsNoCase(item->Name, last)) lastAside = item;
    else candidates.push_back(item);
  }
  if (candidates.empty()) {
    int32_t best = 0;
    for (HOMItem* item : items_.items) {
      if (!item || !item->IsHintable(kind)) continue;
      // The last hinted item drops to 0. With priorities 2, 5 and 5, where the final one was
      // hinted last, the scores are 2, 5 and 0 and the middle item wins. If it is the only
      // hintable item, its 0 ties with the starting best and it is hinted again. Negative
      // priorities are never chosen.
      const int32_t score = util::EqualsNoCase(item->Name, last) ? 0 : item->GetHintPriority();
      if (score > best) {
        best = score;
        candidates.assign(1, item);
      } else if (score == best) {
        candidates.push_back(item);
      }
    }
  }
  if (candidates.empty() && lastAside) candidates.push_back(lastAside);
  if (candidates.empty()) {
    HintItem(nullptr, 0);
    return false;
  }
  HOMItem* chosen = DrawOne(candidates);

  HOMSysOpt* policy = HOMSysOpt::Instance();
  const bool combinationHints =
      (roomInfo_ && roomInfo_->enableCombiHints) || (policy && policy->IsExtraCombinationCandidate(this));
  std::vector<HintRecord> records;
  if (combinationHints && FindCombinationForItem(chosen, &records) && !records.empty()) {
    const HintRecord& record = DrawOne(records);
    // The order of tests follows the record shapes: a second item means a pair, the inventory flag
    // means an item plus a place in the inventory, and what remains is an item and a target area.
    if (record.second) {
      HintCombination(record.first, record.second);
    } else if (record.inventory) {
      HintItem(record.first, kind);
      HintAt(record.pointA, record.pointB, 1);
    } else {
      HintItemAt(record.first, record.pointA, record.pointB);
    }
  } else {
    HintItem(chosen, kind);
  }
  // Stores the item that was drawn, even when the record shown leads with its partner, since it is
  // the drawn item that the next request compares against.
  hintMemory_[name_] = chosen->Name;
  return true;
}

// A nonzero kind limits the search to items that answer CanHint. True means a record was drawn;
// when out is given it is only handed over and no hint is shown.
bool HOMRoom::HintRandomCombination(int32_t kind, HintRecord* out) {
  std::vector<HintRecord> records;
  if (!CollectCombinationHints(records, kind != 0) || records.empty()) return false;
  ApplyHint(DrawOne(records), out);
  return true;
}

void HOMRoom::ApplyHint(const HintRecord& record, HintRecord* out) {
  // A caller that passes out takes over showing the hint, so nothing plays here.
  if (out) {
    *out = record;
    return;
  }
  if (!record.first) return;
  if (record.second) HintCombination(record.first, record.second);
  else HintItemAt(record.first, record.pointA, record.pointB);
}

bool HOMRoom::CollectCombinationHints(std::vector<HintRecord>& out, bool hintableOnly) {
  // Records are appended to what out already holds, so success is judged by growth, not by whether
  // out is empty.
  const size_t before = out.size();
  for (HOMItem* item : items_.items) {
    if (!item) continue;
    if (hintableOnly ? !item->CanHint() : !IsAvailable(item)) continue;
    FindCombinationForItem(item, &out);
  }
  return out.size() > before;
}

// With a null out this is a yes-or-no test that stops at the first match; otherwise it appends all
// the matches. The item's name takes precedence over the held one's when both are given.
bool HOMRoom::FindCombination(const ItemInfo* held, HOMItem* item, std::vector<HintRecord>* out) {
  bool found = false;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const std::string name = item ? item->Name : (held ? held->name : std::string());

  // With the room's other items.
  CombinationData* combinations = CombinationData::Instance();
  const CombosByItem* combos = combinations && !name.empty() ? combinations->FindCombos(name) : nullptr;
  if (combos && policy && policy->CanUseItemOn(1)) {
    for (const CombinationInfo* c : combos->combinations) {
      // The name may stand on either side of the combination, so the partner is whichever side it
      // is not.
      const bool isA = util::EqualsNoCase(name, c->itemA);
      HOMItem* partner = FindItem(isA ? c->itemB : c->itemA);
      if (!IsAvailable(partner)) continue;
      bool applies = item && TryCombineItems(item, partner, this, kCombineTest);
      // Tried only when the direct combination did not apply, or when there is no room item and
      // just a held one.
      if (!applies) applies = TryUseItemOn(held, partner, this, kCombineTest);
      if (!applies) continue;
      if (!out) return true;
      HintRecord record;
      record.first = partner;
      record.second = item;
      record.held = held;
      // The item named ItemB comes first.
      if (item && util::EqualsNoCase(name, c->itemB)) std::swap(record.first, record.second);
      out->push_back(record);
      found = true;
    }
  }

  // With the inventory's items.
  if (!held && item && Progress().UsesInventoryHints(this)) {
    std::vector<InventoryHintView> usable;
    Progress().FindUsableInventoryItems(item, usable);
    // From here on a null out means that usable is empty, so the loop below does not run.
    if (!out && !usable.empty()) return true;
    for (const InventoryHintView& entry : usable) {
      HintRecord record;
      record.first = item;
      record.held = entry.info;
      record.pointA = entry.pointA;
      record.pointB = entry.pointB;
      record.inventory = true;
      if (out) out->push_back(record);
      found = true;
    }
  }

  // Into the layout volume the item's state wants it in.
  if (layout_ && item && item->State && item->State->HasCorrectVolume()) {
    const int32_t type = item->State->GetCorrectVolumeIndex();
    // An item whose center already lies in a volume of the wanted type needs no hint.
    if (!layout_->IsInVolume(item->GetCenter(true), type)) {
      std::vector<HOMLayout::Volume*> volumes;
      layout_->GetVolumes(volumes, type);
      if (!out) return !volumes.empty() || found;
      for (HOMLayout::Volume* volume : volumes) {
        HintRecord record;
        record.first = item;
        record.pointA = volume->From;
        // pointB holds the extent, not the far corner: From (10, 20) and To (40, 60) give pointB
        // (30, 40).
        record.pointB = volume->To - volume->From;
        out->push_back(record);
        found = true;
      }
    }
  }
  return found;
}

void HOMRoom::HintItem(HOMItem* item, int32_t flag) {
  (void)flag;
  // A null item is accepted and does nothing, which FindHint relies on when it has no candidate.
  if (!item) return;
  item->PlaySoundEvent(kHintSoundEvent, false);
  bool noEffect = false;
  const HintActionData* hintActions = HintActionData::Instance();
  // The lookup can also set noEffect, which suppresses the hint effect but neither the sound nor
  // the actions.
  const std::string actions = hintActions ? hintActions->FindActions(item, &noEffect) : std::string();
  if (!actions.empty()) item->RunActions(actions);
  if (!noEffect && item->Info && !item->Info->hintFX.empty())
    CreateItemEffect(item->Info->hintFX, item, nullptr, kHintEffectLayer);
}

void HOMRoom::HintItems(const std::vector<HOMItem*>& items) {
  // The qualified name picks this class's HintItem even if a derived room declares its own.
  for (HOMItem* item : items)
    if (item) HOMRoom::HintItem(item, 0);
}

void HOMRoom::HintItemAt(HOMItem* item, const math::Vec2& pointA, const math::Vec2& pointB) {
  // The place is hinted even without an item.
  if (item) HintItem(item, 0);
  HintAt(pointA, pointB, 0);
}

void HOMRoom::HintCombination(HOMItem* first, HOMItem* second) {
  if (first) HintItem(first, 0);
  if (second) HintItems({second});
}

void HOMRoom::HintSingleItem(HOMItem* item) { HintItems({item}); }

void HOMRoom::CollectCheckpointHintItems(std::vector<HOMItem*>& out) {
  HOMCheckpointHint::Instance().CollectHintItems(this, out, true);
}

void HOMRoom::SparkleRandomItem() {
  std::vector<HOMItem*> targets;
  HOMInteractionManager& interactions = HOMInteractionManager::Instance();
  for (HOMItem* item : items_.items)
    if (item && IsSparkleTarget(item) && !interactions.IsInteractionBlocked(item, false)) targets.push_back(item);
  if (!targets.empty()) SparkleItem(DrawOne(targets));
}

// Info is required here because SparkleItem reads the effect's name from it.
bool HOMRoom::IsSparkleTarget(HOMItem* item) { return item && item->Info && item->Sparkle && IsAvailable(item); }

void HOMRoom::SparkleItem(HOMItem* item) {
  // An item with an empty sparkleFX can still be drawn by SparkleRandomItem, and that turn then
  // passes without a sparkle.
  if (item && item->Info && !item->Info->sparkleFX.empty())
    CreateItemEffect(item->Info->sparkleFX, item, nullptr, kSparkleEffectLayer);
}

}  // namespace hom
