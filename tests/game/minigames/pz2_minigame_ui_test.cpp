// The game's minigame UIs on a small game screen with fake minigames: the
// flex UI borrowing the HUD's flex panels (none for a fourth, the bar for a
// record without a panel, a panel lent again only once its UI is gone and
// the panel slid out); the game's skip rules in the flex skip module and
// the generic UI (hard: the "no_skip" sign and no recharge; easy: 15 s,
// then 30 s after a skip, 15 s again after a win; the generic UI's own
// two-skip-time wait); the instruction module's messages; the generic UI
// bringing the bar back only when it was up at its first set-up, and its
// note slot's shake; and the list UIs in their HUD panels, their win
// clearing the extra skip wait (not the frog's), their leave widgets only
// for full-screen minigames and the frog's widget panel; the picky
// customer's clue and rollers and its clue voice; and the sticker book's
// strip.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/script_constants.h"
#include "core/strman.h"
#include "game/minigames/pz2_flexui.h"
#include "game/app/pz2_game_rms.h"
#include "game/ui/pz2_game_ui.h"
#include "game/minigames/pz2_hoguess_ui.h"
#include "game/minigames/pz2_minigame_hoguess.h"
#include "game/minigames/pz2_minigame_stickerbook.h"
#include "game/minigames/pz2_minigame_ui.h"
#include "game/app/pz2_profile.h"
#include "game/minigames/pz2_stickerbook_ui.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/ui/hom_flexui_inventory.h"
#include "hom/minigame/ui/hom_minigame_genflexui.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/progress/hom_inventory.h"
#include "hom/root/hom_framework.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_roller.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

using pz2::PZ2GameUI;

// Builds a small HUD and a few UI files as text, then runs the minigame UIs on them with fake
// minigames. A UI is made by its kind through the factory, given its minigame and initialised; the
// tests then call Activate, Tick, OnSkip, OnWon and Deactivate as the game would, and read the
// result from the HUD's panel states, the profile values and the UI's own fields. The HUD, the
// factories, the profile store and the loaded tables are shared, so the fixture fills them before
// a test and empties them after it, with the UIs going before the HUD they point into.
std::string Button(const char* name) {
  return std::string("{ Name = '") + name + "', Pos = { 0.1, 0.01 }, Size = { 0.05, 0.05 } },";
}

std::string Progress(const char* name) {
  return std::string("{ Name = '") + name + "', Type = 'Progress', Pos = { 0.2, 0.01 }, Size = { 0.1, 0.02 } },";
}

// A roller with the entries digit_0 to digit_9 in order, so the index of its current entry is the
// digit shown, and 9 is the last index it can reach.
std::string Digits(const char* name) {
  std::string entries;
  for (int i = 0; i < 10; ++i) entries += "'digit_" + std::to_string(i) + "', ";
  return std::string("{ Name = '") + name + "', Type = 'Roller', Size = { 0.02, 0.08 }, Entries = { " + entries +
         "} },";
}

// The panels' children by index.
std::string ChildrenOf(int index) {
  // The names are the ones the UIs look up in their panel, so a widget left out here would be null
  // in the UI. Panels without a case, such as the bar at 3, come out empty.
  switch (index) {
    case 7:
      return Button("minigame_close") + Button("minigame_skip") + Button("minigame_reset") + Button("no_skip") +
             Button("inventory_slot") + Progress("skip_progress") + Progress("minigame_progress");
    case 8:
      return Button("ho_leave") + "{ Name = 'ho_text', Pos = { 0.1, 0.0 }, Size = { 0.3, 0.1 } },";
    case 9:
      return Button("ho_leave2");
    case 10:
      return Button("ho_leave_4") + Button("status_hopair");
    case 11:
      return Button("ho_leave_5") + Button("clue1_text") + Digits("pc_num1") + Digits("pc_num2") +
             Digits("group_num1") + Digits("group_num2");
    default:
      return std::string();
  }
}

// The fixture keeps one default minigame, "levers", and owns the UIs made through Make, so a test
// may leave them to TearDown or end one early with Destroy.
class PZ2MinigameUIs : public ::testing::Test {
 protected:
  // The files are written before the calls that load them, and the HUD is loaded last, once its
  // panel file holds all the panels.
  void SetUp() override {
    data_.Write("infos/constants.lua", "Constants = { }");
    script::ScriptConstants::Instance().Load();
    // "own" names a panel and three modules, while "bare" has no panel, which is the case that
    // falls back to the inventory bar.
    data_.Write("infos/flex_ui.lua", R"(FlexUI = {
      { Name = "own", Modules = "skip, skiptime, instruction", Panel = "flex_own" },
      { Name = "bare", Modules = "skip" },
    })");
    data_.Write("ui/flex_own.ui",
                "Panel = { Name = 'flex_own', Pos = { 0, 0 }, Size = { 0.5, 0.1 }, Children = {" +
                    Button("minigame_skip") + Button("no_skip") + Progress("skip_progress") + "} }");
    data_.Write("ui/frogs.ui", "Panel = { Name = 'frogs', Pos = { 0.1, 0.2 }, Size = { 0.3, 0.1 }, Children = {"
                               " { Name = 'picture', Children = { { Name = 'leaf' } } } } }");
    data_.Write("ui/stickerbook.ui", R"(Panel = { Name = 'stickerbook', Size = { 1, 1 }, Children = {
      { Name = 'thumbnails', Pos = { 0.8, 0.1 }, Size = { 0.2, 0.8 }, Children = {
        { Name = 'scroll_items', Type = 'scrolllist', Size = { 0.2, 0.8 }, Sample = 'sticker', Children = {
          { Name = 'sticker', Size = { 0.2, 0.1 }, Children = {
            { Name = 'scroll_sample_image', Size = { 0.2, 0.1 } },
            { Name = 'scroll_sample_button', Size = { 0.2, 0.1 } },
            { Name = 'scroll_sample_button_selected', Size = { 0.2, 0.1 } } } } } } } } } })");
    // Reads the table just written; the flex kinds made later refer to its records by name, as in
    // "flexui[own]".
    hom::GenFlexUIData::Instance().Load();
    pz2::RegisterFlexUI();
    pz2::RegisterMinigameUIs();
    pz2::RegisterHOGuessUIs();
    pz2::RegisterStickerBookUI();
    store_.Load();
    GameRMS::SetInstance(&store_);
    // The difficulty and the extra skip wait are profile values, so the tests need a profile in
    // the store.
    ASSERT_TRUE(store_.AddProfile("Ann", "english", ""));
    ui::UIManager::Instance().Reset();
    std::string children;
    // The panels are written in index order under the names the HUD itself gives, so that GetPanel
    // finds a widget for the indexes used below.
    for (int i = 0; i < PZ2GameUI::kPanelCount; ++i)
      children += std::string("{ Name = '") + PZ2GameUI::GetPanelName(i) +
                  "', Pos = { 0.25, 0.8 }, Size = { 0.5, 0.2 }, Children = {" + ChildrenOf(i) + "} },\n";
    data_.Write(PZ2GameUI::kPanelFile, std::string("Panel = { Name = '") + PZ2GameUI::kPanelName +
                                           "', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n" + children + "} }\n");
    hud().Load();
    ASSERT_NE(hud().GetPanelWidget(), nullptr);
    // Starts with the bar, panel 3, as the one panel shown; the tests read from its state whether
    // a UI sends it away and brings it back.
    for (int i = 0; i < PZ2GameUI::kPanelCount; ++i) hud().SetPanelState(i, i == 3 ? PZ2GameUI::kShown : 0);
    info_.name = "levers";
    game_.info = &info_;
  }
  void TearDown() override {
    // The UIs go first, while the HUD panels they hold pointers to still exist.
    uis_.clear();
    PZ2GameUI::Forget();
    ui::UIManager::Instance().Reset();
    hom::HOMProfileData::Instance().DeleteAll();
    GameRMS::SetInstance(nullptr);
    // Loading empty tables clears the records from the shared data, so nothing of this test
    // remains for the next.
    data_.Write("infos/flex_ui.lua", "FlexUI = { }");
    hom::GenFlexUIData::Instance().Load();
    data_.Write("infos/constants.lua", "");
    script::ScriptConstants::Instance().Load();
  }
  static PZ2GameUI& hud() { return PZ2GameUI::Instance(); }
  // A UI of the kind for the fake minigame, initialised.
  template <class T>
  T* Make(const std::string& kind, minigame_testing::FakeMinigame* game = nullptr) {
    // An unknown kind gives null here, and Make passes that on to the test.
    hom::HOMMinigameUIBase* made = hom::HOMMinigameUIFactory::Instance().Create(kind, nullptr, nullptr, false);
    if (!made) return nullptr;
    // Set before Init, so that the UI already has a minigame while it sets itself up.
    made->minigame = game ? game : &game_;
    made->Init();
    uis_.emplace_back(made);
    // Null when the kind made another type of UI than the test asked for; the UI is owned by the
    // fixture even then.
    return dynamic_cast<T*>(made);
  }
  // Ends one UI before the test does, for checks on what it leaves behind. The pointer must not be
  // used afterwards.
  void Destroy(hom::HOMMinigameUIBase* ui) {
    for (auto it = uis_.begin(); it != uis_.end(); ++it)
      if (it->get() == ui) {
        uis_.erase(it);
        return;
      }
  }
  // Lets every panel finish its slide.
  void Settle() {
    // Twenty steps of 0.05 s make one second, which is enough for the slides to end.
    for (int i = 0; i < 20; ++i) hud().SlidePanels(0.05f);
  }

  testing_util::DataRoot data_;
  testing_util::TempDir saves_;
  hom::HOMFramework framework_;
  // Takes its folder from saves_, so it must stay declared after it. In the same way uis_ stands
  // last and is destroyed first.
  PZ2GameRMS store_{saves_.Path() + "/", "pz2.rms"};
  hom::MinigameInfo info_;
  minigame_testing::FakeMinigame game_;
  std::vector<std::unique_ptr<hom::HOMMinigameUIBase>> uis_;
};

TEST_F(PZ2MinigameUIs, FlexUIsBorrowTheThreeFlexPanelsAndAFourthGetsNone) {
  std::vector<pz2::PZ2GenFlexUI*> flex;
  for (int i = 0; i < 3; ++i) {
    flex.push_back(Make<pz2::PZ2GenFlexUI>("flexui[own]"));
    ASSERT_NE(flex.back(), nullptr);
    EXPECT_TRUE(flex.back()->claimed);
    // The flex panels are 4, 5 and 6, lent in that order.
    EXPECT_EQ(flex.back()->panel, hud().GetPanel(4 + i).widget) << i;
    EXPECT_EQ(flex.back()->GetModules().size(), 3u);
  }
  auto* fourth = Make<pz2::PZ2GenFlexUI>("flexui[own]");
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->panel, nullptr);
  EXPECT_TRUE(fourth->GetModules().empty()) << "no panel, no modules";

  // Shown, the first one's panel slides in alone with the instructions
  // button; after it is gone its panel is lent again only once it slid out.
  flex[0]->Activate();
  EXPECT_EQ(hud().GetPanel(4).state, PZ2GameUI::kSlidingIn);
  // The bar makes room as the flex panel comes in.
  EXPECT_EQ(hud().GetPanel(3).state, PZ2GameUI::kSlidingOut);
  Settle();
  flex[0]->Deactivate();
  EXPECT_EQ(hud().GetPanel(3).state, PZ2GameUI::kSlidingIn) << "hidden, the bar comes back";
  // Remembered before the UI is destroyed, to compare with the panel lent out next.
  ui::UIWidget* first = flex[0]->panel;
  Destroy(flex[0]);
  // Panel 4 is free but still moving, and 5 and 6 belong to the two UIs that are still alive, so
  // there is none to lend.
  EXPECT_EQ(hud().ClaimFlexPanel(), nullptr) << "still sliding out";
  Settle();
  EXPECT_EQ(hud().ClaimFlexPanel(), first);
}

TEST_F(PZ2MinigameUIs, AFlexRecordWithoutAPanelPutsItsModulesOnTheInventoryBar) {
  auto* bare = Make<pz2::PZ2GenFlexUI>("flexui[bare]");
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->claimed);
  EXPECT_EQ(bare->panel, hud().GetPanel(3).widget);
  // With all panels shown, the states after Activate tell exactly which ones this UI sends away.
  for (int i = 0; i < PZ2GameUI::kPanelCount; ++i) hud().SetPanelState(i, PZ2GameUI::kShown);
  bare->Activate();
  EXPECT_EQ(hud().GetPanel(3).state, PZ2GameUI::kShown);
  // Panels 4 to 15 slide out, while the bar and panel 0 stay.
  for (int i = 4; i < 16; ++i) EXPECT_EQ(hud().GetPanel(i).state, PZ2GameUI::kSlidingOut) << i;
  EXPECT_EQ(hud().GetPanel(0).state, PZ2GameUI::kShown);
  bare->Deactivate();
  Destroy(bare);
  // A flex panel can be lent only once it is hidden. With all three hidden, getting the first one
  // back shows that the bare UI had not taken it.
  for (int i = 4; i <= 6; ++i) hud().SetPanelState(i, PZ2GameUI::kHidden);
  EXPECT_EQ(hud().ClaimFlexPanel(), hud().GetPanel(4).widget) << "nothing was claimed";
}

// Finds the skip module among a flex UI's modules, or gives null when the UI has none.
pz2::PZ2FlexUISkipModule* SkipOf(hom::HOMMinigameFlexUI* ui) {
  for (hom::HOMFlexUIModule* m : ui->GetModules())
    if (auto* skip = dynamic_cast<pz2::PZ2FlexUISkipModule*>(m)) return skip;
  return nullptr;
}

TEST_F(PZ2MinigameUIs, TheSkipWaitGrowsWithEverySkipUntilAWinAndHardHasNoSkip) {
  auto* flex = Make<pz2::PZ2GenFlexUI>("flexui[own]");
  ASSERT_NE(flex, nullptr);
  pz2::PZ2FlexUISkipModule* skip = SkipOf(flex);
  ASSERT_NE(skip, nullptr);
  ASSERT_NE(skip->noSkip, nullptr);
  flex->Activate();
  EXPECT_FLOAT_EQ(skip->countdown.start, 15.0f);
  EXPECT_FALSE(skip->noSkip->IsVisible());
  // A skip here: the next minigame waits 30 s, a win of one with the
  // skip-time module brings it back to 15 s.
  flex->OnSkip();
  // One skip adds 15 s to the wait, so the next delay is 15 + 15 = 30 s.
  EXPECT_EQ(PZ2GetProfileValue(kValueExtraSkipWait), 15);
  EXPECT_FLOAT_EQ(skip->GetSkipDelay(), 30.0f);
  flex->OnWon();
  EXPECT_EQ(PZ2GetProfileValue(kValueExtraSkipWait), 0);
  EXPECT_FLOAT_EQ(skip->GetSkipDelay(), 15.0f);
  flex->Deactivate();

  // Hard: the sign shows, the recharge stands still and the button stays off.
  PZ2SetProfileValue(kValueDifficulty, 2);
  minigame_testing::FakeMinigame other;
  hom::MinigameInfo otherInfo;
  otherInfo.name = "rings";
  other.info = &otherInfo;
  // The second UI gets a minigame of its own, with another name than the first one's.
  auto* hard = Make<pz2::PZ2GenFlexUI>("flexui[own]", &other);
  pz2::PZ2FlexUISkipModule* hardSkip = SkipOf(hard);
  ASSERT_NE(hardSkip, nullptr);
  hard->Activate();
  EXPECT_TRUE(hardSkip->noSkip->IsVisible());
  // Four hundred ticks of 0.1 s make 40 s, well beyond the usual wait of 15 s, so a running
  // countdown would have ended.
  for (int i = 0; i < 400; ++i) hard->Tick(0.1f);
  EXPECT_FLOAT_EQ(hardSkip->countdown.remaining, hardSkip->countdown.start);
  ASSERT_NE(hardSkip->button, nullptr);
  EXPECT_FALSE(hardSkip->button->IsActive());
  hard->Deactivate();
}

TEST_F(PZ2MinigameUIs, AnInstructionShowsOnTheMessageLineOnlyWhenItsKeyHasAText) {
  ui::UIWidget* text = nullptr;
  (void)text;
  // The key is the minigame's name, an underscore and the message, so "start" sent for "levers"
  // looks for "levers_start".
  lang::StrMan::Instance().AddOrReplace("levers_start", new lang::StrEntry{u"Set the levers", "levers_start"}, true);
  pz2::PZ2FlexUIInstructionModule module(nullptr);
  auto* flex = Make<pz2::PZ2GenFlexUI>("flexui[own]");
  ASSERT_NE(flex, nullptr);
  // The module finds the minigame's name through its owner, so this is needed before a message is
  // shown.
  module.owner = flex;
  hud().ClearMessage();
  module.ShowMessage(u"", u"");
  // Would need a text under "levers_missing", which the table does not have.
  module.ShowMessage(u"missing", u"");
  EXPECT_FALSE(hud().IsMessageShown()) << "no text, nothing shown";
  module.ShowMessage(u"start", u"");
  // The message line is handed the key, not the text found under it.
  EXPECT_EQ(hud().GetMessage().text, u"levers_start");
  EXPECT_LT(hud().GetMessage().duration, 0.0f) << "without time-out";
  // The string table is shared, so the added entry must not reach other tests.
  lang::StrMan::Instance().Clear();
}

// A strip whose one entry is under the pointer while the test says so.
class PointedStrip : public hom::HOMFlexUIHOInventoryObj {
 public:
  // The entry points at the strip's own lamp, so it is good for as long as the strip lives.
  explicit PointedStrip(hom::HOMFlexUIInventoryModule* module) : HOMFlexUIHOInventoryObj(module, nullptr) {
    lamp.name = "lamp";
    entry.item = &lamp;
    entry.count = 1;
  }
  // The position is ignored; the flag alone says whether the pointer is on the entry.
  hom::InventoryEntry* GetItemAt(const math::Vec2&) override { return pointed ? &entry : nullptr; }
  hom::ItemInfo lamp;
  hom::InventoryEntry entry;
  bool pointed = false;
};

// The item under the pointer tells of itself on the message line for as
// long as the pointer rests on it, and the text is gone 0.1 s after the
// pointer leaves, not before.
TEST_F(PZ2MinigameUIs, AnItemsDescriptionStaysWhileThePointerRestsAndGoesATenthAfterItLeaves) {
  pz2::PZ2FlexUIInventoryModule module(nullptr);
  auto* strip = new PointedStrip(&module);
  module.inventory = strip;
  hud().ClearMessage();
  // The module ticks before the message line, so a description shown in a frame already loses that
  // frame's time. The sums below depend on this order.
  const auto frame = [&](float dt) {
    module.Tick(dt);
    hud().TickMessage(dt);
  };
  frame(0.02f);
  EXPECT_FALSE(hud().IsMessageShown()) << "nothing under the pointer";
  strip->pointed = true;
  // A full second, ten times as long as the description lasts by itself, so it must be shown anew
  // while the pointer rests there.
  for (int i = 0; i < 50; ++i) frame(0.02f);
  EXPECT_EQ(hud().GetMessage().text, u"lamp_desc") << "a second resting on the lamp";
  EXPECT_FLOAT_EQ(hud().GetMessage().duration, pz2::PZ2FlexUIInventoryModule::kDescriptionTime);
  EXPECT_EQ(hud().GetMessage().priority, -1);
  // The last frame on the lamp showed it and counted 0.02 s of its time.
  strip->pointed = false;
  // 0.02 s from the last frame on the lamp and three more frames of 0.02 s make 0.08 s, still
  // under 0.1 s.
  for (int i = 0; i < 3; ++i) frame(0.02f);
  EXPECT_EQ(hud().GetMessage().text, u"lamp_desc") << "0.08 s after the pointer was last on it";
  // Brings the sum to 0.11 s, past the end of the message.
  frame(0.03f);
  EXPECT_FALSE(hud().IsMessageShown()) << "0.11 s after";
}

TEST_F(PZ2MinigameUIs, TheGenericUIWaitsTwoSkipTimesAndShowsNoSkipOnHard) {
  // An extra wait is set beforehand, to show that this UI leaves it out: 2 x 15 = 30 s, where
  // adding it would give 45 s.
  PZ2SetProfileValue(kValueExtraSkipWait, 15);
  auto* generic = Make<pz2::PZ2GenUI>("ui_generic");
  ASSERT_NE(generic, nullptr);
  EXPECT_EQ(generic->panel, hud().GetPanel(7).widget);
  generic->Activate();
  EXPECT_FLOAT_EQ(generic->skipTimer.start, 30.0f) << "two skip times, the extra wait not added";
  ASSERT_NE(generic->noSkip, nullptr);
  EXPECT_FALSE(generic->noSkip->IsVisible());
  // Panel 7 has a progress bar for both kinds, so this one has to hide it, while "ui_progress"
  // further down shows it.
  EXPECT_FALSE(generic->progressBar->IsVisible()) << "ui_generic has no progress bar";
  EXPECT_EQ(hud().GetPanel(7).state, PZ2GameUI::kSlidingIn);
  generic->OnSkip();
  // The skip adds 15 s to the 15 s already stored.
  EXPECT_EQ(PZ2GetProfileValue(kValueExtraSkipWait), 30) << "the skip still lengthens the flex UIs' wait";
  generic->OnWon();
  EXPECT_EQ(PZ2GetProfileValue(kValueExtraSkipWait), 0);
  generic->Deactivate();
  EXPECT_EQ(hud().GetPanel(3).state, PZ2GameUI::kSlidingIn) << "the bar was up at the first set-up";

  PZ2SetProfileValue(kValueDifficulty, 2);
  minigame_testing::FakeMinigame other;
  hom::MinigameInfo otherInfo;
  otherInfo.name = "rings";
  other.info = &otherInfo;
  auto* progress = Make<pz2::PZ2GenUI>("ui_progress", &other);
  ASSERT_NE(progress, nullptr);
  progress->Activate();
  EXPECT_TRUE(progress->noSkip->IsVisible());
  EXPECT_TRUE(progress->progressBar->IsVisible());
  // 40 s of ticks, more than the 30 s this UI waits, and still nothing is recharged on hard.
  for (int i = 0; i < 400; ++i) progress->Tick(0.1f);
  EXPECT_FLOAT_EQ(progress->skipTimer.remaining, progress->skipTimer.start);
  EXPECT_FALSE(progress->skipButton->IsActive());
  progress->Deactivate();
}

TEST_F(PZ2MinigameUIs, TheGenericUIBringsTheBarBackOnlyWhenItWasUpAtItsFirstSetUp) {
  // Has to come before the first Activate, which is when the UI notes whether the bar is up.
  hud().SetPanelState(3, PZ2GameUI::kHidden);
  auto* generic = Make<pz2::PZ2GenUI>("ui_generic");
  ASSERT_NE(generic, nullptr);
  generic->Activate();
  Settle();
  generic->Deactivate();
  EXPECT_EQ(hud().GetPanel(3).state, PZ2GameUI::kHidden);
  // With no bar to bring back, the UI's own panel is not sent away either.
  EXPECT_EQ(hud().GetPanel(7).state, PZ2GameUI::kShown) << "left as it was";
  // Up at the next set-up changes nothing: the first one counts.
  hud().SetPanelState(3, PZ2GameUI::kShown);
  generic->Activate();
  generic->Deactivate();
  // Still false after a set-up with the bar shown, so the note taken the first time was not
  // overwritten.
  EXPECT_FALSE(generic->inventoryWasUp);
}

TEST_F(PZ2MinigameUIs, TheNoteSlotShakesForASecondEveryFifteenSeconds) {
  auto* generic = Make<pz2::PZ2GenUI>("ui_generic");
  ASSERT_NE(generic, nullptr);
  generic->Activate();
  ASSERT_NE(generic->noteSlot, nullptr);
  hom::ItemInfo note;
  note.name = "garden_note";
  hom::InventoryEntry entry;
  entry.item = &note;
  entry.count = 1;
  // Puts a note in the slot directly, without going through an inventory. The entry and its item
  // are locals that must outlive the ticks below.
  generic->noteEntry = &entry;
  // The slot's resting place, from which the shake is measured.
  const math::Vec2 home = generic->slotPos;
  // The larger of the shifts along the two axes, so movement along either one counts.
  auto offset = [&] {
    const math::Vec2 at = generic->noteSlot->GetRelativePos();
    return std::max(std::fabs(at.x - home.x), std::fabs(at.y - home.y));
  };
  // 149 ticks of 0.1 s make 14.9 s, just short of the 15 s wait, so the slot must not have moved
  // yet.
  for (int i = 0; i < 149; ++i) {
    generic->Tick(0.1f);
    ASSERT_EQ(offset(), 0.0f) << "still waiting at frame " << i;
  }
  float most = 0.0f;
  int moved = 0;
  // 1.2 s, enough to cover the last bit of the wait and the whole second of shaking.
  for (int i = 0; i < 12; ++i) {
    generic->Tick(0.1f);
    most = std::max(most, offset());
    if (offset() > 0.0f) ++moved;
  }
  // Fewer than the ten frames of a second, which leaves room for rounding at both ends of the
  // shake.
  EXPECT_GE(moved, 8) << "about a second of jitter";
  EXPECT_LE(most, pz2::PZ2GenUI::kShakeReach + 1e-6f);
  EXPECT_GT(most, 0.0f);
  // Two seconds more lead into the next wait but not to its end, so the slot must be at rest.
  for (int i = 0; i < 20; ++i) generic->Tick(0.1f);
  EXPECT_EQ(offset(), 0.0f) << "back home, waiting again";
  generic->Deactivate();
  EXPECT_EQ(offset(), 0.0f);
}

// Without a scene (or with CustomData naming no text item) the hint UI says
// so and shows nothing, whatever its minigame sends it.
TEST_F(PZ2MinigameUIs, TheHintUIWithoutItsTextItemSaysSoAndShowsNothing) {
  // The first value names no text item at all; the second names one, but the UI was made without a
  // room to find it in.
  for (const char* custom : {"", "riddle_text[sparkle]"}) {
    info_.customData = custom;
    // A new capture for each value, opened before the UI is made, so the message found belongs to
    // this pass.
    testing_util::LogCapture log;
    auto* hint = Make<pz2::PZ2GenHintUI>("ui_hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->panel, hud().GetPanel(7).widget);
    hint->Activate();
    EXPECT_TRUE(log.Contains("no text item found for pz2_hint ui.")) << "'" << custom << "'";
    EXPECT_EQ(hint->textItem, nullptr);
    hint->ShowMessage(u"clue", u"");
    hint->Tick(0.1f);
    // The message sent above is neither shown nor kept waiting for later.
    EXPECT_TRUE(hint->shown.empty());
    EXPECT_TRUE(hint->pending.empty());
    hint->Deactivate();
    Destroy(hint);
  }
  info_.customData.clear();
}

TEST_F(PZ2MinigameUIs, ListUIsUseTheirHUDPanelsAndTheirWinsClearTheExtraSkipWaitButTheFrogs) {
  // One kind of UI, the HUD panel it must use, and whether winning sets the extra skip wait back
  // to 0.
  struct Case {
    const char* kind;
    int panel;
    bool clears;
  };
  const Case cases[] = {{"ui_ho", 8, true},           {"ui_hosprite", 8, true},       {"ui_horeverse", 8, true},
                        {"ui_hofrog", 8, false},      {"ui_hocomposite", 9, true},    {"ui_hopair", 10, true},
                        {"ui_ho_zoom", 8, true},      {"ui_hosprite_zoom", 8, true},  {"ui_hocomposite_zoom", 9, true}};
  for (const Case& c : cases) {
    hom::HOMMinigameUIBase* ui = Make<hom::HOMMinigameUIBase>(c.kind);
    ASSERT_NE(ui, nullptr) << c.kind;
    EXPECT_EQ(ui->panel, hud().GetPanel(c.panel).widget) << c.kind;
    // Several kinds share panel 8, so the states are set back each time; otherwise a slide begun
    // by the kind before could pass for this one's.
    for (int i = 0; i < PZ2GameUI::kPanelCount; ++i) hud().SetPanelState(i, i == 3 ? PZ2GameUI::kShown : 0);
    ui->Activate();
    EXPECT_EQ(hud().GetPanel(c.panel).state, PZ2GameUI::kSlidingIn) << c.kind;
    EXPECT_EQ(hud().GetPanel(3).state, PZ2GameUI::kSlidingOut) << c.kind;
    // Put in before every win, so that a kind which clears it and the frog's, which does not, can
    // be told apart.
    PZ2SetProfileValue(kValueExtraSkipWait, 15);
    ui->OnWon();
    EXPECT_EQ(PZ2GetProfileValue(kValueExtraSkipWait), c.clears ? 0 : 15) << c.kind;
    ui->Deactivate();
    EXPECT_EQ(hud().GetPanel(3).state, PZ2GameUI::kSlidingIn) << c.kind;
    Destroy(ui);
  }
}

TEST_F(PZ2MinigameUIs, TheCompositeAndPairLeaveWidgetsShowOnlyForFullScreenMinigames) {
  // The flag is set before the UIs are made, and both are made anew for each value.
  for (bool full : {false, true}) {
    game_.fullScreen = full;
    auto* composite = Make<pz2::PZ2HOCompositeUI>("ui_hocomposite");
    auto* pair = Make<pz2::PZ2HOPairUI>("ui_hopair");
    ASSERT_TRUE(composite && pair);
    ASSERT_NE(composite->leaveButton, nullptr);
    ASSERT_NE(pair->leaveButton, nullptr);
    EXPECT_EQ(composite->leaveButton->GetName(), "ho_leave2");
    EXPECT_EQ(pair->leaveButton->GetName(), "ho_leave_4");
    EXPECT_EQ(pair->countWidget, hud().GetPanel(10).widget->FindChild("status_hopair"));
    composite->Activate();
    pair->Activate();
    EXPECT_EQ(composite->leaveButton->IsVisible(), full);
    EXPECT_EQ(pair->leaveButton->IsVisible(), full);
    composite->Deactivate();
    pair->Deactivate();
    // Hidden after Deactivate in both passes, also when the minigame fills the screen.
    EXPECT_FALSE(pair->leaveButton->IsVisible());
    Destroy(composite);
    Destroy(pair);
  }
}

TEST_F(PZ2MinigameUIs, TheFrogUIBuildsItsWidgetPanelOnceAndRetriesAFailure) {
  // The widget panel's file is found by the minigame's name, and there is none for this one.
  // Changing the name to "frogs" below leads to the ui/frogs.ui written in SetUp.
  info_.name = "frogs_missing";
  auto* frog = Make<pz2::PZ2HOFrogUI>("ui_hofrog");
  ASSERT_NE(frog, nullptr);
  EXPECT_EQ(frog->GetFragmentContainer(), nullptr) << "no such file: logged, null";
  info_.name = "frogs";
  ui::UIWidget* built = frog->GetFragmentContainer();
  // The failure was not remembered, so the same UI builds its panel once the file can be found.
  ASSERT_NE(built, nullptr) << "tried again";
  // The loaded panel is moved under the list panel, which is why the manager no longer finds it
  // among its top panels.
  EXPECT_EQ(built->GetParent(), hud().GetPanel(8).widget);
  EXPECT_EQ(ui::UIManager::Instance().FindPanel("frogs"), nullptr) << "not a top panel any more";
  // A second request gives the same widget instead of loading another.
  EXPECT_EQ(frog->GetFragmentContainer(), built);
  ASSERT_NE(frog->leaveButton, nullptr);
  EXPECT_TRUE(frog->leaveButton->IsVisible());
  // Solved or ending: the leave is ignored.
  game_.fullScreen = true;
  frog->OnLeaveClicked();
  EXPECT_TRUE(game_.closing) << "unsolved, it leaves";
  Destroy(frog);
  // The HUD panel outlives the UI, so a widget panel left in it would still be found here.
  EXPECT_EQ(hud().GetPanel(8).widget->FindChild("frogs"), nullptr) << "the widget panel goes with the UI";
}

// A picky customer of the test: its customers, counts and solved flag set
// by the test.
class TestGuess : public pz2::PZ2MinigameHOGuess {
 public:
  TestGuess() : PZ2MinigameHOGuess(nullptr) {}
  int32_t SubsetsLeft() override { return customers; }
  // Gives the test's own counts whatever name is asked for; either count may be left out by
  // passing null.
  bool GetSubProgress(const std::string& name, float& fraction, int32_t* done, int32_t* total) override {
    (void)name;
    fraction = 0.0f;
    if (done) *done = found;
    if (total) *total = needed;
    return true;
  }
  bool IsSolved() override { return solvedNow; }
  int32_t customers = 0;
  int32_t found = 0;
  int32_t needed = 0;
  bool solvedNow = false;
};

// Makes a list as a minigame would send it, from pairs of a name and whether it has been found.
// The order matters, since the clue follows the first entry not found.
std::vector<hom::HOListEntry> Entries(std::initializer_list<std::pair<const char*, bool>> items) {
  std::vector<hom::HOListEntry> out;
  for (const auto& [name, found] : items) {
    hom::HOListEntry entry;
    entry.name = name;
    entry.found = found;
    out.push_back(entry);
  }
  return out;
}

// A flight that never lands by itself: the tests end it.
class StillFlight : public hom::HOMItemTransition {
 public:
  static hom::HOMItemTransition* Make(const hom::ItemInfo*, hom::HOMRoom*) { return new StillFlight; }
  void Tick(float) override {}
};

// Starts one flight; false when the manager refused it.
bool StartFlight(hom::ItemInfo& record) {
  // Registered under a name of its own at each call, so a test needs no set-up for it.
  hom::HOMTransitionFactory::Instance().Add("g6_still_flight", nullptr, &StillFlight::Make, true);
  hom::ItemTransitionRequest flight;
  flight.spec = "g6_still_flight";
  // The request points at the caller's record, which therefore has to live as long as the flight.
  flight.info = &record;
  return hom::HOMItemTransitionManager::Instance().Start(flight) != nullptr;
}

class CountingMinigame : public minigame_testing::FakeMinigame {
 public:
  // Counts the requests a list UI makes to its minigame, instead of answering them with a new
  // list.
  void UpdateUI() override { ++updates; }
  int updates = 0;
};

// A list refreshed while found items fly waits for the last one to land,
// then asks its minigame for exactly one update.
TEST_F(PZ2MinigameUIs, AListRefreshedDuringFlightsUpdatesOnceAfterTheyLand) {
  for (const char* kind : {"ui_ho", "ui_hosprite", "ui_hocomposite", "ui_ho_zoom"}) {
    CountingMinigame game;
    game.info = &info_;
    auto* list = Make<hom::HOMHOUI>(kind, &game);
    ASSERT_NE(list, nullptr) << kind;
    list->Activate();
    hom::ItemInfo record;
    // The flight must be under way before the list is filled, for that is when the refresh has
    // something to wait for.
    ASSERT_TRUE(StartFlight(record)) << kind;
    auto entries = Entries({{"apple", true}, {"pear", false}});
    list->FillItemList(entries.data(), static_cast<int32_t>(entries.size()), false);
    for (int i = 0; i < 5; ++i) list->Tick(0.1f);
    EXPECT_EQ(game.updates, 0) << kind << ": still in flight";
    // With two nulls it ends all flights, which stands for the last one landing.
    hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
    // Five ticks rather than one, so that an update asked for again on each tick would be counted.
    for (int i = 0; i < 5; ++i) list->Tick(0.1f);
    EXPECT_EQ(game.updates, 1) << kind << ": one update once they landed";
    // Without flights a refresh asks for nothing more.
    list->FillItemList(entries.data(), static_cast<int32_t>(entries.size()), false);
    for (int i = 0; i < 5; ++i) list->Tick(0.1f);
    EXPECT_EQ(game.updates, 1) << kind;
    list->Deactivate();
    Destroy(list);
  }
}

// The picky customer's first clue waits for the found item's flight to
// land before it shows and speaks.
TEST_F(PZ2MinigameUIs, ThePickyCustomersClueWaitsForAFlightToLand) {
  TestGuess guess;
  hom::MinigameInfo record;
  record.name = "market";
  record.type = "PZ_PickyCustomer";
  guess.info = &record;
  // Made with the fixture's fake minigame for Init; the picky customer takes its place before
  // Activate.
  auto* ui = Make<pz2::PZ2HOGuessVOUI>("ui_pickycustomer_vo", nullptr);
  ASSERT_NE(ui, nullptr);
  ui->minigame = &guess;
  ASSERT_NE(ui->clueText, nullptr);
  ui->Activate();
  hom::ItemInfo flown;
  ASSERT_TRUE(StartFlight(flown));
  auto list = Entries({{"apple", true}, {"pear", false}});
  ui->FillItemList(list.data(), static_cast<int32_t>(list.size()), false);
  for (int i = 0; i < 5; ++i) ui->Tick(0.1f);
  // The clue was chosen when the list was filled, but it is held back while something flies.
  EXPECT_TRUE(ui->cluePending) << "still in flight";
  EXPECT_NE(ui->clueText->GetText(), "pear_clue_1");
  EXPECT_TRUE(ui->clueSound.empty());
  hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
  // One tick after the landing is enough to show the clue and start its voice.
  ui->Tick(0.1f);
  EXPECT_FALSE(ui->cluePending);
  // Apple is found, so pear is the first thing wanted: its name gives the text "pear_clue_1", and
  // "vo_" before that gives the sound.
  EXPECT_EQ(ui->clueText->GetText(), "pear_clue_1");
  EXPECT_EQ(ui->clueSound, "vo_pear_clue_1");
  ui->Deactivate();
}

TEST_F(PZ2MinigameUIs, ThePickyCustomersClueFollowsTheFirstThingStillWanted) {
  TestGuess guess;
  hom::MinigameInfo record;
  record.name = "market";
  record.type = "PZ_PickyCustomer";
  guess.info = &record;
  auto* ui = Make<pz2::PZ2HOGuessVOUI>("ui_pickycustomer_vo", nullptr);
  ASSERT_NE(ui, nullptr);
  ui->minigame = &guess;
  EXPECT_EQ(ui->panel, hud().GetPanel(11).widget);
  ASSERT_TRUE(ui->clueText && ui->customerDigits[0] && ui->customerDigits[1] && ui->leftDigits[0]);
  ui->Activate();
  EXPECT_EQ(hud().GetPanel(11).state, PZ2GameUI::kSlidingIn);

  guess.customers = 123;
  guess.needed = 5;
  guess.found = 1;
  auto list = Entries({{"apple", true}, {"pear", false}, {"plum", false}});
  ui->FillItemList(list.data(), static_cast<int32_t>(list.size()), false);
  EXPECT_TRUE(ui->cluePending);
  // 123 customers give 12 tens, beyond the last entry, 9; the other roller shows the 3.
  EXPECT_EQ(ui->customerDigits[0]->GetCurrent(), 9) << "the tens roller clamps at its last entry";
  EXPECT_EQ(ui->customerDigits[1]->GetCurrent(), 3);
  // Five needed less one found leaves 4, shown by the ones roller.
  EXPECT_EQ(ui->leftDigits[1]->GetCurrent(), 4);
  // A tick of no length will do, since nothing is in flight.
  ui->Tick(0.0f);
  EXPECT_EQ(ui->clueText->GetText(), "pear_clue_1");
  EXPECT_EQ(ui->clueSound, "vo_pear_clue_1");
  EXPECT_FALSE(ui->cluePending);

  // The same first thing in another case: neither the clue nor the voice
  // starts again.
  ui->clueSound.clear();
  // Names are compared without regard to case, so PEAR is still the pear whose clue is up. The
  // sound name was emptied just before, so a second start would show.
  list = Entries({{"PEAR", false}, {"plum", false}});
  ui->FillItemList(list.data(), static_cast<int32_t>(list.size()), false);
  EXPECT_FALSE(ui->cluePending);
  ui->Tick(0.0f);
  EXPECT_EQ(ui->clueSound, "") << "not played again";
  // All found: the last clue stays.
  list = Entries({{"pear", true}, {"plum", true}});
  ui->FillItemList(list.data(), static_cast<int32_t>(list.size()), false);
  EXPECT_FALSE(ui->cluePending);
  EXPECT_EQ(ui->clueText->GetText(), "pear_clue_1");
  // A win stops the voice at once.
  ui->OnWon();
  EXPECT_TRUE(ui->clueSound.empty());
  ui->Deactivate();
  EXPECT_EQ(hud().GetPanel(3).state, PZ2GameUI::kSlidingIn);
}

TEST_F(PZ2MinigameUIs, AnotherTypeLeavesTheRollersAtNoughtAndASolvedListClosesTheCloseUpOnTop) {
  TestGuess guess;
  hom::MinigameInfo record;
  record.name = "market";
  // The counts go to the rollers for the type "PZ_PickyCustomer"; with this one, 42 customers and
  // 7 things wanted must not appear.
  record.type = "ho_normal";
  guess.info = &record;
  guess.customers = 42;
  guess.needed = 7;
  auto* ui = Make<pz2::PZ2HOGuessUI>("ui_pickycustomer", nullptr);
  ASSERT_NE(ui, nullptr);
  ui->minigame = &guess;
  ui->Activate();
  auto list = Entries({{"plum", false}});
  ui->FillItemList(list.data(), 1, false);
  for (ui::UIRollerWidget* digit : {ui->customerDigits[0], ui->customerDigits[1], ui->leftDigits[0], ui->leftDigits[1]})
    EXPECT_EQ(digit->GetCurrent(), 0);
  EXPECT_TRUE(ui->cluePending) << "the clue still works";

  minigame_testing::FakeMinigame closeUp;
  hom::MinigameRegistry::Instance().Push(&guess);
  // Pushed last, so the close-up lies on top of the picky customer.
  hom::MinigameRegistry::Instance().Push(&closeUp);
  guess.solvedNow = true;
  ui->FillItemList(list.data(), 1, false);
  // The solved state is read when the list is filled, and the closing follows in the next tick.
  EXPECT_TRUE(ui->solved);
  ui->Tick(0.0f);
  EXPECT_TRUE(closeUp.closing);
  EXPECT_FALSE(guess.closing);
  // The registry holds pointers to these locals, so both are taken out before the test returns.
  hom::MinigameRegistry::Instance().Remove(&closeUp);
  hom::MinigameRegistry::Instance().Remove(&guess);
  ui->Deactivate();
}

// A sticker book of the test: the stickers handed to it.
class TestBook : public pz2::PZ2MinigameStickerbook {
 public:
  TestBook() : PZ2MinigameStickerbook(nullptr) {}
  bool CheckFinished() override { return false; }
  void UpdateUI() override {}
  void Solve() override {}
  // Notes the name handed over by the strip in place of starting a drag, which would need a room.
  void DragFromBook(const std::string& name, const math::Vec2& at) override {
    (void)at;
    taken.push_back(name);
  }
  std::vector<std::string> taken;
};

TEST_F(PZ2MinigameUIs, TheStickerStripStartsEmptyAtEachSetUpAndHandsADraggedStickerOverOnce) {
  TestBook book;
  book.info = &info_;
  EXPECT_EQ(book.GetForcedUIType(), "ui_stickerbook");
  auto* ui = Make<pz2::PZ2MinigameStickerBookUI>(book.GetForcedUIType(), nullptr);
  ASSERT_NE(ui, nullptr);
  ui->minigame = &book;
  ui->Activate();
  ASSERT_NE(ui->strip, nullptr);
  // Added between two set-ups: the second must empty the strip, so the count below is 3 and not 4.
  ui->AddSticker("old");
  ui->Activate();
  for (const char* name : {"cat", "dog", "owl"}) ui->AddSticker(name);
  EXPECT_EQ(ui->strip->GetItemCount(), 3);
  EXPECT_EQ(ui->stickers.size(), 3u);
  EXPECT_TRUE(ui->thumbnails->IsVisible());

  // A cell built by hand with the child names of the strip's sample, so the callbacks can be
  // called directly without a pointer or a drawn list.
  ui::UIWidget cell("sticker");
  auto* plain = new ui::UIWidget("scroll_sample_button");
  auto* pressed = new ui::UIWidget("scroll_sample_button_selected");
  auto* image = new ui::UIWidget("scroll_sample_image");
  cell.AddChild(plain);
  cell.AddChild(pressed);
  cell.AddChild(image);
  // The strip's own data for its first entry, the cat; the callbacks learn from it which sticker
  // is meant.
  void* cat = ui->strip->GetItemData(0);
  pz2::PZ2MinigameStickerBookUI::OnStickerShown(ui->strip, &cell, cat, ui);
  EXPECT_TRUE(plain->IsVisible());
  EXPECT_FALSE(pressed->IsVisible());
  pz2::PZ2MinigameStickerBookUI::OnStickerPressed(ui->strip, &cell, cat, ui);
  EXPECT_TRUE(pressed->IsVisible());
  EXPECT_FALSE(plain->IsVisible());
  // Leaving the cell takes back the pressed look without choosing the sticker.
  pz2::PZ2MinigameStickerBookUI::OnStickerLeft(ui->strip, &cell, cat, ui);
  EXPECT_FALSE(pressed->IsVisible());
  EXPECT_TRUE(book.taken.empty()) << "pressed and left: nothing handed over";
  pz2::PZ2MinigameStickerBookUI::OnStickerPressed(ui->strip, &cell, cat, ui);
  // The selection is what hands the sticker to the book, once, and it also puts the plain button
  // back.
  pz2::PZ2MinigameStickerBookUI::ScrollSelectCB(ui->strip, &cell, cat, ui);
  EXPECT_EQ(book.taken, std::vector<std::string>{"cat"});
  EXPECT_TRUE(plain->IsVisible());
  EXPECT_FALSE(pressed->IsVisible());
  ui->Deactivate();
}

TEST_F(PZ2MinigameUIs, WithoutItsPanelTheStickerBookWarnsAndIsNeverUnderThePointer) {
  // Empties the file written in SetUp before the UI is made, so there is no panel to build.
  data_.Write("ui/stickerbook.ui", "");
  TestBook book;
  book.info = &info_;
  auto* ui = Make<pz2::PZ2MinigameStickerBookUI>("ui_stickerbook", nullptr);
  ASSERT_NE(ui, nullptr);
  ui->minigame = &book;
  ui->Activate();
  EXPECT_EQ(ui->thumbnails, nullptr);
  // Without thumbnails the answer is a plain no, so the book would not take a pointer for being
  // over it.
  EXPECT_FALSE(ui->IsPointerOverThumbnails(0));
  ui->AddSticker("cat");
  EXPECT_EQ(ui->stickers.size(), 1u) << "only listed";
  ui->Deactivate();
}

}  // namespace
