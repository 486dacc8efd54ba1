#pragma once
// What the game says and does when it hints. The hint table
// ("infos/hints.lua", "Hints") gives per hint the text to show: one while the
// player's hint request is answered, texts chosen by keyword conditions or by
// the current room, and a default. The hint-action table
// ("infos/hintactions.lua", "HintActions") gives per room object the action
// lists run when the room hints at it, each row guarded by keyword, state
// and position conditions, so one object can be hinted differently as the
// game goes on.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/list_parse.h"
#include "hom/data/design_table.h"

namespace hom {

class HOMItem;

// ---- hint texts

struct HintInfo {
  static constexpr int kMaxPairs = 3;

  std::string name;
  std::string defaultDesc;
  std::string activeHint;
  // Keyword conditions and their texts, then room names and their texts;
  // only the first keywordCount and roomCount pairs were read.
  std::string keyword[kMaxPairs];
  std::string desc[kMaxPairs];
  std::string room[kMaxPairs];
  std::string roomDesc[kMaxPairs];
  int32_t keywordCount = 0;
  int32_t roomCount = 0;

  // The text key to show: ActiveHint while a hint request is answered, else
  // the text of the last keyword condition that holds, else that of the
  // last room pair naming the current room, else DefaultDesc.
  const std::string& GetText(std::string_view currentRoom, bool hintInProgress) const;
};

class HintData : public DesignTable<HintInfo> {
 public:
  static HintData* Instance();
  void Load() override;

  // The text key of the hint of that name; a name the table lacks is its
  // own text.
  std::string GetHintText(std::string_view name, std::string_view currentRoom, bool hintInProgress) const;

 private:
  template <class T>
  friend T* InstanceOf();
  HintData();
};

// ---- hint actions

struct HintActionInfo {
  std::string item;
  std::string actions;
  std::string keyword;
  std::string state;
  // A layout volume the object must lie in; negative tests nothing.
  int32_t stateVolume = -1;
  bool correctState = false;
  bool correctVolume = false;
  // Other objects of the room with the state each must be in ...
  std::vector<util::KeyPair> itemStates;
  // ... and the layout volume each must lie in.
  std::vector<util::KeyCount> itemVolumes;
  bool disableHintFX = false;

  // Whether the row's conditions hold for the room object; never without a
  // record store.
  bool Applies(const HOMItem* object) const;
};

struct HintActionInfoSet {
  std::string item;
  std::vector<std::unique_ptr<HintActionInfo>> rows;
};

class HintActionData : public DesignTable<HintActionInfoSet> {
 public:
  static HintActionData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  // The Actions of the object's first applying row in file order, handing
  // that row's DisableHintFX back; "" (and false) when none applies.
  std::string FindActions(const HOMItem* object, bool* disableHintFX) const;

 private:
  template <class T>
  friend T* InstanceOf();
  HintActionData();
};

}  // namespace hom
