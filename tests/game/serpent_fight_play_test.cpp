// The sea serpent's fight on the garden's shore, played as a player plays
// it with window events. The aiming: the panel rides on the pointer, a shot
// while the knob is outside the green zone misses and the lantern reloads,
// and a pointer kept still narrows and slows the knob. The fight: the key's
// runes shot in the first round, the second round's runes flying out of the
// serpent, a rune of another group reshuffling the runes and clearing the
// one found, and the win. A fight left mid-round or won, opened once more,
// is won again.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/random.h"
#include "game/played_minigame.h"
#include "game/played_serpent.h"
#include "game/minigames/pz2_bossfight_rule.h"
#include "game/minigames/pz2_minigame_bossfight.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_slider.h"

namespace {

class SerpentFightPlay : public played_game::SerpentMoves<played_game::PlayedMinigame> {
 protected:
  // The fight opened from the shore, its weapon in place.
  PZ2MinigameBossfight* OpenFight() {
    EXPECT_NO_FATAL_FAILURE(WalkInto("hall"));
    EXPECT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);
    // The key group and the runes' places are drawn from the generator.
    num::CRandom::Seed(11);
    return FromShore("serpent_driven_off");
  }
  // The shore clicked and the fight once open, its lantern up; done names
  // the keyword that says it was won before it could be seen.
  PZ2MinigameBossfight* FromShore(const char* done) {
    hom::HOMItem* shore = Room()->FindItem("garden_shore");
    EXPECT_NE(shore, nullptr);
    if (!shore) return nullptr;
    ClickItem(shore);
    return UntilAiming(done);
  }
};

TEST_F(SerpentFightPlay, ThePanelRidesOnThePointerAMissReloadsAndARestingPointerNarrowsTheKnob) {
  Play([&] {
    PZ2MinigameBossfight* fight = OpenFight();
    ASSERT_NE(fight, nullptr);
    ASSERT_NE(rule_->panel, nullptr);
    ASSERT_NE(rule_->target, nullptr);
    ASSERT_NE(rule_->slider, nullptr);
    EXPECT_EQ(fight->currentRunes.size(), 4u);
    EXPECT_EQ(fight->GetRoom()->FindItem("fight_key")->Image.find("rune_") != std::string::npos, true)
        << "the key stone shows its group";
    Keep("serpent_open");
    // The reticle's centre follows the pointer.
    for (const math::Vec2 at : {math::Vec2(0.3f, 0.6f), math::Vec2(0.62f, 0.35f)}) {
      MoveTo(at.x, at.y);
      Frames(2);
      const math::Vec2 centre = rule_->target->GetPosition() + rule_->target->GetSize() * 0.5f;
      EXPECT_NEAR(centre.x, at.x, 0.002f);
      EXPECT_NEAR(centre.y, at.y, 0.004f);
    }
    // A shot outside the green zone: a miss, the rune untouched, a reload.
    hom::HOMItem* rune = KeyRunes(fight).front();
    ASSERT_NO_FATAL_FAILURE(Shoot(fight, rune, false));
    EXPECT_FALSE(rune->IsSelected());
    EXPECT_EQ(rule_->currentVideo, 1) << "the lantern reloads";
    EXPECT_FALSE(rule_->CanShoot());
    Keep("serpent_miss");
    for (int i = 0; i < 120 && !rule_->CanShoot(); ++i) Frame();
    EXPECT_TRUE(rule_->CanShoot()) << "the reload ends";
    // The pointer kept still: after the record's 3 s the knob runs between
    // 0.45 * 0.5 and 1 - 0.45 * 0.5 at half a slider a second.
    Frames(200);
    EXPECT_NEAR(rule_->aimLow, rule_->greenLow * 0.5f, 0.002f);
    EXPECT_NEAR(rule_->aimHigh, 1.0f + (rule_->greenHigh - 1.0f) * 0.5f, 0.002f);
    EXPECT_FLOAT_EQ(rule_->speed, 0.5f);
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 150; ++i) {
      Frame();
      low = std::min(low, rule_->slider->GetValue());
      high = std::max(high, rule_->slider->GetValue());
    }
    EXPECT_NEAR(low, rule_->aimLow, 0.01f);
    EXPECT_NEAR(high, rule_->aimHigh, 0.01f);
    Keep("serpent_narrowed");
    // A move starts the narrowing over.
    MoveTo(0.4f, 0.4f);
    Frames(2);
    EXPECT_LT(rule_->aimLow, 0.02f);
  });
}

TEST_F(SerpentFightPlay, TheKeyRunesWinTwoRoundsAndAWrongRuneReshuffles) {
  Play([&] {
    PZ2MinigameBossfight* fight = OpenFight();
    ASSERT_NE(fight, nullptr);
    // Round 1: every rune of the key's group.
    std::vector<hom::HOMItem*> keys = KeyRunes(fight);
    ASSERT_FALSE(keys.empty());
    for (hom::HOMItem* rune : keys) {
      ASSERT_NO_FATAL_FAILURE(Shoot(fight, rune, true));
      if (fight->state == PZ2MinigameBossfight::kAttack) break;
      EXPECT_TRUE(rune->IsSelected()) << rune->Name;
    }
    EXPECT_EQ(fight->state, PZ2MinigameBossfight::kAttack) << "the keeper strikes";
    Keep("serpent_attack");
    // Round 2: a rune more, each flying out of the serpent's middle.
    for (int i = 0; i < 600 && fight->currentRound < 2; ++i) Frame();
    ASSERT_EQ(fight->currentRound, 2);
    EXPECT_EQ(fight->currentRunes.size(), 5u);
    ASSERT_NE(fight->boss, nullptr);
    const math::Vec2 serpent = fight->boss->item->GetCenter(true);
    hom::HOMItem* last = fight->currentRunes.back()->item;
    EXPECT_NEAR(last->GetCenter(true).x, serpent.x, 0.01f) << "still at the serpent, waiting its turn";
    EXPECT_NEAR(last->GetCenter(true).y, serpent.y, 0.01f);
    Frames(20);
    Keep("serpent_runes_fly");
    Frames(60);
    const PZ2BossfightActor* placed = fight->SlotOccupantOf(last);
    ASSERT_NE(placed, nullptr);
    for (const auto& slot : fight->runeSlots)
      if (slot.occupant == placed) {
        EXPECT_NEAR(last->GetCenter(true).x, slot.centre.x, 0.002f) << "landed";
      }
    // One key rune found, then a rune of another group: a reshuffle that
    // clears the one found.
    keys = KeyRunes(fight);
    ASSERT_GE(keys.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(Shoot(fight, keys.front(), true));
    EXPECT_TRUE(keys.front()->IsSelected());
    hom::HOMItem* wrong = OtherRune(fight);
    ASSERT_NE(wrong, nullptr);
    ASSERT_NO_FATAL_FAILURE(Shoot(fight, wrong, true));
    EXPECT_EQ(fight->state, PZ2MinigameBossfight::kShuffling);
    for (int i = 0; i < 600 && fight->state == PZ2MinigameBossfight::kShuffling; ++i) Frame();
    EXPECT_FALSE(keys.front()->IsSelected()) << "the reshuffle clears the rune found";
    Keep("serpent_reshuffled");
    // The key's runes again, and the win.
    for (hom::HOMItem* rune : KeyRunes(fight)) {
      ASSERT_NO_FATAL_FAILURE(Shoot(fight, rune, true));
      if (fight->state == PZ2MinigameBossfight::kAttack) break;
    }
    EXPECT_EQ(fight->state, PZ2MinigameBossfight::kAttack);
    for (int i = 0; i < 900 && !Holds("serpent_driven_off"); ++i) Frame();
    EXPECT_TRUE(Holds("serpent_driven_off")) << Log();
    EXPECT_TRUE(rule_->leaving || !Live<PZ2MinigameBossfight>("serpent_fight")) << "the lantern goes down";
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the fight closes once won";
  });
}

// The fight's aiming rule is the one its row names in "Rules": the fight
// carries it once, and it decides the player's shots, a miss while the
// knob is off the green zone and a hit on it.
TEST_F(SerpentFightPlay, TheAimingRuleIsTheOneTheFightsRowNamesAndItDecidesTheShots) {
  Play([&] {
    PZ2MinigameBossfight* fight = OpenFight();
    ASSERT_NE(fight, nullptr);
    ASSERT_NE(fight->GetRecord(), nullptr);
    EXPECT_EQ(fight->GetRecord()->rules, "bossfight[serpent_fight]") << "the row names its rule";
    ASSERT_NE(fight->rules, nullptr);
    ASSERT_EQ(fight->rules->GetRules().size(), 1u) << "the rule is there once";
    EXPECT_EQ(fight->rules->GetRules().front(), rule_);
    EXPECT_EQ(rule_->params, "serpent_fight");
    ASSERT_NO_FATAL_FAILURE(UntilSettled(fight));
    hom::HOMItem* rune = KeyRunes(fight).front();
    ASSERT_NO_FATAL_FAILURE(Shoot(fight, rune, false));
    EXPECT_FALSE(rune->IsSelected()) << "off the green zone the rule takes the shot: a miss";
    EXPECT_EQ(rule_->currentVideo, 1) << "the lantern reloads";
    ASSERT_NO_FATAL_FAILURE(UntilSettled(fight));
    ASSERT_NO_FATAL_FAILURE(Shoot(fight, rune, true));
    EXPECT_TRUE(rune->IsSelected() || fight->state == PZ2MinigameBossfight::kAttack) << "on it, a hit";
  });
}

// Fights met again: one left mid-round by the close button and opened
// again from the shore, then, once won, opened again as the bonus replay
// opens it; each shows its runes where they can be shot and is won.
TEST_F(SerpentFightPlay, AFightLeftMidRoundOrWonIsWonAgainWhenOpenedOnceMore) {
  Play([&] {
    PZ2MinigameBossfight* fight = OpenFight();
    ASSERT_NE(fight, nullptr);
    ASSERT_NO_FATAL_FAILURE(UntilSettled(fight));
    // One key rune found, then the fight left by the close button.
    hom::HOMItem* found = KeyRunes(fight).front();
    ASSERT_NO_FATAL_FAILURE(Shoot(fight, found, true));
    EXPECT_TRUE(found->IsSelected());
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("minigame_panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("minigame_close")));
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr) << "the close button leaves the fight";
    Frames(30);
    // Opened again from the shore: a fight a player can win.
    num::CRandom::Seed(7);
    fight = FromShore("serpent_driven_off");
    ASSERT_NE(fight, nullptr);
    ASSERT_NO_FATAL_FAILURE(UntilSettled(fight));
    ASSERT_NO_FATAL_FAILURE(ExpectRunesPlayable(fight));
    Keep("serpent_left_and_reopened");
    ASSERT_NO_FATAL_FAILURE(WinFight(fight));
    Frames(30);
    // Won: opened again as the bonus replay opens it, laid out afresh, and
    // won once more.
    num::CRandom::Seed(5);
    {
      auto* replay = new hom::HOMMinigameOverlay(Room(), true);
      ASSERT_TRUE(replay->OpenMinigame("serpent_fight", false));
      HOMPopupManager::Instance().AddOverlay(replay, true, std::string(), std::string(), std::string());
    }
    fight = UntilAiming("serpent_fight_never_done");
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->currentRound, 1);
    ASSERT_NO_FATAL_FAILURE(UntilSettled(fight));
    ASSERT_NO_FATAL_FAILURE(ExpectRunesPlayable(fight));
    Keep("serpent_reopened");
    ASSERT_NO_FATAL_FAILURE(WinFight(fight));
  });
}

}  // namespace
