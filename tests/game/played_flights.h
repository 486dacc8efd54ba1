#pragma once
// The played tests of the things that fly to the HUD: waiting for an
// item's flight of a kind, and following a flight along its straight line
// from where the item lay to a HUD button, sampled a quarter and three
// quarters of the way.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/played_minigame.h"
#include "game/ui/pz2_game_ui.h"
#include "hom/core/hom_game_rms.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace played_game {

class PlayedFlights : public PlayedMinigame {
 protected:
  bool RunUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      if (!Frame()) return false;
    }
    return done();
  }
  hom::HOMItem* ShownItem(const char* name) {
    hom::HOMItem* item = Room() ? Room()->FindItem(name) : nullptr;
    if (!item || !RunUntil([&] { return item->IsVisible(); }, 120)) return nullptr;
    return item;
  }
  // The pointer pressed and let go where it is, and one frame for the
  // release.
  void ClickHere() {
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    Frame();
  }
  static void SetKeyword(const char* name) { HOMGameRMS::Instance()->SetKeywordList(name, false, Room(), true); }

  template <class Kind>
  Kind* Flight(int frames) {
    Kind* found = nullptr;
    RunUntil(
        [&] {
          for (hom::HOMItemTransition* t : hom::HOMItemTransitionManager::Instance().Running())
            if (auto* kind = dynamic_cast<Kind*>(t)) found = kind;
          return found != nullptr;
        },
        frames);
    return found;
  }

  // Clicks the item and follows its flight to the button whose centre the
  // HUD gives: it pops where the item lay, then crosses the straight line
  // to the button, sampled a quarter and three quarters of the way, and
  // lands there.
  template <class Kind>
  void FliesToItsButton(hom::HOMItem* item, bool (pz2::PZ2GameUI::*buttonPos)(math::Vec2&, bool) const) {
    ASSERT_NE(item, nullptr);
    const math::Vec2 from = CentreOf(item);
    ASSERT_NO_FATAL_FAILURE(ClickItem(item));
    Kind* flight = Flight<Kind>(60);
    ASSERT_NE(flight, nullptr) << item->Name << "'s flight\n" << Log();
    EXPECT_TRUE(RunUntil([&] { return !item->IsVisible(); }, 60)) << "gone from the room";
    ASSERT_NO_FATAL_FAILURE(FollowsTheLine(flight, item, from, buttonPos));
  }
  void FollowsTheLine(hom::HOMItemTransitionGenSprite* flight, hom::HOMItem* item, const math::Vec2& from,
                      bool (pz2::PZ2GameUI::*buttonPos)(math::Vec2&, bool) const) {
    EXPECT_EQ(flight->item, item);
    ASSERT_TRUE(flight->sprite.HasImage()) << "the item's large icon\n" << Log();
    math::Vec2 button;
    ASSERT_TRUE((pz2::PZ2GameUI::Instance().*buttonPos)(button, true)) << "the button is on the HUD";
    // The picture stays whole on the screen: a button at the edge is
    // reached as near as its half size allows.
    const math::Vec2 half = flight->imageSize * 0.5f;
    ASSERT_GT(half.x, 0.0f);
    button.x = std::clamp(button.x, half.x, 1.0f - half.x);
    button.y = std::clamp(button.y, half.y, 1.0f - half.y);
    const math::Vec2 view = Room()->position;
    const float zoom = flight->zoom;
    ASSERT_GT(zoom, 0.0f);
    // On screen, as the room's view draws it.
    const auto onScreen = [&](const math::Vec2& p) { return p * zoom; };
    EXPECT_NEAR(onScreen(flight->startPos).x + view.x, from.x, 1e-3f);
    EXPECT_NEAR(onScreen(flight->startPos).y + view.y, from.y, 1e-3f);
    hom::HOMItemTransitionManager& flights = hom::HOMItemTransitionManager::Instance();
    float last = 2.0f;
    for (float share : {0.25f, 0.75f}) {
      ASSERT_TRUE(RunUntil([&] { return !flights.IsActiveFor(flight) || (flight->delayTimer.IsExpired() &&
                                                                             flight->timer.GetProgress() >= share); },
                           240))
          << share;
      ASSERT_TRUE(flights.IsActiveFor(flight)) << "landed before " << share;
      const float t = flight->timer.GetProgress();
      ASSERT_LT(t, share + 0.2f) << "a frame's step";
      const hom::TransitionSpriteFrame frame = flight->ComputeFrame({0.0f, 0.0f}, 1.0f);
      ASSERT_TRUE(frame.visible);
      const math::Vec2 expected = from + (button - from) * t;
      EXPECT_NEAR(frame.centre.x + view.x, expected.x, 2e-3f) << share;
      EXPECT_NEAR(frame.centre.y + view.y, expected.y, 2e-3f) << share;
      EXPECT_NEAR(frame.angle, 360.0f * t, 1e-2f) << "one turn on the way";
      const math::Vec2 d = button - (frame.centre + view);
      const float left = std::sqrt(d.x * d.x + d.y * d.y);
      EXPECT_LT(left, last) << "nearer the button at " << share;
      last = left;
      // A picture to look at (it takes a frame of its own).
      Keep((item->Name + "_flight_" + std::to_string(static_cast<int>(share * 100.0f))).c_str());
    }
    EXPECT_TRUE(RunUntil([&] { return !flights.IsActiveFor(flight); }, 120)) << "it lands";
  }
};

}  // namespace played_game
