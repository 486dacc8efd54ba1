/*
 * Passes hint candidates to their callbacks and works out which items in a list's room lead to a
 * minigame that still holds something the list wants. CollectSlaveHints joins the activators of
 * the script table with those DetectActivators finds in the room graph, drops the ones out of
 * reach and asks HasFindableItem about the rest. That answer combines the game's keywords, the
 * target room's scene file and the saved item states.
 */
#include "hom/minigame/ho/hom_ho_hint_info.h"

#include <algorithm>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_crawler.h"
#include "hom/play/room/hom_room_loader.h"

namespace hom {

// With a null callback, minigame or item nothing happens and out stays as it was, so a caller that
// passes out has to look at whether it was filled.
void HOHintInfoSingle::Execute(std::unique_ptr<HOMGameItem>* out) {
  if (callback && minigame && item) callback(minigame, item, out);
}

void HOHintInfoCombi::Execute(std::unique_ptr<HOMGameItem>* out) {
  if (callback && minigame) callback(minigame, record, out);
}

void HOHintInfoSlave::Execute(std::unique_ptr<HOMGameItem>* out) {
  if (callback && minigame && hint.item) callback(minigame, hint, out);
}

// --------------------------------------------------------------- the table

namespace {

// The activators the rooms' graph shows: from the list's room, one step of
// the crawl; an item whose use leads into a room where other minigames play
// opens each of them. An item the table already names is left to the table.
void DetectActivators(const HOMMinigameHO* list, const RoomInfo* roomInfo, std::vector<SlaveActivator>& activators) {
  HOMRoomCrawler crawler;
  crawler.depthLimit = 1;
  crawler.verbose = false;
  if (!crawler.Crawl(roomInfo->name, false, true)) return;
  std::vector<HOMRoomCrawler::Step> links;
  crawler.GetLinks(roomInfo->name, links, true);
  const MinigameData* minigames = MinigameData::Instance();
  for (const auto& [target, item] : links) {
    if (!target || !item) continue;
    // Clang before 16 lets no lambda capture a structured binding.
    const std::string& itemName = item->name;
    // The test also sees activators added earlier in this loop. It runs before the inner loop, so
    // an item can add several games of one room, while a later link of the same item is skipped
    // once it has added one.
    const bool named = std::any_of(activators.begin(), activators.end(),
                                   [&](const SlaveActivator& a) { return util::EqualsNoCase(a.item, itemName); });
    const MinigameRoomInfo* games = minigames ? minigames->FindRoom(target->name) : nullptr;
    if (named || !games) continue;
    // The list's own record is left out, so a list does not hint at a door to itself.
    for (const MinigameInfo* game : games->minigames)
      if (game && game != list->GetRecord()) activators.push_back({item->name, game->name, "", false, false});
  }
}

}  // namespace

HOSlaveActivatorData& HOSlaveActivatorData::Instance() {
  // The initialiser of the static pointer runs once, so the table is loaded before the first
  // caller gets it. Load and ReadEntry must not call Instance, because re-entering a static's
  // initialiser is undefined behaviour.
  static HOSlaveActivatorData* data = [] {
    static HOSlaveActivatorData made;
    made.Load();
    return &made;
  }();
  return *data;
}

void HOSlaveActivatorData::Load() {
  LoadFile(kFile, "SlaveActivators", true);
  CloseState();
}

void HOSlaveActivatorData::ReadEntry(const script::LuaObject& entry) {
  const std::string name = script::ReadString(entry, "Name", "");
  if (name.empty()) return;
  // Rows with the same Name add to one set, so a minigame's activators can be spread over several
  // rows.
  ActivatorSet* set = Find(name);
  if (!set) {
    set = new ActivatorSet{name, {}};
    if (!AddRecord(name, set)) return;
  }
  set->activators.push_back({script::ReadString(entry, "Item", ""), script::ReadString(entry, "Minigame", ""),
                             script::ReadString(entry, "HintID", ""), script::ReadBool(entry, "IgnoreItems", false),
                             script::ReadBool(entry, "DisableVerify", false)});
}

bool HOSlaveActivatorData::CollectSlaveHints(HOMMinigameHO* list, std::vector<HOSlaveHint>& out, bool autoDetect) {
  HOMRoom* room = list ? list->GetRoom() : nullptr;
  if (!list || !list->GetRecord() || !room || !room->GetRoomInfo()) return false;
  std::vector<SlaveActivator> activators;
  // This is a copy, so the detected activators appended below do not end up in the loaded table.
  if (const ActivatorSet* set = Find(list->GetName())) activators = set->activators;
  // Entries from this index on were detected, those before it come from the table. The duplicate
  // check below needs the border, since table rows may name one item several times with different
  // hint ids.
  const size_t detectedFrom = activators.size();
  if (autoDetect) DetectActivators(list, room->GetRoomInfo(), activators);
  const PrerequisiteData* prerequisites = PrerequisiteData::Instance();
  // The caller's vector may already hold hints; the duplicate check looks at those added by this
  // call.
  const size_t before = out.size();
  for (size_t i = 0; i < activators.size(); ++i) {
    const SlaveActivator& activator = activators[i];
    if (activator.minigame.empty()) continue;
    HOMItem* item = room->FindItem(activator.item);
    if (!item || !item->IsVisible() || !item->Active) continue;
    // A detected door to several minigames is hinted once.
    if (i >= detectedFrom && std::any_of(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(),
                                         [&](const HOSlaveHint& hint) { return hint.item == item; }))
      continue;
    // The checks on the item come before HasFindableItem, which may have to load a whole room
    // scene.
    if (prerequisites && !prerequisites->CheckItem(item)) continue;
    if (!HOItemFinder::HasFindableItem(activator.minigame, list, activator.ignoreItems, !activator.disableVerify))
      continue;
    out.push_back({item, activator.hintId});
  }
  // The result tells whether there were activators, not whether hints were added: it can be true
  // with out unchanged.
  return !activators.empty();
}

// -------------------------------------------------------------- the finder

bool HOItemFinder::HasFindableItem(const std::string& slave, HOMMinigameHO* list, bool keywordsOnly, bool strict) {
  const MinigameData* minigames = MinigameData::Instance();
  const MinigameInfo* game = minigames ? minigames->Find(slave) : nullptr;
  if (!game) {
    LOG(MSG_BADDATA) << slave << ": minigame does not exist!!";
    return false;
  }
  const RoomData* rooms = RoomData::Instance();
  const RoomInfo* roomInfo = game->room.empty() || !rooms ? nullptr : rooms->Find(game->room);
  if (!roomInfo) return false;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return false;
  // Either keyword, when set and fulfilled, rules the minigame out. Empty ones are not tested.
  if (!game->completionKeyword.empty() && store->TestKeywords(game->completionKeyword, false, nullptr)) return false;
  if (!game->completedKeyword.empty() && store->TestKeywords(game->completedKeyword, false, nullptr)) return false;
  // From here on the scene would be needed; with keywordsOnly the unfinished minigame counts
  // without a look at its items.
  if (keywordsOnly) return true;

  RoomScene scene;
  if (!LoadRoomScene(roomInfo->file, scene, false)) return false;
  const ItemData* items = ItemData::Instance();
  const PrerequisiteData* prerequisites = PrerequisiteData::Instance();
  HOMItemSaveData* saves = HOMItemSaveData::Instance();
  const bool findHidden = game->options.Has("FindHidden");
  for (const RoomSceneLayer& layer : scene.layers) {
    std::string name;
    std::string kind;
    util::SplitBracket(layer.name, name, kind, '[', ']');
    const ItemInfo* info = items ? items->Find(name) : nullptr;
    if (!info) continue;
    // A saved state takes precedence over the record's default visibility, and a deleted item is
    // out even when strict is false.
    const ItemSave* saved = saves ? saves->FindRecord(game->room, name) : nullptr;
    if (saved && saved->deleted) continue;
    if (strict) {
      const bool visible = saved ? saved->visible : info->isVisible;
      // An item whose visibility keyword has no level yet passes although it is hidden now,
      // because it can still appear.
      const bool comesLater = !info->keywordVisible.empty() && store->GetKeywordLevels(info->keywordVisible, false) <= 0;
      if (!visible && !findHidden && !comesLater) continue;
      if (prerequisites && !prerequisites->Check(name, nullptr)) continue;
    }
    bool accepted = list->UIHasEntry(name);
    // An item is accepted under its own name or under one of its groups, as the list may ask for
    // either.
    for (size_t g = 0; !accepted && g < info->groups.size(); ++g) accepted = list->UIHasEntry(info->groups[g]);
    if (!accepted) continue;
    if (list->IsRecordListed(info, true, true, nullptr)) return true;
  }
  return false;
}

}  // namespace hom
