// The tutorial's messages in the framework's message box, played as a new
// player plays: the tutorial taken and the key found, the word about the door
// shows in the tutorial's plate beside the study door and stays there until
// the door itself is clicked; the first visit to the garden brings its word
// about digging in the same plate (its text, the close and end buttons, the
// skip box), which holds the scripts while it shows; a click on its close
// button takes it away and the step is over.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dialog/tutorial_event.h"
#include "game/played_room.h"
#include "gameflow/achievements.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/golden_picture.h"
#include "hom/fx/hom_tutorial_ui.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_tutorial.h"
#include "hom/state/hom_game_state.h"
#include "game/play/pz2_hint.h"
#include "game/ui/pz2_game_ui.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"

namespace {

using played_game::PlayedRoom;

class TutorialOverlayPlay : public PlayedRoom {
 protected:
  // With PZ_KEEP_SHOTS naming a folder, the frame is kept there to look at.
  void Keep(const char* name) {
    const char* folder = std::getenv("PZ_KEEP_SHOTS");
    if (!folder) return;
    gfx_test::WritePicture(std::filesystem::path(folder) / (std::string(name) + ".png"), static_cast<uint32_t>(width_),
                           static_cast<uint32_t>(height_), Shot());
  }
  static hom::HOMTutorialUI* Message() {
    return dynamic_cast<hom::HOMTutorialUI*>(
        HOMPopupManager::Instance().FindOverlay(std::string(), hom::HOMOverlay::kTypeTutorial));
  }
  static std::string Step() {
    HOMGameState* state = HOMGameState::Current();
    hom::HOMTutorial* tutorial = state ? state->GetTutorial() : nullptr;
    return tutorial && tutorial->GetCurrent() ? tutorial->GetCurrent()->GetName() : std::string("(none)");
  }
  static bool Showing(hom::HOMTutorialUI* message) {
    return message && message->opened && message->GetPanel() && message->GetPanel()->IsVisible() &&
           !message->setupPending;
  }
  // The tutorial offered and taken, the key on the rug clicked: the word
  // about the door follows in the tutorial's plate.
  void TakeTheTutorialAndTheKey() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    eachFrame_ = [this] { CountToastOverQuestion(); };
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    for (int i = 0; i < 1200 && !Shown("Yesno"); ++i) Frame();
    ASSERT_TRUE(Shown("Yesno")) << "the tutorial is offered\n" << Log();
    // The question stays a while unanswered, as a reading player leaves it.
    Frames(30);
    eachFrame_ = nullptr;
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Yesno", "YesWidget"));
    for (int i = 0; i < 300 && Shown("Yesno"); ++i) Frame();
    // The box's dimmer clears before the room is played again.
    for (int i = 0; i < 120 && Dimmed(); ++i) Frame();
    hom::HOMItem* key = Room()->FindItem("key");
    ASSERT_NE(key, nullptr);
    const math::Vec2 keyAt = key->Position + key->Size * 0.5f;
    Click(keyAt.x, keyAt.y);
  }
  // The first step's achievement is earned before the question comes: its
  // toast either waits for the answer or, up already, makes way (and is
  // counted as due while it is away).
  void CountToastOverQuestion() {
    gameflow::UIPopupManager& engine = gameflow::UIPopupManager::Instance();
    gameflow::UIPopup* question = engine.FindPopup("Yesno");
    gameflow::UIPopup* toast = Toast();
    const bool toastUp = toast && toast->IsShown() && toast->panel && toast->panel->IsVisible();
    // Asked and waiting its turn (behind the chapter's card), it comes in
    // front of a toast shown meanwhile.
    if (engine.IsQuestionAsked(engine.GetLastQuestion()) && toastUp) ++toastWhileAsked_;
    if (!question || !question->IsShown() || !question->panel || !question->panel->IsVisible()) return;
    ++questionFrames_;
    auto* achievements = dynamic_cast<Achievements*>(app_->GetAchievements());
    if (toastUp || (achievements && (achievements->IsToastSuppressed() || !achievements->GetToastQueue().empty())))
      ++toastDueFrames_;
    if (!toastUp) return;
    const math::Vec2 a = toast->panel->GetPosition(), as = toast->panel->GetSize();
    const math::Vec2 b = question->panel->GetPosition(), bs = question->panel->GetSize();
    if (a.x < b.x + bs.x && b.x < a.x + as.x && a.y < b.y + bs.y && b.y < a.y + as.y) ++toastOverQuestion_;
  }
  int questionFrames_ = 0;
  int toastWhileAsked_ = 0;
  int toastDueFrames_ = 0;
  int toastOverQuestion_ = 0;
  static bool Dimmed() {
    ui::UIWidget* dimmer = gameflow::UIPopupManager::Instance().GetDimmer();
    return dimmer && dimmer->IsVisible();
  }
  gameflow::UIPopup* Toast() const {
    auto* achievements = dynamic_cast<Achievements*>(app_->GetAchievements());
    return achievements ? achievements->GetToastPopup() : nullptr;
  }
  // The plate stands aside while an engine popup with a dimmer shows; the
  // key's achievement toast, which has none, makes way for the plate
  // instead. The word is waited for until it has shown on its own for a
  // few frames.
  hom::HOMTutorialUI* WaitForTheDoorsWord() {
    hom::HOMTutorialUI* message = nullptr;
    int alone = 0;
    for (int i = 0; i < 900 && alone < 10; ++i) {
      Frame();
      message = Message();
      gameflow::UIPopup* toast = Toast();
      const bool toastUp = toast && toast->IsShown() && toast->panel && toast->panel->IsVisible();
      if (toastUp && !Showing(message)) toastBefore_ = true;
      if (Showing(message) && toastUp) ++shownBesideToast_;
      alone = Showing(message) && HOMPopupManager::Instance().GetVisibleEnginePopups() == 0 ? alone + 1 : 0;
    }
    return alone >= 10 ? message : nullptr;
  }
  // Frames the word showed with the toast over the room as well, and
  // whether the toast showed before the word.
  int shownBesideToast_ = 0;
  bool toastBefore_ = false;
};

TEST_F(TutorialOverlayPlay, TheDoorsWordShowsBesideTheStudyDoorAndOnlyTheDoorClosesIt) {
  offerTutorial_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(TakeTheTutorialAndTheKey());
    EXPECT_GE(questionFrames_, 30) << "the question showed";
    EXPECT_GT(toastDueFrames_, 0) << "with the first step's toast due";
    EXPECT_EQ(toastOverQuestion_, 0) << "which never showed over it";
    EXPECT_EQ(toastWhileAsked_, 0) << "nor while it waited to come";
    hom::HOMTutorialUI* message = WaitForTheDoorsWord();
    ASSERT_NE(message, nullptr) << "the door's word in the tutorial's plate\n" << Step() << "\n" << Log();
    EXPECT_EQ(message->GetName(), "TUTORIAL_DOOR");
    EXPECT_EQ(Step(), "TUTORIAL_DOOR");
    EXPECT_TRUE(toastBefore_) << "the key's toast showed";
    EXPECT_LE(shownBesideToast_, 2) << "and made way for the word (in the frames after it came)";
    EXPECT_FALSE(Shown("Prompt")) << "not in the engine's box";
    ASSERT_NE(message->text, nullptr);
    EXPECT_EQ(message->text->GetTextString(), "Click the key in its slot below to take it, then click the study door.");

    // The plate sits beside the door: clear of it, and close to one of its
    // sides rather than at the plate's own place near the screen's bottom.
    hom::HOMItem* door = Room()->FindItem("study_door");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(message->messageBox, nullptr);
    const math::Vec2 boxAt = message->messageBox->GetPosition();
    const math::Vec2 box = message->messageBox->GetSize();
    const math::Vec2 doorAt = door->GetWorldPosition(true);
    const math::Vec2 doorEnd = doorAt + door->Size;
    const float gapX = std::max(boxAt.x - doorEnd.x, doorAt.x - (boxAt.x + box.x));
    const float gapY = std::max(boxAt.y - doorEnd.y, doorAt.y - (boxAt.y + box.y));
    EXPECT_TRUE(gapX >= -0.001f || gapY >= -0.001f)
        << "the plate does not cover the door: plate " << boxAt.x << "," << boxAt.y << " door " << doorAt.x << ","
        << doorAt.y << "-" << doorEnd.x << "," << doorEnd.y;
    EXPECT_LT(std::max(gapX, gapY), 0.05f) << "and lies next to it";
    // The room's message line, which the plate's place would cover, reads
    // beside the plate instead.
    {
      ui::UIWidget* line = ui::UIManager::Instance().FindPanel("game_screen")->FindChild("panel_tooltip");
      ASSERT_NE(line, nullptr);
      const math::Vec2 lineAt = line->GetPosition(), lineEnd = lineAt + line->GetSize();
      EXPECT_TRUE(lineEnd.x <= boxAt.x || boxAt.x + box.x <= lineAt.x || lineEnd.y <= boxAt.y ||
                  boxAt.y + box.y <= lineAt.y)
          << "the message line at " << lineAt.y << " lies under the plate " << boxAt.y << "-" << boxAt.y + box.y;
      EXPECT_GE(lineAt.y, 0.0f);
    }
    EXPECT_GT(std::fabs(boxAt.x - 0.25f) + std::fabs(boxAt.y - 0.6f), 0.01f) << "moved from its own place";
    Frames(20);
    Keep("tutorial_door_word");

    // A click on a bare spot of the hall leaves the word up.
    math::Vec2 bare{-1.0f, -1.0f};
    for (const math::Vec2 candidate : {math::Vec2{0.9f, 0.3f}, math::Vec2{0.3f, 0.2f}, math::Vec2{0.65f, 0.15f},
                                       math::Vec2{0.2f, 0.45f}, math::Vec2{0.9f, 0.6f}}) {
      MoveTo(candidate.x, candidate.y);
      Frames(3);
      const bool onBox = candidate.x >= boxAt.x && candidate.x <= boxAt.x + box.x && candidate.y >= boxAt.y &&
                         candidate.y <= boxAt.y + box.y;
      if (!onBox && !Room()->GetHoveredItem()) {
        bare = candidate;
        break;
      }
    }
    ASSERT_GE(bare.x, 0.0f) << "a bare spot of the hall";
    Click(bare.x, bare.y);
    Frames(30);
    EXPECT_EQ(Message(), message) << "a click away from the door leaves the word";
    EXPECT_EQ(Step(), "TUTORIAL_DOOR");

    // A click on the door closes it, and the tutorial's first part is over.
    const math::Vec2 doorMiddle = door->GetCenter(true);
    Click(doorMiddle.x, doorMiddle.y);
    for (int i = 0; i < 300 && Message(); ++i) Frame();
    EXPECT_EQ(Message(), nullptr) << "the door's click closes the word\n" << Log();
    for (int i = 0; i < 300 && Step() != "(none)"; ++i) Frame();
    EXPECT_EQ(Step(), "(none)");
    // The toast comes back for the rest of its time, and goes.
    gameflow::UIPopup* toast = Toast();
    ASSERT_NE(toast, nullptr);
    for (int i = 0; i < 120 && !toast->IsShown(); ++i) Frame();
    EXPECT_TRUE(toast->IsShown()) << "the toast that made way comes back";
    for (int i = 0; i < 600 && toast->IsShown(); ++i) Frame();
    EXPECT_FALSE(toast->IsShown());
  });
}

TEST_F(TutorialOverlayPlay, TheGardensFirstTipShowsInTheTutorialsPlateAndItsButtonClosesIt) {
  offerTutorial_ = true;
  Play([&] {
    // The key on the rug taken, the door's word read and the door clicked:
    // the first part is over.
    ASSERT_NO_FATAL_FAILURE(TakeTheTutorialAndTheKey());
    ASSERT_NE(WaitForTheDoorsWord(), nullptr) << Step() << "\n" << Log();
    hom::HOMItem* door = Room()->FindItem("study_door");
    ASSERT_NE(door, nullptr);
    const math::Vec2 doorMiddle = door->GetCenter(true);
    Click(doorMiddle.x, doorMiddle.y);
    for (int i = 0; i < 300 && (Message() || Step() != "(none)"); ++i) Frame();
    ASSERT_EQ(Step(), "(none)");
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));

    hom::HOMTutorialUI* message = nullptr;
    for (int i = 0; i < 900 && !((message = Message()) && message->opened && message->GetPanel() &&
                                 message->GetPanel()->IsVisible() && !message->setupPending);
         ++i)
      Frame();
    ASSERT_NE(message, nullptr) << "the garden's tip in the tutorial's plate\n" << Log();
    EXPECT_EQ(message->GetName(), "TUTORIAL_GARDEN");
    EXPECT_EQ(Step(), "TUTORIAL_GARDEN");
    EXPECT_FALSE(Shown("Prompt")) << "not in the engine's box";
    EXPECT_TRUE(message->HoldsScripts());
    ASSERT_NE(message->text, nullptr);
    EXPECT_EQ(message->text->GetTextString(), "The garden is yours to search. Dig where the earth is soft.");
    ASSERT_NE(message->abortButton, nullptr);
    EXPECT_TRUE(message->abortButton->IsVisible()) << "the step may end the tutorial";
    ASSERT_NE(message->skipBox, nullptr);
    EXPECT_FALSE(message->skipBox->IsChecked());
    Frames(20);
    Keep("tutorial_garden_tip");

    // The hint pressed while the tip is up reaches the garden: what it
    // spends shows, and the tip stays.
    pz2::PZ2Hint& hint = pz2::PZ2GameUI::Instance().GetHint();
    for (int i = 0; i < 60 * 60 * 5 && !hint.IsCharged(); ++i) Frame();
    ASSERT_TRUE(hint.IsCharged());
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    ui::UIWidget* button = panel ? panel->FindChild("hintbtn") : nullptr;
    ASSERT_NE(button, nullptr);
    const math::Vec2 press = button->GetPosition() + button->GetSize() * 0.5f;
    Click(press.x, press.y);
    Frames(2);
    const auto& memory = Room()->GetHintMemory();
    const bool lit = memory.find("garden") != memory.end() && !memory.at("garden").empty();
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(lit || (hint.IsCharged() && state->GetActiveHint()))
        << "the press showed a hint or kept its charge, never spent on nothing";
    EXPECT_EQ(Message(), message) << "the tip stays";

    // The close button takes it away; the step is over.
    ASSERT_NE(message->closeButton, nullptr);
    const math::Vec2 at = message->closeButton->GetPosition() + message->closeButton->GetSize() * 0.5f;
    Click(at.x, at.y);
    for (int i = 0; i < 300 && Message(); ++i) Frame();
    EXPECT_EQ(Message(), nullptr) << Log();
    for (int i = 0; i < 300 && Step() == "TUTORIAL_GARDEN"; ++i) Frame();
    EXPECT_NE(Step(), "TUTORIAL_GARDEN");
  });
}

}  // namespace
