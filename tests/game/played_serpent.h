#pragma once
// The sea serpent's fight played as a player plays it: each rune of the
// key's group shot while the aiming knob runs in the green zone, round by
// round, for the played tests that meet it.

#include <SDL2/SDL.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/string_util.h"
#include "core/vec.h"
#include "game/minigames/pz2_bossfight_rule.h"
#include "game/minigames/pz2_minigame_bossfight.h"
#include "game/played_game.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "ui/widgets/ui_slider.h"

namespace played_game {

template <class Base>
class SerpentMoves : public Base {
 protected:
  // The fight once open, its lantern up.
  PZ2MinigameBossfight* UntilAiming(const char* done) {
    PZ2MinigameBossfight* fight = Base::template UntilOpen<PZ2MinigameBossfight>("serpent_fight", done);
    if (!fight) return nullptr;
    rule_ = nullptr;
    if (fight->rules)
      for (hom::HOMMinigameRule* rule : fight->rules->GetRules())
        if (auto* aiming = dynamic_cast<PZ2MinigameRuleBossfight*>(rule)) rule_ = aiming;
    EXPECT_NE(rule_, nullptr) << "the game adds the aiming rule to the fight";
    if (!rule_) return nullptr;
    for (int i = 0; i < 600 && !rule_->CanShoot(); ++i) this->Frame();
    EXPECT_TRUE(rule_->CanShoot()) << "the lantern has come up and reloaded";
    return fight;
  }
  // Waits, the pointer resting on the rune, until the fight takes shots
  // and the knob runs into the green zone (or, for a miss, well outside
  // it), then presses and lets go without moving.
  void Shoot(PZ2MinigameBossfight* fight, hom::HOMItem* rune, bool good) {
    const math::Vec2 at = this->CentreOf(rune);
    this->MoveTo(at.x, at.y);
    const auto ready = [&] {
      if (!rule_->CanShoot() || fight->state != PZ2MinigameBossfight::kCasting || fight->IsItemBusy(rune, 0))
        return false;
      const float value = rule_->slider->GetValue();
      if (!good) return value < rule_->greenLow - 0.15f || value > rule_->greenHigh + 0.15f;
      return rule_->direction > 0.0f ? value >= rule_->greenLow && value <= rule_->greenLow + 0.02f
                                     : value <= rule_->greenHigh && value >= rule_->greenHigh - 0.02f;
    };
    for (int i = 0; i < 1800 && !ready(); ++i) this->Frame();
    ASSERT_TRUE(ready()) << "no chance to shoot " << rune->Name;
    this->Button(SDL_MOUSEBUTTONDOWN);
    this->Frame();
    this->Button(SDL_MOUSEBUTTONUP);
    this->Frames(2);
  }
  static std::vector<hom::HOMItem*> KeyRunes(const PZ2MinigameBossfight* fight) {
    std::vector<hom::HOMItem*> out;
    for (const PZ2BossfightActor* rune : fight->currentRunes)
      if (util::EqualsNoCase(rune->group, fight->keyGroup)) out.push_back(rune->item);
    return out;
  }
  static hom::HOMItem* OtherRune(const PZ2MinigameBossfight* fight) {
    for (const PZ2BossfightActor* rune : fight->currentRunes)
      if (!util::EqualsNoCase(rune->group, fight->keyGroup)) return rune->item;
    return nullptr;
  }

  // Each rune of the round shown, in a slot of its own at that slot's
  // place, and no two on top of one another: a player can reach them all.
  static void ExpectRunesPlayable(const PZ2MinigameBossfight* fight) {
    ASSERT_EQ(fight->currentRunes.size(), static_cast<size_t>(fight->activePositions));
    ASSERT_FALSE(KeyRunes(fight).empty());
    std::vector<math::Vec2> centres;
    for (const PZ2BossfightActor* rune : fight->currentRunes) {
      EXPECT_TRUE(rune->item->IsVisible()) << rune->item->Name << " is hidden";
      const PZ2BossfightActor* placed = fight->SlotOccupantOf(rune->item);
      EXPECT_EQ(placed, rune) << rune->item->Name << " has no slot";
      centres.push_back(rune->item->GetCenter(true));
    }
    for (size_t i = 0; i < centres.size(); ++i)
      for (size_t k = i + 1; k < centres.size(); ++k)
        EXPECT_GT(std::fabs(centres[i].x - centres[k].x) + std::fabs(centres[i].y - centres[k].y), 0.02f)
            << fight->currentRunes[i]->item->Name << " lies on " << fight->currentRunes[k]->item->Name;
  }
  // Runes at rest, the fight casting: the next shot can be taken.
  void UntilSettled(PZ2MinigameBossfight* fight) {
    for (int i = 0; i < 900 && (fight->state != PZ2MinigameBossfight::kCasting || fight->IsBusy()); ++i) this->Frame();
    ASSERT_EQ(fight->state, PZ2MinigameBossfight::kCasting);
  }
  // Every round's key runes shot, the serpent driven off and the fight
  // closed.
  void WinFight(PZ2MinigameBossfight* fight) {
    while (true) {
      ASSERT_NO_FATAL_FAILURE(UntilSettled(fight));
      ASSERT_NO_FATAL_FAILURE(ExpectRunesPlayable(fight));
      const int32_t round = fight->currentRound;
      for (hom::HOMItem* rune : KeyRunes(fight)) {
        ASSERT_NO_FATAL_FAILURE(Shoot(fight, rune, true));
        if (fight->state == PZ2MinigameBossfight::kAttack) break;
        // The boss's cast may end between two shots; the runes stay.
        ASSERT_NO_FATAL_FAILURE(UntilSettled(fight));
      }
      ASSERT_EQ(fight->state, PZ2MinigameBossfight::kAttack) << "round " << round << "\n" << this->Log();
      if (round == fight->roundCount) break;
      for (int i = 0; i < 900 && fight->currentRound == round; ++i) this->Frame();
      ASSERT_EQ(fight->currentRound, round + 1);
    }
    for (int i = 0; i < 900 && this->Shown(); ++i) this->Frame();
    EXPECT_EQ(this->Shown(), nullptr) << "the fight closes once won";
    EXPECT_TRUE(this->Holds("serpent_driven_off"));
  }

  PZ2MinigameRuleBossfight* rule_ = nullptr;
};

}  // namespace played_game
