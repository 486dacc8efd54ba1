/*
 * Adds closeup behaviour to the minigame base: an option that disables leaving, and the expiry of
 * a completed closeup's room on Stop.
 */
#include "hom/minigame/closeup/hom_minigame_cu.h"

#include "hom/core/hom_game_rms.h"
#include "hom/data/minigame_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_res_man.h"

namespace hom {

void HOMMinigameCU::ReadOptions() {
  // Can only switch leaving off; a missing, zero or negative value keeps the present setting.
  if (!leaveDisabled && GetParamFloat("DisableClickClose", -1.0f) > 0.0f) leaveDisabled = true;
}

void HOMMinigameCU::Stop() {
  if (room && info && !info->completionKeyword.empty())
    if (HOMGameRMS* store = HOMGameRMS::Instance())
      if (store->TestKeywords(info->completionKeyword, false, nullptr)) HOMRoomResMan::Instance().ExpireRoom(room);
  HOMMinigameBase::Stop();
}

void HOMMinigameCU::UpdateUI() {
  if (ui) ui->Refresh();
}

}  // namespace hom
