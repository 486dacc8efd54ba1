#pragma once
// What happens when things are put together. The combination table
// ("infos/combinations.lua", "Combinations") lists the pairs of items that may
// be combined, filed under ItemA + "_" + ItemB, with an index from every item
// to the combinations it takes part in. The recipe table ("infos/recipe.lua",
// "Recipe") lists per recipe the ingredient sets a recipe minigame accepts.
// The combination-animation table ("infos/combo_itemanims.lua",
// "ComboItemAnims") lists per name the item animations a minigame plays on
// its pieces and which pieces each applies to.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hom/data/design_table.h"

namespace hom {

// ---- combinations

struct CombinationInfo {
  std::string itemA;
  std::string itemB;
  std::string result;
  std::string prerequisite;
  std::string requisiteString;
  std::string journal;
  std::string playEffect;
  std::string action;
  std::string actionOnWrongA;
  std::string actionOnWrongB;
  std::string cursor;
  bool deleteA = false;
  bool deleteB = false;
  bool keepResultOnCursor = false;
  bool forceDelete = false;
  bool isWrong = false;
  bool oneWay = false;
  bool disableFailMsg = false;
};

// The combinations that name one item, in file order.
struct CombosByItem {
  std::string name;
  std::vector<CombinationInfo*> combinations;
};

class CombinationData : public DesignTable<CombinationInfo> {
 public:
  static CombinationData* Instance();
  void Load() override;

  // The combination of a with b: filed as a_b, else as b_a unless that one
  // works one way only; null when there is none.
  CombinationInfo* FindCombination(std::string_view a, std::string_view b) const;
  // The combinations that name the item, or null.
  CombosByItem* FindCombos(std::string_view item) const { return byItem_.Find(item); }
  const num::NamedSet<CombosByItem*>& GetCombosByItem() const { return byItem_; }

 private:
  template <class T>
  friend T* InstanceOf();
  CombinationData();

  num::NamedSet<CombosByItem*> byItem_{true, true, false};
};

// ---- recipes

struct RecipeEntry {
  static constexpr int kMaxItemKeys = 5;

  std::string result;
  std::string resultAction;
  std::string resultTarget;
  std::string resultCustom;
  std::string undoAction;
  std::string undoTarget;
  std::string undoCustom;
  std::string completeKeyword;
  bool exactMatch = false;
  std::vector<std::string> items;
  // The items' case-insensitive name hashes, in the same order.
  std::vector<uint32_t> hashes;
  int32_t count = 0;

  // Whether the set matches the offered ingredients (their name hashes): all
  // of its ingredients are offered, exactly these with exactMatch, and its
  // completion condition does not hold in the record store.
  bool Matches(const std::vector<uint32_t>& offered) const;
};

struct RecipeInfo {
  std::string name;
  std::vector<std::unique_ptr<RecipeEntry>> entries;

  // Every matching ingredient set, in file order.
  std::vector<const RecipeEntry*> CollectMatches(const std::vector<uint32_t>& offered) const;
};

class RecipeData : public DesignTable<RecipeInfo> {
 public:
  static RecipeData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  RecipeData();
};

// ---- combination animations

struct ComboItemAnimEntry {
  std::string itemAnim;
  // -1: always; 0: only while the minigame was not skipped; above 0: only
  // after it was skipped.
  int32_t skipFlag = -1;
  // List names also match the pieces' groups and tags.
  bool allowGroups = false;
  std::vector<std::string> whiteList;
  std::vector<std::string> blackList;

  bool PassesSkipFlag(bool skipped) const { return skipFlag < 0 || skipped == (skipFlag > 0); }

  // Whether the animation applies to a piece: a room object of the minigame,
  // or none. It needs the piece's name (GetName) and its tag test
  // (HasTag(tag, firstOnly)).
  template <class Piece>
  bool Applies(const Piece* piece) const {
    if (!piece) return false;
    return AppliesTo(
        piece->GetName(),
        [](const void* p, std::string_view tag) { return static_cast<const Piece*>(p)->HasTag(tag, false); },
        piece);
  }
  using TagTest = bool (*)(const void* piece, std::string_view tag);
  bool AppliesTo(std::string_view pieceName, TagTest hasTag, const void* piece) const;
};

struct ComboItemAnimSet {
  std::string name;
  std::vector<std::unique_ptr<ComboItemAnimEntry>> entries;
};

class ComboItemAnimData : public DesignTable<ComboItemAnimSet> {
 public:
  static ComboItemAnimData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  ComboItemAnimData();
};

}  // namespace hom
