#pragma once
// "pz_combi_video": the framework's combination video, its "video[...]"
// steps and its "starter" declared in the entries' AppData, so that a
// switch's CustomData stays free for its pictures. A hint that sets the
// last switch right starts the sequence, as the starter would.

#include <cstdint>
#include <string>

#include "hom/minigame/combi/hom_minigame_combi_video.h"

class PZ2MinigameCombiVideo : public hom::HOMMinigameCombiVideo {
 public:
  explicit PZ2MinigameCombiVideo(hom::HOMRoom* owner) : HOMMinigameCombiVideo(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameCombiVideo(room); }

  const std::string& DeclarationOf(const hom::ItemListEntry& entry) const override { return entry.appData; }
  int32_t GiveHint(int32_t kind) override;
  void OnAutomatorDone() override;

 private:
  // A hint's clicks are still being played.
  bool hinting_ = false;
};
