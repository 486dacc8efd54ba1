// Combinations, recipes and combination animations; item lists, item groups,
// inventory groups and interactive items.

#include <gtest/gtest.h>

#include "base/hash.h"
#include "core/strman.h"
#include "data_fixture.h"
#include "hom/data/combination_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"

namespace {

using data_test::KeywordStore;
using testing_util::LogCapture;
using testing_util::TempDir;

using CombinationTables = data_test::TableTest;

// ---- combinations

TEST_F(CombinationTables, ACombinationIsFoundBothWaysUnlessItWorksOneWay) {
  // The first three rows become records. The last two do not, as a combination needs both of its
  // items.
  Write("infos/combinations.lua", R"(Combinations = {
    { ItemA = "key", ItemB = "door", Result = "open_door", DeleteA = true },
    { ItemA = "oil", ItemB = "lamp", OneWay = true },
    { ItemA = "rock", ItemB = "door", IsWrong = true, DisableFailMsg = true },
    { ItemA = "", ItemB = "door" },
    { ItemA = "key" },
  })");
  // The capture opens before the first Instance() call, so that messages logged while the table is
  // read land in it.
  LogCapture log;
  const hom::CombinationData& combos = *hom::CombinationData::Instance();
  EXPECT_EQ(combos.Count(), 3);
  // Find takes the joined key in the order the row gives it, ItemA then ItemB, so "door_key" is no
  // key. Trying the pair the other way round is FindCombination's work.
  const hom::CombinationInfo* keyDoor = combos.Find("key_door");
  ASSERT_NE(keyDoor, nullptr);
  EXPECT_EQ(combos.Find("door_key"), nullptr);
  EXPECT_EQ(combos.FindCombination("key", "door"), keyDoor);
  // Swapped and in other letter case, the pair still leads to the very same record; the checks
  // compare addresses, not contents.
  EXPECT_EQ(combos.FindCombination("DOOR", "Key"), keyDoor);
  EXPECT_EQ(combos.FindCombination("oil", "lamp"), combos.Find("oil_lamp"));
  // OneWay holds oil to the ItemA place: the swapped lookup gives null although the pair exists.
  EXPECT_EQ(combos.FindCombination("lamp", "oil"), nullptr);
  EXPECT_EQ(combos.FindCombination("key", "lamp"), nullptr);
  EXPECT_TRUE(combos.Find("rock_door")->isWrong);

  // Both items list the combination; "door" lists its two in file order.
  ASSERT_NE(combos.FindCombos("key"), nullptr);
  EXPECT_EQ(combos.FindCombos("key")->combinations, (std::vector<hom::CombinationInfo*>{combos.Find("key_door")}));
  EXPECT_EQ(combos.FindCombos("Door")->combinations,
            (std::vector<hom::CombinationInfo*>{combos.Find("key_door"), combos.Find("rock_door")}));
  // A one-way combination is still listed under its second item, so the by-item list alone does
  // not tell whether a pair works in the order at hand.
  EXPECT_EQ(combos.FindCombos("lamp")->combinations.size(), 1u);
  EXPECT_EQ(combos.FindCombos("nothing"), nullptr);
  EXPECT_FALSE(log.Contains("", MSG_BADDATA));
}

TEST_F(CombinationTables, ARepeatedPairIsRefusedAndTheFirstStays) {
  Write("infos/combinations.lua", R"(Combinations = {
    { ItemA = "key", ItemB = "door", Action = "first" },
    { ItemA = "KEY", ItemB = "Door", Action = "second" },
    { ItemA = "a_b", ItemB = "c", Action = "joined" },
    { ItemA = "a", ItemB = "b_c", Action = "joined too" },
  })");
  LogCapture log;
  const hom::CombinationData& combos = *hom::CombinationData::Instance();
  // Four rows leave two records. "KEY_Door" equals "key_door" once case is ignored, and "a" with
  // "b_c" joins to the same "a_b_c" as "a_b" with "c".
  EXPECT_EQ(combos.Count(), 2);
  EXPECT_EQ(combos.FindCombination("key", "door")->action, "first");
  // The refused row must not reach the by-item list either, or "key" would list two combinations
  // here.
  EXPECT_EQ(combos.FindCombos("key")->combinations.size(), 1u);
  // The names joined without a separator make one key: both pairs are named.
  EXPECT_EQ(combos.Find("a_b_c")->itemA, "a_b");
  // The key alone cannot tell the two pairs apart, so the message has to spell out the items of
  // the refused row and of the one that holds the key.
  EXPECT_TRUE(log.Contains("Duplicate named set entry: a_b_c (a with b_c)", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("'a_b_c (a_b with c)'"));
  EXPECT_TRUE(log.Contains("Duplicate named set entry: KEY_Door (KEY with Door)", MSG_BADDATA));
  // The by-item records made for a refused pair stay, empty.
  ASSERT_NE(combos.FindCombos("b_c"), nullptr);
  // A result of FindCombos that is not null therefore does not promise a combination; a caller
  // must allow for an empty list.
  EXPECT_TRUE(combos.FindCombos("b_c")->combinations.empty());
}

TEST_F(CombinationTables, EveryCombinationFieldIsRead) {
  Write("infos/combinations.lua", R"(Combinations = { {
    ItemA = "a", ItemB = "b", Result = "r", Prerequisite = "p", RequisiteString = "rs", Journal = "j",
    PlayEffect = "fx", Action = "act", ActionOnWrongA = "wa", ActionOnWrongB = "wb", Cursor = "c", DeleteA = true,
    DeleteB = true, KeepResultOnCursor = true, ForceDelete = true, IsWrong = true, OneWay = true, DisableFailMsg = true,
  } })");
  const hom::CombinationInfo& c = *hom::CombinationData::Instance()->Find("a_b");
  // Each text field has a value of its own and the values are joined in a fixed order, so a field
  // that is missed or swapped with another changes the result: r, p, rs, j, fx give "rprsjfx".
  EXPECT_EQ(c.result + c.prerequisite + c.requisiteString + c.journal + c.playEffect, "rprsjfx");
  EXPECT_EQ(c.action + c.actionOnWrongA + c.actionOnWrongB + c.cursor, "actwawbc");
  EXPECT_TRUE(c.deleteA && c.deleteB && c.keepResultOnCursor && c.forceDelete && c.isWrong && c.oneWay &&
              c.disableFailMsg);
}

// ---- recipes

std::vector<uint32_t> Offer(std::initializer_list<const char*> names) {
  std::vector<uint32_t> hashes;
  // Hashing ignores case, so an offer of "SALT" equals the hash of an ingredient written "salt".
  for (const char* n : names) hashes.push_back(util::HashNoCase(n));
  return hashes;
}

// Reading goes from Item1 upwards and ends at the first missing key. The first row has no Item3,
// so its Item4 is not reached. One key may itself hold several ingredients.
TEST_F(CombinationTables, RecipeIngredientsStopAtTheFirstEmptyItemKey) {
  Write("infos/recipe.lua", R"(Recipe = {
    { Name = "soup", Item1 = "salt, pepper", Item2 = "water", Item4 = "never", Result = "broth" },
    { Name = "soup", Item1 = "stone;wood:ash", Result = "fire", ExactMatch = true, CompleteKeyword = "fire_lit" },
    { Item1 = "orphan" },
    { Name = "SOUP", Item1 = "x", Item2 = "y", Item3 = "z", Item4 = "w", Item5 = "v", Item6 = "u" },
  })");
  const hom::RecipeInfo* soup = hom::RecipeData::Instance()->Find("soup");
  ASSERT_NE(soup, nullptr);
  // Count tells recipe names, not rows: the three rows named soup, in either case, share one
  // record, and the row without a name makes none.
  EXPECT_EQ(hom::RecipeData::Instance()->Count(), 1);
  ASSERT_EQ(soup->entries.size(), 3u);
  const hom::RecipeEntry& broth = *soup->entries[0];
  EXPECT_EQ(broth.items, (std::vector<std::string>{"salt", "pepper", "water"}));
  // The count is of ingredients, not of keys: Item1 gives two and Item2 one.
  EXPECT_EQ(broth.count, 3);
  // The hashes stand in the same order as the items, since vectors compare element by element.
  EXPECT_EQ(broth.hashes, Offer({"SALT", "Pepper", "water"}));
  EXPECT_EQ(soup->entries[1]->items, (std::vector<std::string>{"stone", "wood", "ash"}));
  EXPECT_EQ(soup->entries[2]->count, 5) << "only Item1 to Item5 are read";
}

TEST_F(CombinationTables, ARecipeSetMatchesItsIngredientsUnlessItIsComplete) {
  Write("infos/recipe.lua", R"(Recipe = {
    { Name = "soup", Item1 = "salt", Item2 = "water", Result = "broth" },
    { Name = "soup", Item1 = "salt, water", Result = "brine", ExactMatch = true, CompleteKeyword = "brine_made" },
  })");
  const hom::RecipeInfo& soup = *hom::RecipeData::Instance()->Find("soup");
  // CollectMatches returns pointers to the entries the recipe holds, so the expected results are
  // built from the same addresses, in entry order.
  const hom::RecipeEntry* broth = soup.entries[0].get();
  const hom::RecipeEntry* brine = soup.entries[1].get();
  // The offer lists water before salt while both entries list salt first: the order of the offer
  // does not matter.
  EXPECT_EQ(soup.CollectMatches(Offer({"water", "salt"})), (std::vector<const hom::RecipeEntry*>{broth, brine}));
  EXPECT_EQ(soup.CollectMatches(Offer({"water", "salt", "egg"})), (std::vector<const hom::RecipeEntry*>{broth}))
      << "an exact set takes no more ingredients than it lists";
  // An entry needs each of its ingredients. Salt is missing here, and in the next check egg makes
  // up the number, two offered for two listed, but does not stand in for salt.
  EXPECT_TRUE(soup.CollectMatches(Offer({"water"})).empty());
  EXPECT_TRUE(soup.CollectMatches(Offer({"water", "egg"})).empty());

  // The folder is declared before the store, so it is destroyed after it and the store's path
  // stays valid for the store's whole life.
  TempDir folder;
  KeywordStore store(folder.Path());
  EXPECT_EQ(soup.CollectMatches(Offer({"water", "salt"})).size(), 2u);
  // Once its CompleteKeyword is set, brine drops out although its ingredients still match. Broth
  // has no such keyword and stays. The store alone changes nothing, as the check before this
  // shows.
  store.Set("brine_made");
  EXPECT_EQ(soup.CollectMatches(Offer({"water", "salt"})), (std::vector<const hom::RecipeEntry*>{broth}));
}

// ---- combination animations

// A piece as a minigame hands it over: a name and a tag test.
struct FakePiece {
  // Applies is a template over the piece's type, so a plain struct with GetName and HasTag will
  // do; no base class is needed.
  std::string name;
  std::vector<std::string> tags;
  const std::string& GetName() const { return name; }
  // Tags compare without regard to case. The second argument is left out of account, so the
  // outcome does not depend on what Applies passes for it.
  bool HasTag(std::string_view tag, bool /*firstOnly*/) const {
    for (const std::string& t : tags)
      if (hom::EqualsNoCase(t, tag)) return true;
    return false;
  }
};

TEST_F(CombinationTables, AnimationEntriesGatherAndTestSkipFlagsAndLists) {
  Write("infos/combo_itemanims.lua", R"(ComboItemAnims = {
    { Name = "mg", ItemAnim = "merge", SkipFlag = 0, WhiteList = "lantern; oil|wick" },
    { Name = "mg", ItemAnim = "fade", SkipFlag = 2, AllowGroups = true, WhiteList = "lamp_parts", BlackList = "oil" },
    { Name = "mg", ItemAnim = "shake", BlackList = "rock" },
    { Name = "mg" },
    { ItemAnim = "lost" },
  })");
  const hom::ComboItemAnimSet* set = hom::ComboItemAnimData::Instance()->Find("MG");
  ASSERT_NE(set, nullptr);
  // Five rows give three entries: the fourth names no animation and the fifth no set.
  ASSERT_EQ(set->entries.size(), 3u);
  const hom::ComboItemAnimEntry& merge = *set->entries[0];
  const hom::ComboItemAnimEntry& fade = *set->entries[1];
  const hom::ComboItemAnimEntry& shake = *set->entries[2];

  // SkipFlag 0 passes when the argument is false, 2 when it is true, and an entry without the key
  // passes both ways.
  EXPECT_TRUE(merge.PassesSkipFlag(false));
  EXPECT_FALSE(merge.PassesSkipFlag(true));
  EXPECT_FALSE(fade.PassesSkipFlag(false));
  EXPECT_TRUE(fade.PassesSkipFlag(true));
  EXPECT_TRUE(shake.PassesSkipFlag(false));
  EXPECT_TRUE(shake.PassesSkipFlag(true));

  // The pieces are chosen to set names against tags: oil is on fade's black list by name but
  // carries the tag its white list asks for, while wick has no tag at all.
  const FakePiece lantern{"Lantern", {"lamp_parts"}};
  const FakePiece oil{"oil", {"lamp_parts"}};
  const FakePiece wick{"wick", {}};
  const FakePiece rock{"rock", {"lamp_parts"}};
  EXPECT_TRUE(merge.Applies(&lantern));
  EXPECT_TRUE(merge.Applies(&wick));
  EXPECT_FALSE(merge.Applies(&rock)) << "a white list lets nothing else through";
  // A null piece is refused, not dereferenced. The type is written out because it cannot be
  // deduced from nullptr.
  EXPECT_FALSE(merge.Applies<FakePiece>(nullptr));
  EXPECT_TRUE(fade.Applies(&lantern)) << "with AllowGroups a list name matches a tag";
  EXPECT_TRUE(fade.Applies(&oil)) << "the white list is asked before the black list";
  // Wick is on neither of fade's lists; a white list that does not match is enough to refuse it.
  EXPECT_FALSE(fade.Applies(&wick));
  // With a black list alone, a piece that is not named on it passes.
  EXPECT_TRUE(shake.Applies(&lantern));
  EXPECT_FALSE(shake.Applies(&rock));
  const FakePiece taggedRock{"stone", {"rock"}};
  EXPECT_TRUE(shake.Applies(&taggedRock)) << "without AllowGroups tags do not count";
}

// ---- item lists

TEST_F(CombinationTables, NumberedRunsExpandIntoEntriesOfTheirOwn) {
  Write("infos/itemlist.lua", R"(ItemList = {
    { Name = "coins", Item = "first" },
    { Name = "coins", Item = "coin", FromIdx = 1, ToIdx = 3, CustomData = "cd", Params = "speed[2]", ImageSet = "a, b[over]" },
    { Name = "other", Item = "gem" },
    { Name = "coins", Item = "coin", FromIdx = 3, ToIdx = 1 },
    { Name = "coins" },
    { Item = "nameless" },
  })");
  const hom::ItemListData& lists = *hom::ItemListData::Instance();
  const hom::ItemListInfo* coins = lists.Find("COINS");
  ASSERT_NE(coins, nullptr);
  // One entry comes from the first row and three from the run 1 to 3. The run 3 to 1 goes
  // backwards and gives a single entry with the plain name. The row without an item and the row
  // without a name add nothing.
  ASSERT_EQ(coins->entries.size(), 5u);
  const char* names[] = {"first", "coin001", "coin002", "coin003", "coin"};
  // The running index counts over the whole file, across lists: "gem" of the other list takes 4,
  // so the last coin has 5. The list position restarts in each list and has no such gap.
  const int running[] = {0, 1, 2, 3, 5};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(coins->entries[i]->item, names[i]);
    EXPECT_EQ(coins->entries[i]->listPosition, static_cast<int32_t>(i));
    EXPECT_EQ(coins->entries[i]->runningIndex, running[i]);
  }
  EXPECT_EQ(lists.Find("other")->entries[0]->runningIndex, 4);
  // Every copy of a run carries the fields, the parameters and the image set.
  for (size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(coins->entries[i]->customData, "cd");
    EXPECT_EQ(coins->entries[i]->params.GetInt("speed"), 2);
    // In the image set "a, b[over]" the bracketed word is the key under which "b" is found.
    EXPECT_EQ(coins->entries[i]->imageSet.Get("over", false), "b");
    // A copy keeps the start of its run, not its own number: coin003 has fromIdx 1 too.
    EXPECT_EQ(coins->entries[i]->fromIdx, 1);
  }
}

TEST_F(CombinationTables, AnAbsurdRunIsCutWithALogLine) {
  // Run in full, this row would make 2,000,000,001 entries. It is cut to 10,000, and as the count
  // starts at 0 the last one is number 9999.
  Write("infos/itemlist.lua", "ItemList = { { Name = 'many', Item = 'grain', FromIdx = 0, ToIdx = 2000000000 } }");
  LogCapture log;
  const hom::ItemListInfo* list = hom::ItemListData::Instance()->Find("many");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->entries.size(), 10000u);
  // Numbers are padded to three digits, as in coin001, but not shortened to three: 9999 is written
  // in full.
  EXPECT_EQ(list->entries.back()->item, "grain9999");
  EXPECT_TRUE(log.Contains("Item list many: the run of grain", MSG_BADDATA));
}

TEST_F(CombinationTables, ListEntriesMatchNamesVariationsAndGroups) {
  // A group entry is matched through the item's own Group field, so the items table has to be
  // there as well. One item is named like the group without belonging to it.
  Write("infos/items.lua", R"(Items = {
    { Name = "shell_a", Group = "shells" }, { Name = "vase" }, { Name = "shells" },
  })");
  Write("infos/itemlist.lua", R"(ItemList = {
    { Name = "ho", Item = "vase", VariationC = 2 },
    { Name = "ho", Item = "shells", IsGroup = true, GroupC = 2 },
    { Name = "ho", Item = "cup" },
  })");
  const hom::ItemListInfo& ho = *hom::ItemListData::Instance()->Find("ho");
  const hom::ItemListEntry& vase = *ho.entries[0];
  // VariationC = 2 accepts the suffixes _001 and _002 in place of the bare name: "vase_003" is out
  // of range, and "vase" itself no longer matches.
  EXPECT_TRUE(vase.Matches("vase_001", false));
  EXPECT_TRUE(vase.Matches("VASE_002", false));
  EXPECT_FALSE(vase.Matches("vase_003", false));
  EXPECT_FALSE(vase.Matches("vase", false));

  const hom::ItemListEntry& shells = *ho.entries[1];
  EXPECT_EQ(shells.groupC, 2);
  EXPECT_TRUE(shells.Matches("shell_a", true));
  EXPECT_FALSE(shells.Matches("vase", true));
  // An item that the items table does not know has no group to compare, so it is refused.
  EXPECT_FALSE(shells.Matches("unknown_item", true));
  EXPECT_FALSE(shells.Matches("shell_a", false)) << "groups not allowed: names only";
  EXPECT_TRUE(shells.Matches("Shells", false));

  EXPECT_TRUE(ho.entries[2]->Matches("CUP", true));
  EXPECT_FALSE(ho.entries[2]->Matches("", true));
}

// ---- item groups

TEST_F(CombinationTables, GroupCountTextsFallBackInOrder) {
  // StrMan is a single shared instance, so texts put in here would still be there for later tests.
  // The Remove calls at the end take out the same three keys.
  lang::StrMan& texts = lang::StrMan::Instance();
  texts.Insert("SHELLS_ONE", new lang::StrEntry{u"%PARAM% shell", "SHELLS_ONE"});
  texts.Insert("SHELLS_MANY", new lang::StrEntry{u"%PARAM% shells", "SHELLS_MANY"});
  texts.Insert("SHELLS_NONE", new lang::StrEntry{u"no shells (%PARAM%)", "SHELLS_NONE"});
  Write("infos/groups.lua", R"(Groups = {
    { Name = "shells", Description = "d", Singular = "SHELLS_ONE", Plural = "SHELLS_MANY", Zero = "SHELLS_NONE" },
    { Name = "plural_only", Plural = "SHELLS_MANY", Zero = "SHELLS_NONE" },
    { Name = "bare" },
  })");
  const hom::ItemGroupData& groups = *hom::ItemGroupData::Instance();
  const hom::ItemGroupInfo& shells = *groups.Find("shells");
  EXPECT_EQ(shells.description, "d");
  EXPECT_EQ(shells.GetCountText(3, "x"), u"3 shells");
  EXPECT_EQ(shells.GetCountText(1, "x"), u"1 shell");
  EXPECT_EQ(shells.GetCountText(0, "x"), u"no shells (0)");
  // Without a Singular, a count of 1 goes to the Zero text and not to the Plural, though both are
  // there. The text still shows the real count.
  EXPECT_EQ(groups.Find("plural_only")->GetCountText(1, "x"), u"no shells (1)");
  // A group without texts answers with the caller's fallback, and with its own name as the last
  // resort.
  EXPECT_EQ(groups.Find("bare")->GetCountText(0, "fallback"), u"fallback");
  EXPECT_EQ(groups.Find("bare")->GetCountText(0, ""), u"bare");
  texts.Remove("SHELLS_ONE");
  texts.Remove("SHELLS_MANY");
  texts.Remove("SHELLS_NONE");
}

// ---- inventory groups

TEST_F(CombinationTables, InventoryGroupsFilterByGroupsAndTags) {
  Write("infos/items.lua", R"(Items = {
    { Name = "key", Group = "quest", MetaData = "metal" },
    { Name = "trowel", Group = "quest, tools" },
    { Name = "coin", MetaData = "metal" },
  })");
  Write("infos/inventory_groups.lua", R"(InventoryGroups = {
    { Name = "quest", WhiteList = "quest", BlackList = "tools" },
    { Name = "metal_quest", WhiteList = "quest; metal" },
    { Name = "everything" },
    { WhiteList = "nameless" },
  })");
  const hom::InventoryGroupData& groups = *hom::InventoryGroupData::Instance();
  EXPECT_EQ(groups.Count(), 3);
  const hom::ItemData& items = *hom::ItemData::Instance();
  const hom::InventoryGroupInfo& quest = *groups.Find("quest");
  EXPECT_TRUE(quest.Accepts(items.Find("key")));
  // Trowel is in "quest", which the white list wants, but also in "tools", and one hit on the
  // black list is enough to refuse it.
  EXPECT_FALSE(quest.Accepts(items.Find("trowel")));
  EXPECT_FALSE(quest.Accepts(items.Find("coin")));
  // The names on a white list must be met together, not one of them: key has the group "quest" and
  // the tag "metal", while coin has the tag alone and is refused.
  EXPECT_TRUE(groups.Find("metal_quest")->Accepts(items.Find("key")));
  EXPECT_FALSE(groups.Find("metal_quest")->Accepts(items.Find("coin")));
  // With neither list there is nothing to fail, so an ungrouped item passes; a null item is still
  // refused.
  EXPECT_TRUE(groups.Find("everything")->Accepts(items.Find("coin")));
  EXPECT_FALSE(groups.Find("everything")->Accepts(nullptr));
}

// ---- interactive items

TEST_F(CombinationTables, TheActiveUseIsTheFirstUnlockedOneNotDone) {
  Write("infos/interactive_items.lua", R"(InteractiveItems = {
    { Name = "note", Type = "examine", Action = "read", UnlockKeyword = "has_lens", DoneKeyword = "note_read" },
    { Name = "note", Type = "Examine", Action = "squint", DoneKeyword = "has_lens" },
    { Name = "note", Type = "burn", Action = "burn", Minigame = "fire", Icon = "flame" },
    { Type = "lost" },
    { Name = "trowel", Room = "garden", ShakeKeyword = "!dug" },
  })");
  const hom::InteractiveItemData& uses = *hom::InteractiveItemData::Instance();
  EXPECT_EQ(uses.Count(), 2);
  EXPECT_EQ(uses.FindActive("trowel", ""), nullptr) << "a row of the game's fields alone offers no use";
  // Rows of one name gather as uses in file order, and that order decides which of several open
  // uses FindActive returns.
  EXPECT_EQ(uses.Find("note")->uses.size(), 3u);
  EXPECT_EQ(uses.FindActive("missing", ""), nullptr);
  // Without a record store the first use of the type answers.
  EXPECT_EQ(uses.FindActive("note", "")->action, "read");
  EXPECT_EQ(uses.FindActive("note", "burn")->minigame, "fire");

  TempDir folder;
  // From here on the keywords are asked. With none set, "read" is still locked, so the search
  // moves on to "squint", which needs no unlocking and is not done.
  KeywordStore store(folder.Path());
  EXPECT_EQ(uses.FindActive("note", "")->action, "squint");
  EXPECT_EQ(uses.FindActive("NOTE", "EXAMINE")->action, "squint");
  // This one keyword does two things: it unlocks the first use and marks the second as done.
  store.Set("has_lens");
  EXPECT_EQ(uses.FindActive("note", "examine")->action, "read");
  store.Set("note_read");
  EXPECT_EQ(uses.FindActive("note", "examine"), nullptr) << "a done use is passed over even when unlocked";
  // Without a type the search goes past both finished examine uses and reaches "burn", which has
  // no keywords.
  EXPECT_EQ(uses.FindActive("note", "")->action, "burn");
  EXPECT_EQ(uses.FindActive("note", "burn")->icon, "flame");
}

}  // namespace
