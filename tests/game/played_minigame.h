#pragma once
// A played game that walks into one of the cottage's rooms, opens its
// minigames from their objects with the player's clicks and follows each
// through its overlay: the room's minigame tests share it.

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/vec.h"
#include "game/played_room.h"
#include "game/ui/pz2_game_ui.h"
#include "game/play/pz2_hint.h"
#include "gfx/golden_picture.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/collection/hom_minigame_collection.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace played_game {

class PlayedMinigame : public PlayedRoom {
 protected:
  using PlayedGame::ClickWidget;
  // Frames until the condition holds, at most the count; false when it
  // never did (or the game ended).
  bool RunUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      if (!Frame()) return false;
    }
    return done();
  }
  // A widget of the in-game interface's panel.
  static ui::UIWidget* HudWidget(const char* name) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    return panel ? panel->FindChild(name) : nullptr;
  }
  // A click on the widget's middle.
  void ClickWidget(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const math::Vec2 at = widget->GetPosition() + widget->GetSize() * 0.5f;
    Click(at.x, at.y);
  }
  // The game started and walked into the room ("hall", "study" or
  // "garden"), its greeting over.
  void WalkInto(const std::string& room) {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    for (int i = 0; i < 1800 && (state->GetInputBlock() != 0 || IsPlayingScene(Room())); ++i) Frame();
    ASSERT_NE(Room(), nullptr);
    if (Room()->GetName() != room) {
      ASSERT_NO_FATAL_FAILURE(Through(ExitTo(Room()->GetName(), room).c_str(), room.c_str()));
    }
    for (int i = 0; i < 1800 && (state->GetInputBlock() != 0 || IsPlayingScene(Room())); ++i) Frame();
    ASSERT_EQ(Room()->GetName(), room);
    Frames(30);
  }
  static math::Vec2 CentreOf(const hom::HOMItem* item) { return item->Position + item->Size * 0.5f; }
  static hom::HOMMinigameOverlay* Shown() {
    hom::HOMMinigameOverlay* found = nullptr;
    for (const auto& entry : HOMPopupManager::Instance().GetOverlays())
      if (auto* overlay = dynamic_cast<hom::HOMMinigameOverlay*>(entry.overlay)) found = overlay;
    return found;
  }
  // A click on the item's middle, a frame or two for each half. A piece
  // that wanders is followed as a player's hand follows it: the pointer
  // is put where it is now just before each half.
  void ClickItem(const hom::HOMItem* item) {
    const math::Vec2 at = CentreOf(item);
    MoveTo(at.x, at.y);
    Frames(2);
    PressAndRelease(item);
  }
  // The button pressed and let go on the item, the pointer put where the
  // item is just before each half.
  void PressAndRelease(const hom::HOMItem* item) {
    const math::Vec2 down = CentreOf(item);
    PointAt(down.x, down.y);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    const math::Vec2 up = CentreOf(item);
    PointAt(up.x, up.y);
    Button(SDL_MOUSEBUTTONUP);
    Frames(3);
  }
  // A piece of a collection clicked once no other piece lies near its
  // middle: wandering pieces cross one another, and a player waits for a
  // clear view of the one he wants. Pieces may halt under the pointer, so
  // it waits off the pieces until the view is clear; the press and the
  // release are frames apart, so the margin keeps a passing piece from
  // taking the release. A found piece still shown counts too: resting on
  // its found place it takes no click, but one on the piece beneath it.
  void ClickPiece(hom::HOMMinigameCollection* game, hom::HOMItem* item) {
    constexpr float kMargin = 0.02f;
    const auto near = [&](const math::Vec2& at, const hom::HOMItem* o) {
      return at.x > o->Position.x - kMargin && at.x < o->Position.x + o->Size.x + kMargin &&
             at.y > o->Position.y - kMargin && at.y < o->Position.y + o->Size.y + kMargin;
    };
    const auto covered = [&] {
      for (hom::CollectionPiece* other : game->pieces) {
        const hom::HOMItem* o = other->item;
        if (o && o != item && o->IsVisible() && near(CentreOf(item), o)) return true;
      }
      return false;
    };
    const auto offPieces = [&] {
      for (float y = 0.02f; y < 1.0f; y += 0.08f)
        for (float x = 0.02f; x < 1.0f; x += 0.08f) {
          bool clear = true;
          for (hom::CollectionPiece* other : game->pieces)
            if (other->item && near({x, y}, other->item)) clear = false;
          if (clear) return math::Vec2(x, y);
        }
      return math::Vec2(0.01f, 0.01f);
    };
    for (int i = 0; i < 600 && covered(); ++i) {
      const math::Vec2 away = offPieces();
      PointAt(away.x, away.y);
      Frame();
    }
    PressAndRelease(item);
  }
  pz2::PZ2Hint& Hint() { return pz2::PZ2GameUI::Instance().GetHint(); }
  // The hint button pressed once the hint is charged, and the frames given
  // for what it shows.
  void ClickHint(int settle = 10) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* button = panel->FindChild("hintbtn");
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 60 * 40 && !Hint().IsCharged(); ++i) Frame();
    ASSERT_TRUE(Hint().IsCharged());
    const math::Vec2 at = button->GetPosition() + button->GetSize() * 0.5f;
    Click(at.x, at.y);
    Frames(settle);
  }
  // Pressed on the item, dragged in small steps to the point and let go.
  void DragTo(const hom::HOMItem* item, const math::Vec2& to) {
    const math::Vec2 from = CentreOf(item);
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (int step = 1; step <= 8; ++step) {
      const float t = static_cast<float>(step) / 8.0f;
      MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    Frames(3);
    Button(SDL_MOUSEBUTTONUP);
    Frames(4);
  }
  static bool Holds(const char* keyword) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    return store && store->TestKeywords(keyword, false, nullptr);
  }
  // The named minigame once its overlay is open and still; null when the
  // keyword says it was done before it could be seen.
  template <class Kind>
  Kind* UntilOpen(const char* name, const char* done) {
    // Generous: the minigame's room may still be loading on a worker
    // thread, which a busy machine slows in frames.
    for (int i = 0; i < 1800; ++i) {
      hom::HOMMinigameOverlay* overlay = Shown();
      if (overlay && overlay->opened && !overlay->IsAnimating() && overlay->GetHolder()->GetData() &&
          overlay->GetHolder()->GetData()->name == name && overlay->GetHolder()->GetMinigame())
        return dynamic_cast<Kind*>(overlay->GetHolder()->GetMinigame());
      if (Holds(done)) return nullptr;
      Frame();
    }
    ADD_FAILURE() << name << " did not open\n" << Log();
    return nullptr;
  }
  // The named minigame while its overlay still shows it, else null.
  template <class Kind>
  static Kind* Live(const char* name) {
    hom::HOMMinigameOverlay* overlay = Shown();
    if (!overlay || !overlay->GetHolder() || !overlay->GetHolder()->GetData() ||
        overlay->GetHolder()->GetData()->name != name)
      return nullptr;
    return dynamic_cast<Kind*>(overlay->GetHolder()->GetMinigame());
  }
  // The frame kept as a picture under PZ_KEEP_SHOTS, to be looked at. Taking
  // it plays a frame, so a play that compares its next frame with a golden
  // picture keeps that frame instead (the overload below): otherwise the
  // golden written while keeping shots is a frame ahead of a plain run's.
  void Keep(const char* name) {
    if (!std::getenv("PZ_KEEP_SHOTS")) return;
    Keep(name, Shot());
  }
  // A frame already taken, kept under PZ_KEEP_SHOTS without playing another.
  void Keep(const char* name, const gfx_test::Picture& shot) {
    const char* folder = std::getenv("PZ_KEEP_SHOTS");
    if (!folder || shot.empty()) return;
    gfx_test::WritePicture(std::filesystem::path(folder) / (std::string(name) + ".png"), static_cast<uint32_t>(width_),
                           static_cast<uint32_t>(height_), shot);
  }

 private:
  // The cottage's doors between its three rooms.
  static std::string ExitTo(const std::string& from, const std::string& to) {
    if (to == "hall") return from == "garden" ? "garden_door" : "exit_to_hall";
    return "exit_to_" + to;
  }
};

}  // namespace played_game
