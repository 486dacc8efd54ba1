/*
 * Judges colour-drop targets by group instead of one by one. The record's text is parsed into
 * groups of required colour counts, and each recount tallies the targets from scratch, tests the
 * groups and copies each group's flag to its targets. Matches then answers from that flag, so a
 * recount has to come before the base class judges a drop. While the base resets or scrambles, the
 * recounting switch puts the plain comparison back, because the flags are out of date until the
 * recount that follows. Signals for one grouped item can be widened to all grouped items, and
 * hints are drawn from colours still short of their number.
 */
#include "hom/minigame/drop/hom_minigame_drop_group.h"

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>

#include "base/log.h"
#include "core/param_set.h"
#include "core/random.h"
#include "core/string_util.h"
#include "gfx/dd_man.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace hom {

bool HOMMinigameColorDropperGroup::IsGroupComplete(const DROP_GROUPSET* group) {
  if (!group) return false;
  // Too many is as wrong as too few: with red:2, three red targets leave the group incomplete.
  for (const DROP_GROUPCOLOR& colour : group->colours)
    if (colour.count != colour.required) return false;
  return true;
}

void HOMMinigameColorDropperGroup::ResetGroupCounts(DROP_GROUPSET* group, void* user) {
  (void)user;
  for (DROP_GROUPCOLOR& colour : group->colours) colour.count = 0;
}

bool HOMMinigameColorDropperGroup::MarkGroupComplete(DROP_GROUPSET* group, void* minigame) {
  const bool result = IsGroupComplete(group);
  group->complete = result ? 1 : 0;
  // The counter is only ever raised here, so it has to be zeroed before each walk, as
  // RecountGroups does.
  if (result && minigame) ++static_cast<HOMMinigameColorDropperGroup*>(minigame)->completeGroups;
  return result;
}

}  // namespace hom

// ================================================================ the minigame

namespace hom {

namespace {

// The colour dropper's own signals, without the group handling above them.
void PlainCorrect(HOMMinigameColorDropperGroup& self, HOMItem* item, bool sound) {
  // The qualified call bypasses the override. A virtual call from RefreshGroups would land in this
  // class's SignalCorrect, which calls RefreshGroups again without end.
  self.HOMMinigameColorDropper::SignalCorrect(item, sound);
}
void PlainWrong(HOMMinigameColorDropperGroup& self, HOMItem* item) { self.HOMMinigameColorDropper::OnItemWrong(item); }

}  // namespace

void HOMMinigameColorDropperGroup::ReadOptions() {
  HOMMinigameColorDropper::ReadOptions();
  refreshAll = GetParamFloat("GlobalRefresh", -1.0f) > 0.0f;
  refreshGroupOnly = GetParamFloat("RefreshGroupOnly", -1.0f) > 0.0f;
  // Groups judge whole sets of targets: a correct target may turn wrong again.
  lockCorrect = false;
  // Both fields are set after the base has read its options, so whatever it left in them is
  // overridden.
  colorCorrectOnly = false;
  // The signal handlers test refreshAll before they call RefreshGroups, so RefreshGroupOnly would
  // have no effect there without it.
  if (refreshGroupOnly) refreshAll = true;
}

void HOMMinigameColorDropperGroup::ParseGroups() {
  // Parsing can run again when a state is loaded, so the old groups are dropped first. Any
  // DROP_GROUPSET pointer obtained earlier is invalid from here on.
  groups.DeleteAll();
  completeGroups = 0;
  const std::string customData = info ? info->customData : std::string();
  std::vector<std::string> pieces;
  if (!customData.empty()) util::Tokenize(pieces, customData, "+");
  for (const std::string& piece : pieces) {
    std::string name, text;
    util::SplitBracket(piece, name, text, '[', ']');
    if (text.empty()) continue;
    name = util::Trim(name);
    auto group = std::make_unique<DROP_GROUPSET>();
    group->id = name;
    group->colourList = text;
    std::vector<std::string> entries;
    util::Tokenize(entries, text, ",");
    for (const std::string& entry : entries) {
      std::vector<std::string> parts;
      util::Tokenize(parts, entry, ":");
      // "red:2" gives the colour red and 2. "red", "red:0" and "red:x" all end up as 0, and such
      // an entry is logged and skipped while the rest of its group is kept.
      const int32_t needed = parts.size() == 2 ? std::atoi(parts[1].c_str()) : 0;
      if (parts.size() == 2 && needed > 0) {
        group->colours.push_back(DROP_GROUPCOLOR{parts[0], 0, needed});
        continue;
      }
      LOG(MSG_BADDATA) << "Group '" << name << "' property '" << (parts.size() == 2 ? parts[0] : std::string())
                       << "' is invalid!!";
    }
    // A group without colours would pass the completeness test at once, so it is never stored.
    if (group->colours.empty()) {
      LOG(MSG_BADDATA) << "Group '" << name << "' is empty!!";
      continue;
    }
    // Ownership passes to the set only if the insert succeeds; a refused group is still ours and
    // is deleted here.
    DROP_GROUPSET* raw = group.release();
    if (!groups.Insert(raw->id, raw)) delete raw;
  }
  if (groups.IsEmpty()) LOG(MSG_BADDATA) << "No groups were found for minigame '" << GetName() << "' !!";
}

HOMMinigameColorDropperGroup::DROP_GROUPSET* HOMMinigameColorDropperGroup::GetGroupOf(const DROP_ITEMSET* set) const {
  if (!set || !set->entry) return nullptr;
  // The cache holds the group's name and not its pointer, so it stays valid when the groups are
  // parsed again. An entry without a "GroupID" is cached as an empty name and is not parsed twice.
  auto known = groupIds.find(set->entry);
  if (known == groupIds.end()) {
    // A bare word is the group's name, not a number: the parameters are
    // read as text.
    num::ParamSet params;
    params.ParseAsStrings(set->entry->paramsText);
    known = groupIds.emplace(set->entry, params.GetString("GroupID", "")).first;
  }
  if (known->second.empty()) return nullptr;
  return groups.Find(known->second);
}

bool HOMMinigameColorDropperGroup::IsGroupedItem(HOMItem* item) { return GetGroupOf(FindSet(item)) != nullptr; }

// Works in two passes, since no target can be judged before all of them are tallied: the first
// counts the colours shown, and the second hands each target its group's result.
void HOMMinigameColorDropperGroup::RecountGroups() {
  groups.ForEach(&ResetGroupCounts, nullptr);
  completeGroups = 0;
  std::vector<std::pair<DROP_ITEMSET*, DROP_GROUPSET*>> grouped;
  for (const auto& set : itemSets) {
    if (set->isSource) continue;
    DROP_GROUPSET* group = GetGroupOf(set.get());
    if (!group) continue;
    set->isCorrect = false;
    grouped.emplace_back(set.get(), group);
    // A target adds to the first entry that lists its colour. A colour the group does not list
    // adds nothing and does not block completion: with red:2, targets showing red, red and blue
    // make a complete group.
    for (DROP_GROUPCOLOR& colour : group->colours)
      if (util::EqualsNoCase(colour.colour, set->current)) {
        ++colour.count;
        break;
      }
  }
  groups.ForEach(&MarkGroupComplete, this);
  for (auto& [set, group] : grouped) set->isCorrect = group->complete != 0;
}

// The groups are parsed first, so they exist if the base's setup asks for a match.
void HOMMinigameColorDropperGroup::SetupItems() {
  ParseGroups();
  HOMMinigameColorDropper::SetupItems();
}

bool HOMMinigameColorDropperGroup::LoadState(const MinigameInfo* record) {
  if (!HOMMinigameColorDropper::LoadState(record)) return false;
  // Reached only when the base has restored its part; the tally is then rebuilt from the restored
  // targets and not read from the record.
  ParseGroups();
  RecountGroups();
  if (refreshAll) RefreshGroups(nullptr, false);
  return true;
}

bool HOMMinigameColorDropperGroup::Matches(const DROP_ITEMSET& set, const std::string& property) {
  // For a grouped target the property asked about is ignored and the group's last test decides.
  if (!recounting)
    if (const DROP_GROUPSET* group = GetGroupOf(&set)) return group->complete != 0;
  return HOMMinigameColorDropper::Matches(set, property);
}

void HOMMinigameColorDropperGroup::CheckDrop(DROP_ITEMSET& target, const std::string& property) {
  // The recount must come first: the base's check would otherwise be answered from the tally
  // before this drop.
  RecountGroups();
  HOMMinigameColorDropper::CheckDrop(target, property);
}

bool HOMMinigameColorDropperGroup::RefreshGroups(HOMItem* item, bool flag) {
  if (!refreshGroupOnly) {
    for (const auto& set : itemSets) {
      if (!set->item) continue;
      const DROP_GROUPSET* group = GetGroupOf(set.get());
      if (!group) continue;
      // The group's flag decides the signal, not the handler that called. Only the item that set
      // off the refresh passes the sound flag on, so one drop does not sound once for every
      // target.
      if (group->complete) PlainCorrect(*this, set->item, flag && set->item == item);
      else PlainWrong(*this, set->item);
    }
  }
  if (itemAnim)
    for (DROP_GROUPSET* group : groups) itemAnim->Notify("group", group->id, group->complete ? 1 : 0, nullptr);
  return !refreshGroupOnly;
}

void HOMMinigameColorDropperGroup::SignalCorrect(HOMItem* item, bool sound) {
  // With RefreshGroupOnly the call returns false after telling the groups, and the item still gets
  // its own plain signal below.
  if (refreshAll && IsGroupedItem(item) && RefreshGroups(item, sound)) return;
  PlainCorrect(*this, item, sound);
}

void HOMMinigameColorDropperGroup::OnItemWrong(HOMItem* item) {
  if (refreshAll && IsGroupedItem(item) && RefreshGroups(item, false)) return;
  PlainWrong(*this, item);
}

void HOMMinigameColorDropperGroup::Reset(bool flag) {
  // The old value is put back instead of false, so a nested call does not switch the plain
  // comparison off too early for the outer one.
  const bool was = recounting;
  recounting = true;
  HOMMinigameColorDropper::Reset(flag);
  RecountGroups();
  recounting = was;
}

void HOMMinigameColorDropperGroup::Scramble() {
  const bool was = recounting;
  recounting = true;
  // Tries again while the shuffle leaves some group complete. After the fifth attempt the result
  // stands, even with a complete group in it.
  for (int attempt = 0; attempt < 5; ++attempt) {
    HOMMinigameColorDropper::Scramble();
    RecountGroups();
    if (completeGroups == 0) break;
  }
  recounting = was;
}

// Appends to the list without clearing it. A null group collects the targets that belong to no
// group, since GetGroupOf returns null for them.
int32_t HOMMinigameColorDropperGroup::CollectGroupEntries(std::vector<DROP_ITEMSET*>& list,
                                                          const DROP_GROUPSET* group) const {
  int32_t count = 0;
  for (const auto& set : itemSets)
    if (set->item && !set->isSource && GetGroupOf(set.get()) == group) {
      list.push_back(set.get());
      ++count;
    }
  return count;
}

bool HOMMinigameColorDropperGroup::IsPropertyComplete(const DROP_GROUPSET* group, const std::string& name) {
  if (!group || name.empty()) return false;
  for (const DROP_GROUPCOLOR& colour : group->colours)
    if (util::EqualsNoCase(colour.colour, name)) return colour.count == colour.required;
  return false;
}

int32_t HOMMinigameColorDropperGroup::GiveHint(int32_t kind, std::unique_ptr<HOMGameItem>* request) {
  struct Candidate {
    DROP_ITEMSET* set;
    std::string property;
  };
  std::vector<Candidate> candidates;
  for (DROP_GROUPSET* group : groups)
    for (const DROP_GROUPCOLOR& colour : group->colours) {
      if (colour.count >= colour.required) continue;
      std::vector<DROP_ITEMSET*> members;
      CollectGroupEntries(members, group);
      // Targets whose colour has exactly its number are left alone; unlisted and surplus colours
      // may change. With red:2,blue:1 and three red targets, red stands at 3, so all three become
      // candidates for blue.
      for (DROP_ITEMSET* member : members)
        if (!IsPropertyComplete(group, member->current)) candidates.push_back({member, colour.colour});
    }
  if (candidates.empty()) return HOMMinigameColorDropper::GiveHint(kind);
  const Candidate& chosen = candidates[static_cast<size_t>(num::CRandom::Next()) % candidates.size()];
  if (request) {
    *request = std::make_unique<HOMGameItem>(nullptr, chosen.set->item);
    return 2;
  }
  if (!room) return HOMMinigameColorDropper::GiveHint(kind);
  // The first source carrying the wanted colour is used; if there is none, the base's hint takes
  // over.
  for (const auto& set : itemSets)
    if (set->isSource && set->item && util::EqualsNoCase(set->property, chosen.property)) {
      room->HintCombination(set->item, chosen.set->item);
      return 2;
    }
  return HOMMinigameColorDropper::GiveHint(kind);
}

void HOMMinigameColorDropperGroup::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameColorDropper::RenderAnimOverlay(origin, value);
  // The group overlay is a developer's view: players never see it.
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy || !policy->ShowsDevMenu()) return;
  HOMItem* hoveredItem = room ? room->GetHoveredItem() : nullptr;
  DROP_ITEMSET* hoveredSet = FindSet(hoveredItem);
  const DROP_GROUPSET* group = GetGroupOf(hoveredSet);
  if (!group) return;
  for (const auto& set : itemSets) {
    // Sources get no box, even when the one under the pointer names the group being shown.
    if (!set->item || set->isSource) continue;
    if (set.get() != hoveredSet && GetGroupOf(set.get()) != group) continue;
    const math::Vec2 corner = (set->item->Position - origin) * value;
    dd::DdMan::Instance().AddBox2D(corner, corner + set->item->Size * value, 0xFFFF8080u);
  }
  FontManager::Printf(hoveredItem->Position, "GROUP ID : %s (%s)", group->id.c_str(), group->complete ? "x" : "o");
  FontManager::Printf(hoveredItem->Position + math::Vec2(0.0f, 0.03f), "    ( %s )", group->colourList.c_str());
}

}  // namespace hom
