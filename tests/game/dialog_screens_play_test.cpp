// The dialog, interaction and reward screens of the sample game, played as a
// player plays them: the keeper's note in the hall brings the keeper in to
// speak it (he walks in, his two lines show in turn though no voice plays,
// asking about the light sends him across, back to the note shows its lines
// again, goodbye sends him off, and the game remembers the note was
// heard); his portrait in the study and its eyes hide while he talks about
// it; the letters in the hall's drawer are read by clicking the drawer and
// the letter taken lands in an inventory slot after the reward's OK; and a
// room left with the letters' popup open runs the popup's abort actions.

#include <SDL.h>

#include <functional>
#include <string>

#include "cutscene/cutscene_biped.h"
#include "dialog/dialog.h"
#include "dialog/dialog_anim.h"
#include "dialog/dialog_data.h"
#include "gameflow/achievement_data.h"
#include "gameflow/achievements.h"
#include "game/played_room.h"
#include "hom/core/hom_game_rms.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_cutscene.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"
#include "hom/state/hom_game_state.h"
#include "hom/ui/hom_dialog.h"
#include "hom/ui/hom_interaction_ui.h"
#include "ui/ui_manager.h"

namespace {

using played_game::PlayedRoom;

class DialogScreensPlay : public PlayedRoom {
 protected:
  static constexpr int kStepFrames = 1800;
  // The two subtitle lines of the keeper's note.
  static constexpr const char* kNoteLine1 = "Gone to tend the light, I wrote. And so I did.";
  static constexpr const char* kNoteLine2 = "The study key lies somewhere in this hall. Find it.";

  bool RunUntil(const std::function<bool()>& done, int frames = kStepFrames) {
    for (int i = 0; i < frames && running_; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  static bool HasKeyword(const char* name) {
    return HOMGameRMS::Instance() && HOMGameRMS::Instance()->TestKeywords(name, false, nullptr);
  }
  static hom::HOMDialog* Dialog(const char* scene) {
    return dynamic_cast<hom::HOMDialog*>(HOMPopupManager::Instance().FindOverlay(scene, hom::HOMOverlay::kTypeDialog));
  }
  static hom::HOMInteractionUI* Interaction() {
    return dynamic_cast<hom::HOMInteractionUI*>(
        HOMPopupManager::Instance().FindOverlay("", hom::HOMOverlay::kTypeInteraction));
  }
  static ui::UIWidget* PanelWidget(const char* panel, const char* name) {
    ui::UIWidget* p = ui::UIManager::Instance().FindPanel(panel);
    return p ? p->FindChild(name) : nullptr;
  }
  static std::string TextOf(const char* panel, const char* name) {
    ui::UIWidget* w = PanelWidget(panel, name);
    return w ? w->GetTextString() : "(none)";
  }
  static bool Showing(const char* panel, const char* name) {
    ui::UIWidget* w = PanelWidget(panel, name);
    return w && w->IsVisibleInTree();
  }
  // A quick click, the game run only a few frames after it, so that what
  // it starts can be watched from its beginning.
  static constexpr played_game::ClickWaits kTap{.after = 2};
  // A click on the centre of a widget of a UI panel.
  void ClickPanel(const char* panel, const char* name) {
    ui::UIWidget* w = PanelWidget(panel, name);
    ASSERT_NE(w, nullptr) << panel << " has no " << name;
    ASSERT_TRUE(w->IsVisibleInTree()) << name << " is not shown";
    Click(w->GetPosition().x + w->GetSize().x * 0.5f, w->GetPosition().y + w->GetSize().y * 0.5f, kTap);
  }
  // A click on the centre of the current room's item.
  void ClickItem(const char* name) {
    hom::HOMItem* item = Room()->FindItem(name);
    ASSERT_NE(item, nullptr) << name;
    Click(item->Position + item->Size * 0.5f, kTap);
  }
  // The dialog's characters all stand, its panel rests and its options show.
  static bool Talking(hom::HOMDialog* d) {
    if (!d || !d->GetDialog() || d->GetDialog()->GetCharacters().empty()) return false;
    if (ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("dialog"); panel && panel->HasMovers()) return false;
    // Nor a rise or a line still waiting for the panel to rest.
    if (auto* anim = dynamic_cast<cutscene::DialogUIGenAnim*>(d->GetDialog()->GetUIAnim()))
      if (anim->slideInPending || anim->pendingTextWidget) return false;
    for (const auto& c : d->GetDialog()->GetCharacters())
      if (c->IsAnimating()) return false;
    return Showing("dialog", "option1");
  }
  // The keeper of the hall's greeting has come into the room and walks in.
  static bool GreetingKeeperWalks() {
    if (!Room()) return false;
    for (hom::HOMItem* item : Room()->GetItems().items)
      if (auto* scene = dynamic_cast<hom::HOMItemCutscene*>(item); scene && !scene->cutscene.finished)
        if (cutscene::Cutscene::Actor* keeper = scene->cutscene.FindActor("keeper"))
          return keeper->started && !keeper->deleted && keeper->frameIndex == 0;
    return false;
  }
  // Into the hall, past the keeper's greeting.
  void IntoTheHall() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), "hall");
    ASSERT_TRUE(RunUntil([] { return !played_game::IsPlayingScene(Room()); }));
  }
  // The hall's drawer opened with the key from the rug, and the letters'
  // popup up.
  void OpenTheDrawer() {
    ASSERT_NO_FATAL_FAILURE(ClickItem("key"));
    ASSERT_TRUE(RunUntil([] { return hom::HOMInventory::Instance()->FindEntry("key") != nullptr; }, 120));
    ASSERT_NO_FATAL_FAILURE(ClickItem("hall_drawer"));
    ASSERT_TRUE(RunUntil([] { return Interaction() && Showing("interaction", "title_text"); }, 300)) << Log();
    EXPECT_EQ(TextOf("interaction", "title_text"), "Old letters");
    EXPECT_EQ(TextOf("interaction", "option_1_text"), "Leave them be") << "reading has no button";
  }
};

TEST_F(DialogScreensPlay, TheKeeperSpeaksHisNoteCrossesOverAndLeaves) {
  Play([&] {
    // The note is read while the keeper's greeting has him walking in: he
    // cannot stand in the hall and in the dialog at once, so the greeting
    // plays out (its bell and its keyword) and he is gone from the room.
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    ASSERT_TRUE(RunUntil([] { return GreetingKeeperWalks(); })) << "the greeting never brought him in";
    // A badge's notice is up as the note is clicked: it makes way for the
    // dialog and comes back once the dialog has gone.
    auto* achievements = dynamic_cast<Achievements*>(app_->GetAchievements());
    ASSERT_NE(achievements, nullptr);
    static AchievementInfo notice;
    notice.name = util::HashedName("dialog_play_notice");
    notice.header = "ACH_FIRST_STEPS";
    achievements->Unlock(&notice, 1);
    gameflow::UIPopup* toast = achievements->GetToastPopup();
    ASSERT_NE(toast, nullptr);
    ASSERT_TRUE(RunUntil([&] { return toast->IsShown(); }, 60)) << "the notice shows";
    ASSERT_NO_FATAL_FAILURE(ClickItem("hall_note"));
    hom::HOMDialog* d = Dialog("keeper_note");
    ASSERT_NE(d, nullptr) << Log();
    Frames(2);
    EXPECT_FALSE(toast->IsShown()) << "the notice stands over the dialog";
    for (hom::HOMItem* item : Room()->GetItems().items) {
      if (auto* scene = dynamic_cast<hom::HOMItemCutscene*>(item)) {
        EXPECT_TRUE(scene->cutscene.finished) << "the greeting still stands behind the dialog";
      }
    }
    EXPECT_TRUE(HasKeyword("keeper_greeted")) << "the greeting's actions ran on its way out";
    EXPECT_FALSE(HasKeyword("note_heard"));
    // He walks in from the left to the first slot and speaks.
    cutscene::DialogCharacter* keeper = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (keeper = d->GetDialog()->FindCharacter("keeper")) != nullptr; }, 10));
    EXPECT_NE(dynamic_cast<cutscene::DialogAnimEnter*>(keeper->animation.get()), nullptr);
    EXPECT_NE(dynamic_cast<cutscene::CutsceneBiped*>(keeper->actor.get()), nullptr);
    EXPECT_FALSE(keeper->flipped);
    EXPECT_LT(keeper->position.x, 0.1f) << "on his way in from the left";
    EXPECT_FALSE(Showing("dialog", "option1")) << "the options wait for him";
    EXPECT_FALSE(Showing("dialog", "bubble_text")) << "and so does his line";
    ASSERT_TRUE(RunUntil([&] { return Talking(d); }, 120));
    EXPECT_NEAR(keeper->position.x, 0.16f, 1e-3f) << "on his slot";
    EXPECT_EQ(TextOf("dialog", "title"), "The keeper");
    EXPECT_EQ(TextOf("dialog", "bubble_text"), kNoteLine1);
    // No sound device here, so his voice cannot play: the second line comes
    // by its own time all the same.
    ASSERT_TRUE(RunUntil([&] { return TextOf("dialog", "bubble_text") == kNoteLine2; }, 600))
        << "still showing: " << TextOf("dialog", "bubble_text");
    EXPECT_EQ(TextOf("dialog", "option1"), "What does the light need?");
    EXPECT_EQ(TextOf("dialog", "option2"), "Goodbye.");
    EXPECT_FALSE(Showing("dialog", "option3")) << "an option widget without an option hides";

    // Asking about the light takes him to the other side.
    ASSERT_NO_FATAL_FAILURE(ClickPanel("dialog", "option1"));
    EXPECT_EQ(d->GetDialog()->GetCurrentScene(), cutscene::DialogSceneData::Instance().FindScene("keeper_lamp"));
    EXPECT_NE(dynamic_cast<cutscene::DialogAnimSlide*>(keeper->animation.get()), nullptr) << "he slides across";
    ASSERT_TRUE(RunUntil([&] { return Talking(d); }, 120));
    EXPECT_NEAR(keeper->position.x, 0.84f, 0.02f) << "across on the second slot";
    EXPECT_TRUE(keeper->flipped) << "facing back across";
    EXPECT_EQ(TextOf("dialog", "bubble_text"), "Oil and a new wick. The old chest in the study holds both.");

    // Back to his note: the question, asked once, is not offered again, and
    // the note is spoken line by line again, after a scene without lines.
    ASSERT_NO_FATAL_FAILURE(ClickPanel("dialog", "option1"));
    ASSERT_TRUE(RunUntil([&] { return Talking(d); }, 120));
    EXPECT_EQ(TextOf("dialog", "option1"), "Goodbye.");
    EXPECT_FALSE(Showing("dialog", "option2"));
    EXPECT_EQ(TextOf("dialog", "bubble_text"), kNoteLine1);
    ASSERT_TRUE(RunUntil([&] { return TextOf("dialog", "bubble_text") == kNoteLine2; }, 600))
        << "still showing: " << TextOf("dialog", "bubble_text");

    // Goodbye: he walks off, the dialog closes and the note counts as heard.
    ASSERT_NO_FATAL_FAILURE(ClickPanel("dialog", "option1"));
    EXPECT_NE(dynamic_cast<cutscene::DialogAnimExit*>(keeper->animation.get()), nullptr);
    EXPECT_FALSE(HasKeyword("note_heard")) << "not before he has gone";
    ASSERT_TRUE(RunUntil([] { return Dialog("keeper_note") == nullptr; }, 300));
    EXPECT_TRUE(HasKeyword("note_heard"));
    EXPECT_FALSE(ui::UIManager::Instance().FindPanel("dialog")->IsVisible());
    EXPECT_TRUE(RunUntil([&] { return toast->IsShown(); }, 60)) << "the notice comes back after the dialog";
    ASSERT_TRUE(RunUntil([&] { return !toast->IsShown(); }, 600)) << "and goes";
  });
}

TEST_F(DialogScreensPlay, ThePortraitAndItsEyesHideWhileTheKeeperTalksAboutIt) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    Room()->SetRequestedRoom("study");
    ASSERT_TRUE(RunUntil([] { return Room() && Room()->GetName() == "study" && !Room()->IsLoading(); }));
    // The hall cross-fades into the study; the study takes clicks after.
    HOMGameState* state = HOMGameState::Current();
    ASSERT_TRUE(RunUntil([&] { return !state->GetOutTransition() && !state->GetInTransition(); }, 600));
    Frames(30);
    hom::HOMItem* portrait = Room()->FindItem("study_portrait");
    hom::HOMItem* eyes = Room()->FindItem("study_portrait_eyes");
    ASSERT_TRUE(portrait && eyes);
    ASSERT_TRUE(portrait->IsVisible() && eyes->IsVisible());
    ASSERT_NO_FATAL_FAILURE(ClickItem("study_portrait"));
    hom::HOMDialog* d = Dialog("keeper_portrait");
    ASSERT_NE(d, nullptr) << Log();
    EXPECT_EQ(d->GetSpeaker(), portrait);
    EXPECT_FALSE(portrait->IsVisible());
    EXPECT_FALSE(eyes->IsVisible()) << "its eyes carry the portrait's tag";
    ASSERT_TRUE(RunUntil([&] { return Talking(d); }, 120));
    EXPECT_EQ(TextOf("dialog", "bubble_text"), "That was me, forty winters ago. The eyes still follow you, eh?");
    ASSERT_NO_FATAL_FAILURE(ClickPanel("dialog", "option1"));
    EXPECT_FALSE(portrait->IsVisible()) << "hidden while he walks off";
    ASSERT_TRUE(RunUntil([] { return Dialog("keeper_portrait") == nullptr; }, 300));
    EXPECT_TRUE(portrait->IsVisible());
    EXPECT_TRUE(eyes->IsVisible());
  });
}

TEST_F(DialogScreensPlay, TheDrawersLetterIsReadByClickingTheDrawerAndTakenIntoASlot) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawer());
    // The drawer answers the popup's hidden option.
    ASSERT_NO_FATAL_FAILURE(ClickItem("hall_drawer"));
    ASSERT_TRUE(RunUntil([] { return TextOf("interaction", "title_text") == "A letter"; }, 120)) << Log();
    EXPECT_EQ(TextOf("interaction", "description_text"), "Keep the lamp lit, whatever comes. The ships depend on it.");
    ASSERT_NO_FATAL_FAILURE(ClickPanel("interaction", "option_1_text"));
    // The reward shows the letter; its OK closes it with the letter in a slot.
    ASSERT_TRUE(RunUntil([] { return Shown("gain_item"); }, 120)) << Log();
    EXPECT_EQ(Interaction(), nullptr) << "the interaction ended with the choice";
    EXPECT_EQ(TextOf("gain_item", "Prompt2"), "A letter for you");
    EXPECT_EQ(TextOf("gain_item", "PromptText"), "An old letter to the keeper.");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("gain_item", "PromptOK"));
    ASSERT_TRUE(RunUntil([] { return !Shown("gain_item"); }, 120));
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    EXPECT_TRUE(inventory->IsEntryShown(inventory->FindEntry("old_letter"))) << "the letter lies in a slot";
    EXPECT_FALSE(Room()->FindItem("hall_drawer")->Active) << "the drawer has nothing more to give";
    EXPECT_FALSE(HasKeyword("drawer_letters_left"));
  });
}

TEST_F(DialogScreensPlay, LeavingTheRoomWithTheLettersOpenRunsTheirAbortActions) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawer());
    EXPECT_FALSE(HasKeyword("drawer_letters_left"));
    Room()->SetRequestedRoom("garden");
    ASSERT_TRUE(RunUntil([] { return Room() && Room()->GetName() == "garden" && !Room()->IsLoading(); }));
    EXPECT_EQ(Interaction(), nullptr);
    EXPECT_FALSE(Showing("interaction", "title_text"));
    EXPECT_TRUE(HasKeyword("drawer_letters_left"));
  });
}

}  // namespace
