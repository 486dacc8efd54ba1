#pragma once
// hom::HOMMinigameSequencerBase: the minigames in which the player arranges
// or enters a sequence on room items and then presses a trigger to have it
// checked ("musicnotes", "password", "itemstates"). The item list's entries
// whose CustomData names a node type ("type[param]") become nodes on their
// room items; the nodes entered in the round are kept in order; a trigger
// asks for the check, which runs on the next tick, and a right sequence
// solves the round. The family runs its rounds itself (its saved state is
// the round reached), so the holder only ends the minigame once the last
// round is won and the end effect is over.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"

namespace hom {

struct ItemListEntry;

class HOMMinigameSequencerBase : public HOMMinigameBase, public HOMRoundSaveTarget {
 public:
  enum NodeType : int32_t { kNode = 0, kTrigger = 1, kGuide = 2, kDisplay = 3 };
  // OnItemClick's answers.
  static constexpr int32_t kNotHandled = 0;
  static constexpr int32_t kHandled = 1;
  static constexpr int32_t kBlocked = 3;
  // While held (the music's playback holds it) no node takes a click.
  static constexpr int32_t kInputLock = 6;

  struct SEQUENCER_NODE {
    HOMItem* item = nullptr;
    const ItemListEntry* info = nullptr;
    int32_t type = -1;
    std::string param;
    int32_t value = 0;
    bool active = false;
  };

  explicit HOMMinigameSequencerBase(HOMRoom* owner);
  ~HOMMinigameSequencerBase() override;

  // ---- the family's operations
  virtual void Init();
  virtual void BeginRound(int32_t r);
  virtual bool CheckSequence() = 0;
  virtual bool IsGameComplete() = 0;
  virtual bool AllowsRepeats() { return true; }
  virtual bool ResetsOnWrong() { return false; }
  virtual bool TakeItemEntry(HOMItem* item, const ItemListEntry* entry, const std::string& typeName,
                             const std::string& param);
  virtual bool TakeDataEntry(const ItemListEntry* entry, const std::string& typeName, const std::string& param);
  virtual bool ResetPlayed() { return false; }
  virtual bool IsRoundSolved() { return true; }
  virtual void OnSequenceCorrect() {}
  virtual void OnSequenceWrong() {}
  virtual int32_t ParseNodeType(const std::string& typeName);
  virtual SEQUENCER_NODE* NewNode() { return new SEQUENCER_NODE(); }
  virtual void AddNode(SEQUENCER_NODE* node);
  virtual int32_t OnNodeClick(SEQUENCER_NODE* node) {
    (void)node;
    return kBlocked;
  }
  virtual int32_t OnTriggerClick(SEQUENCER_NODE* node);
  virtual int32_t OnGuideClick(SEQUENCER_NODE* node) {
    (void)node;
    return kNotHandled;
  }
  virtual int32_t OnOtherNodeClick(SEQUENCER_NODE* node) {
    (void)node;
    return kNotHandled;
  }
  virtual bool IsPlayableNode(SEQUENCER_NODE* node) { return node && node->active && node->type == kNode; }
  virtual void ShowNode(SEQUENCER_NODE* node, bool immediate);

  // ---- shared
  void ClearPlayed() { played.clear(); }
  int32_t CollectNodes(std::vector<SEQUENCER_NODE*>& list, int32_t type, bool activeOnly) const;
  bool AddPlayed(SEQUENCER_NODE* node);
  bool RemovePlayed(int32_t index);
  int32_t IndexOfNode(const SEQUENCER_NODE* node, bool inPlayed) const;
  SEQUENCER_NODE* FindNodeByItemName(const std::string& name) const;
  SEQUENCER_NODE* FindNodeByItem(const HOMItem* item) const;

  // ---- the base's operations
  void SetInfo(const MinigameInfo* record) override;
  void Start() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void Solve() override;
  bool IsRoundInRange(int32_t min, int32_t max) override;
  int32_t GetRound() override { return round + 1; }
  bool IsLastRound() override { return round >= roundCount - 1; }
  bool StartRound(int32_t) override { return false; }
  int32_t OnItemClick(HOMGameItem* item) override;
  bool IsBusy() override;
  bool GetItemState(HOMItem* item, int32_t& flags) override;
  bool OnUIButton(const std::string& command, const std::string& parameter) override;
  void UpdateUI() override;

  // ---- the save record's
  int32_t GetRoundIndex() const override { return round; }
  void SetRoundIndex(int32_t index) override { round = index; }
  // The record's Rounds: a restore asks before the nodes are built.
  int32_t GetRoundCount() const override;
  void Reinitialise() override { Init(); }

  std::vector<SEQUENCER_NODE*> nodes;  // owned
  std::vector<SEQUENCER_NODE*> played;
  int32_t round = 0;
  int32_t roundCount = 1;
  bool checkPending = false;
  bool roundChecked = false;

 protected:
  void DeleteNodes();
};

}  // namespace hom
