// The sample game played end to end as a player plays it: the real game on
// the sample data.arc, input as window events, and every step waiting on
// the game's own state for a bounded number of frames (never on the clock
// on the wall). A first run makes a player, plays the hall's key into the
// study door and walks through; a second run on the same save folder goes
// on where the first one stopped and walks back; then the record store the
// game wrote is read back as the game reads it.
//
// The walk grows with the game: each step is a member of the fixture, and
// later steps (tutorial prompts, scripts resumed) join the runs as members
// of their own.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/utf.h"
#include "dialog/guide_manager.h"
#include "dialog/tutorial_event.h"
#include "game/played_game.h"
#include "game/app/pz2_game_rms.h"
#include "game/fx/pz2_item_transitions.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_profile_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/fx/hom_tutorial_ui.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_book.h"
#include "hom/play/item/hom_item_glow.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_tutorial_save_data.h"
#include "hom/play/room/hom_usability_watcher.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_journal.h"
#include "hom/progress/hom_strategy_guide.h"
#include "hom/progress/hom_tutorial.h"
#include "hom/state/hom_game_state.h"
#include "puzzle/puzzle.h"
#include "ui/ui_sprite.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

namespace fs = std::filesystem;
using played_game::PlayedGame;

// The store the sample config.ini names, in the save folder of its edition.
constexpr const char* kStoreFile = "pz2_quarrow.rms";
constexpr const char* kPlayerName = "Rosa";

class Playthrough : public PlayedGame {
 protected:
  // The most frames one step may wait for the game (30 s of game time);
  // a step that needs more is stuck.
  static constexpr int kStepFrames = 1800;
  // Interaction-manager locks the in-game state and the room honour.
  static constexpr int32_t kMouseLock = 1;
  static constexpr int32_t kRoomClickLock = 7;

  fs::path SaveFolder() const { return fs::path(home_.Path()) / "Quarrow/GlimmeroxCE"; }
  fs::path StoreFile() const { return SaveFolder() / kStoreFile; }

  static HOMGameState* State() { return HOMGameState::Current(); }
  static hom::HOMRoom* Room() { return State() ? State()->GetRoom() : nullptr; }
  static bool InRoom(const char* name) { return Room() && Room()->GetName() == name && !Room()->IsLoading(); }
  static hom::HOMItem* Item(const char* name) { return Room() ? Room()->FindItem(name) : nullptr; }
  static hom::HOMInventory& Inventory() { return *hom::HOMInventory::Instance(); }
  static bool HasKeyword(const char* name) {
    return HOMGameRMS::Instance() && HOMGameRMS::Instance()->TestKeywords(name, false, nullptr);
  }
  static std::string StateOf(hom::HOMItem* item) {
    return item && item->State ? item->State->GetStateName() : std::string("(no state)");
  }
  static hom::HOMDragItem& Held() { return *hom::HOMDragItem::Instance(); }
  // The panel's slot that shows the item, and a widget of that slot.
  static ui::UIWidget* SlotOf(const char* item) {
    const hom::InventoryEntry* entry = Inventory().FindEntry(item);
    return entry ? Inventory().GetSlotWidget(entry) : nullptr;
  }
  static ui::UIWidget* SlotPart(const char* item, const char* part) {
    ui::UIWidget* slot = SlotOf(item);
    return slot ? slot->FindChild(slot->GetName() + part) : nullptr;
  }
  static std::string QuantityOf(const char* item) {
    ui::UIWidget* quantity = SlotPart(item, "_quantity");
    return quantity ? quantity->GetText() : std::string("(not in a slot)");
  }
  static std::string IconOf(const char* item) {
    ui::UIWidget* icon = SlotPart(item, "_icon");
    return icon && icon->GetSprite(0).HasImage() ? icon->GetSprite(0).name : std::string("(no picture)");
  }

  // Frames run until the condition holds, at most the step's budget.
  bool RunUntil(const std::function<bool()>& done, int frames = kStepFrames) {
    for (int i = 0; i < frames && running_; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // The room answers a click on it: the game screen is up and still, the
  // room loaded, no screen or room transition, overlay, input block or
  // click lock in the way, and the first visit's greeting is over.
  bool TakesClicks(const char* room) {
    HOMGameState* state = State();
    HOMInteractionManager& locks = HOMInteractionManager::Instance();
    return Settled(kGameScreen) && state && InRoom(room) && !state->IsTransitionBusy() &&
           !state->IsInteractionBlocked() && !state->IsInputBlocked() && !locks.IsLocked(kMouseLock) &&
           !locks.IsLocked(kRoomClickLock) && !played_game::IsPlayingScene(Room());
  }
  // What keeps the room from taking clicks, for a failure's message.
  std::string WhyNoClicks() {
    HOMGameState* state = State();
    HOMInteractionManager& locks = HOMInteractionManager::Instance();
    std::string why = "room " + (Room() ? Room()->GetName() : std::string("none"));
    if (!Settled(kGameScreen)) why += ", game screen not settled";
    if (Room() && Room()->IsLoading()) why += ", loading";
    if (state && state->IsTransitionBusy()) why += ", transition";
    if (state && state->IsInteractionBlocked()) why += ", overlay";
    if (state && state->IsInputBlocked()) why += ", input block";
    if (locks.IsLocked(kMouseLock) || locks.IsLocked(kRoomClickLock)) why += ", locked";
    if (Room() && played_game::IsPlayingScene(Room())) why += ", room effect";
    return why;
  }
  void WaitUntilTakesClicks(const char* room) {
    ASSERT_TRUE(RunUntil([&] { return TakesClicks(room); }))
        << "the " << room << " never took clicks: " << WhyNoClicks() << "\n" << Log();
  }

  // The pointer pressed and let go where it is, and one frame for the
  // release; the step then waits for what the click does.
  void ClickHere() {
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    Frame();
  }
  // A room item's centre (the rooms fill the window and do not scroll).
  void PointAt(hom::HOMItem* item) {
    const math::Vec2 at = item->GetCenter(true);
    MoveTo(at.x, at.y);
  }
  void ClickItem(const char* name) {
    hom::HOMItem* item = Item(name);
    ASSERT_NE(item, nullptr) << name << " in " << (Room() ? Room()->GetName() : "no room");
    PointAt(item);
    ClickHere();
  }
  // A widget of the in-game panel.
  static ui::UIWidget* PanelWidget(const char* name) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    return panel ? panel->FindChild(name) : nullptr;
  }
  void ClickWidget(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const math::Vec2 at = widget->GetPosition() + widget->GetSize() * 0.5f;
    MoveTo(at.x, at.y);
    ClickHere();
  }

  // The usability the watcher keeps for an item of the current room: 1 or
  // 0, -1 when it does not watch the item.
  static int WatchedUsable(const char* name) {
    for (const hom::ItemUsabilityWatcher::WATCH_ENTRY& entry : hom::ItemUsabilityWatcher::Instance().GetEntries()) {
      if (entry.owner != Room()) continue;
      for (const hom::ItemUsabilityWatcher::ITEM_WATCH& w : entry.items)
        if (w.item && w.item->Name == name) return w.usable ? 1 : 0;
    }
    return -1;
  }

  // A value sampled every frame until the condition holds: the values seen
  // on the way, to tell a fade from a jump.
  std::vector<float> Sample(const std::function<float()>& value, const std::function<bool()>& done,
                            int frames = kStepFrames) {
    std::vector<float> seen;
    for (int i = 0; i < frames && running_ && !done(); ++i) {
      Frame();
      seen.push_back(value());
    }
    return seen;
  }
  static bool Between(const std::vector<float>& seen, float low, float high) {
    return std::any_of(seen.begin(), seen.end(), [&](float v) { return v > low && v < high; });
  }

  // The running tutorial's current step, or "(none)".
  static std::string TutorialStep() {
    hom::HOMTutorial* tutorial = State() ? State()->GetTutorial() : nullptr;
    return tutorial && tutorial->GetCurrent() ? tutorial->GetCurrent()->GetName() : std::string("(none)");
  }
  // The step the store keeps for the game screen's tutorial, or "(none)".
  static std::string SavedTutorialStep() {
    const hom::TutorialSaveInfo* saved = hom::HOMTutorialSaveData::Instance().GetSavedState("game");
    return saved ? saved->EventName : std::string("(none)");
  }

  // ---- the first run

  // 1. A first start: the name popup takes the player's name, Play leads
  //    into the hall, and the hall takes clicks once its greeting is over.
  void CreateAPlayerAndPlay() {
    keepNameDialog_ = true;
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(Shown("CreateProfile")) << "a first start asks for the player's name";
    Type(kPlayerName);
    gameflow::UIPopup* dialog = gameflow::UIPopupManager::Instance().FindPopup("CreateProfile");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(util::ToUtf8(dialog->FindWidget("NAME")->GetDisplayedText()), kPlayerName)
        << "the typed name replaces the one offered";
    ASSERT_NO_FATAL_FAILURE(PlayedGame::ClickWidget("CreateProfile", "OKWidget"));
    ASSERT_FALSE(Shown("CreateProfile"));
    ASSERT_EQ(app_->GetStore()->GetProfileCount(), 1);
    EXPECT_EQ(app_->GetStore()->GetProfileNameAt(0), kPlayerName);
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("hall"));
  }

  // 1a. The new player is asked whether to take the tutorial; yes, and it
  //     waits for the key, which the store remembers.
  void TakeTheTutorial() {
    ASSERT_TRUE(RunUntil([&] { return Shown("Yesno"); }, 600)) << "the tutorial's question never came\n" << Log();
    EXPECT_EQ(ChapterCard(), nullptr) << "the question waits until the chapter card has gone";
    gameflow::UIPopup* box = gameflow::UIPopupManager::Instance().FindPopup("Yesno");
    EXPECT_EQ(util::ToUtf8(box->FindWidget("YesNoText")->GetDisplayedText()),
              "New to the cottage? Shall the keeper show you around?");
    EXPECT_EQ(TutorialStep(), "TUTORIAL_START");
    ASSERT_NO_FATAL_FAILURE(PlayedGame::ClickWidget("Yesno", "YesWidget"));
    EXPECT_TRUE(RunUntil([&] { return TutorialStep() == "TUTORIAL_FIND_KEY" && !Shown("Yesno"); }, 120))
        << TutorialStep();
    EXPECT_EQ(SavedTutorialStep(), "TUTORIAL_FIND_KEY");
    EXPECT_EQ(PZ2GetProfileValue(kValueTutorialStage), 1) << "the tutorial's start is kept";
    EXPECT_EQ(PZ2GetProfileValue(kValueTutorialDue), 0) << "and it is due no more";
  }

  // The tutorial's plate while it shows, or null.
  static hom::HOMTutorialUI* TutorialMessage() {
    return dynamic_cast<hom::HOMTutorialUI*>(
        HOMPopupManager::Instance().FindOverlay(std::string(), hom::HOMOverlay::kTypeTutorial));
  }

  // 2a. With the key found the tutorial's word about the door shows in its
  //     plate and waits there until the door is clicked. It is waited for
  //     until it has shown for a few frames with no engine popup over it
  //     (the key's achievement toast goes first).
  void SeeTheDoorsWord() {
    hom::HOMTutorialUI* message = nullptr;
    int alone = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
          message = TutorialMessage();
          const bool shown = message && message->opened && !message->setupPending && message->GetPanel() &&
                             message->GetPanel()->IsVisible() &&
                             HOMPopupManager::Instance().GetVisibleEnginePopups() == 0;
          alone = shown ? alone + 1 : 0;
          return alone >= 10;
        },
        900))
        << TutorialStep() << "\n" << Log();
    EXPECT_EQ(message->GetName(), "TUTORIAL_DOOR");
    ASSERT_NE(message->text, nullptr);
    EXPECT_EQ(message->text->GetTextString(), "Click the key in its slot below to take it, then click the study door.");
    EXPECT_FALSE(Shown("Prompt")) << "not in the engine's box";
    EXPECT_EQ(SavedTutorialStep(), "TUTORIAL_DOOR");
  }

  // 2b. A click on the door (the only name the word lets through) closes
  //     it; the tutorial is then over and leaves no step.
  void TheDoorsWordIsGone() {
    EXPECT_TRUE(RunUntil([&] { return !TutorialMessage() && !State()->GetTutorial(); }, 120)) << TutorialStep();
    // An ended tutorial leaves no step; its record stays only for the
    // garden's step, which still waits for its trigger.
    const hom::TutorialSaveInfo* saved = hom::HOMTutorialSaveData::Instance().GetSavedState("game");
    EXPECT_TRUE(!saved || (saved->EventName.empty() && saved->Trigger)) << SavedTutorialStep();
    EXPECT_EQ(hom::HOMTutorial::Current(), nullptr);
  }

  // 2. The pointer rests on a candle and its highlight rises; a click on
  //    the key takes it into the inventory, and it fades from the room. With
  //    the key at hand the cabinet's drawer becomes usable.
  void HighlightACandleAndTakeTheKey() {
    hom::HOMItem* candle = Item("candle_01");
    ASSERT_NE(candle, nullptr);
    EXPECT_EQ(WatchedUsable("hall_drawer"), 0) << "the drawer is locked while the key lies on the rug";
    PointAt(candle);
    auto intensity = [&] {
      auto* glow = dynamic_cast<hom::HOMItemHighlight*>(candle->CurrentGlow);
      return glow ? glow->intensity : 0.0f;
    };
    const std::vector<float> rising = Sample(intensity, [&] { return intensity() >= 1.0f; }, 120);
    EXPECT_EQ(intensity(), 1.0f) << "the candle is fully highlighted under the pointer";
    EXPECT_TRUE(Between(rising, 0.0f, 0.5f) && Between(rising, 0.5f, 1.0f)) << "its highlight rose, not jumped";
    EXPECT_EQ(Room()->GetHoveredItemAt(0), candle);

    hom::HOMItem* key = Item("key");
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->IsVisible());
    ASSERT_NO_FATAL_FAILURE(ClickItem("key"));
    ASSERT_TRUE(RunUntil([&] { return Inventory().FindEntry("key") != nullptr; }, 120)) << "the key is taken";
    // The key leaves the rug at once; its picture there, drawn by its
    // flight, fades while its icon comes in.
    EXPECT_FALSE(key->IsVisible()) << "the key is gone from the rug";
    pz2::PZ2ItemTransitionGoInv* flight = nullptr;
    for (hom::HOMItemTransition* t : hom::HOMItemTransitionManager::Instance().Running())
      if (auto* f = dynamic_cast<pz2::PZ2ItemTransitionGoInv*>(t); f && f->item == key) flight = f;
    ASSERT_NE(flight, nullptr) << "the key flies into the inventory";
    auto pictureAlpha = [&] { return std::max(0.0f, (0.5f - flight->revealTimer.GetProgress()) * 2.0f); };
    const std::vector<float> fading = Sample(pictureAlpha, [&] { return pictureAlpha() <= 0.0f; }, 120);
    EXPECT_TRUE(flight->itemImage.HasImage());
    EXPECT_TRUE(Between(fading, 0.5f, 1.0f) && Between(fading, 0.0f, 0.5f)) << "it faded out";
    EXPECT_TRUE(RunUntil([&] { return WatchedUsable("hall_drawer") == 1; }, 5))
        << "with the key in the inventory the drawer can be opened";
  }

  // 3. A click on the key's slot puts it on the cursor; a click on the
  //    study door uses it up there, and the door swings open. The drawer is
  //    locked again for good.
  void UseTheKeyOnTheDoor() {
    ASSERT_TRUE(RunUntil([&] { return !Arriving("key"); }, 120)) << "the key's picture has landed in its slot";
    ui::UIWidget* slot = PanelWidget("inv_slot1");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(slot));
    ASSERT_TRUE(RunUntil(
        [&] {
          const hom::InventoryEntry* e = Inventory().FindEntry("key");
          return e && hom::HOMDragItem::Instance()->GetHeld() == e->item;
        },
        60))
        << "the key is held on the cursor";

    hom::HOMItem* door = Item("study_door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(StateOf(door), "door_closed");
    ASSERT_NO_FATAL_FAILURE(ClickItem("study_door"));
    EXPECT_TRUE(RunUntil([&] { return !Inventory().HasItem("key", true, false); }, 60)) << "the key is used up";
    EXPECT_EQ(hom::HOMDragItem::Instance()->GetHeld(), nullptr);
    EXPECT_TRUE(HasKeyword("door_unlocked"));
    EXPECT_TRUE(RunUntil([&] { return StateOf(door) == "door_open" && !door->State->changing; }, 300))
        << "the door swings open: " << StateOf(door);
    EXPECT_TRUE(RunUntil([&] { return WatchedUsable("hall_drawer") == 0; }, 5))
        << "without the key the drawer stays shut";
  }

  // On the way the chapter's three checkpoints are reached, and entering
  // the study after the door opened fires the welcome trigger, whose
  // sequence sets its keyword in its last step.
  void TheChaptersCheckpointsAndTheStudysWelcome() {
    EXPECT_TRUE(RunUntil([&] { return HasKeyword("study_welcomed"); }, 600)) << "the study's welcome sequence ran";
    for (const char* name : {"key_found", "door_opened", "study_entered"})
      EXPECT_TRUE(hom::HOMCheckpointManager::Instance().IsReached(name, false, false)) << name;
  }

  // 3b. The study's wall lever turns like a dial: pressed at its handle,
  //     carried round a quarter turn and let go, it settles on its last
  //     step, and the wall compartment beside it opens.
  void TurnTheStudyLever() {
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("study"));
    hom::HOMItem* lever = Item("study_lever");
    hom::HOMItem* compartment = Item("study_compartment");
    ASSERT_NE(lever, nullptr);
    ASSERT_NE(compartment, nullptr);
    ASSERT_NE(lever->State, nullptr);
    EXPECT_EQ(StateOf(compartment), "study_compartment_shut");
    EXPECT_NEAR(lever->Rotation, 30.0f, 0.01f);
    // The handle 12 pixels of the 683 x 384 window from the centre, at the
    // lever's angle (0 up, counting toward the left).
    const math::Vec2 centre = lever->GetCenter(true);
    auto at = [&](float degrees) {
      const float r = degrees * 3.14159265f / 180.0f;
      return centre + math::Vec2(-std::sin(r) * 12.0f / 683.0f, -std::cos(r) * 12.0f / 384.0f);
    };
    const math::Vec2 grab = at(30.0f);
    MoveTo(grab.x, grab.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    EXPECT_TRUE(lever->State->IsDragged()) << "the press holds the lever";
    // The turn is counted from where the drag began, one step on: the
    // pointer goes past the stop.
    for (float degrees = 45.0f; degrees <= 165.0f; degrees += 15.0f) {
      const math::Vec2 p = at(degrees);
      MoveTo(p.x, p.y);
    }
    EXPECT_TRUE(lever->State->dragging);
    EXPECT_NEAR(lever->Rotation, 120.0f, 0.01f) << "turned as far as it goes";
    Button(SDL_MOUSEBUTTONUP);
    Frames(3);
    EXPECT_FALSE(lever->State->IsDragged());
    EXPECT_NEAR(lever->Rotation, 120.0f, 0.01f) << "on its last step";
    EXPECT_TRUE(RunUntil([&] { return StateOf(compartment) == "study_compartment_open"; }, 120))
        << "letting go of the lever opens the compartment";
    EXPECT_TRUE(HasKeyword("study_lever_turned"));
  }

  // 4. A click on the open door: after the fade the study is the room in
  //    play. Closing the window saves the store.
  void WalkIntoTheStudyAndClose() {
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("hall"));
    ASSERT_NO_FATAL_FAILURE(ClickItem("study_door"));
    bool faded = false;
    EXPECT_TRUE(RunUntil([&] {
      faded = faded || State()->IsTransitionBusy();
      return TakesClicks("study");
    })) << WhyNoClicks();
    EXPECT_TRUE(faded) << "the rooms change through a transition";
    EXPECT_EQ(Log().find("is greater than Image"), std::string::npos)
        << "the study's layers fit the pictures they store";
    ASSERT_NO_FATAL_FAILURE(TheChaptersCheckpointsAndTheStudysWelcome());
    ASSERT_NO_FATAL_FAILURE(TurnTheStudyLever());
    PZ2GameRMS::ForgetSaveOutcome();
    ASSERT_NO_FATAL_FAILURE(CloseWindow());
    EXPECT_FALSE(PZ2GameRMS::LastSaveFailed()) << PZ2GameRMS::LastSaveFailure();
    EXPECT_EQ(fs::path(PZ2GameRMS::LastSavePath()), StoreFile()) << "closing the window saved the store";
    EXPECT_EQ(WarningsInLog(), "") << "a clean play and its quit log no warning";
  }

  // 4b. In the study the diary on the floor turns its pages under clicks
  //     right and left of its middle; the pressed flower on its second page
  //     is taken with a click first. The box on the bookshelf opens the
  //     close-up board: its gem is dragged into its socket, and a click on
  //     the plate beside the pieces closes the board again.
  void PageTheDiaryAndTryTheBoard() {
    auto* diary = dynamic_cast<hom::HOMItemBook*>(Item("diary"));
    ASSERT_NE(diary, nullptr);
    hom::HOMItem* page = Item("diary_page");
    ASSERT_NE(page, nullptr);
    const math::Vec2 middle = diary->GetCenter(true);
    const math::Vec2 right(middle.x + diary->Size.x * 0.3f, middle.y);
    const math::Vec2 left(middle.x - diary->Size.x * 0.3f, middle.y);
    const int32_t start = diary->currentPage;
    auto clickAt = [&](const math::Vec2& at) {
      MoveTo(at.x, at.y);
      ClickHere();
      EXPECT_TRUE(RunUntil([&] { return !diary->IsTurning(); }, 300)) << "the page turn ends";
    };
    if (start != 0) {
      for (int i = 0; i < 3 && diary->currentPage != 0; ++i) clickAt(left);
    }
    ASSERT_EQ(diary->currentPage, 0);
    bool turned = false;
    MoveTo(right.x, right.y);
    ClickHere();
    EXPECT_TRUE(RunUntil([&] {
      turned = turned || diary->IsTurning();
      return !diary->IsTurning() && diary->currentPage == 1;
    }, 300));
    EXPECT_TRUE(turned) << "the page turns over";
    EXPECT_EQ(page->Image, "study/diary_002");
    auto* picture = static_cast<ui::UISprite*>(page->GetKindId());
    EXPECT_TRUE(picture && picture->HasImage()) << "the page's picture shows";
    clickAt(right);
    EXPECT_TRUE(HasKeyword("diary_flower_taken")) << "the click takes the flower";
    EXPECT_EQ(diary->currentPage, 1);
    EXPECT_EQ(page->Image, "study/diary_002_empty");
    clickAt(right);
    EXPECT_EQ(diary->currentPage, 2);
    EXPECT_EQ(page->Image, "study/diary_003");
    clickAt(left);
    EXPECT_EQ(diary->currentPage, 1);

    auto* board = dynamic_cast<hom::HOMItemPuzzle*>(Item("study_puzzle"));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->GetBoard(), nullptr);
    EXPECT_FALSE(board->IsVisible()) << "the board waits in its box";
    ASSERT_NO_FATAL_FAILURE(ClickItem("study_puzzle_box"));
    EXPECT_TRUE(RunUntil([&] { return board->IsVisible(); }, 120)) << "the box opens the board";
    puzzle::PuzObjBase* gem = board->GetBoard()->FindObject(2);
    ASSERT_NE(gem, nullptr);
    const math::Vec2 from = board->GetBoard()->ToScreen(gem->Pos);
    EXPECT_TRUE(board->HitTest(from)) << "the gem takes input";
    // The gem's green shows where the board draws it, first at its start
    // and then in its socket.
    const math::Vec2 socket(0.85f, 0.30f);
    auto greenAround = [](const gfx_test::Picture& shot, const math::Vec2& at) {
      int green = 0;
      const int cx = static_cast<int>(at.x * 683.0f), cy = static_cast<int>(at.y * 384.0f);
      for (int y = cy - 8; y <= cy + 8; ++y)
        for (int x = cx - 8; x <= cx + 8; ++x) {
          if (x < 0 || y < 0 || x >= 683 || y >= 384) continue;
          const uint32_t c = shot[static_cast<size_t>(y) * 683 + static_cast<size_t>(x)];
          const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                    b = static_cast<int>(c & 0xFF);
          if (g > r + 60 && g > b) ++green;
        }
      return green;
    };
    const gfx_test::Picture before = Shot();
    ASSERT_EQ(before.size(), 683u * 384u);
    EXPECT_GT(greenAround(before, from), 40) << "the gem is drawn at its start";
    EXPECT_LT(greenAround(before, socket), 40) << "its socket is empty";
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    bool held = false;
    for (int i = 1; i <= 20; ++i) {
      MoveTo(from.x + (0.80f - from.x) * static_cast<float>(i) / 20.0f, from.y + (0.33f - from.y) * static_cast<float>(i) / 20.0f);
      Frame();
      held = held || board->IsHoldingPiece();
    }
    Button(SDL_MOUSEBUTTONUP);
    Frames(40);
    EXPECT_TRUE(held) << "the board holds the gem during the drag";
    EXPECT_FALSE(board->IsHoldingPiece());
    EXPECT_TRUE(gem->IsCorrect()) << "the gem lies in its socket";
    const gfx_test::Picture after = Shot();
    ASSERT_EQ(after.size(), 683u * 384u);
    EXPECT_LT(greenAround(after, from), 40) << "the gem left its start";
    EXPECT_GT(greenAround(after, socket), 40) << "the gem is drawn in its socket";
    MoveTo(0.05f, 0.5f);
    ClickHere();
    EXPECT_TRUE(RunUntil([&] { return !board->IsVisible(); }, 120)) << "a click on the plate closes the board";
  }

  // ---- the strategy guide

  static hom::HOMStrategyGuide* Guide() { return hom::HOMStrategyGuide::Instance(); }
  static guide::GuideUIPage* GuidePage() {
    return Guide() ? dynamic_cast<guide::GuideUIPage*>(Guide()->FindPanel("guide_page")) : nullptr;
  }
  static guide::GuideUIPopup* GuidePopup() {
    return Guide() ? dynamic_cast<guide::GuideUIPopup*>(Guide()->FindPanel("guide_popup")) : nullptr;
  }
  // The entry the guide's page shows, or "(closed)" while it is not up.
  static std::string GuidePageEntry() {
    guide::GuideUIPage* page = GuidePage();
    if (!page || !Shown("guide_page") || !Guide()->IsOpen(page) || !page->GetEntry()) return "(closed)";
    return page->GetEntry()->Name;
  }
  // The guide's panels are up and still.
  bool GuideSettled() { return gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) == 0; }
  static std::string GuideText(const char* panel, const char* widget) {
    gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().FindPopup(panel);
    ui::UIWidget* w = popup ? popup->FindWidget(widget) : nullptr;
    return w ? util::ToUtf8(w->GetDisplayedText()) : std::string("(none)");
  }
  // A click on a widget of one of the guide's panels once they are still.
  void ClickGuide(const char* panel, const char* widget) {
    ASSERT_TRUE(RunUntil([&] { return GuideSettled(); }, 300));
    ASSERT_NO_FATAL_FAILURE(PlayedGame::ClickWidget(panel, widget));
  }
  // The guide button of the game screen: the guide opens where the player is.
  void OpenTheGuide() {
    ASSERT_NO_FATAL_FAILURE(ClickWidget(PanelWidget("GuideBtn")));
    ASSERT_TRUE(RunUntil([&] { return GuidePageEntry() != "(closed)" && GuideSettled(); }, 300))
        << "the guide button opens a page\n"
        << Log();
  }

  // In the hall before the key, the guide opens at the key's page; its link
  // to the door opens the door's page, a thumbnail the picture popup at its
  // picture; the page's contents button goes back to the contents, where a
  // chapter opens its first page; the close button closes the guide.
  void ReadTheGuideBeforeTheKey() {
    ASSERT_NO_FATAL_FAILURE(OpenTheGuide());
    EXPECT_EQ(GuidePageEntry(), "guide_key");
    EXPECT_EQ(GuideText("guide_page", "guide_text_title"), "The lost key");
    EXPECT_FALSE(TakesClicks("hall")) << "the guide lies over the room";

    // The link line of the body, the fourth of the key's five lines (the
    // second row of the entry carries them on).
    guide::GuideEntryInfo* entry = GuidePage()->GetEntry();
    ASSERT_EQ(entry->bodyLines.size(), 5u);
    guide::GuideBodyText* link = entry->bodyLines[3].get();
    EXPECT_EQ(link->linkKind, "page");
    ui::UIScrollList* body = GuidePage()->GetBodyScrollList();
    ASSERT_NE(body, nullptr);
    math::Vec2 at;
    ASSERT_TRUE(body->GetItemScreenPos(link, true, nullptr, at)) << "the link line shows";
    MoveTo(at.x, at.y);
    ClickHere();
    EXPECT_TRUE(RunUntil([&] { return GuidePageEntry() == "guide_door"; }, 120)) << GuidePageEntry();
    EXPECT_EQ(GuideText("guide_page", "guide_text_title"), "The study door");
    EXPECT_EQ(Guide()->GetLastAccess(), "guide_door");

    // The study's thumbnail: the popup over the page at the study's picture.
    ASSERT_NO_FATAL_FAILURE(ClickGuide("guide_page", "thumbnail_2"));
    EXPECT_TRUE(RunUntil([&] { return Shown("guide_popup") && GuideSettled(); }, 120)) << "the picture popup opens";
    ASSERT_NE(GuidePopup(), nullptr);
    EXPECT_EQ(GuidePopup()->GetIndex(), 1);
    EXPECT_EQ(GuideText("guide_popup", "title"), "The study");
    ASSERT_NO_FATAL_FAILURE(ClickGuide("guide_popup", "next_btn"));
    EXPECT_EQ(GuideText("guide_popup", "title"), "The garden");
    ASSERT_NO_FATAL_FAILURE(ClickGuide("guide_popup", "exit_btn"));
    EXPECT_TRUE(RunUntil([&] { return !Shown("guide_popup"); }, 120));
    EXPECT_EQ(GuidePageEntry(), "guide_door") << "the page stays";

    // Back to the contents, and on to the night's first page.
    ASSERT_NO_FATAL_FAILURE(ClickGuide("guide_page", "exit_btn"));
    EXPECT_TRUE(RunUntil([&] { return Shown("guide_toc") && !Shown("guide_page") && GuideSettled(); }, 120))
        << "the contents come back";
    EXPECT_EQ(GuideText("guide_toc", "chapter_1_text"), "The Keeper's Cottage");
    EXPECT_EQ(GuideText("guide_toc", "chapter_2_text"), "Night at the Lighthouse");
    ASSERT_NO_FATAL_FAILURE(ClickGuide("guide_toc", "chapter_2"));
    EXPECT_TRUE(RunUntil([&] { return GuidePageEntry() == "guide_night" && !Shown("guide_toc"); }, 120))
        << GuidePageEntry();
    EXPECT_EQ(GuideText("guide_page", "guide_text_title"), "Night falls");

    ASSERT_NO_FATAL_FAILURE(ClickGuide("guide_page", "shutdown_btn"));
    EXPECT_TRUE(RunUntil([&] { return !Shown("guide_page") && !Shown("guide_toc") && GuideSettled(); }, 120))
        << "the close button closes the guide";
    EXPECT_TRUE(Guide()->GetOpenPanels().empty());
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("hall"));
  }

  // ---- the second run

  // 5. Play on the same save folder goes on in the study; walking back, the
  //    hall is as it was left: the door open, the key gone, the door
  //    unlocked.
  void ResumeInTheStudyAndWalkBack() {
    draws_ = true;
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_EQ(app_->GetStore()->GetProfileCount(), 1) << "no name popup: the player is known";
    // Before the game screen could reach them again, the checkpoints of the
    // first run are read back with the player.
    for (const char* name : {"key_found", "door_opened", "study_entered"})
      EXPECT_TRUE(hom::HOMCheckpointManager::Instance().IsReached(name, false, false)) << name << " after a restart";
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("study"));
    // The goal under way was told before the restart: no banner tells it
    // again (the banner waits for the room to be free, then shows within
    // its delay).
    ui::UIWidget* banner = PanelWidget("panel_objective");
    ASSERT_NE(banner, nullptr);
    bool told = false;
    for (int i = 0; i < 240; ++i) {
      Frame();
      told = told || banner->IsVisible();
    }
    EXPECT_FALSE(told) << "the goal banner came again after the restart";
    EXPECT_EQ(State()->GetTutorial(), nullptr) << "the tutorial is offered once";
    EXPECT_FALSE(Shown("Yesno"));
    EXPECT_EQ(StateOf(Item("study_compartment")), "study_compartment_open") << "the compartment stays open";
    hom::HOMItem* lever = Item("study_lever");
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(StateOf(lever), "study_lever_dial");
    EXPECT_NEAR(lever->Rotation, 120.0f, 0.01f) << "the lever keeps the angle it was left at";
    ASSERT_NO_FATAL_FAILURE(PageTheDiaryAndTryTheBoard());
    ASSERT_NO_FATAL_FAILURE(ClickItem("exit_to_hall"));
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("hall"));
    EXPECT_EQ(StateOf(Item("study_door")), "door_open");
    hom::HOMItem* key = Item("key");
    EXPECT_TRUE(!key || !key->IsVisible()) << "the key is not back on the rug";
    EXPECT_FALSE(Inventory().HasItem("key", true, false)) << "nor in the inventory";
    EXPECT_TRUE(HasKeyword("door_unlocked"));
    EXPECT_EQ(WatchedUsable("hall_drawer"), 0);
    ASSERT_NO_FATAL_FAILURE(CloseWindow());
    EXPECT_EQ(WarningsInLog(), "") << "the resumed play and its quit log no warning";
  }

  // ---- after the runs

  // 6. The store read back with the game's own reader: the player's current
  //    room and the hall's item records as played.
  void ReadTheStoreBack() {
    // The game's data as the program finds it: the blocks of the store read
    // their records against the design tables.
    vfs::InstallDataFiles();
    struct Uninstall {
      ~Uninstall() { vfs::UninstallDataFiles(); }
    } uninstall;
    hom::HOMFramework framework;
    // The game's own registrations (its kinds of saved records) come with its
    // policy object, as at the program's start.
    PZ2SysOpt policy;
    policy.Init();
    struct Shutdown {
      PZ2SysOpt& policy;
      ~Shutdown() { policy.Shutdown(); }
    } shutdown{policy};
    PZ2GameRMS store(SaveFolder().string() + "/", kStoreFile);
    const bool present = fs::exists(StoreFile());
    ASSERT_TRUE(store.Load()) << "the store " << (present ? "is there" : "is missing")
                              << (store.LoadFailed() ? " but its records did not parse" : "");
    EXPECT_FALSE(store.LoadFailed());
    ASSERT_EQ(store.GetProfileCount(), 1);
    EXPECT_EQ(store.GetProfileNameAt(0), kPlayerName);
    hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
    ASSERT_NE(profile, nullptr);
    ASSERT_NE(profile->GetActive(), nullptr);
    EXPECT_EQ(profile->GetActive()->currentRoom, "hall");
    EXPECT_EQ(profile->GetActive()->previousRoom, "study");
    ASSERT_NE(profile->itemSaveData, nullptr);
    const hom::ItemSave* door = profile->itemSaveData->FindRecord("hall", "study_door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->state, "door_open");
    const hom::ItemSave* key = profile->itemSaveData->FindRecord("hall", "key");
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->visible);
    const hom::ItemSave* lever = profile->itemSaveData->FindRecord("study", "study_lever");
    ASSERT_NE(lever, nullptr);
    EXPECT_NEAR(lever->rotation, 120.0f, 0.01f) << "the lever's angle outlives the second run";
    const hom::ItemSave* drawer = profile->itemSaveData->FindRecord("hall", "hall_drawer");
    EXPECT_TRUE(!drawer || drawer->state != "hall_drawer_open") << "the drawer was never opened";
    EXPECT_TRUE(store.TestKeywords("door_unlocked", false, nullptr));
  }

  // ---- the inventory's walk

  // A right click where the pointer is.
  void AlternateClickHere() {
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    Frame();
  }
  void PickUpFromItsSlot(const char* item) {
    ASSERT_TRUE(RunUntil([&] { return !Arriving(item); }, 120)) << item << "'s picture has landed in its slot";
    ui::UIWidget* slot = SlotOf(item);
    ASSERT_NE(slot, nullptr) << item << " is in no slot";
    ASSERT_NO_FATAL_FAILURE(ClickWidget(slot));
    ASSERT_TRUE(RunUntil([&] { return Held().GetHeld() == Inventory().FindEntry(item)->item; }, 60))
        << item << " is held on the cursor";
  }
  void TakeTheShardHere(const char* room, const char* counted) {
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks(room));
    ASSERT_NO_FATAL_FAILURE(ClickItem("lens_shard"));
    EXPECT_TRUE(RunUntil([&] { return QuantityOf("lens_shard") == counted; }, 120))
        << "the " << room << "'s shard counts " << counted << ", the slot shows " << QuantityOf("lens_shard");
  }

  // A. The key and the hall's shard go into their slots; the key, taken on
  //    the cursor and sent back with a right click, flies to its slot.
  void TakeTheKeyAndTheHallsShardAndSendTheKeyBack() {
    ASSERT_NO_FATAL_FAILURE(ClickItem("key"));
    ASSERT_TRUE(RunUntil([&] { return IconOf("key") == "icon_key_sm"; }, 120))
        << "the key's picture is in its slot: " << IconOf("key") << "\n"
        << Log();
    ASSERT_NO_FATAL_FAILURE(TakeTheShardHere("hall", "1/3"));
    EXPECT_EQ(IconOf("lens_shard"), "icon_lens_shard_sm");

    ASSERT_NO_FATAL_FAILURE(PickUpFromItsSlot("key"));
    EXPECT_EQ(IconOf("key"), "(no picture)") << "its slot is empty while it is held";
    MoveTo(0.5f, 0.35f);
    ASSERT_NO_FATAL_FAILURE(AlternateClickHere());
    EXPECT_EQ(Held().GetHeld(), nullptr);
    ASSERT_EQ(Held().GetReturns().size(), 1u) << "the key flies back";
    const hom::HOMDragItem::RETURN_ITEM* flying = Held().GetReturns().front().get();
    const math::Vec2 from = flying->start, to = flying->end;
    const float way = std::hypot(to.x - from.x, to.y - from.y);
    ASSERT_GT(way, 0.1f);
    const std::vector<float> left = Sample(
        [&] {
          if (Held().GetReturns().empty()) return 0.0f;
          const math::Vec2 at = Held().GetReturnPosition(Held().GetReturns().front().get());
          return std::hypot(to.x - at.x, to.y - at.y) / way;
        },
        [&] { return Held().GetReturns().empty(); }, 120);
    EXPECT_TRUE(Held().GetReturns().empty()) << "and lands";
    EXPECT_TRUE(Between(left, 0.6f, 0.9f) && Between(left, 0.1f, 0.4f)) << "on its way, not in one jump";
    EXPECT_GE(left.size(), 25u) << "half a second of frames";
    EXPECT_FALSE(Inventory().FindEntry("key")->held);
    EXPECT_TRUE(RunUntil([&] { return IconOf("key") == "icon_key_sm"; }, 5)) << "back in its slot";
  }

  // B. After a restart the key is in its slot; on the door it adds the
  //    study door's journal page; the study's and the garden's shards make
  //    the set and reach the checkpoint; the trowel goes into the satchel,
  //    which opens showing it; with more things than slots the arrows scroll.
  void FindTheKeyMendTheLensAndFillTheSatchel() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("hall"));
    EXPECT_EQ(IconOf("key"), "icon_key_sm") << "the key is in its slot after the restart";
    EXPECT_EQ(QuantityOf("lens_shard"), "1/3");

    ASSERT_NO_FATAL_FAILURE(PickUpFromItsSlot("key"));
    ASSERT_NO_FATAL_FAILURE(ClickItem("study_door"));
    EXPECT_TRUE(RunUntil([&] { return !Inventory().HasItem("key", true, false); }, 60)) << "the key is used up";
    hom::HOMJournal* journal = hom::HOMJournal::Instance();
    ASSERT_NE(journal, nullptr) << "the game keeps a journal";
    EXPECT_NE(journal->FindPage("journal_study_door", nullptr), nullptr) << "the door's page is added";
    hom::HOMItem* door = Item("study_door");
    ASSERT_TRUE(RunUntil([&] { return StateOf(door) == "door_open" && !door->State->changing; }, 300));
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("hall"));
    ASSERT_NO_FATAL_FAILURE(ClickItem("study_door"));
    // The study's welcome plays out before the study takes clicks.
    ASSERT_TRUE(RunUntil([&] { return InRoom("study") && HasKeyword("study_welcomed"); }, 900)) << WhyNoClicks();
    ASSERT_NO_FATAL_FAILURE(TakeTheShardHere("study", "2/3"));
    EXPECT_FALSE(hom::HOMCheckpointManager::Instance().IsReached("lens_mended", false, false));

    ASSERT_NO_FATAL_FAILURE(ClickItem("exit_to_garden"));
    ASSERT_NO_FATAL_FAILURE(TakeTheShardHere("garden", "3/3"));
    EXPECT_TRUE(
        RunUntil([&] { return hom::HOMCheckpointManager::Instance().IsReached("lens_mended", false, false); }, 60))
        << "the whole set reaches its checkpoint";
    ASSERT_NO_FATAL_FAILURE(ClickItem("satchel"));
    ASSERT_TRUE(RunUntil([&] { return QuantityOf("satchel") == "0/2"; }, 120)) << QuantityOf("satchel");
    ASSERT_NO_FATAL_FAILURE(ClickItem("trowel"));
    ASSERT_TRUE(RunUntil([&] { return SlotOf("trowel") != nullptr; }, 120));

    ASSERT_NO_FATAL_FAILURE(PickUpFromItsSlot("trowel"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget(SlotOf("satchel")));
    hom::InventoryEntry* satchel = Inventory().FindEntry("satchel");
    EXPECT_TRUE(RunUntil([&] { return Inventory().FindEntry("trowel")->container == satchel; }, 30))
        << "dropped on the satchel, the trowel goes in";
    EXPECT_EQ(Held().GetHeld(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return SlotOf("trowel") == nullptr && QuantityOf("satchel") == "1/2"; }, 30))
        << "and leaves the row: " << QuantityOf("satchel");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(SlotOf("satchel")));
    EXPECT_EQ(Inventory().GetOpenContainer(), satchel) << "a click opens it";
    EXPECT_EQ(SlotOf("satchel"), PanelWidget("inv_slot1")) << "first";
    EXPECT_EQ(SlotOf("trowel"), PanelWidget("inv_slot2")) << "with what it holds, in the next free slot";
    ui::UIWidget* back = PanelWidget("inv_back_btn");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsVisible());
    ASSERT_NO_FATAL_FAILURE(ClickWidget(back));
    EXPECT_EQ(Inventory().GetOpenContainer(), nullptr) << "the back button closes it";
    EXPECT_FALSE(back->IsVisible());

    // More things than the row's six slots: each new thing takes the next
    // free slot, and the row scrolls only once every slot is taken.
    ui::UIWidget* left = PanelWidget("inv_left_arrow");
    ui::UIWidget* right = PanelWidget("inv_right_arrow");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_FALSE(left->IsVisible() || right->IsVisible()) << "no arrows while everything shows";
    for (const char* name : {"wick", "oil_flask", "magnifier", "garden_note"})
      ASSERT_TRUE(Inventory().AddItem(name, true, 1)) << name;
    EXPECT_EQ(SlotOf("magnifier"), PanelWidget("inv_slot5")) << "the first free slot";
    EXPECT_EQ(SlotOf("garden_note"), PanelWidget("inv_slot6"));
    EXPECT_EQ(Inventory().GetScrollOffset(), 0) << "six things, six slots: no scrolling";
    EXPECT_FALSE(left->IsVisible() || right->IsVisible());
    ASSERT_TRUE(Inventory().AddItem("lantern", true, 1));
    EXPECT_EQ(Inventory().GetScrollOffset(), 1) << "the last thing added is shown";
    EXPECT_EQ(SlotOf("lantern"), PanelWidget("inv_slot6"));
    EXPECT_EQ(SlotOf("lens_shard"), nullptr) << "the first scrolled out of the row";
    ASSERT_TRUE(left->IsVisible());
    EXPECT_FALSE(right->IsVisible());
    ASSERT_NO_FATAL_FAILURE(ClickWidget(left));
    EXPECT_EQ(Inventory().GetScrollOffset(), 0);
    EXPECT_EQ(SlotOf("lens_shard"), PanelWidget("inv_slot1"));
    EXPECT_EQ(SlotOf("magnifier"), PanelWidget("inv_slot5"));
    EXPECT_TRUE(right->IsVisible());
    EXPECT_FALSE(left->IsVisible());
    ASSERT_NO_FATAL_FAILURE(ClickWidget(right));
    EXPECT_EQ(Inventory().GetScrollOffset(), 1);
    PZ2GameRMS::ForgetSaveOutcome();
    ASSERT_NO_FATAL_FAILURE(CloseWindow());
    EXPECT_FALSE(PZ2GameRMS::LastSaveFailed()) << PZ2GameRMS::LastSaveFailure();
  }

  // C. After another restart: the journal page, the trowel in the satchel
  //    and the mended lens are as they were left.
  void FindTheJournalPageAndTheSatchelsTrowel() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("garden"));
    hom::HOMJournal* journal = hom::HOMJournal::Instance();
    ASSERT_NE(journal, nullptr);
    hom::HOMJournalPage* page = journal->FindPage("journal_study_door", nullptr);
    ASSERT_NE(page, nullptr) << "the journal page is kept";
    EXPECT_TRUE(page->IsUnlocked(0));
    EXPECT_EQ(Inventory().FindEntry("trowel")->container, Inventory().FindEntry("satchel")) << "still in the satchel";
    EXPECT_EQ(QuantityOf("lens_shard"), "3/3");
    EXPECT_TRUE(hom::HOMCheckpointManager::Instance().IsReached("lens_mended", false, false));
  }
};

TEST_F(Playthrough, TheHallsKeyOpensTheStudyAndTheGameGoesOnWhereItWasLeft) {
  offerTutorial_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(CreateAPlayerAndPlay());
    ASSERT_NO_FATAL_FAILURE(TakeTheTutorial());
    ASSERT_NO_FATAL_FAILURE(HighlightACandleAndTakeTheKey());
    ASSERT_NO_FATAL_FAILURE(SeeTheDoorsWord());
    ASSERT_NO_FATAL_FAILURE(ClickItem("study_door"));
    ASSERT_NO_FATAL_FAILURE(TheDoorsWordIsGone());
    // The locked door rattles at the bare click: its shake is a blocking
    // action of the door for the rattle's 0.4 s, and a click with an item
    // held on an item running a blocking action is dropped (the key would
    // stay on the cursor). The key is used once the shake is over.
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("hall"));
    ASSERT_TRUE(RunUntil([&] { return Item("study_door") && !Item("study_door")->HasBlockingAction(); }, 120))
        << "the door's rattle ends";
    ASSERT_NO_FATAL_FAILURE(UseTheKeyOnTheDoor());
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheStudyAndClose());
  });
  ASSERT_FALSE(HasFailure());
  Play([&] { ASSERT_NO_FATAL_FAILURE(ResumeInTheStudyAndWalkBack()); });
  ASSERT_FALSE(HasFailure());
  Play([&] { ASSERT_NO_FATAL_FAILURE(ReadTheStoreBack()); });
}

// The guide button opens the strategy guide at the page of where the player
// is: before the key at the key's, with the key used on the door at the
// study's; its links, thumbnails and contents lead around the guide.
TEST_F(Playthrough, TheGuideOpensAtThePageOfWhereThePlayerIs) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(CreateAPlayerAndPlay());
    ASSERT_NO_FATAL_FAILURE(ReadTheGuideBeforeTheKey());
    ASSERT_NO_FATAL_FAILURE(ClickItem("key"));
    ASSERT_TRUE(RunUntil([&] { return Inventory().FindEntry("key") != nullptr; }, 120)) << "the key is taken";
    ASSERT_NO_FATAL_FAILURE(UseTheKeyOnTheDoor());
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("hall"));
    ASSERT_NO_FATAL_FAILURE(OpenTheGuide());
    // The page read last (the night's, still allowed) opens again rather
    // than the page of where the player is.
    EXPECT_EQ(GuidePageEntry(), "guide_night") << "the page last read comes back";
    EXPECT_EQ(GuideText("guide_page", "guide_text_title"), "Night falls");
    // Everything closed at once while the page is up: the contents its
    // close opens close as well, and nothing of the guide stays on screen.
    Guide()->CloseAll();
    EXPECT_TRUE(Guide()->GetOpenPanels().empty());
    EXPECT_TRUE(RunUntil([&] { return !Shown("guide_page") && !Shown("guide_toc") && GuideSettled(); }, 120))
        << "the guide closes entirely";
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("hall"));
  });
}

// A tutorial left half-way is taken up at its step on the next run, without
// its question again, and goes on from there.
TEST_F(Playthrough, ATutorialLeftHalfWayGoesOnAfterARestart) {
  offerTutorial_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(CreateAPlayerAndPlay());
    ASSERT_NO_FATAL_FAILURE(TakeTheTutorial());
    ASSERT_NO_FATAL_FAILURE(CloseWindow());
  });
  ASSERT_FALSE(HasFailure());
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("hall"));
    EXPECT_EQ(TutorialStep(), "TUTORIAL_FIND_KEY");
    EXPECT_FALSE(Shown("Yesno")) << "no second question";
    ASSERT_NO_FATAL_FAILURE(ClickItem("key"));
    ASSERT_NO_FATAL_FAILURE(SeeTheDoorsWord());
    ASSERT_NO_FATAL_FAILURE(ClickItem("study_door"));
    ASSERT_NO_FATAL_FAILURE(TheDoorsWordIsGone());
  });
}

// The garden's edges lead where their doors do: the right one into the
// study, the left one, after asking as the garden's door does, to the hall. There the gardener's trowel, tried on the study
// door, only shakes the door from side to side and comes back.
TEST_F(Playthrough, TheGardensEdgesLeadOnAndAWrongItemShakesTheDoor) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(CreateAPlayerAndPlay());
    ASSERT_NO_FATAL_FAILURE(ClickItem("exit_to_garden"));
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("garden"));
    hom::HOMItem* west = Item("garden_edge_west");
    hom::HOMItem* east = Item("garden_edge_east");
    ASSERT_NE(west, nullptr);
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(west->GetTypeName(), "clickzone");
    // Laid out at the visible garden's sides, the garden's height.
    EXPECT_NEAR(west->Position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(east->Position.x + east->Size.x, 1.0f, 1e-4f);
    EXPECT_NEAR(west->Size.y, 1.0f, 1e-4f);
    ASSERT_NO_FATAL_FAILURE(ClickItem("trowel"));
    ASSERT_TRUE(RunUntil([&] { return Inventory().FindEntry("trowel") != nullptr; }, 120)) << "the trowel is taken\n" << Log();

    // The right edge leads into the study, as the garden's door there does.
    MoveTo(0.99f, 0.3f);
    ClickHere();
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("study"));
    ASSERT_NO_FATAL_FAILURE(ClickItem("exit_to_garden"));
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("garden"));
    // The left edge asks first (the flower bed is whole), then leads home.
    MoveTo(0.01f, 0.3f);
    ClickHere();
    ASSERT_TRUE(RunUntil([&] { return Shown("Yesno") && !gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr); }, 300))
        << "leaving asks first; under the pointer: "
        << (Room() && Room()->GetHoveredItemAt(0) ? Room()->GetHoveredItemAt(0)->Name : std::string("nothing")) << ", "
        << WhyNoClicks() << "\n" << Log();
    ASSERT_NO_FATAL_FAILURE(PlayedGame::ClickWidget("Yesno", "YesWidget"));
    ASSERT_NO_FATAL_FAILURE(WaitUntilTakesClicks("hall"));

    // The trowel on the study door: the door shakes, unclickable, and ends
    // where it stood; the trowel goes back to its slot.
    ASSERT_NE(SlotOf("trowel"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWidget(SlotOf("trowel")));
    ASSERT_TRUE(RunUntil(
        [&] {
          const hom::InventoryEntry* e = Inventory().FindEntry("trowel");
          return e && hom::HOMDragItem::Instance()->GetHeld() == e->item;
        },
        60))
        << "the trowel is held on the cursor";
    hom::HOMItem* door = Item("study_door");
    ASSERT_NE(door, nullptr);
    const math::Vec2 home = door->Position;
    ASSERT_NO_FATAL_FAILURE(PointAt(door));
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    float left = home.x, right = home.x;
    bool inactive = false;
    for (int i = 0; i < 90; ++i) {
      Frame();
      left = std::min(left, door->Position.x);
      right = std::max(right, door->Position.x);
      inactive = inactive || !door->Active;
    }
    EXPECT_LT(left, home.x - 0.003f) << "it shook to the left";
    EXPECT_GT(right, home.x + 0.003f) << "and to the right";
    EXPECT_NEAR(door->Position.x, home.x, 1e-6f) << "and stands where it stood";
    EXPECT_NEAR(door->Position.y, home.y, 1e-6f);
    EXPECT_TRUE(inactive) << "unclickable while it shook";
    EXPECT_TRUE(door->Active);
    EXPECT_EQ(StateOf(door), "door_closed");
    ASSERT_NE(Inventory().FindEntry("trowel"), nullptr) << "the trowel is not used up";
    EXPECT_EQ(hom::HOMDragItem::Instance()->GetHeld(), nullptr) << "and no longer held";
    // The three rooms walked through and the game closed: nothing the
    // garden's air or its creatures read is missing at the quit.
    ASSERT_NO_FATAL_FAILURE(CloseWindow());
    EXPECT_EQ(WarningsInLog(), "") << "the rooms walked through and the quit log no warning";
  });
}

// The inventory as a player uses it across restarts: the key and a lens
// shard taken in the hall, the key sent back to its slot; after a restart
// the key is still there, opens the study door and adds its journal page;
// the other two shards make the set; the satchel takes the trowel and opens
// on it; the arrows scroll a full row; after another restart all is kept.
TEST_F(Playthrough, TheInventoryKeepsItsThingsAcrossRestartsAndTheirSlotsAnswerThePlayer) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(CreateAPlayerAndPlay());
    ASSERT_NO_FATAL_FAILURE(TakeTheKeyAndTheHallsShardAndSendTheKeyBack());
    ASSERT_NO_FATAL_FAILURE(CloseWindow());
  });
  ASSERT_FALSE(HasFailure());
  Play([&] { ASSERT_NO_FATAL_FAILURE(FindTheKeyMendTheLensAndFillTheSatchel()); });
  ASSERT_FALSE(HasFailure());
  Play([&] { ASSERT_NO_FATAL_FAILURE(FindTheJournalPageAndTheSatchelsTrowel()); });
}

}  // namespace
