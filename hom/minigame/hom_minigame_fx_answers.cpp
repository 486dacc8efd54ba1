#include "hom/minigame/hom_minigame_fx_answers.h"

#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_ui.h"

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

}  // namespace hom
