// The in-game interface on a small game screen: a panel sliding out turned
// round where it is, the minigame panels shown one at a time beside the
// bars, the flex panels lent out while free, indexes outside the sixteen
// panels ignored, and the message's priorities over its time.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/data_root.h"
#include "game/pz2_game_ui.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using pz2::PZ2GameUI;

// Writes a panel description with all the panels at the same place and size, plus the message's
// text widget, and builds the interface from it anew for each test.
class PZ2GameUIPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::UIManager::Instance().Reset();
    std::string children;
    for (int i = 0; i < PZ2GameUI::kPanelCount; ++i)
      children +=
          std::string("{ Name = '") + PZ2GameUI::GetPanelName(i) + "', Pos = { 0.25, 0.5 }, Size = { 0.5, 0.25 } },\n";
    children +=
        "{ Name = 'panel_tooltip', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.1 }, Children = { { Name = "
        "'tooltip_text', Pos = { 0.0, 0.0 }, Size = { 0.5, 0.1 } } } },\n";
    // The description has to be on disk before the interface is constructed, since the constructor
    // loads its panels from it.
    data_.Write(PZ2GameUI::kPanelFile, std::string("Panel = { Name = '") + PZ2GameUI::kPanelName +
                                           "', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n" + children + "} }\n");
    hud_ = std::make_unique<PZ2GameUI>();
    ASSERT_NE(hud_->GetPanelWidget(), nullptr);
  }
  void TearDown() override {
    hud_.reset();
    ui::UIManager::Instance().Reset();
  }
  // How far out (0 shown, 1 hidden) panel 3 stands, by its place.
  float Out() const {
    // Dividing by the distance between the two places makes the result a plain fraction, whatever
    // the panel's size; it needs the hidden place to differ from the shown one.
    const PZ2GameUI::PANEL_DATA& bar = hud_->GetPanel(3);
    return (bar.widget->GetRelativePos().y - bar.shown.y) / (bar.hidden.y - bar.shown.y);
  }

  testing_util::DataRoot data_;
  std::unique_ptr<PZ2GameUI> hud_;
};

TEST_F(PZ2GameUIPanels, APanelSlidingOutTurnsRoundWhereItIs) {
  const PZ2GameUI::PANEL_DATA& bar = hud_->GetPanel(3);
  ASSERT_NE(bar.widget, nullptr);
  EXPECT_FLOAT_EQ(bar.hidden.y, bar.shown.y + bar.widget->GetSize().y) << "the inventory bar hides below";
  hud_->SetPanelState(3, PZ2GameUI::kShown);
  hud_->HidePanel(3);
  // A whole slide takes 0.4 s at an even pace, so 0.1 s brings the panel a quarter of the way out
  // and 0.3 s three quarters.
  hud_->SlidePanels(0.1f);
  EXPECT_NEAR(Out(), 0.25f, 0.001f);
  hud_->SlidePanels(0.2f);
  EXPECT_NEAR(Out(), 0.75f, 0.001f) << "0.1 s of 0.4 s left";
  hud_->ShowPanel(3);
  EXPECT_EQ(bar.state, PZ2GameUI::kSlidingIn);
  // Turning round swaps the time left for the time already spent: 0.4 - 0.1 = 0.3 s. A fresh 0.4 s
  // would make the panel jump.
  EXPECT_NEAR(bar.slide.remaining, 0.3f, 0.0001f);
  // A step of no time places the panel again without moving it on, which would show up any jump.
  hud_->SlidePanels(0.0f);
  EXPECT_NEAR(Out(), 0.75f, 0.001f) << "the way back starts where it was";
  hud_->SlidePanels(0.2f);
  EXPECT_NEAR(Out(), 0.25f, 0.001f);
  // Slightly more than the 0.1 s left, so that rounding cannot leave the slide unfinished.
  hud_->SlidePanels(0.1001f);
  EXPECT_EQ(bar.state, PZ2GameUI::kShown);
  EXPECT_NEAR(Out(), 0.0f, 0.0001f);
}

TEST_F(PZ2GameUIPanels, OnePanelAtATimeBesideTheBarsAndTheFlexPanelsLentWhileFree) {
  for (int i = 0; i < PZ2GameUI::kPanelCount; ++i) hud_->SetPanelState(i, PZ2GameUI::kShown);
  // Panel 3 is shown already and stays so, the bars before it are not touched, and every panel
  // from 4 on starts to slide out.
  hud_->ShowOnlyPanel(3);
  for (int i = 0; i < PZ2GameUI::kPanelCount; ++i)
    EXPECT_EQ(hud_->GetPanel(i).state, i <= 3 ? PZ2GameUI::kShown : PZ2GameUI::kSlidingOut) << i;
  hud_->ShowOnlyPanel(7);
  EXPECT_EQ(hud_->GetPanel(7).state, PZ2GameUI::kSlidingIn);
  EXPECT_EQ(hud_->GetPanel(3).state, PZ2GameUI::kSlidingOut);
  EXPECT_EQ(hud_->GetPanel(0).state, PZ2GameUI::kShown) << "the bars are left alone";

  // A panel can be lent only once it is fully hidden, and 4 to 6 are still on their way out.
  EXPECT_EQ(hud_->ClaimFlexPanel(), nullptr) << "the flex panels still slide";
  for (int i = 4; i <= 6; ++i) hud_->SetPanelState(i, PZ2GameUI::kHidden);
  ui::UIWidget* first = hud_->ClaimFlexPanel();
  EXPECT_EQ(first, hud_->GetPanel(4).widget);
  EXPECT_EQ(hud_->ClaimFlexPanel(), hud_->GetPanel(5).widget);
  EXPECT_EQ(hud_->ClaimFlexPanel(), hud_->GetPanel(6).widget);
  EXPECT_EQ(hud_->ClaimFlexPanel(), nullptr) << "all three lent";
  // With the other two still lent, the next claim can only return the panel given back here.
  hud_->ReleaseFlexPanel(first);
  EXPECT_EQ(hud_->ClaimFlexPanel(), first);

  EXPECT_EQ(hud_->FindPanelIndex(nullptr), PZ2GameUI::kNoPanel);
  EXPECT_EQ(hud_->FindPanelIndex(hud_->GetPanelWidget()), PZ2GameUI::kNoPanel);
  // One below the range, one past its end, and the value a failed search returns, so that a search
  // result can be passed on unchecked.
  for (int index : {-1, 16, PZ2GameUI::kNoPanel}) {
    hud_->ShowPanel(index);
    hud_->HidePanel(index);
    hud_->SetPanelState(index, PZ2GameUI::kShown);
    EXPECT_EQ(hud_->GetPanelOffset(index).x, 0.0f);
    EXPECT_EQ(hud_->GetPanelOffset(index).y, 0.0f);
  }
}

TEST_F(PZ2GameUIPanels, ALowerPriorityWaitsUntilTheMessageIsAlmostOver) {
  ui::UIWidget* text = hud_->GetPanelWidget()->FindChild("tooltip_text");
  ASSERT_NE(text, nullptr);
  hud_->ShowMessage(std::string("first"), 4.0f, 2);
  // The message runs 4 s at priority 2. A priority 0 message is refused at 3 s (75 %) and at 3.95
  // s (98.75 %), and accepted at 3.97 s (99.25 %).
  hud_->TickMessage(3.0f);
  hud_->ShowMessage(std::string("second"), 4.0f, 0);
  EXPECT_EQ(hud_->GetMessage().text, u"first") << "dropped with 1 s left";
  hud_->TickMessage(0.95f);
  hud_->ShowMessage(std::string("second"), 4.0f, 0);
  EXPECT_EQ(hud_->GetMessage().text, u"first") << "dropped at 3.95 s";
  hud_->TickMessage(0.02f);
  hud_->ShowMessage(std::string("third"), 4.0f, 0);
  EXPECT_EQ(hud_->GetMessage().text, u"third") << "taken past 99 %";
  EXPECT_EQ(text->GetText(), "third");
  // The third message has its own clock, started when it was taken. It too is over at 3.97 s
  // rather than at the full 4 s, and its text is then emptied.
  hud_->TickMessage(3.95f);
  EXPECT_TRUE(hud_->IsMessageShown());
  hud_->TickMessage(0.02f);
  EXPECT_FALSE(hud_->IsMessageShown());
  EXPECT_EQ(text->GetText(), "");

  // A time of 0 means no limit. Such a message is replaced even by priority 0, although its own
  // priority is 5.
  hud_->ShowMessage(std::string("always"), 0.0f, 5);
  hud_->TickMessage(1000.0f);
  EXPECT_TRUE(hud_->IsMessageShown()) << "a message without a time stays";
  hud_->ShowMessage(std::string("next"), 4.0f, 0);
  EXPECT_EQ(hud_->GetMessage().text, u"next") << "and gives way to any other";
}

// Part seconds count as whole ones, so 0.2 s left reads 0:01 and not 0:00. Rounding comes before
// the split into minutes: 59.5 becomes 60 and reads 1:00, while an exact 15.0 stays 0:15.
TEST(PZ2GameUIText, TheRechargeTimeIsRoundedUp) {
  const struct {
    float seconds;
    const char* time;
  } cases[] = {{14.3f, "0:15"}, {0.2f, "0:01"}, {59.5f, "1:00"}, {15.0f, "0:15"}};
  for (const auto& c : cases) {
    const std::string text = PZ2GameUI::RechargeText(c.seconds);
    EXPECT_NE(text.find(c.time), std::string::npos) << c.seconds << ": " << text;
  }
}

}  // namespace
