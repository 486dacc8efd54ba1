#include "hom/data/cross_reference.h"

#include <set>
#include <string_view>

#include "core/list_parse.h"
#include "core/log.h"
#include "core/string_util.h"
#include "hom/data/chapter_data.h"
#include "hom/data/combination_data.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/data/sound_data.h"

namespace hom {

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The name before a bracketed part: "brass_key[2]" gives "brass_key".
std::string NamePart(std::string_view text) {
  std::string name, inner;
  util::SplitBracket(text, name, inner, '[', ']');
  return util::Trim(name);
}

class Checker {
 public:
  Checker()
      : items_(*ItemData::Instance()),
        states_(*ItemStateData::Instance()),
        rooms_(*RoomData::Instance()),
        minigames_(*MinigameData::Instance()),
        lists_(*ItemListData::Instance()),
        groups_(*ItemGroupData::Instance()),
        chapters_(*ChapterData::Instance()),
        goals_(*GoalData::Instance()),
        hints_(*GlobalHintData::Instance()),
        journal_(*JournalData::Instance()) {
    for (const ItemInfo* item : items_.GetRecords())
      for (const std::string& tag : item->groups) itemTags_.insert(Upper(tag));
    for (const RoomInfo* room : rooms_.GetRecords())
      for (const std::string& tag : room->roomTags) roomTags_.insert(Upper(tag));
  }

  std::vector<MissingReference> Run() {
    CheckItems();
    CheckItemStates();
    CheckCombinations();
    CheckRecipes();
    CheckComboItemAnims();
    CheckItemLists();
    CheckInventoryGroups();
    CheckInteractiveItems();
    CheckRooms();
    CheckMinigames();
    CheckChapters();
    CheckGoals();
    CheckGlobalHints();
    CheckSounds();
    CheckAmbience();
    return std::move(missing_);
  }

 private:
  // The one place a reference is judged: empty names refer to nothing.
  void Expect(bool defined, std::string_view table, std::string_view record, std::string_view field,
              std::string_view name, std::string_view expected) {
    if (name.empty() || defined) return;
    missing_.push_back({std::string(table), std::string(record), std::string(field), std::string(name),
                        std::string(expected)});
  }
  void Item(std::string_view table, std::string_view record, std::string_view field, std::string_view name) {
    Expect(items_.Find(name) != nullptr, table, record, field, name, "Items");
  }
  void Room(std::string_view table, std::string_view record, std::string_view field, std::string_view name) {
    Expect(rooms_.Find(name) != nullptr, table, record, field, name, "Room");
  }
  void Minigame(std::string_view table, std::string_view record, std::string_view field, std::string_view name) {
    Expect(minigames_.Find(name) != nullptr, table, record, field, name, "Minigames");
  }
  void Chapter(std::string_view table, std::string_view record, std::string_view field, std::string_view name) {
    Expect(chapters_.Find(name) != nullptr, table, record, field, name, "Chapters");
  }
  void State(std::string_view table, std::string_view record, std::string_view field, std::string_view name) {
    Expect(states_.Find(name) != nullptr, table, record, field, name, "ItemStates");
  }
  // A name of an item group or a tag some item carries.
  bool IsGroupOrTag(std::string_view name) const {
    return groups_.Find(name) != nullptr || itemTags_.count(Upper(name)) != 0;
  }
  void GroupOrTag(std::string_view table, std::string_view record, std::string_view field, std::string_view name) {
    Expect(IsGroupOrTag(name), table, record, field, name, "Groups or an item's Group/MetaData");
  }

  void CheckItems() {
    for (const ItemInfo* item : items_.GetRecords()) {
      State("Items", item->name, "State", item->state);
      Item("Items", item->name, "AddInventory", item->addInventory);
      for (const std::string& chapter : item->chapter) Chapter("Items", item->name, "Chapter", chapter);
      for (const std::string& tag : item->roomTags)
        Expect(roomTags_.count(Upper(tag)) != 0, "Items", item->name, "RoomTags", tag, "a room's RoomTags");
      for (const std::string& other : item->connections)
        Expect(items_.Find(other) || IsGroupOrTag(other), "Items", item->name, "Connections", other,
               "Items or Groups");
    }
  }

  void CheckItemStates() {
    for (const ItemStateInfo* state : states_.GetRecords()) {
      State("ItemStates", state->name, "LeftClick", state->leftClick);
      State("ItemStates", state->name, "RightClick", state->rightClick);
      State("ItemStates", state->name, "AnimationEnd", state->animationEnd);
      State("ItemStates", state->name, "TimerEvents", state->timerEvents.GetString("ToState"));
      for (const ItemStateInfo::KeywordState& pair : state->keywords)
        State("ItemStates", state->name, "Keywords", pair.state);
      for (const std::string& child : state->children) Item("ItemStates", state->name, "Children", child);
    }
  }

  void CheckCombinations() {
    for (const CombinationInfo* c : CombinationData::Instance()->GetRecords()) {
      const std::string key = c->itemA + "_" + c->itemB;
      Item("Combinations", key, "ItemA", c->itemA);
      Item("Combinations", key, "ItemB", c->itemB);
      Item("Combinations", key, "Result", c->result);
      Expect(journal_.Find(c->journal) != nullptr, "Combinations", key, "Journal", c->journal, "Journal");
    }
  }

  void CheckRecipes() {
    for (const RecipeInfo* recipe : RecipeData::Instance()->GetRecords())
      for (const auto& entry : recipe->entries) {
        Item("Recipe", recipe->name, "Result", entry->result);
        for (const std::string& item : entry->items) Item("Recipe", recipe->name, "Item", item);
      }
  }

  void CheckComboItemAnims() {
    for (const ComboItemAnimSet* set : ComboItemAnimData::Instance()->GetRecords())
      for (const auto& entry : set->entries)
        for (const auto* list : {&entry->whiteList, &entry->blackList})
          for (const std::string& name : *list)
            Expect(items_.Find(name) || (entry->allowGroups && IsGroupOrTag(name)), "ComboItemAnims", set->name,
                   list == &entry->whiteList ? "WhiteList" : "BlackList", name, "Items");
  }

  void CheckItemLists() {
    for (const ItemListInfo* list : lists_.GetRecords())
      for (const auto& entry : list->entries) {
        if (entry->isGroup) {
          GroupOrTag("ItemList", list->name, "Item", entry->item);
        } else if (entry->variationC > 0) {
          for (int32_t i = 1; i <= entry->variationC; ++i)
            Item("ItemList", list->name, "Item", IndexedName(entry->item, -1, i));
        } else {
          Item("ItemList", list->name, "Item", entry->item);
        }
      }
  }

  void CheckInventoryGroups() {
    for (const InventoryGroupInfo* group : InventoryGroupData::Instance()->GetRecords()) {
      for (const std::string& name : group->whiteList) GroupOrTag("InventoryGroups", group->name, "WhiteList", name);
      for (const std::string& name : group->blackList) GroupOrTag("InventoryGroups", group->name, "BlackList", name);
    }
  }

  void CheckInteractiveItems() {
    for (const InteractiveItemSet* set : InteractiveItemData::Instance()->GetRecords()) {
      Item("InteractiveItems", set->name, "Name", set->name);
      for (const auto& use : set->uses) Minigame("InteractiveItems", set->name, "Minigame", use->minigame);
    }
  }

  void CheckRooms() {
    for (const RoomInfo* room : rooms_.GetRecords())
      for (const std::string& other : room->precache) Room("Room", room->name, "Precache", other);
  }

  void CheckMinigames() {
    for (const MinigameInfo* m : minigames_.GetRecords()) {
      Room("Minigames", m->name, "Room", m->room);
      Expect(lists_.Find(m->itemList) != nullptr, "Minigames", m->name, "ItemList", m->itemList, "ItemList");
      Minigame("Minigames", m->name, "NextGame", m->nextGame);
      for (const std::string& other : SplitList(m->multiSkip, ",;|")) Minigame("Minigames", m->name, "MultiSkip", other);
      Item("Minigames", m->name, "TriggerItem", m->triggerItem);
      Item("Minigames", m->name, "ExitItem", m->exitItem);
      Item("Minigames", m->name, "ResetItem", m->resetItem);
      Item("Minigames", m->name, "LockMouseItem", m->lockMouseItem);
      Item("Minigames", m->name, "StatusItem", NamePart(m->statusItem));
      for (const std::string& reward : SplitList(m->rewardItem, ",;|"))
        Item("Minigames", m->name, "RewardItem", NamePart(reward));
      for (const std::string& item : SplitList(m->bgItems, ",;|")) Item("Minigames", m->name, "BGItems", item);
    }
  }

  void CheckChapters() {
    for (int32_t i = 0; i < chapters_.GetChapterCount(); ++i) {
      const ChapterInfo* c = chapters_.GetChapterAt(i);
      Room("Chapters", c->name, "Room", c->room);
      Expect(hints_.Find(c->globalHint) != nullptr, "Chapters", c->name, "GlobalHint", c->globalHint,
             "GlobalHints");
      Expect(goals_.Find(c->goal) || goals_.FindGoal(c->goal), "Chapters", c->name, "Goal", c->goal, "Goals");
      for (const util::KeyCount& gain : c->gainItems) Item("Chapters", c->name, "GainItems", gain.name);
      for (const std::string& used : c->usedItems) Item("Chapters", c->name, "UsedItems", used);
    }
  }

  void CheckGoals() {
    for (const GoalSet* set : goals_.GetRecords())
      for (const auto& goal : set->goals) Chapter("Goals", goal->name, "Chapter", goal->chapter);
  }

  void CheckGlobalHints() {
    for (int32_t i = 0; i < hints_.GetHintCount(); ++i) {
      const GlobalHintInfo* hint = hints_.GetHintAt(i);
      Item("GlobalHints", hint->hint, "Item", hint->item);
      Chapter("GlobalHints", hint->hint, "Chapter", hint->chapter);
      for (const std::string& room : hint->actionRooms) Room("GlobalHints", hint->hint, "ActionRooms", room);
    }
  }

  // The record of each object the item sounds name is where it points; named
  // events and effects are the audio's and the effects' own names.
  void CheckSounds() {
    std::set<std::string> kinds;
    for (const MinigameInfo* m : minigames_.GetRecords()) kinds.insert(Upper(m->type));
    for (const ItemSoundInfo* sound : ItemSoundData::Instance()->GetRecords()) {
      const std::string key = ItemSoundData::KeyOf(sound->name, sound->type);
      switch (sound->type) {
        case kTargetItem: Item("Sounds", key, "Name", sound->name); break;
        case kTargetGroup: GroupOrTag("Sounds", key, "Name", sound->name); break;
        case kTargetRoom: Room("Sounds", key, "Name", sound->name); break;
        case kTargetMinigame: Minigame("Sounds", key, "Name", sound->name); break;
        case kTargetGameType:
          Expect(kinds.count(Upper(sound->name)) != 0, "Sounds", key, "Name", sound->name, "a minigame's Type");
          break;
        default: break;
      }
    }
  }

  void CheckAmbience() {
    const AmbientData& ambience = *AmbientData::Instance();
    for (const RoomInfo* room : rooms_.GetRecords()) {
      Expect(ambience.Find(room->ambient) != nullptr, "Room", room->name, "Ambient", room->ambient, "AmbientSFX");
      const std::string& fallback = room->ambientSet.GetDefault();
      Expect(ambience.Find(fallback) != nullptr, "Room", room->name, "AmbientSet", fallback, "AmbientSFX");
      for (const StrKeywordSet::Pair& pair : room->ambientSet.GetPairs())
        Expect(ambience.Find(pair.value) != nullptr, "Room", room->name, "AmbientSet", pair.value, "AmbientSFX");
    }
  }

  const ItemData& items_;
  const ItemStateData& states_;
  const RoomData& rooms_;
  const MinigameData& minigames_;
  const ItemListData& lists_;
  const ItemGroupData& groups_;
  const ChapterData& chapters_;
  const GoalData& goals_;
  const GlobalHintData& hints_;
  const JournalData& journal_;
  std::set<std::string> itemTags_;
  std::set<std::string> roomTags_;
  std::vector<MissingReference> missing_;
};

}  // namespace

std::string MissingReference::ToString() const {
  return table + " '" + record + "' " + field + ": '" + name + "' is not defined in " + expected;
}

std::vector<MissingReference> FindMissingReferences() { return Checker().Run(); }

int CheckCrossReferences() {
  const std::vector<MissingReference> missing = FindMissingReferences();
  for (const MissingReference& m : missing) LOG(MSG_BADDATA) << "Design data: " << m.ToString();
  return static_cast<int>(missing.size());
}

}  // namespace hom
