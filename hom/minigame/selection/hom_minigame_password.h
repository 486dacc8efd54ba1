#pragma once
// hom::HOMMinigamePassword: the "password" kind, a keypad or lock in the
// room. Key items each stand for one symbol, display items show what has
// been entered, an enter trigger submits the entry and a back trigger takes
// the last symbol away. A round is solved when the entered ids equal the
// round's password token by token; a wrong entry is cleared.
//
// Item-list entries: password[tok,tok,...] (no room item; RoundMin and
// RoundMax choose the rounds), node[id['..'], image['..']] keys, trigger
// or trigger[back], disp or display with an optional empty image.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/minigame/selection/hom_minigame_sequencer.h"

namespace hom {

class HOMMinigamePassword : public HOMMinigameSequencerBase {
 public:
  struct PASSWORD_ENTRY {
    int32_t first = -2;  // 0-based rounds; below 0 for an unset bound
    int32_t last = -2;
    std::vector<std::string> tokens;
  };

  explicit HOMMinigamePassword(HOMRoom* owner) : HOMMinigameSequencerBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigamePassword(room); }

  // ---- the kind's operations
  virtual void AddKeyNode(HOMItem* item, const ItemListEntry* entry, const std::string& param);
  virtual void AddTriggerNode(HOMItem* item, const ItemListEntry* entry, const std::string& param);
  virtual void AddDisplayNode(HOMItem* item, const ItemListEntry* entry, const std::string& param);
  virtual void UpdateDisplay();
  virtual bool MatchesPassword(const PASSWORD_ENTRY* entry);

  int32_t FindPasswordForRound() const;
  const PASSWORD_ENTRY* Current() const {
    return current >= 0 && current < static_cast<int32_t>(passwords.size()) ? &passwords[current] : nullptr;
  }

  // ---- the family's
  void Init() override;
  bool TakeDataEntry(const ItemListEntry* entry, const std::string& typeName, const std::string& param) override;
  bool TakeItemEntry(HOMItem* item, const ItemListEntry* entry, const std::string& typeName,
                     const std::string& param) override;
  int32_t ParseNodeType(const std::string& typeName) override;
  void BeginRound(int32_t r) override;
  bool CheckSequence() override;
  bool IsGameComplete() override { return true; }
  bool ResetsOnWrong() override { return true; }
  bool ResetPlayed() override;
  int32_t OnNodeClick(SEQUENCER_NODE* node) override;
  int32_t OnTriggerClick(SEQUENCER_NODE* node) override;

  // ---- the base's
  void ReadOptions() override;
  int32_t GiveHint(int32_t kind) override;
  // The item the hint would point at after taking the wrong symbols away;
  // null when there is none.
  HOMItem* HintTarget();

  std::vector<PASSWORD_ENTRY> passwords;
  int32_t current = -1;
  std::vector<std::string> symbols;
  bool autoTrigger = false;
  bool fullTriggerOnly = false;
  bool reverseDisplay = false;
  bool resetOnWrong = false;
};

}  // namespace hom
