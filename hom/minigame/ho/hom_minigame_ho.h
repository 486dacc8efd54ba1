#pragma once
// hom::HOMMinigameHO: the hidden-object list ("ho_normal"), and the base of
// every other hidden-object kind. A room opens as a minigame above the
// scene; a list of things to find is drawn up from the minigame's item list
// and the room's objects (single objects, and group lines that ask for a
// number of a group's members), the list UI shows it, a click on a listed
// object finds it, and the game is won once every entry is found.
//
// Drawing up the list: among item-list rows sharing a "unique" tag one is
// chosen per build; the rows then sort into plain candidates (picked by the
// difficulty table up to ItemC), statics, external entries (matched by
// their item record rather than by a room object, some drawn at random),
// groups sized to what ItemC leaves, and external groups of fixed size.
// Objects of listed groups gather into group lines. A list left without any
// entry is a failed set-up: the holder does not open it rather than count
// it won.
//
// Saved state: the entries and four counters go through the minigame save
// records (HOSaveTarget); a restored list keeps found objects hidden.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

class HOMItemTransition;
class HOHintInfo;
struct HOSlaveHint;

class HOMMinigameHO : public HOMMinigameBase, public HOSaveTarget {
 public:
  // A single entry (an external one has no room object) and a group line.
  using HO_ITEM = HOSaveTarget::PickedEntry;
  using HO_GROUP = HOSaveTarget::GroupEntry;
  // The click answers.
  static constexpr int32_t kNotHandled = 0;
  static constexpr int32_t kHandled = 1;
  static constexpr int32_t kRefused = 3;
  // The interaction manager's lock class that stops list clicks.
  static constexpr int32_t kClickLock = 6;
  // The lock class that refuses hint requests.
  static constexpr int32_t kHintLock = 5;

  explicit HOMMinigameHO(HOMRoom* owner);
  ~HOMMinigameHO() override;

  // ---- the base's operations
  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  bool IsSolved() override;
  void UpdateUI() override;
  void Solve() override;
  void HideItems() override;
  void ShowItems() override;
  int32_t OnItemClick(HOMGameItem* item) override;
  bool GetItemState(HOMItem* item, int32_t& flags) override;
  int32_t GiveHint(int32_t kind) override;
  void AddDebugMenu() override;
  // Ctrl+A opens the cheat panel on this list while cheats are allowed, and
  // closes it while it is open.
  bool OnKey(const input::KeyState& key) override;

  // ---- the developer's cheat panel
  // The panel plays a copy of a list with every object to find. The
  // developer tools hand in its three operations; without them the list's
  // menu entries only log that there is no panel.
  struct CheatPanel {
    void (*open)(HOMMinigameHO* list) = nullptr;
    void (*close)() = nullptr;
    bool (*isOpen)() = nullptr;
  };
  static CheatPanel cheatPanel;
  // The panel's hot key, with Ctrl held: "A".
  static constexpr uint32_t kCheatKey = 65;
  // Called by the panel on the list it opened: the list's menu group offers
  // "Stop cheat ho" in place of "Start cheat ho".
  virtual void SwitchCheatMenu();

  // ---- the kind's own operations
  virtual void BuildItemList(const std::vector<HOMItem*>& items);
  virtual void AddExternalItems(const std::vector<const ItemListEntry*>& rows);
  virtual void AddGroups(const std::vector<const ItemListEntry*>& rows);
  virtual void AddExternalGroups(const std::vector<const ItemListEntry*>& rows);
  // A single entry with the record (found ones skipped when asked), or with
  // groups asked a group line the record's group tags name.
  virtual bool IsRecordListed(const ItemInfo* record, bool unfoundOnly, bool withGroups, const ItemGroupInfo** group);
  virtual bool IsItemListed(HOMItem* item, bool unfoundOnly);
  virtual bool FindItemGroup(HOMItem* item, bool incompleteOnly, const ItemGroupInfo** group);
  virtual bool IsSlaveList() { return false; }
  virtual bool AcceptsSlaveList() { return true; }
  virtual bool SupportsGroups() { return true; }
  virtual bool SupportsExternals() { return true; }
  virtual void OnSlaveStarted(HOMMinigameHO* slave) { (void)slave; }
  virtual void OnSlaveStopped(HOMMinigameHO* slave) { (void)slave; }
  virtual bool ResetsSlaveItems(HOMMinigameHO* slave) {
    (void)slave;
    return false;
  }
  virtual void ChooseListRows();
  virtual void DrawUpList();
  // The entries filled so far; a kind may add lines after them and count
  // them in.
  virtual void OnListDisplayed(int32_t& count) { (void)count; }
  virtual void ShowListItem(HOMItem* item) override;
  virtual void HideListItem(HOMItem* item);
  virtual void OnItemFound(HOMItem* item, HO_GROUP* group);
  virtual bool FilterItem(HOMItem* item);
  virtual bool IsItemFree(HOMItem* item);
  virtual bool IsItemClickable(HOMItem* item);
  virtual bool IsItemUnavailable(HOMItem* item, bool includeFound);
  virtual bool ShowsEntry(HO_ITEM* entry, HO_GROUP* group) {
    (void)entry;
    (void)group;
    return true;
  }
  virtual bool ForcesEndEffect() { return false; }
  virtual bool ReportsWrongItem() { return false; }
  virtual bool HidesAllUnused() { return false; }
  virtual bool KeepsFoundHidden() { return true; }
  virtual std::string GetFoundTransition() { return foundTransition; }
  virtual std::string GetItemFoundTransition(HOMItem* item, HO_GROUP* group) {
    (void)item;
    (void)group;
    return GetFoundTransition();
  }
  virtual bool UsesRewardItem() { return true; }
  // True without a UI or while it shows no list; else whether its list
  // shows the name now.
  virtual bool UIHasEntry(const std::string& name);
  virtual bool SkipRow(const ItemListEntry* row) {
    (void)row;
    return false;
  }
  virtual void AdjustListParts(std::vector<HOMItem*>& candidates, std::vector<HOMItem*>& statics,
                               std::vector<const ItemListEntry*>& externals, std::vector<const ItemListEntry*>& groups,
                               std::vector<const ItemListEntry*>& externalGroups, int32_t& remaining,
                               HOMItem*& extra) {
    (void)candidates, (void)statics, (void)externals, (void)groups, (void)externalGroups, (void)remaining,
        (void)extra;
  }
  virtual bool SkipListRow(const ItemListEntry* row) {
    (void)row;
    return false;
  }
  virtual bool SkipUniqueBucket(const std::vector<const ItemListEntry*>& rows) {
    (void)rows;
    return false;
  }
  virtual void OnFoundTransitionStarted(HOMItemTransition* transition) { (void)transition; }
  // The developer's reveal: the objects still to find glow (hidden ones
  // are shown first); everything: every object the item list names in the
  // room is made visible and glows.
  virtual void RevealItems(bool everything, HOMRoom* where);

  // ---- hints
  using HintList = std::vector<std::unique_ptr<HOHintInfo>>;
  // 2 when a candidate was carried out, 0 when there was none; out, when
  // given, receives a click record of the target instead of the hint being
  // shown (a combination is always shown).
  virtual int32_t GiveHintTo(std::unique_ptr<HOMGameItem>* out);
  // Notes once whether the room has a combination to hint at.
  virtual void CheckCombinationHints();
  // Whether a combination involving the object may be hinted: the HO hint
  // prerequisites may tie it to an entry the list must show.
  virtual bool IsCombinationHintable(HOMItem* item);
  virtual void CollectHintCandidates(HintList& list);
  // A slave list's hook into its parent's candidates.
  virtual void AddSlaveHints(HintList& list, HOMRoom* where) {
    (void)list;
    (void)where;
  }
  virtual void ScoreHints(HintList& list);
  virtual HOHintInfo* ChooseHint(HintList& list);
  // Objects of the list first, then combinations, then slave lists.
  virtual int32_t HintPriority(int32_t kind);
  virtual void FilterHintCandidates(std::vector<HOMItem*>& items) { (void)items; }
  virtual void HintItem(HOMItem* item, std::unique_ptr<HOMGameItem>* out);
  virtual void ApplyCombinationHint(const HOMRoom::HintRecord& record, std::unique_ptr<HOMGameItem>* out);
  virtual void HintSlaveItem(const HOSlaveHint& hint, std::unique_ptr<HOMGameItem>* out);

  // ---- HOSaveTarget
  std::vector<std::unique_ptr<PickedEntry>>& PickedItems() override { return items; }
  std::vector<std::unique_ptr<GroupEntry>>& Groups() override { return groups; }
  int32_t* Counters() override { return counters; }
  void HideFoundItem(HOMItem* item) override { HideListItem(item); }
  void CollectGroupItems(const ItemGroupInfo* group, std::vector<HOMItem*>& out) override;

  // ---- helpers
  // Whether the object counts for the group: its first tag, or any tag
  // with Multigroup.
  bool BelongsTo(HOMItem* item, const ItemGroupInfo* group) const;
  bool IsGroupComplete(const HO_GROUP& group) const { return group.found >= group.required; }
  int32_t GetDifficultyIndex() const;
  static HOMMinigameBase* Create(HOMRoom* room);

  // ---- the fields
  std::vector<const ItemListEntry*> chosenRows;
  std::vector<std::unique_ptr<HO_ITEM>> items;
  std::vector<std::unique_ptr<HO_GROUP>> groups;
  // The reset counter, the external count, the part count and the group
  // line count, in the order the save records keep them.
  int32_t counters[4] = {0, 0, 0, 0};
  std::string foundTransition;
  bool alwaysReset = false;
  bool multigroup = false;
  bool randomExternal = false;
  bool hintSlave = false;
  bool findHidden = false;
  bool combinationHints = false;
  bool refreshPending = false;

 protected:
  int32_t& ResetCount() { return counters[0]; }
  int32_t& ExternalCount() { return counters[1]; }
  int32_t& PartCount() { return counters[2]; }
  int32_t& GroupLineCount() { return counters[3]; }
  // The room's visible members of the group (first tag only).
  void CollectVisibleMembers(const ItemGroupInfo* group, std::vector<HOMItem*>& out) const;
  // Hides the unused objects of HideIfUnused rows; afterReset looks at all
  // entries, otherwise found ones count as unused.
  void HideUnusedItems(bool afterReset);
  void WrongClick(HOMItem* item);
  // The hidden-object minigame open over this room that is a slave list
  // and still plays, and the room it plays in.
  HOMRoom* GetChildRoom(HOMMinigameHO** slave);
  // The room the shown list looks at objects and group members in besides
  // its own: the child room when the policy's UsesListOwnerRoom has the
  // list follow the slave list that plays it, else none.
  HOMRoom* GetListRoomAbove(HOMMinigameHO** slave);
  // The packed colour of entries that cannot be found now.
  static int32_t UnavailableColour();

 private:
  static void OnDragEnded(HOMItem* item, void* owner, intptr_t value);
};

}  // namespace hom
