/*
 * Answers the effect layer's questions about an open minigame and plays hint videos for minigames.
 * The answer classes forward to the minigame found for the room or handed in. The free functions
 * reach HOMMinigameBase as function pointers, set when InstallHintVideoPlayer runs.
 */
#include "hom/minigame/hom_minigame_fx_answers.h"

#include "hom/fx/hom_video_overlay.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/overlay/hom_popup_manager.h"

namespace hom {

bool HOMMinigameFxAnswers::FindEntryPosition(HOMRoom* room, const std::string& name, math::Vec2& out) {
  if (!room || name.empty()) return false;
  HOMMinigameBase* minigame = MinigameRegistry::Instance().FindByRoom(room, 0, nullptr);
  HOMMinigameUIBase* ui = minigame ? minigame->GetUI() : nullptr;
  return ui && ui->GetItemEntryPos(name, out);
}

void HOMMinigameEyeAnswers::MinigameItems(HOMMinigameBase* minigame, std::vector<HOMItem*>& out) {
  // The pieces the player can click, as the minigame sees them.
  if (minigame) minigame->CollectItems(out, HOMMinigameBase::kItemClickable, true, 0);
}

namespace {

// PlayHintVideo registers a HOMMinigameBase pointer as the untyped context, so the cast must name
// that same type.
void HintVideoDestroyed(HOMVideoOverlay* video, void* minigame) {
  static_cast<HOMMinigameBase*>(minigame)->OnHintVideoFinished(video);
}

HOMVideoOverlay* PlayHintVideo(HOMMinigameBase* minigame, const std::string& name, const std::string& part) {
  auto* video = new HOMVideoOverlay();
  // Until AddOverlay the video belongs to this function, so a failed SetVideo deletes it here and
  // null reports that nothing plays.
  if (!video->SetVideo(name, part)) {
    delete video;
    return nullptr;
  }
  video->Setup(minigame ? minigame->room : nullptr);
  if (minigame) video->SetOnDestroy(&HintVideoDestroyed, minigame);
  HOMPopupManager::Instance().AddOverlay(video, true, "", "", "");
  return video;
}

// The minigame has forgotten the video already; it closes without telling it.
void StopHintVideo(HOMVideoOverlay* video) {
  if (!video) return;
  // The callback goes first, so the later closing cannot call into a minigame that may be gone by
  // then.
  video->SetOnDestroy(nullptr, nullptr);
  video->closeRequested = true;
}

std::string HintVideoName(const HOMVideoOverlay* video) { return video ? video->GetVideoName() : std::string(); }

}  // namespace

void InstallHintVideoPlayer() {
  HOMMinigameBase::HintVideoPlayer& player = HOMMinigameBase::HintVideo();
  player.play = &PlayHintVideo;
  player.stop = &StopHintVideo;
  player.name = &HintVideoName;
}

}  // namespace hom
