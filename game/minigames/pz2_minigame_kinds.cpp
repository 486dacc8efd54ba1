/*
 * Adds small changes of behaviour to framework minigames and enters the game's kinds in the
 * minigame factory. Each override calls the framework's version or answers a question for it, and
 * keeps no state of its own. The registration ties a kind name to a static Create function,
 * through which the factory makes the minigame for a room.
 */
#include "game/minigames/pz2_minigame_kinds.h"

#include "game/minigames/pz2_minigame_chesslike.h"
#include "game/minigames/pz2_minigame_combi_unique.h"
#include "game/minigames/pz2_minigame_combi_video.h"
#include "game/minigames/pz2_minigame_fillgrid.h"
#include "game/minigames/pz2_minigame_hoguess.h"
#include "game/minigames/pz2_minigame_linkmaze.h"
#include "game/minigames/pz2_minigame_linksweb.h"
#include "game/minigames/pz2_minigame_pathswap.h"
#include "game/minigames/pz2_minigame_potionswap.h"
#include "game/minigames/pz2_minigame_selection.h"
#include "game/minigames/pz2_minigame_stickerbook.h"
#include "game/minigames/pz2_minigame_triggerswap.h"

#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/sound_data.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"

// ------------------------------------------------------ colour dropper

void PZ2MinigameColorDropper::SignalCorrect(hom::HOMItem* item, bool sound) {
  // Reads selected before the base call, so the sound does not depend on what the base does with
  // the selection.
  if (sound && selected && selected->item) PlayPickedCorrect(selected->item);
  HOMMinigameColorDropper::SignalCorrect(item, sound);
}

void PZ2MinigameColorDropper::PlayPickedCorrect(hom::HOMItem* source) {
  hom::HOMAudioManager::Instance().PlayItemEvent(source, hom::kOnCorrect, false);
}

bool PZ2MinigameColorDropper::CanHint(const DROP_ITEMSET& set) {
  // A target without an item has nothing to check or point at and is never hinted.
  if (!set.item) return false;
  // Asked without feedback: a hint must not show the failure words or run
  // the failure actions of a target the player has not touched.
  hom::PrerequisiteData* prerequisites = hom::PrerequisiteData::Instance();
  // Without a prerequisite store nothing can forbid the hint, so the target counts as open.
  return !prerequisites || prerequisites->CheckItem(set.item, nullptr, false, false);
}

// ------------------------------------------------------------ close-up

void PZ2MinigameCU::OnEmptyClick() {
  HOMMinigameCU::OnEmptyClick();
  hom::HOMDragItem* held = hom::HOMDragItem::Instance();
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  // Goes on only when something is actually held and the option allows dropping it; otherwise the
  // click ends with the base's handling above.
  if (!held || !held->GetHeld() || !policy || !policy->DropsHeldItemOnEmptyClick()) return;
  held->Release(true, true);
  // The thing is let go even without a room; only the message needs one.
  if (room) room->ShowMessage(room->CombineFailedKey(), kMessageSeconds, 0);
}

// -------------------------------------------------------- registration

namespace pz2 {

void RegisterMinigameKinds() {
  hom::HOMMinigameFactory& factory = hom::HOMMinigameFactory::Instance();
  // The Create functions capture nothing and are registered by address, so no minigame is built
  // until the factory is asked for one.
  factory.Add("colordrop", &PZ2MinigameColorDropper::Create, true);
  factory.Add("closeup", &PZ2MinigameCU::Create, true);
  factory.Add("combi_switch", &PZ2MinigameCombiSwitch::Create, true);
  factory.Add("pz_jigsaw", &PZ2MinigameJigsaw::Create, true);
  factory.Add("pz_pathswap", &PZ2MinigamePathSwap::Create, true);
  factory.Add("pz_combi_unique", &PZ2MinigameCombiUnique::Create, true);
  factory.Add("pz_combi_video", &PZ2MinigameCombiVideo::Create, true);
  factory.Add("pz_linkmaze", &PZ2MinigameLinkMaze::Create, true);
  factory.Add("pz_triggerswap", &PZ2MinigameTriggerSwap::Create, true);
  factory.Add("pz_potionswap", &PZ2MinigamePotionSwap::Create, true);
  factory.Add("pz_chesslike", &PZ2MinigameChesslike::Create, true);
  factory.Add("pz_linksweb", &PZ2MinigameLinksWeb::Create, true);
  factory.Add("pz_selection", &PZ2MinigameSelection::Create, true);
  // Where a class carries its name in kKind, the registration takes it from there, so the two
  // cannot drift apart.
  factory.Add(pz2::PZ2MinigameHOGuess::kKind, &pz2::PZ2MinigameHOGuess::Create, true);
  factory.Add(pz2::PZ2MinigameStickerbook::kKind, &pz2::PZ2MinigameStickerbook::Create, true);
  factory.Add(PZ2MinigameFillGrid::kKind, &PZ2MinigameFillGrid::Create, true);
}

}  // namespace pz2
