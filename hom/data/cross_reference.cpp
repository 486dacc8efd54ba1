/*
 * Walks the loaded design tables and collects the names in their fields that no record, tag or
 * layout answers to. A Checker binds the tables, gathers the lookup sets for names that have no
 * table of their own, then runs one check per group of tables. The checks pass each name through
 * small helpers that pick the table to search, and these end in Expect, which alone adds to the
 * result. FindMissingReferences hands the list back, and CheckCrossReferences logs it and returns
 * its length. The tables are only read, so they must be filled before a check for its result to
 * mean anything.
 */
#include "hom/data/cross_reference.h"

#include <set>
#include <string>
#include <utility>
#include <string_view>

#include "base/log.h"
#include "core/list_parse.h"
#include "core/string_util.h"
#include "hom/data/action_data.h"
#include "hom/data/book_data.h"
#include "hom/data/chapter_data.h"
#include "hom/data/combination_data.h"
#include "hom/data/effect_data.h"
#include "hom/data/goal_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/interactive_scene_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/presentation_data.h"
#include "hom/data/room_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/data/sound_data.h"

namespace hom {

namespace {

// Folds ASCII letters only; other bytes stay as they are. The sets below compare exactly, so both
// the names put in and the names looked up must pass through here to match in any letter case.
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
  // Blanks left before the bracket would make the lookup miss, so "brass_key [2]" must also end as
  // "brass_key".
  return util::Trim(name);
}

// A command keyword written alone, such as CLEAR_MOUSE: upper case, digits
// and underscores.
bool IsBareKeyword(std::string_view text) {
  // Without this line an empty text would run through the loop unchallenged and count as a
  // keyword.
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Holds the state of one check: the tables, the lookup sets built from them and the findings so
// far. It serves a single Run, which moves the findings out.
class Checker {
 public:
  // Each Instance() is dereferenced here, so all these tables must exist. The sets are built once,
  // which saves the checks from walking all items, rooms or lists for every name.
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
        journal_(*JournalData::Instance()),
        actions_(*ActionData::Instance()),
        triggers_(*ActionTriggerData::Instance()),
        sequences_(*ActionSequenceData::Instance()),
        scenes_(*InteractiveSceneData::Instance()),
        effects_(*EffectData::Instance()) {
    // Tags are defined merely by some item carrying them; there is no table to look them up in.
    for (const ItemInfo* item : items_.GetRecords())
      for (const std::string& tag : item->groups) itemTags_.insert(Upper(tag));
    for (const RoomInfo* room : rooms_.GetRecords()) {
      for (const std::string& tag : room->roomTags) roomTags_.insert(Upper(tag));
      // Rooms and minigames feed one set of layouts, since a layout's item links may belong to
      // either. An empty layout may enter the set without effect, because Expect passes over empty
      // names.
      layouts_.insert(Upper(room->layout));
    }
    for (const MinigameInfo* m : minigames_.GetRecords()) layouts_.insert(Upper(m->layout));
    // Entries are kept as the lists write them, before variation numbers or suffixes are added.
    for (const ItemListInfo* list : lists_.GetRecords())
      for (const auto& entry : list->entries) listEntries_.insert(Upper(entry->item));
  }

  // The order of the calls is the order of the report. No check relies on another one having run,
  // so a new one can be added anywhere in the list.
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
    CheckPrerequisites();
    CheckHints();
    CheckActions();
    CheckTriggers();
    CheckSequences();
    CheckPresentation();
    CheckRoomDressing();
    CheckInteractiveScenes();
    CheckMinigameSides();
    CheckVideo();
    CheckSounds();
    CheckAmbience();
    CheckBooks();
    // A member is not moved on return by itself; the explicit move saves copying the list and
    // leaves the Checker without its findings.
    return std::move(missing_);
  }

 private:
  // The one place a reference is judged: empty names refer to nothing.
  void Expect(bool defined, std::string_view table, std::string_view record, std::string_view field,
              std::string_view name, std::string_view expected) {
    // Optional fields can thus be passed on unchecked: whatever a caller's lookup made of an empty
    // name is ignored.
    if (name.empty() || defined) return;
    // The table name given by the check is also the key to its file, so it has to be the name the
    // table is known by. If no live table has it, the file name stays empty and the finding is
    // still recorded.
    const DesignTableBase* file = FindLiveTable(table);
    missing_.push_back({file ? file->GetFileName() : std::string(), std::string(table), std::string(record),
                        std::string(field), std::string(name), std::string(expected)});
  }
  // In this helper and those that follow, table, record and field tell where the name was written;
  // the helper itself fixes where the name is searched and what the report calls that place.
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
    // Either source is enough: a group that no item carries as a tag is known, and so is a tag
    // without a group record.
    return groups_.Find(name) != nullptr || itemTags_.count(Upper(name)) != 0;
  }
  void GroupOrTag(std::string_view table, std::string_view record, std::string_view field, std::string_view name) {
    Expect(IsGroupOrTag(name), table, record, field, name, "Groups or an item's Group/MetaData");
  }
  void Items(std::string_view table, std::string_view record, std::string_view field,
             const std::vector<std::string>& names) {
    // Each name is judged by itself, so a field with two unknown items gives two findings.
    for (const std::string& name : names) Item(table, record, field, name);
  }
  // An action list: a list of the action table, or a command written inline
  // (KEYWORD[...]), alone (CLEAR_MOUSE) or as none.
  void ActionList(std::string_view table, std::string_view record, std::string_view field, std::string_view text) {
    // The bracket must follow at least one character: "GO_ROOM[hall]" has it at position 7 and
    // counts as a command, while "[hall]" has it at 0 and does not. Only the form is judged; the
    // names inside the brackets are not looked up.
    const size_t open = text.find('[');
    const bool isInline = open != std::string_view::npos && open > 0;
    // A lower-case name without brackets, such as "open_gate", has to be a record of the action
    // table, unless it is none or nil.
    Expect(actions_.Find(text) || isInline || IsBareKeyword(text) || EqualsNoCase(text, "none") ||
               EqualsNoCase(text, "nil"),
           table, record, field, text, "Actions");
  }
  // An effect created by name, its bracketed parameters aside.
  void Effect(std::string_view table, std::string_view record, std::string_view field, std::string_view spec) {
    // The finding carries the bare name as well: an unknown "glow[2]" is reported as "glow".
    const std::string name = NamePart(spec);
    Expect(effects_.Find(name) != nullptr, table, record, field, name, "Effects");
  }

  // An item's own fields reach into states, other items, chapters, room tags, action lists and
  // effects.
  void CheckItems() {
    for (const ItemInfo* item : items_.GetRecords()) {
      State("Items", item->name, "State", item->state);
      Item("Items", item->name, "AddInventory", item->addInventory);
      for (const std::string& chapter : item->chapter) Chapter("Items", item->name, "Chapter", chapter);
      // A room tag is valid as soon as one room carries it.
      for (const std::string& tag : item->roomTags)
        Expect(roomTags_.count(Upper(tag)) != 0, "Items", item->name, "RoomTags", tag, "a room's RoomTags");
      // A connection may name a single item or a whole group, so either kind of definition will
      // do.
      for (const std::string& other : item->connections)
        Expect(items_.Find(other) || IsGroupOrTag(other), "Items", item->name, "Connections", other,
               "Items or Groups");
      // Pairs each field's name for the report with a pointer to its text. The pointers borrow
      // from the record and are used up within this turn of the loop. A new action field needs one
      // more row here.
      const std::pair<const char*, const std::string*> lists[] = {
          {"OnPickup", &item->onPickup},
          {"OnUse", &item->onUse},
          {"OnDiscard", &item->onDiscard},
          {"OnDragAndDrop", &item->onDragAndDrop},
          {"OnMinigameCorrect", &item->onMinigameCorrect},
          {"OnMinigameWrong", &item->onMinigameWrong},
          {"OnMinigameClick", &item->onMinigameClick},
      };
      for (const auto& [field, text] : lists) ActionList("Items", item->name, field, *text);
      Effect("Items", item->name, "HintFX", item->hintFX);
      Effect("Items", item->name, "SparkleFX", item->sparkleFX);
    }
  }

  void CheckItemStates() {
    for (const ItemStateInfo* state : states_.GetRecords()) {
      State("ItemStates", state->name, "LeftClick", state->leftClick);
      State("ItemStates", state->name, "RightClick", state->rightClick);
      State("ItemStates", state->name, "AnimationEnd", state->animationEnd);
      // The timer's target state and its actions sit inside one parameter field, so both are
      // reported under TimerEvents.
      State("ItemStates", state->name, "TimerEvents", state->timerEvents.GetString("ToState"));
      // Just the state of each pair is looked up; the keyword has no table to be checked against
      // here.
      for (const ItemStateInfo::KeywordState& pair : state->keywords)
        State("ItemStates", state->name, "Keywords", pair.state);
      // Children are room for items, not further states, hence the search in the item table.
      for (const std::string& child : state->children) Item("ItemStates", state->name, "Children", child);
      const std::pair<const char*, const std::string*> lists[] = {
          {"OnLeftClick", &state->onLeftClick},   {"OnChangeTo", &state->onChangeTo},
          {"OnDragDone", &state->onDragDone},     {"OnDragRotate", &state->onDragRotate},
          {"OnAnimEnd", &state->onAnimEnd},
      };
      for (const auto& [field, text] : lists) ActionList("ItemStates", state->name, field, *text);
      ActionList("ItemStates", state->name, "TimerEvents", state->timerEvents.GetString("Actions"));
    }
  }

  void CheckCombinations() {
    for (const CombinationInfo* c : CombinationData::Instance()->GetRecords()) {
      // Built the same way as the key the pair is filed under, so a finding leads straight to its
      // record.
      const std::string key = c->itemA + "_" + c->itemB;
      Item("Combinations", key, "ItemA", c->itemA);
      Item("Combinations", key, "ItemB", c->itemB);
      // A combination may have no result, which passes as an empty name.
      Item("Combinations", key, "Result", c->result);
      Expect(journal_.Find(c->journal) != nullptr, "Combinations", key, "Journal", c->journal, "Journal");
      ActionList("Combinations", key, "Action", c->action);
      ActionList("Combinations", key, "ActionOnWrongA", c->actionOnWrongA);
      ActionList("Combinations", key, "ActionOnWrongB", c->actionOnWrongB);
    }
  }

  void CheckRecipes() {
    // A group a minigame keeps by "recipe_group" lists the names of the
    // minigame's groups as its ingredients, not items.
    std::set<std::string> groupRecipes;
    // This pass has to finish before the recipes are judged, because a recipe does not say which
    // minigame uses it. An itemAnim of "recipe_group[soup]" puts SOUP into the set.
    for (const MinigameInfo* m : minigames_.GetRecords()) {
      std::string kind;
      std::string inner;
      util::SplitBracket(m->itemAnim, kind, inner, '[', ']');
      if (util::EqualsNoCase(kind, "recipe_group")) groupRecipes.insert(Upper(inner));
    }
    for (const RecipeInfo* recipe : RecipeData::Instance()->GetRecords())
      for (const auto& entry : recipe->entries) {
        Item("Recipe", recipe->name, "Result", entry->result);
        ActionList("Recipe", recipe->name, "ResultAction", entry->resultAction);
        ActionList("Recipe", recipe->name, "UndoAction", entry->undoAction);
        // Skips the ingredients alone. Result and actions come first because they are ordinary
        // references even in a group recipe.
        if (groupRecipes.count(Upper(recipe->name))) continue;
        for (const std::string& item : entry->items) Item("Recipe", recipe->name, "Item", item);
      }
  }

  void CheckComboItemAnims() {
    // Follows the rule by which the animations pick their pieces: a listed name may be a group or
    // tag only where the entry allows groups, otherwise it must be an item.
    for (const ComboItemAnimSet* set : ComboItemAnimData::Instance()->GetRecords())
      for (const auto& entry : set->entries)
        for (const auto* list : {&entry->whiteList, &entry->blackList})
          for (const std::string& name : *list)
            Expect(items_.Find(name) || (entry->allowGroups && IsGroupOrTag(name)), "ComboItemAnims", set->name,
                   list == &entry->whiteList ? "WhiteList" : "BlackList", name, "Items");
  }

  void CheckItemLists() {
    // A sprite swap's entry names the stem of its item: the room item is the
    // stem followed by the variant of its CustomData ("gem" and
    // "jewel[_red]" make gem_red).
    std::set<std::string> spriteLists;
    // The list does not tell how it is used, so the lists of sprite swaps are gathered from the
    // minigames first.
    for (const MinigameInfo* m : minigames_.GetRecords())
      if (util::EqualsNoCase(m->type, "spriteswap")) spriteLists.insert(Upper(m->itemList));
    for (const ItemListInfo* list : lists_.GetRecords())
      for (const auto& entry : list->entries) {
        // An entry without CustomData has no variant to append and is judged by the ordinary rules
        // below, even in a sprite swap's list.
        if (spriteLists.count(Upper(list->name)) && !entry->customData.empty()) {
          std::string prefix;
          std::string suffix;
          util::SplitBracket(entry->customData, prefix, suffix, '[', ']');
          // CustomData without a bracketed part serves as the suffix whole: "gem" with "_red" also
          // makes gem_red.
          if (suffix.empty()) suffix = entry->customData;
          // Below two variations there is one name, the stem with its suffix. From two on, each
          // number from 1 is checked with the suffix after it, so variationC 3 means three
          // lookups.
          if (entry->variationC < 2) Item("ItemList", list->name, "Item", entry->item + suffix);
          for (int32_t i = 1; i <= entry->variationC && entry->variationC >= 2; ++i)
            Item("ItemList", list->name, "Item", IndexedName(entry->item, -1, i) + suffix);
          // The stem alone need not be an item, so the entry must not reach the checks below.
          continue;
        }
        // The group flag goes before the variations: a group entry is looked up once, under its
        // plain name.
        if (entry->isGroup) {
          GroupOrTag("ItemList", list->name, "Item", entry->item);
        } else if (entry->variationC > 0) {
          // Here a single variation is numbered too: variationC 1 looks up the name with index 1,
          // and only 0 or less looks up the plain name.
          for (int32_t i = 1; i <= entry->variationC; ++i)
            Item("ItemList", list->name, "Item", IndexedName(entry->item, -1, i));
        } else {
          Item("ItemList", list->name, "Item", entry->item);
        }
      }
  }

  void CheckInventoryGroups() {
    for (const InventoryGroupInfo* group : InventoryGroupData::Instance()->GetRecords()) {
      // These lists sort items by group or tag, so the name of a single item is not enough.
      for (const std::string& name : group->whiteList) GroupOrTag("InventoryGroups", group->name, "WhiteList", name);
      for (const std::string& name : group->blackList) GroupOrTag("InventoryGroups", group->name, "BlackList", name);
    }
  }

  void CheckInteractiveItems() {
    for (const InteractiveItemSet* set : InteractiveItemData::Instance()->GetRecords()) {
      // The record's own name is a reference here: it must be the item that the uses belong to.
      Item("InteractiveItems", set->name, "Name", set->name);
      for (const auto& use : set->uses) {
        // The use opens "name[instance]": the minigame is the name alone.
        std::string minigame, instance;
        util::SplitBracket(use->minigame, minigame, instance, '[', ']');
        Minigame("InteractiveItems", set->name, "Minigame", minigame);
        ActionList("InteractiveItems", set->name, "Action", use->action);
      }
    }
  }

  void CheckRooms() {
    for (const RoomInfo* room : rooms_.GetRecords()) {
      // Rooms refer to other rooms here, which may stand later in the file; that is no trouble, as
      // the lookups run on the filled table.
      for (const std::string& other : room->precache) Room("Room", room->name, "Precache", other);
      ActionList("Room", room->name, "OnLoad", room->onLoad);
      ActionList("Room", room->name, "OnEnter", room->onEnter);
      ActionList("Room", room->name, "OnFirstLoad", room->onFirstLoad);
      ActionList("Room", room->name, "OnFirstEnter", room->onFirstEnter);
      // The frame may carry a bracketed part, which is cut off before the lookup and does not
      // appear in the finding.
      const std::string frame = NamePart(room->frame);
      Expect(RoomFrameData::Instance()->Find(frame) != nullptr, "Room", room->name, "Frame", frame, "RoomFrame");
    }
  }

  void CheckMinigames() {
    for (const MinigameInfo* m : minigames_.GetRecords()) {
      Room("Minigames", m->name, "Room", m->room);
      // A minigame without an item list passes, since the empty name refers to nothing.
      Expect(lists_.Find(m->itemList) != nullptr, "Minigames", m->name, "ItemList", m->itemList, "ItemList");
      // The next minigame may carry its opening and closing animations in
      // brackets; a multi-skip may run to the chain's end.
      Minigame("Minigames", m->name, "NextGame", NamePart(m->nextGame));
      // The word "end" stands for no minigame and is left out in any letter case: "lock_two,end"
      // looks up lock_two alone.
      for (const std::string& other : SplitList(m->multiSkip, ",;|"))
        if (!util::EqualsNoCase(util::Trim(other), "end")) Minigame("Minigames", m->name, "MultiSkip", other);
      // These four fields hold plain item names, while the status item and the rewards below may
      // have brackets after theirs.
      Item("Minigames", m->name, "TriggerItem", m->triggerItem);
      Item("Minigames", m->name, "ExitItem", m->exitItem);
      Item("Minigames", m->name, "ResetItem", m->resetItem);
      Item("Minigames", m->name, "LockMouseItem", m->lockMouseItem);
      Item("Minigames", m->name, "StatusItem", NamePart(m->statusItem));
      // The list is split before the brackets are cut, so "coin[3],rope" looks up coin and rope.
      for (const std::string& reward : SplitList(m->rewardItem, ",;|"))
        Item("Minigames", m->name, "RewardItem", NamePart(reward));
      for (const std::string& item : SplitList(m->bgItems, ",;|")) Item("Minigames", m->name, "BGItems", item);
      // Nine events with one action list each, checked by the same loop so that each finding names
      // its own field.
      const std::pair<const char*, const std::string*> lists[] = {
          {"OnStart", &m->onStart},         {"OnHint", &m->onHint},           {"OnWinGame", &m->onWinGame},
          {"OnSkipGame", &m->onSkipGame},   {"OnWinNoHint", &m->onWinNoHint}, {"OnResetGame", &m->onResetGame},
          {"OnComplete", &m->onComplete},   {"OnClose", &m->onClose},         {"OnTriggerFailed", &m->onTriggerFailed},
      };
      for (const auto& [field, text] : lists) ActionList("Minigames", m->name, field, *text);
    }
  }

  void CheckChapters() {
    // Goes by position, so the findings follow the order of the chapters in the file.
    for (int32_t i = 0; i < chapters_.GetChapterCount(); ++i) {
      const ChapterInfo* c = chapters_.GetChapterAt(i);
      Room("Chapters", c->name, "Room", c->room);
      // The hint is found by the name it is filed under, which the GlobalHints check uses as its
      // record name as well.
      Expect(hints_.Find(c->globalHint) != nullptr, "Chapters", c->name, "GlobalHint", c->globalHint,
             "GlobalHints");
      // "set[goal]" names a goal set, with a goal of it in brackets.
      const std::string goalSet = util::Trim(c->goal.substr(0, c->goal.find('[')));
      // Two readings are accepted. "harbor[find_rope]" is cut to "harbor" and passes if that set
      // exists; a text that names no set may still be found as a goal. Without a bracket, find
      // returns npos and substr keeps the whole text.
      Expect(goals_.Find(goalSet) || goals_.FindGoal(c->goal), "Chapters", c->name, "Goal", c->goal, "Goals");
      // The number that goes with each gained item plays no part in the check.
      for (const util::KeyCount& gain : c->gainItems) Item("Chapters", c->name, "GainItems", gain.name);
      for (const std::string& used : c->usedItems) Item("Chapters", c->name, "UsedItems", used);
      ActionList("Chapters", c->name, "Actions", c->actions);
      ActionList("Chapters", c->name, "OnEndActions", c->onEndActions);
      ActionList("Chapters", c->name, "CutsceneActions", c->cutsceneActions);
      ActionList("Chapters", c->name, "CheatActions", c->cheatActions);
    }
  }

  void CheckGoals() {
    // The finding names the goal and not its set, since the chapter is written in the goal.
    for (const GoalSet* set : goals_.GetRecords())
      for (const auto& goal : set->goals) Chapter("Goals", goal->name, "Chapter", goal->chapter);
  }

  void CheckGlobalHints() {
    for (int32_t i = 0; i < hints_.GetHintCount(); ++i) {
      // The hint's own name serves as the record name for all findings of this loop.
      const GlobalHintInfo* hint = hints_.GetHintAt(i);
      Item("GlobalHints", hint->hint, "Item", hint->item);
      Chapter("GlobalHints", hint->hint, "Chapter", hint->chapter);
      for (const std::string& room : hint->actionRooms) Room("GlobalHints", hint->hint, "ActionRooms", room);
      ActionList("GlobalHints", hint->hint, "Actions", hint->actions);
    }
  }

  void CheckPrerequisites() {
    for (const PrerequisiteInfo* p : PrerequisiteData::Instance()->GetRecords()) {
      // The item a prerequisite is for is itself a reference and is checked along with the items
      // its conditions ask about.
      Item("Prerequisites", p->item, "Item", p->item);
      Item("Prerequisites", p->item, "Inventory", p->inventory);
      Item("Prerequisites", p->item, "MouseItem", p->mouseItem);
      Items("Prerequisites", p->item, "ItemVisible", p->itemVisible);
      Items("Prerequisites", p->item, "ItemHidden", p->itemHidden);
      // The names in ItemState and ItemVolume are looked up as items, like those of the visibility
      // lists.
      Items("Prerequisites", p->item, "ItemState", p->itemState);
      Items("Prerequisites", p->item, "ItemVolume", p->itemVolume);
      ActionList("Prerequisites", p->item, "FailAction", p->failAction);
    }
    for (const HOHintPrerequisiteInfo* p : HOHintPrerequisiteData::Instance()->GetRecords()) {
      Item("HintPrerequisites", p->roomItem, "RoomItem", p->roomItem);
      // The name must be written as in an item list. If a list has "gem" with three variations,
      // "gem" is found here and a numbered form is not, because the set holds the entries
      // unexpanded.
      Expect(listEntries_.count(Upper(p->hoUIItem)) != 0, "HintPrerequisites", p->roomItem, "HOUIItem", p->hoUIItem,
             "an ItemList entry");
    }
  }

  void CheckHints() {
    // Only the first roomCount places of the room array are filled in for the hint, so the loop
    // stops there.
    for (const HintInfo* hint : HintData::Instance()->GetRecords())
      for (int32_t i = 0; i < hint->roomCount; ++i) Room("Hints", hint->name, "Room", hint->room[i]);
    for (const HintActionInfoSet* set : HintActionData::Instance()->GetRecords()) {
      Item("HintActions", set->item, "Item", set->item);
      // A set can hold several rows for one item; their findings all carry the item's name.
      for (const auto& row : set->rows) {
        ActionList("HintActions", set->item, "Actions", row->actions);
        State("HintActions", set->item, "State", row->state);
        // Each pair refers twice, to an item by its name and to a state by its value, so one bad
        // pair can give two findings.
        for (const util::KeyPair& pair : row->itemStates) {
          Item("HintActions", set->item, "ItemStates", pair.name);
          State("HintActions", set->item, "ItemStates", pair.value);
        }
        for (const util::KeyCount& pair : row->itemVolumes) Item("HintActions", set->item, "ItemVolumes", pair.name);
      }
    }
  }

  // The commands' targets and the names their keywords take.
  void CheckActions() {
    // What Var1 to Var3 mean depends on the command, so each branch knows which of them are names
    // and of what. A command without a branch has just its ItemID checked; a new command that
    // takes names needs a branch here.
    for (const ActionGroup* group : actions_.GetRecords())
      for (const auto& a : group->actions) {
        const std::string_view g = group->name;
        // Checked before the command is looked at, since any action may name a target item.
        Item("Actions", g, "ItemID", a->itemID);
        const std::string& k = a->action;
        if (EqualsNoCase(k, "GO_ROOM")) {
          Room("Actions", g, "Var1", a->var1);
        } else if (EqualsNoCase(k, "ROOM_ACTION")) {
          Room("Actions", g, "Var1", a->var1);
          // The second value is an action list for the room named by the first, so it may also be
          // a command written inline.
          ActionList("Actions", g, "Var2", a->var2);
        } else if (EqualsNoCase(k, "START_MINIGAME")) {
          Minigame("Actions", g, "Var1", a->var1);
          // An empty second minigame passes, so both the one-name and the two-name form are
          // covered.
          Minigame("Actions", g, "Var2", a->var2);
        } else if (EqualsNoCase(k, "START_INTERACT")) {
          Expect(scenes_.Find(a->var1) != nullptr, "Actions", g, "Var1", a->var1, "InteractiveScenes");
        } else if (EqualsNoCase(k, "ADD_TRIGGER") || EqualsNoCase(k, "REMOVE_TRIGGER")) {
          // Removing asks for a defined trigger just as adding does, so a misspelt name in either
          // command is found.
          Expect(triggers_.Find(a->var1) != nullptr, "Actions", g, "Var1", a->var1, "ActionTriggers");
        } else if (EqualsNoCase(k, "ADD_SEQUENCE")) {
          Expect(sequences_.Find(a->var1) != nullptr, "Actions", g, "Var1", a->var1, "ActionSequence");
        } else if (EqualsNoCase(k, "GEN_FX")) {
          // The first value can be a list of items. The effect in Var3 is a record of
          // ActionEffects, not of the Effects table that the CREATE_EFFECT commands below draw
          // from.
          for (const std::string& item : SplitList(a->var1, ",;|")) Item("Actions", g, "Var1", item);
          Expect(ActionEffectData::Instance()->Find(a->var3) != nullptr, "Actions", g, "Var3", a->var3,
                 "ActionEffects");
        } else if (EqualsNoCase(k, "CREATE_EFFECT") || EqualsNoCase(k, "CREATE_EFFECT_CURSOR")) {
          Effect("Actions", g, "Var1", a->var1);
        } else if (EqualsNoCase(k, "ADD_JOURNAL") || EqualsNoCase(k, "SHOW_JOURNAL")) {
          Expect(journal_.Find(a->var1) != nullptr, "Actions", g, "Var1", a->var1, "Journal");
        } else if (EqualsNoCase(k, "RANDOM_ACTION")) {
          // Each of the three values is an action list of its own, and unused ones are empty and
          // pass.
          ActionList("Actions", g, "Var1", a->var1);
          ActionList("Actions", g, "Var2", a->var2);
          ActionList("Actions", g, "Var3", a->var3);
        }
      }
  }

  void CheckTriggers() {
    // Takes the triggers from GetTriggers, unlike most checks here, which go through GetRecords.
    for (const ActionTriggerInfo* t : triggers_.GetTriggers()) {
      ActionList("ActionTriggers", t->name, "Action", t->action);
      Room("ActionTriggers", t->name, "Room", t->room);
      Item("ActionTriggers", t->name, "Item", t->item);
      Item("ActionTriggers", t->name, "ItemHidden", t->itemHidden);
    }
  }

  void CheckSequences() {
    for (const ActionSequenceSet* sequence : sequences_.GetRecords())
      for (const ActionSequenceStep& step : sequence->steps) {
        ActionList("ActionSequence", sequence->name, "Action", step.action);
        // A step may wait for several items, and each is looked up. The findings name the sequence
        // and the field but not the step's position.
        Items("ActionSequence", sequence->name, "WaitForItem", step.waitForItem);
      }
  }

  void CheckPresentation() {
    for (const LayoutItemLinkInfo* links : LayoutItemLinkData::Instance()->GetRecords()) {
      // The links are told apart by layout and room together, so the joined names label the
      // finding: "desk" and "study" give "deskstudy".
      const std::string key = links->name + links->room;
      // A layout has no table among those checked; it counts as defined when a room or a minigame
      // uses it.
      Expect(layouts_.count(Upper(links->name)) != 0, "LayoutItemLinks", key, "Name", links->name,
             "a room's or minigame's Layout");
      // Links without a room pass this line, as the empty name is skipped.
      Room("LayoutItemLinks", key, "Room", links->room);
      for (const auto& node : links->nodes) Item("LayoutItemLinks", key, "Item", node->item);
    }
    for (const HOLocFontInfo* font : HOLocFontData::Instance()->GetRecords())
      Minigame("HOLocFont", font->language + font->minigame, "Minigame", font->minigame);
  }

  void CheckRoomDressing() {
    for (const RoomTransitionInfo* t : RoomTransitionData::Instance()->GetRecords()) {
      // Both ends are checked separately, so a transition with one end left empty still has the
      // other one looked up.
      Room("Transitions", t->name, "RoomFrom", t->roomFrom);
      Room("Transitions", t->name, "RoomTo", t->roomTo);
    }
    for (const ScrollInfo* scroll : ScrollData::Instance()->GetRecords()) {
      // A scroll holds any number of timed action lists besides the one for its end, and each
      // timed one is checked alike.
      for (const ScrollAction& timed : scroll->actions) ActionList("ScrollLayers", scroll->name, "Actions", timed.actions);
      ActionList("ScrollLayers", scroll->name, "EndActions", scroll->endActions);
    }
    for (const ZoomInfo* zoom : ZoomData::Instance()->GetRecords()) {
      // The two fields have nearly the same name but are separate lists; the field name in the
      // finding tells them apart.
      Items("Zoom", zoom->name, "HiddenItems", zoom->hiddenItems);
      Items("Zoom", zoom->name, "HideItems", zoom->hideItems);
    }
    // A rope hangs between the two room items its parameters name.
    for (const SoftbodyInfo* body : SoftbodyData::Instance()->GetRecords()) {
      // The names are read out of the parameter set, so the finding's field gives both the column
      // and the key within it.
      Item("Softbodies", body->name, "Params item1", body->params.GetString("item1"));
      Item("Softbodies", body->name, "Params item2", body->params.GetString("item2"));
    }
  }

  void CheckInteractiveScenes() {
    // Scenes are looked up in the same table that is being walked, so a scene may lead on to one
    // further down or back to itself.
    for (const InteractiveSceneInfo* scene : scenes_.GetRecords()) {
      const std::string_view s = scene->name;
      Item("InteractiveScenes", s, "Target", scene->target);
      ActionList("InteractiveScenes", s, "TargetAction", scene->targetAction);
      ActionList("InteractiveScenes", s, "AbortAction", scene->abortAction);
      // Unlike the lists of the inventory groups, these hold item names and accept neither groups
      // nor tags.
      Items("InteractiveScenes", s, "WhiteList", scene->whiteList);
      Items("InteractiveScenes", s, "BlackList", scene->blackList);
      for (const auto& option : scene->options) {
        ActionList("InteractiveScenes", s, "Action", option->action);
        Item("InteractiveScenes", s, "OptionItem", option->optionItem);
        // An option can lead to several scenes, and each target has to exist; an empty one leads
        // nowhere and passes.
        for (const InteractiveSceneOption::Next& next : option->next)
          Expect(scenes_.Find(next.scene) != nullptr, "InteractiveScenes", s, "Next", next.scene, "InteractiveScenes");
      }
    }
  }

  void CheckMinigameSides() {
    for (const MinigameTransitionInfo* t : MinigameTransitionData::Instance()->GetRecords()) {
      // A transition is known by its two ends, so their names are joined to label it in the
      // report.
      const std::string key = t->from + t->to;
      Minigame("MinigameTransitions", key, "From", t->from);
      Minigame("MinigameTransitions", key, "To", t->to);
    }
    for (const MinigameOverlayAnimNodeSet* set : MinigameOverlayAnimData::Instance()->GetRecords())
      for (const MinigameOverlayAnimNode& node : set->nodes) Item("MinigameTransitionAnim", set->name, "Item", node.item);
    // The target is one item and the set is a list of them, hence the two different helpers.
    for (const MinigameIndicatorInfo* indicator : MinigameIndicatorData::Instance()->GetRecords()) {
      Item("MinigameIndicators", indicator->name, "Target", indicator->target);
      Items("MinigameIndicators", indicator->name, "ItemSet", indicator->itemSet);
    }
    for (const CombiLockDisplayInfo* display : CombiLockDisplayData::Instance()->GetRecords()) {
      // The display is filed under the name of an item, so its own name is checked as a reference.
      Item("CombiLockDisplay", display->name, "Name", display->name);
      // The name looked up is made by DisplayItemName, so a display without a base item is sorted
      // out here and not left to the empty-name rule in Expect. Only the name for position 1 is
      // checked.
      if (!display->baseItem.empty())
        Item("CombiLockDisplay", display->name, "BaseItem", display->DisplayItemName(1));
    }
  }

  void CheckVideo() {
    // The Video field is looked up among the items.
    for (const VideoAnimInfo* anim : VideoAnimData::Instance()->GetRecords())
      Item("VideoAnim", anim->name, "Video", anim->video);
    for (const VideoOverlayInfo* overlay : VideoOverlayData::Instance()->GetRecords())
      Item("VideoOverlay", overlay->name, "EmbedItem", overlay->embedItem);
    // The rules have no label of their own in the report; their findings go under the name of the
    // set.
    for (const VideoSyncSet* set : VideoSyncData::Instance()->GetRecords())
      for (const auto& rule : set->rules) Item("VideoSync", set->name, "Target", rule->target);
  }

  // The record of each object the item sounds name is where it points; named
  // events and effects are the audio's and the effects' own names.
  void CheckSounds() {
    std::set<std::string> kinds;
    // Game types have no table either: a type is defined when some minigame is of it.
    for (const MinigameInfo* m : minigames_.GetRecords()) kinds.insert(Upper(m->type));
    for (const ItemSoundInfo* sound : ItemSoundData::Instance()->GetRecords()) {
      // The key takes in the type as well as the name, so an item and a room of the same name stay
      // distinct in the findings.
      const std::string key = ItemSoundData::KeyOf(sound->name, sound->type);
      // The type decides where the name is searched. Types without a case here are passed over
      // with no finding.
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
    // These references stand in the room records, so the findings are filed under Room although
    // the sounds belong to AmbientSFX.
    for (const RoomInfo* room : rooms_.GetRecords()) {
      Expect(ambience.Find(room->ambient) != nullptr, "Room", room->name, "Ambient", room->ambient, "AmbientSFX");
      // The set has a default and a value per keyword. Both kinds are looked up, because which of
      // them is used depends on the keywords.
      const std::string& fallback = room->ambientSet.GetDefault();
      Expect(ambience.Find(fallback) != nullptr, "Room", room->name, "AmbientSet", fallback, "AmbientSFX");
      for (const StrKeywordSet::Pair& pair : room->ambientSet.GetPairs())
        Expect(ambience.Find(pair.value) != nullptr, "Room", room->name, "AmbientSet", pair.value, "AmbientSFX");
    }
  }

  // A task's book and action, a book's actions and effects, a page item's
  // book; the items are the room's, not the item table's.
  void CheckBooks() {
    const BookData& books = *BookData::Instance();
    // Visits the tasks in file order, so their findings come out in that order too.
    for (const BookItem* task : BookItemData::Instance()->InFileOrder()) {
      Expect(books.Find(task->Book) != nullptr, "BookItems", task->Name, "Book", task->Book, "Book");
      ActionList("BookItems", task->Name, "Action", task->Action);
    }
    for (const BookInfo* book : books.GetRecords()) {
      ActionList("Book", book->Name, "ActionFirst", book->ActionFirst);
      ActionList("Book", book->Name, "ActionLast", book->ActionLast);
      // Both effects may have parameters in brackets, which the helper cuts off before it
      // searches.
      Effect("Book", book->Name, "Effect", book->Effect);
      Effect("Book", book->Name, "PostEffect", book->PostEffect);
    }
    // The key is built from the page number less one, so a record with Page 3 is labelled through
    // KeyOf with 2.
    for (const BookPageItemInfo* page : BookPageItemData::Instance()->GetRecords())
      Expect(books.Find(page->Book) != nullptr, "BookPageItems", BookPageItemData::KeyOf(page->Book, page->Item, page->Page - 1),
             "Book", page->Book, "Book");
  }

  // The tables are held by const reference and not owned. They must outlive the Checker, which is
  // a temporary and so lasts for a single call.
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
  const ActionData& actions_;
  const ActionTriggerData& triggers_;
  const ActionSequenceData& sequences_;
  const InteractiveSceneData& scenes_;
  const EffectData& effects_;
  // The sets hold upper-case names only; a lookup that skips Upper would miss names written in
  // lower case.
  std::set<std::string> itemTags_;
  std::set<std::string> roomTags_;
  // The layouts rooms and minigames name, and the items item lists name.
  std::set<std::string> layouts_;
  // Read by the check of the hint prerequisites, for the names of the item list entries.
  std::set<std::string> listEntries_;
  // Grows in the order of the checks and keeps repeats: the same unknown name in two fields is
  // listed twice.
  std::vector<MissingReference> missing_;
};

}  // namespace

// An item "lamp" with an unknown state "lit" reads: Items 'lamp' State: 'lit' is not defined in
// ItemStates. The file is left out here and put in front by the logging function.
std::string MissingReference::ToString() const {
  return table + " '" + record + "' " + field + ": '" + name + "' is not defined in " + expected;
}

// Builds a new Checker per call, so the lookup sets match the tables as they are at that moment.
std::vector<MissingReference> FindMissingReferences() { return Checker().Run(); }

// Returns 0 when every checked name is defined; otherwise the number equals the count of lines
// logged.
int CheckCrossReferences() {
  const std::vector<MissingReference> missing = FindMissingReferences();
  for (const MissingReference& m : missing) LOG(MSG_BADDATA) << "Design data: " << m.file << ": " << m.ToString();
  return static_cast<int>(missing.size());
}

}  // namespace hom
