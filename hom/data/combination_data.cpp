/*
 * Fills three tables from their Lua lists and answers which pair, recipe entry or animation fits
 * what the player puts together. Pairs are unique: a repeated pair key is reported and the earlier
 * record stays, while recipes and animation sets gather each further entry under the same name.
 * The pair table also keeps an index by item that points at the table's own records, so both are
 * rebuilt together. Item names must be filled in before a pair is filed, and ingredient hashes
 * must come from the same hash as the offered ones.
 */
#include "hom/data/combination_data.h"

#include <algorithm>
#include <cstdio>

#include "core/hash.h"
#include "hom/core/hom_game_rms.h"

namespace hom {

// ---- combinations

CombinationData::CombinationData() : DesignTable("infos/combinations.lua", "Combinations") {
  Load();
  CloseState();
}

CombinationData* CombinationData::Instance() { return InstanceOf<CombinationData>(); }

void CombinationData::Load() {
  // The index points at the table's records, so a reload empties both before reading anew.
  byItem_.DeleteAll();
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto combination = std::make_unique<CombinationInfo>();
    CombinationInfo& c = *combination;
    c.itemA = ReadText(e, "ItemA");
    c.itemB = ReadText(e, "ItemB");
    c.result = ReadText(e, "Result");
    c.prerequisite = ReadText(e, "Prerequisite");
    c.requisiteString = ReadText(e, "RequisiteString");
    c.journal = ReadText(e, "Journal");
    c.playEffect = ReadText(e, "PlayEffect");
    c.action = ReadText(e, "Action");
    c.actionOnWrongA = ReadText(e, "ActionOnWrongA");
    c.actionOnWrongB = ReadText(e, "ActionOnWrongB");
    c.cursor = ReadText(e, "Cursor");
    c.deleteA = ReadFlag(e, "DeleteA");
    c.deleteB = ReadFlag(e, "DeleteB");
    c.keepResultOnCursor = ReadFlag(e, "KeepResultOnCursor");
    c.forceDelete = ReadFlag(e, "ForceDelete");
    c.isWrong = ReadFlag(e, "IsWrong");
    c.oneWay = ReadFlag(e, "OneWay");
    c.disableFailMsg = ReadFlag(e, "DisableFailMsg");
    // A pair needs both names for its key and its index entries; the entry is dropped and freed
    // here.
    if (c.itemA.empty() || c.itemB.empty()) return;

    for (const std::string* item : {&c.itemA, &c.itemB}) {
      if (!byItem_.Find(*item)) byItem_.Insert(*item, new CombosByItem{*item, {}});
    }
    // The pair's key joins the names, so "a_b" with "c" and "a" with "b_c"
    // share one key: the line names both pairs.
    const std::string key = c.itemA + "_" + c.itemB;
    // The first pair of a key in file order wins, and the later one is freed on return.
    if (const CombinationInfo* kept = Find(key)) {
      ReportDuplicate(key + " (" + c.itemA + " with " + c.itemB + ")",
                      kept->itemA + "_" + kept->itemB + " (" + kept->itemA + " with " + kept->itemB + ")");
      return;
    }
    if (!Accept(key, combination.get())) {
      combination.release();  // deleted by Accept
      return;
    }
    // The table owns the record from here on; the index lists only borrow the pointer.
    CombinationInfo* filed = combination.release();
    // Both lookups succeed because the loop above added any item still lacking an index entry.
    byItem_.Find(filed->itemA)->combinations.push_back(filed);
    byItem_.Find(filed->itemB)->combinations.push_back(filed);
  });
}

CombinationInfo* CombinationData::FindCombination(std::string_view a, std::string_view b) const {
  std::string key;
  key.reserve(a.size() + b.size() + 1);
  key.append(a).append("_").append(b);
  if (CombinationInfo* c = Find(key)) return c;
  key.clear();
  key.append(b).append("_").append(a);
  // Only the reversed record's flag counts: with key_lock filed one way, asking for key with lock
  // finds it, lock with key does not.
  CombinationInfo* reversed = Find(key);
  return (reversed && !reversed->oneWay) ? reversed : nullptr;
}

// ---- recipes

bool RecipeEntry::Matches(const std::vector<uint32_t>& offered) const {
  const size_t n = offered.size();
  // With two ingredients, an offer of three passes this line but fails the next if exactMatch is
  // set; an offer of one fails here.
  if (n < static_cast<size_t>(count)) return false;
  if (exactMatch && n != static_cast<size_t>(count)) return false;
  for (uint32_t hash : hashes)
    if (std::find(offered.begin(), offered.end(), hash) == offered.end()) return false;
  if (completeKeyword.empty()) return true;
  HOMGameRMS* store = HOMGameRMS::Instance();
  // A recipe whose completion keywords already hold is done and no longer matches; without a store
  // nothing can be done yet, so it matches.
  return !store || !store->TestKeywords(completeKeyword);
}

std::vector<const RecipeEntry*> RecipeInfo::CollectMatches(const std::vector<uint32_t>& offered) const {
  std::vector<const RecipeEntry*> matches;
  for (const auto& entry : entries)
    if (entry->Matches(offered)) matches.push_back(entry.get());
  return matches;
}

RecipeData::RecipeData() : DesignTable("infos/recipe.lua", "Recipe") {
  Load();
  CloseState();
}

RecipeData* RecipeData::Instance() { return InstanceOf<RecipeData>(); }

void RecipeData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    const std::string name = ReadText(e, "Name");
    if (name.empty()) return;
    auto entry = std::make_unique<RecipeEntry>();
    entry->result = ReadText(e, "Result");
    entry->resultAction = ReadText(e, "ResultAction");
    entry->resultTarget = ReadText(e, "ResultTarget");
    entry->resultCustom = ReadText(e, "ResultCustom");
    entry->undoAction = ReadText(e, "UndoAction");
    entry->undoTarget = ReadText(e, "UndoTarget");
    entry->undoCustom = ReadText(e, "UndoCustom");
    entry->completeKeyword = ReadText(e, "CompleteKeyword");
    entry->exactMatch = ReadFlag(e, "ExactMatch");
    for (int k = 1; k <= RecipeEntry::kMaxItemKeys; ++k) {
      char key[16];
      std::snprintf(key, sizeof key, "Item%i", k);
      const std::string items = ReadText(e, key);
      // Numbering must have no gaps: with Item1 and Item3 filled but Item2 empty, reading stops
      // after Item1.
      if (items.empty()) break;
      for (std::string& item : SplitList(items, ",;:")) {
        // The hash is taken before the name is moved away. Item1 "salt,herb" and Item2 "oil" give
        // three items, three hashes and count 3.
        entry->hashes.push_back(util::HashNoCase(item));
        entry->items.push_back(std::move(item));
        ++entry->count;
      }
    }
    RecipeInfo* recipe = Find(name);
    if (!recipe) {
      recipe = new RecipeInfo;
      recipe->name = name;
      // On refusal the new ingredient set is still held by its unique_ptr and goes with it.
      if (!Accept(name, recipe)) return;
    }
    recipe->entries.push_back(std::move(entry));
  });
}

// ---- combination animations

bool ComboItemAnimEntry::AppliesTo(std::string_view pieceName, TagTest hasTag, const void* piece) const {
  // Without allowGroups, or with a null hasTag, only the piece's own name counts, in any letter
  // case.
  auto matches = [&](const std::string& name) {
    return EqualsNoCase(name, pieceName) || (allowGroups && hasTag && hasTag(piece, name));
  };
  // A white-list match wins even if the black list names the piece too.
  if (!whiteList.empty())
    for (const std::string& name : whiteList)
      if (matches(name)) return true;
  for (const std::string& name : blackList)
    if (matches(name)) return false;
  // A filled white list shuts out every piece it does not match, so the black list decides only
  // when the white list is empty.
  return whiteList.empty();
}

ComboItemAnimData::ComboItemAnimData() : DesignTable("infos/combo_itemanims.lua", "ComboItemAnims") {
  Load();
  CloseState();
}

ComboItemAnimData* ComboItemAnimData::Instance() { return InstanceOf<ComboItemAnimData>(); }

void ComboItemAnimData::Load() { LoadByEntries(); }

void ComboItemAnimData::ReadEntry(const script::LuaObject& e) {
  const std::string name = ReadText(e, "Name");
  const std::string itemAnim = ReadText(e, "ItemAnim");
  if (name.empty() || itemAnim.empty()) return;
  ComboItemAnimSet* set = Find(name);
  if (!set) {
    set = new ComboItemAnimSet;
    set->name = name;
    if (!Accept(name, set)) return;
  }
  auto entry = std::make_unique<ComboItemAnimEntry>();
  entry->itemAnim = itemAnim;
  // A missing flag becomes -1, which PassesSkipFlag accepts whether or not the minigame was
  // skipped.
  entry->skipFlag = script::ReadInt(e, "SkipFlag", -1);
  entry->allowGroups = ReadFlag(e, "AllowGroups");
  entry->whiteList = SplitList(ReadText(e, "WhiteList"), ",;|");
  entry->blackList = SplitList(ReadText(e, "BlackList"), ",;|");
  set->entries.push_back(std::move(entry));
}

}  // namespace hom
