#pragma once
// hom::HOMMinigameCombiVideo ("combi_video"): the player sets switches,
// then presses a starter item; video layers of the room then play one step
// after another, each showing its switch's right or wrong video. The game
// is won once every step has played right. A wrong step plays its wrong
// video (or, having none, nothing) and stops the sequence, so the switches
// can be changed and the starter pressed again. Entries of the item list:
// "video[switch:right video:wrong video]" on a video layer makes a step,
// "starter" the starter; the others are the switches.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/data/item_list_data.h"
#include "hom/minigame/combi/hom_minigame_combi.h"

namespace hom {

class HOMMinigameCombiVideo : public HOMMinigameCombi {
 public:
  struct VideoStep {
    HOMItem* videoItem = nullptr;
    HOMItem* switchItem = nullptr;
    std::string correctVideo;
    std::string wrongVideo;
  };

  explicit HOMMinigameCombiVideo(HOMRoom* owner) : HOMMinigameCombi(owner) {}
  ~HOMMinigameCombiVideo() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCombiVideo(room); }

  bool CanReset() override;
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  bool CheckFinished() override;
  void Solve() override;
  void Reset(bool flag) override;
  int32_t OnItemClick(HOMGameItem* item) override;
  int32_t GiveHint(int32_t kind) override;
  bool IsBusy() override;
  bool IsItemBusy(HOMItem* item, int32_t option) override;
  bool IsEntryExcluded(const ItemListEntry* entry) override;
  void CollectPieceEntries(std::vector<const ItemListEntry*>& out) override;

  void StartSequence();
  // Whether step index's switch is right; a step without a switch is.
  bool IsStepCorrect(int32_t index);
  void OnVideoFinished(HOMItem* item);
  void Advance(int32_t index);
  bool IsRunning() const { return currentStep >= 0; }
  // The entry's text that holds its "video[...]" or "starter" declaration.
  virtual const std::string& DeclarationOf(const ItemListEntry& entry) const { return entry.customData; }

  std::vector<VideoStep> steps;
  HOMItem* starter = nullptr;
  int32_t currentStep = -1;
  bool finished = false;
  bool playingWrong = false;

 private:
  static void VideoEnded(HOMItem* item, void* owner, intptr_t value);
  void Unsubscribe();
  bool subscribed_ = false;
};

}  // namespace hom
