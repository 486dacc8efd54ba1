#pragma once
// hom::HOMMinigameMusicNotes: the "musicnotes" kind. The player drags note
// items onto guide items (the lines of a stave, say), each guide standing
// for a sound; the trigger plays the notes in order, each with the sound of
// the guide under it, shows for each whether its guide is right, close or
// wrong, and solves the round when every note sits where the round's
// melody asks. The melodies come from "infos/musicnotes.lua".
//
// Item-list entries: notes[melody] (no room item; RoundMin and RoundMax
// choose the rounds), node (a note with an item state machine that drags
// it), guide[sound] and trigger.

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "hom/data/design_table.h"
#include "hom/minigame/selection/hom_minigame_sequencer.h"

namespace hom {

struct MusicNoteInfo {
  struct Step {
    std::string Guide;
    float Time = 0.1f;
  };
  std::string Name;
  std::string CorrectAction;
  std::string CloseAction;
  std::string WrongAction;
  std::vector<Step> Sequence;
};

class MusicNodeData : public DesignTable<MusicNoteInfo> {
 public:
  static MusicNodeData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  MusicNodeData();
};

class HOMMinigameMusicNotes : public HOMMinigameSequencerBase {
 public:
  // The interaction classes the playback holds: the framework's item
  // interaction and the family's node clicks.
  static constexpr int32_t kPlaybackLocks[2] = {3, 6};

  struct NOTES_ENTRY {
    std::string name;
    int32_t roundMin = -1;
    int32_t roundMax = -1;
  };

  explicit HOMMinigameMusicNotes(HOMRoom* owner);
  ~HOMMinigameMusicNotes() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameMusicNotes(room); }

  // ---- the kind's operations
  void SetupRound() override;
  virtual void UpdateNoteVisuals();
  virtual void OrderGuides();
  virtual void SnapNoteToGuide(SEQUENCER_NODE* node);

  void PlayStep(int32_t i);
  void AlignNoteToGuide(SEQUENCER_NODE* note, SEQUENCER_NODE* guide, bool animate);
  float GuideDistance(const SEQUENCER_NODE* note, const SEQUENCER_NODE* guide) const;
  void SetPlaybackLock(bool on);
  // "correct", "close", "wrong" or empty: what the note would show.
  std::string NoteKey(SEQUENCER_NODE* note, bool* correct);

  // ---- the family's
  bool TakeDataEntry(const ItemListEntry* entry, const std::string& typeName, const std::string& param) override;
  void AddNode(SEQUENCER_NODE* node) override;
  void Init() override;
  void BeginRound(int32_t r) override;
  bool CheckSequence() override;
  bool IsGameComplete() override { return playIndex < 0 && stepTimer.remaining < 0.0f; }
  bool AllowsRepeats() override { return false; }
  bool IsRoundSolved() override { return playIndex < 0; }

  // ---- the base's
  void ReadOptions() override;
  void Tick(float dt) override;
  void Solve() override;
  int32_t GiveHint(int32_t kind) override;
  bool IsBusy() override;

  std::vector<NOTES_ENTRY> sequences;
  const MusicNoteInfo* melody = nullptr;
  math::Counter stepTimer{0.0f, -1.0f};
  int32_t playIndex = -1;
  int32_t correctProximity = 2;
  bool vertical = false;
  bool alignBottom = false;
  bool playbackLock = false;

 private:
  static void OnDragEnded(HOMItem* item, void* owner, intptr_t value);
  SEQUENCER_NODE* CurrentGuide(const SEQUENCER_NODE* note) const;
};

}  // namespace hom
