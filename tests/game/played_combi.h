#pragma once
// The combination minigames played as a player plays them: a piece clicked
// and its picture's change waited for, a compass dial turned by clicks, for
// the played tests that meet them.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "core/combination.h"
#include "hom/minigame/anim/hom_item_anim_image.h"
#include "hom/minigame/combi/hom_minigame_combi.h"
#include "hom/minigame/combi/hom_minigame_combi_rotate.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"

namespace played_game {

template <class Base>
class CombiClicks : public Base {
 protected:
  // An item clicked at its middle with the button; on a piece of the open
  // minigame the player waits for its picture's change before the next
  // click.
  void ClickPiece(hom::HOMItem* item, uint8_t button = SDL_BUTTON_LEFT) {
    ASSERT_NE(item, nullptr);
    this->Click(item->Position + item->Size * 0.5f, {.before = 2, .after = 2}, button);
    const auto* change = dynamic_cast<const hom::HOMMinigameItemAnimChangeImage*>(ItemAnimShown());
    for (int i = 0; i < 60 && change && !change->records.empty(); ++i) this->Frame();
  }
  // The dial of a compass ring turned by clicks: forward (left) or back
  // (right) until it rests on the position, at least once.
  void TurnTo(hom::HOMMinigameCombiRotate* game, hom::HOMMinigameCombi::COMBI_ITEM& ring, int32_t position,
              bool forward) {
    num::Combination* dial = game->DialOf(ring);
    ASSERT_NE(dial, nullptr);
    for (int n = 0; n < 8; ++n) {
      ASSERT_NO_FATAL_FAILURE(ClickPiece(ring.item, forward ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT));
      if (dial->GetPosition() == position) break;
    }
    for (int i = 0; i < 600 && game->IsBusy(); ++i) this->Frame();
    ASSERT_EQ(dial->GetPosition(), position) << ring.name;
  }

 private:
  // What the topmost minigame's pieces play, or null.
  static hom::HOMMinigameItemAnim* ItemAnimShown() {
    hom::HOMMinigameOverlay* overlay = nullptr;
    for (const auto& entry : HOMPopupManager::Instance().GetOverlays())
      if (auto* found = dynamic_cast<hom::HOMMinigameOverlay*>(entry.overlay)) overlay = found;
    hom::HOMMinigameBase* game = overlay && overlay->GetHolder() ? overlay->GetHolder()->GetMinigame() : nullptr;
    return game ? game->GetItemAnim() : nullptr;
  }
};

}  // namespace played_game
