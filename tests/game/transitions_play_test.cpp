// The game's transitions and animations as a player meets them, with
// window events: the loading screen fades into the main menu through
// "fade_state"; the settings popup fades in from its snapshot with
// sparkles over its plate and fades out before it hides; the keeper's
// dialog panel rises from below the screen and types his line in; and the
// owl on the study desk darts its eyes between the desk's objects and the
// pointer.

#include <algorithm>
#include <string>
#include <vector>
#include <typeinfo>

#include "dialog/dialog.h"
#include "game/played_room.h"
#include "game/fx/pz2_crazy_eyes.h"
#include "game/fx/pz2_dialog_anim.h"
#include "game/fx/pz2_popup_animations.h"
#include "game/fx/pz2_state_transitions.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/state/hom_game_state.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_eyes.h"
#include "hom/play/room/hom_room.h"
#include "hom/ui/hom_dialog.h"
#include "ui/fonts/font_animation.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using played_game::PlayedRoom;

// Each test plays its steps inside Play and advances the game frame by frame. The waits are loops
// with a frame limit, so a state that never comes ends the loop and the check after it fails with
// a message, where an open wait would hang. Transitions and movers are caught while they run, so
// the order of looking and advancing matters throughout.
class TransitionsPlay : public PlayedRoom {
 protected:
  // A quick click, the game run only a few frames after it, so that what
  // it starts can be watched from its beginning.
  void Tap(float x, float y) {
    Click(x, y, {.after = 1});
  }
  // The tap goes to the middle of the widget. A null widget fails the ASSERT, which leaves just
  // this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
  void TapWidget(ui::UIWidget* w) {
    ASSERT_NE(w, nullptr);
    Tap(w->GetPosition().x + w->GetSize().x * 0.5f, w->GetPosition().y + w->GetSize().y * 0.5f);
  }
  // Looks at the panel's first mover alone. A null result means no panel or a first mover of
  // another kind, which lets callers poll with it until the fade begins.
  static pz2::PZ2UIFade* FadeOn(ui::UIWidget* panel) {
    return panel ? dynamic_cast<pz2::PZ2UIFade*>(panel->GetMover(0)) : nullptr;
  }
};

TEST_F(TransitionsPlay, BackFromTheCreditsFadesIntoTheMenuThroughTheStateFade) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
    // Waits for two things at once: the menu has settled and no popup is still animating, since
    // either could swallow the tap that follows.
    for (int i = 0; i < 600 && (!Settled("main_menu") || popups.CountAnimating(true, nullptr) > 0); ++i) Frame();
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    // A missing menu is passed on as a null widget, so TapWidget reports it as a failed check and
    // the test does not crash on it.
    ASSERT_NO_FATAL_FAILURE(TapWidget(menu ? menu->FindChild("SETTINGS") : nullptr));
    for (int i = 0; i < 120 && (!Shown("Settings") || popups.CountAnimating(true, nullptr) > 0); ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Settings", "Credits"));
    for (int i = 0; i < 600 && !Settled("credits"); ++i) Frame();
    ASSERT_TRUE(InState("credits")) << Log();
    ui::UIWidget* credits = ui::UIManager::Instance().FindPanel("credits");
    ASSERT_NE(credits, nullptr);
    ASSERT_NO_FATAL_FAILURE(TapWidget(credits->FindChild("ReturnWidget")));
    gameflow::TransitionManager& transitions = gameflow::GameFlowManager::Instance().GetTransitions();
    pz2::PZ2StateTransitionFade* out = nullptr;
    // The transition may begin some frames after the tap. Looking before each Frame catches it as
    // soon as it exists, near the start of its fade.
    for (int i = 0; i < 60 && !out; ++i) {
      out = dynamic_cast<pz2::PZ2StateTransitionFade*>(transitions.GetOut());
      if (!out) Frame();
    }
    ASSERT_NE(out, nullptr) << "Back leaves through fade_state\n" << Log();
    EXPECT_EQ(out->kindName, "fade_state");
    EXPECT_NEAR(out->phase.start, 0.6f, 1e-5) << "STATE_TRANSITION_TIME, whatever the base";
    EXPECT_EQ(gameflow::GameFlowManager::Instance().GetCurrentStateName(), "credits")
        << "the credits stay under the colour";
    // The credits go under the colour, then the menu comes out of it.
    const uint32_t first = out->OverlayColour() >> 24;
    // The shift by 24 leaves the top byte of the colour, its alpha, from 0 for clear to 255 for
    // solid.
    uint32_t later = first;
    // The alpha is read before Frame, because the transition may be gone once the frame has run.
    // After that the old pointer is merely compared, never followed, and later keeps the last
    // alpha seen: above 200 of 255 means the screen was nearly covered.
    for (int i = 0; i < 600 && transitions.GetOut() == out; ++i) {
      later = out->OverlayColour() >> 24;
      Frame();
    }
    EXPECT_GT(later, first);
    EXPECT_GT(later, 200u) << "all but covered at the end of the first half";
    auto* in = dynamic_cast<pz2::PZ2StateTransitionFade*>(transitions.GetIn());
    ASSERT_NE(in, nullptr);
    // Both halves use the same class; the reversed flag makes this one run from covered back to
    // clear.
    EXPECT_TRUE(in->reversed);
    // The state changes between the halves, while the colour hides the screen: credits was still
    // current during the first and main_menu is by the start of the second.
    EXPECT_EQ(gameflow::GameFlowManager::Instance().GetCurrentStateName(), "main_menu")
        << "the menu under the second half";
    const uint32_t covered = in->OverlayColour() >> 24;
    Frames(10);
    // Ten frames may be enough to finish the second half, so the alpha is read again only if the
    // same transition is still running.
    if (transitions.GetIn() == in) {
      EXPECT_LT(in->OverlayColour() >> 24, covered) << "the menu comes out of it";
    }
    for (int i = 0; i < 600 && transitions.IsRunning(); ++i) Frame();
    EXPECT_FALSE(transitions.IsRunning());
    EXPECT_TRUE(InState("main_menu"));
  });
}

TEST_F(TransitionsPlay, TheSettingsPopupFadesInWithSparklesAndFadesOutBeforeItHides) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
    // Popups left from the start are waited out first, so the settings popup is the one being
    // watched from here on.
    for (int i = 0; i < 600 && popups.CountAnimating(true, nullptr) > 0; ++i) Frame();
    for (int i = 0; i < 600 && !Settled("main_menu"); ++i) Frame();
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    ASSERT_NO_FATAL_FAILURE(TapWidget(menu ? menu->FindChild("SETTINGS") : nullptr));
    gameflow::UIPopup* settings = popups.FindPopup("Settings");
    ASSERT_NE(settings, nullptr);
    pz2::PZ2UIFade* fade = nullptr;
    // The popup can be found before its fade is attached, so the mover is polled for up to 60
    // frames.
    for (int i = 0; i < 60 && !fade; ++i) {
      fade = FadeOn(settings->panel);
      if (!fade) Frame();
    }
    // Feeds the failure message below with the kind of mover found, if there is one, when it is
    // not the expected fade.
    const auto* mover = settings->panel->GetMoverCount() ? settings->panel->GetMover(0) : nullptr;
    ASSERT_NE(fade, nullptr) << "the settings fade in " << (settings->startHook != nullptr) << " movers "
                             << settings->panel->GetMoverCount() << " visible " << settings->panel->IsVisible() << " "
                             << (mover ? typeid(*mover).name() : "");
    // Together with the next check this keeps the fade's span above 0 and at most 1, with 0.01
    // allowed for rounding.
    EXPECT_LT(fade->to - fade->from, 1.01f);
    EXPECT_GT(fade->to, fade->from);
    EXPECT_TRUE(fade->DrawsFromSnapshot()) << "the panel is drawn from its picture";
    EXPECT_FALSE(settings->panel->IsActive()) << "no clicks while it fades";
    // This is a reference to the live list and not a copy, which is what lets the last loop of the
    // test see it empty.
    const auto& sparkles = pz2::PZ2PopupAnimations::Instance().GetSparkles();
    ASSERT_FALSE(sparkles.empty()) << "sparkles over the plate";
    EXPECT_EQ(sparkles.back().panel->GetName().rfind("popup_anim_code_panel_", 0), 0u);
    ASSERT_NE(sparkles.back().panel->GetSystem(), nullptr) << "effects/fx_popup_fadein.p2d";
    // The alpha at two points on the way.
    const float early = fade->Value();
    Frames(4);
    // The same mover must still be there, or the two values would belong to different fades and
    // could not be compared.
    ASSERT_EQ(FadeOn(settings->panel), fade);
    const float late = fade->Value();
    EXPECT_GT(late, early);
    EXPECT_LT(late, 1.0f);
    for (int i = 0; i < 120 && settings->panel->HasMovers(); ++i) Frame();
    EXPECT_FALSE(settings->panel->HasMovers());
    EXPECT_TRUE(settings->panel->IsActive()) << "it takes clicks once it is in";
    // Beside the plate the dimmer closes it: it fades out and then hides.
    Tap(0.1f, 0.9f);
    // The tap runs just one frame after the click, so the closing fade has to be in place
    // immediately; unlike the opening one it is not polled for.
    pz2::PZ2UIFade* out = FadeOn(settings->panel);
    ASSERT_NE(out, nullptr) << "the settings fade out";
    EXPECT_GT(out->from, out->to);
    // Hiding waits for the fade: the popup still counts as shown here and goes in the loop below.
    EXPECT_TRUE(Shown("Settings")) << "still there while it fades";
    for (int i = 0; i < 120 && Shown("Settings"); ++i) Frame();
    EXPECT_FALSE(Shown("Settings"));
    // The sparkles die out and their panels go.
    for (int i = 0; i < 900 && !sparkles.empty(); ++i) Frame();
    EXPECT_TRUE(sparkles.empty());
  });
}

TEST_F(TransitionsPlay, TheKeepersDialogPanelRisesAndTypesHisLine) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    // The opening scene must end before the note can be clicked, and the extra frames after it
    // give the room time to settle.
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    Frames(30);
    hom::HOMItem* note = Room()->FindItem("hall_note");
    ASSERT_NE(note, nullptr);
    const math::Vec2 at = note->Position + note->Size * 0.5f;
    Tap(at.x, at.y);
    auto* d = dynamic_cast<hom::HOMDialog*>(HOMPopupManager::Instance().FindOverlay("keeper_note",
                                                                                    hom::HOMOverlay::kTypeDialog));
    ASSERT_NE(d, nullptr) << Log();
    // Checks the kind of animation first, since the rise and the typing below both come from it.
    ASSERT_NE(dynamic_cast<pz2::PZ2DialogUIAnim*>(d->GetDialog()->GetUIAnim()), nullptr) << "the game's \"custom\"";
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("dialog");
    ui::UIWidget* line = panel ? panel->FindChild("bubble_text") : nullptr;
    ASSERT_NE(line, nullptr);
    // On its way up from below the screen, with his line held back.
    float lowest = 2.0f, highest = -1.0f;
    // Movers alone would not do as a condition: before the rise begins the panel may have none yet
    // while it waits below, so a y above 0.5 keeps the loop going too.
    for (int i = 0; i < 120 && (panel->HasMovers() || panel->GetPosition().y > 0.5f); ++i) {
      const float y = panel->GetPosition().y;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
      // Near the rest position typing is no longer ruled out, so the check is limited to frames
      // where the panel is clearly on its way, with y above 0.05.
      if (panel->HasMovers() && y > 0.05f) {
        EXPECT_EQ(line->GetTextBlock().FindAnimation("flip_h"), nullptr) << "no typing while it rises";
      }
      Frame();
    }
    EXPECT_GT(highest, 0.5f) << "it came from below";
    // Since y grows downwards and the rest is at 0, a negative value means the panel went past its
    // place before it came back.
    EXPECT_LT(lowest, 0.0f) << "a little past its rest";
    EXPECT_NEAR(panel->GetPosition().y, 0.0f, 1e-4);
    // The line is held back until the panel has risen, so its text may still be empty here and is
    // waited for.
    for (int i = 0; i < 300 && line->GetTextString().empty(); ++i) Frame();
    EXPECT_EQ(line->GetTextString(), "Gone to tend the light, I wrote. And so I did.");
    const FontAnimation* typing = line->GetTextBlock().FindAnimation("flip_h");
    ASSERT_NE(typing, nullptr) << "typed in";
    EXPECT_EQ(typing->GetParams(), "time[0.0200],startdelay[0.5000]");
    EXPECT_EQ(line->GetTextBlock().colour, pz2::PZ2DialogUIAnim::kEasyColour) << "yellow on easy";
  });
}

TEST_F(TransitionsPlay, TheOwlsEyesDartBetweenTheDeskObjectsAndThePointer) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    UntilRoomTakesInput();
    Frames(30);
    // The desk's top opens its hidden-object scene.
    hom::HOMItem* desk = Room()->FindItem("study_desk");
    ASSERT_NE(desk, nullptr);
    // Aims a tenth of the way down the desk and not at its middle, because it is the top that
    // opens the scene.
    Tap(desk->Position.x + desk->Size.x * 0.5f, desk->Position.y + desk->Size.y * 0.1f);
    hom::HOMMinigameOverlay* overlay = nullptr;
    for (int i = 0; i < 600 && !(overlay && overlay->opened && overlay->GetHolder()->GetMinigame()); ++i) {
      Frame();
      // The overlay is looked up afresh after each frame, so a pointer to one that has closed
      // meanwhile is not kept. The wait ends once it is open and its minigame exists.
      overlay = nullptr;
      for (const auto& entry : HOMPopupManager::Instance().GetOverlays())
        if (auto* o = dynamic_cast<hom::HOMMinigameOverlay*>(entry.overlay)) overlay = o;
    }
    ASSERT_NE(overlay, nullptr) << Log();
    // The scene is a room of its own inside the overlay's holder, so its items are looked up there
    // and not through Room.
    hom::HOMRoom* scene = overlay->GetHolder()->GetRoom();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GetName(), "study_desk");
    Frames(60);
    auto* owl = dynamic_cast<hom::HOMItemEyes*>(scene->FindItem("desk_owl_eyes"));
    ASSERT_NE(owl, nullptr);
    auto* behaviour = dynamic_cast<pz2::PZ2CrazyEyes*>(owl->eyes.GetBehavior());
    ASSERT_NE(behaviour, nullptr) << "crazy_eyes";
    EXPECT_FLOAT_EQ(behaviour->rate, 1.5f);
    // The behaviour gets its minigame some frames after the scene opens, and the items collected
    // below come from that pointer.
    for (int i = 0; i < 600 && !behaviour->minigame; ++i) Frame();
    ASSERT_NE(behaviour->minigame, nullptr) << "the desk scene's minigame";
    // The pointer on the compass: the eyes settle on it.
    hom::HOMItem* compass = scene->FindItem("compass");
    ASSERT_NE(compass, nullptr);
    const math::Vec2 centre = compass->GetCenter(true);
    MoveTo(centre.x, centre.y);
    bool onCompass = false;
    for (int i = 0; i < 600 && !onCompass; ++i) {
      Frame();
      onCompass = (owl->eyes.target - centre).Length() < 1e-4f;
    }
    EXPECT_TRUE(onCompass) << "looking at the object under the pointer";
    // With the pointer on an object the glance lasts the plain rate, 1.5, with no distance in it.
    EXPECT_FLOAT_EQ(behaviour->timer.start, 1.5f);
    Frames(200);
    EXPECT_LT((owl->eyes.target - centre).Length(), 1e-4f) << "and staying on it";
    // Far from every object: they dart about, each glance longer.
    MoveTo(0.02f, 0.98f);
    bool moved = false;
    for (int i = 0; i < 900 && !moved; ++i) {
      Frame();
      // The limit is ten times the 1e-4 used for settling, so a rounding difference can't pass for
      // a glance away.
      moved = (owl->eyes.target - centre).Length() > 1e-3f;
    }
    EXPECT_TRUE(moved) << "the eyes left the compass";
    // Each glance lasts rate x the distance to the nearest object.
    std::vector<hom::HOMItem*> items;
    // Gathers the scene's visible clickable items to work out the nearest one independently of the
    // behaviour.
    behaviour->minigame->CollectItems(items, hom::HOMMinigameBase::kItemClickable,
                                      static_cast<int32_t>(hom::HOMMinigameBase::kCollectVisible), 0);
    ASSERT_FALSE(items.empty());
    // Starts far above any distance possible on a screen whose coordinates run from 0 to 1, so the
    // first item replaces it.
    float nearest = 10.0f;
    for (hom::HOMItem* item : items)
      nearest = std::min(nearest, (item->GetCenter(true) - math::Vec2(0.02f, 0.98f)).Length());
    // The distance runs from the pointer to an item's centre: with the nearest at 0.4, a glance
    // would last 1.5 x 0.4 = 0.6. The point 0.02, 0.98 in the loop has to match the MoveTo above.
    EXPECT_NEAR(behaviour->timer.start, 1.5f * nearest, 1e-3f);
  });
}

}  // namespace
