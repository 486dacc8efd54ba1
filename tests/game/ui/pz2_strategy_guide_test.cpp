// The game's strategy guide registers its three panel kinds over the
// engine's names: registered again (a second Init), each name keeps one
// creator, the game's. Its panels close on a click on their plate (the page
// back to the contents) while their buttons keep their own clicks, and a
// page whose entry is no longer allowed leaves through the guide. Opened
// without a panel's name, the game's guide goes back to the page read
// last, unless that page is no longer allowed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "dialog/guide_fixture.h"
#include "common/temp_dir.h"
#include "dialog/guide_manager.h"
#include "game/app/pz2_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "game/ui/pz2_strategy_guide.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using guide_test::Entry;
using guide_test::Panel;
using guide_test::Widget;

// A plain guide with the game's panel kinds; it shuts a chapter on demand
// and writes down the pages it is asked to leave.
class LeavingGuide : public guide::GuideManager {
 public:
  bool IsChapterAvailable(const std::string& chapter) override { return chapter != closedChapter; }
  void LeavePage(guide::GuideUIPage* page, guide::GuideEntryInfo* entry) override {
    left.push_back(entry ? entry->Name : "none");
    guide::GuideManager::LeavePage(page, entry);
  }
  std::string closedChapter;
  std::vector<std::string> left;
};

std::string At(const std::string& name, float x, float y) {
  return "{ Name = '" + name + "', Pos = { " + std::to_string(x) + ", " + std::to_string(y) +
         " }, Size = { 0.1, 0.05 } },\n";
}

class GamePanels : public guide_test::GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    pz2::PZ2StrategyGuide::RegisterPanelKinds();
    Entries(Entry("Name = 'key', Chapter = 'cottage', Layout = 'text', Title = 'Find the key'") +
            Entry("Name = 'door', Chapter = 'cottage', Layout = 'text', Title = 'Open the door'"));
    Chapters(Entry("Name = 'cottage'"));
    Images(Entry("Image = 'a.png', Caption = 'First', Sets = 'views'") +
           Entry("Image = 'b.png', Caption = 'Second', Sets = 'views'"));
    Write("ui/guide_toc.ui", Panel("guide_toc", At("chapter_1", 0.1f, 0.1f) + At("exit_btn", 0.8f, 0.9f)));
    Write("ui/guide_page.ui", Panel("guide_page", Widget("layouts", "Size = { 0.0, 0.0 }") +
                                                      At("prev_btn", 0.1f, 0.9f) + At("next_btn", 0.3f, 0.9f) +
                                                      At("exit_btn", 0.5f, 0.9f) + At("shutdown_btn", 0.7f, 0.9f)));
    Write("ui/guide_popup.ui", Panel("guide_popup", At("next_btn", 0.3f, 0.9f) + At("prev_btn", 0.1f, 0.9f) +
                                                        At("exit_btn", 0.5f, 0.9f)));
    // The body a scroll list of lines, as the game's: its lines take their
    // clicks without using them up.
    guide::BodyUsesScrollList = true;
    Write("ui/text.ui", guide_test::Layout("text", true));
    guide_.Init();
  }
  void TearDown() override {
    guide_.Shutdown();
    GuideTest::TearDown();
  }
  guide::GuideUI* PanelOf(const char* name) { return guide_.FindPanel(name); }
  bool IsOpen(const char* name) {
    guide::GuideUI* panel = PanelOf(name);
    return panel && guide_.IsOpen(panel) && panel->GetPanel()->IsVisible();
  }
  std::string PageEntry() {
    auto* page = dynamic_cast<guide::GuideUIPage*>(PanelOf("guide_page"));
    return page && page->GetEntry() ? page->GetEntry()->Name : "none";
  }
  // A press and release of the left button at a point of the screen, then
  // the guide's tick that carries out a close.
  void Click(float x, float y) {
    input::Mouse::Instance().OnMove({x, y});
    ui::UIManager::Instance().MouseDown({x, y}, 0);
    ui::UIManager::Instance().MouseUp({x, y}, 0);
    guide_.Tick(0.05f);
  }

  LeavingGuide guide_;
};

TEST_F(GamePanels, AClickOnAPanelsPlateClosesItTheButtonsKeepTheirOwnClicks) {
  ASSERT_NE(dynamic_cast<pz2::PZ2GuideUIPage*>(PanelOf("guide_page")), nullptr) << "the game's kinds made them";

  // The page: next steps on and leaves it open; the plate closes it back
  // to the contents.
  ASSERT_TRUE(guide_.Open("guide_page", "key"));
  Click(0.35f, 0.92f);
  EXPECT_TRUE(IsOpen("guide_page")) << "a button's click is the button's";
  EXPECT_EQ(PageEntry(), "door");
  Click(0.4f, 0.5f);
  EXPECT_TRUE(IsOpen("guide_page")) << "a click on the body's lines is theirs";
  Click(0.9f, 0.2f);
  EXPECT_FALSE(IsOpen("guide_page")) << "a click on the page's plate";
  EXPECT_TRUE(IsOpen("guide_toc")) << "the page closes back to the contents";

  // The contents: their plate closes them, with nothing opened instead.
  Click(0.9f, 0.2f);
  EXPECT_FALSE(IsOpen("guide_toc"));
  EXPECT_TRUE(guide_.GetOpenPanels().empty());

  // The picture popup: its next button steps, its plate closes it at once.
  ASSERT_TRUE(guide_.Open("guide_popup", "views[0]"));
  auto* popup = dynamic_cast<guide::GuideUIPopup*>(PanelOf("guide_popup"));
  Click(0.35f, 0.92f);
  EXPECT_TRUE(IsOpen("guide_popup"));
  EXPECT_EQ(popup->GetIndex(), 1);
  Click(0.9f, 0.2f);
  EXPECT_FALSE(IsOpen("guide_popup"));
  EXPECT_TRUE(guide_.GetOpenPanels().empty());
}

TEST_F(GamePanels, APageWhoseEntryIsNoLongerAllowedLeavesBackToTheContentsOnce) {
  ASSERT_TRUE(guide_.Open("guide_page", "key"));
  guide_.Tick(0.05f);
  EXPECT_TRUE(guide_.left.empty()) << "an allowed entry stays";
  EXPECT_TRUE(IsOpen("guide_page"));
  guide_.closedChapter = "cottage";
  guide_.Tick(0.05f);
  EXPECT_EQ(guide_.left, std::vector<std::string>{"key"}) << "the guide was asked to leave the page";
  EXPECT_FALSE(IsOpen("guide_page"));
  EXPECT_TRUE(IsOpen("guide_toc"));
  guide_.Tick(0.05f);
  EXPECT_EQ(guide_.left.size(), 1u) << "a page gone is not left again";
}

TEST(PZ2StrategyGuidePanels, RegisteredTwiceEachKindKeepsOneCreatorTheGames) {
  guide::GuideManager::PanelFactory& factory = guide::GuideManager::GetPanelFactory();
  pz2::PZ2StrategyGuide::RegisterPanelKinds();
  const int count = factory.Count();
  const auto toc = factory.GetCreator(guide::GuideUITOC::kKind);
  const auto page = factory.GetCreator(guide::GuideUIPage::kKind);
  const auto popup = factory.GetCreator(guide::GuideUIPopup::kKind);
  ASSERT_NE(toc, nullptr);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(toc != page && page != popup && toc != popup) << "a creator of its own for each kind";
  pz2::PZ2StrategyGuide::RegisterPanelKinds();
  EXPECT_EQ(factory.Count(), count) << "no second entry for a name";
  EXPECT_EQ(factory.GetCreator(guide::GuideUITOC::kKind), toc);
  EXPECT_EQ(factory.GetCreator(guide::GuideUIPage::kKind), page);
  EXPECT_EQ(factory.GetCreator(guide::GuideUIPopup::kKind), popup);
  // And they make the game's panels.
  pz2::PZ2StrategyGuide manager;
  ui::UIWidget widget("guide_panel");
  std::unique_ptr<guide::GuideUI> made(toc(&widget, &manager));
  EXPECT_NE(dynamic_cast<pz2::PZ2GuideUITOC*>(made.get()), nullptr);
  made.reset(page(&widget, &manager));
  EXPECT_NE(dynamic_cast<pz2::PZ2GuideUIPage*>(made.get()), nullptr);
  made.reset(popup(&widget, &manager));
  EXPECT_NE(dynamic_cast<pz2::PZ2GuideUIPopup*>(made.get()), nullptr);
}

// The game's guide, with a chapter shut on demand, over a player's profile
// that keeps the page read last.
class ShuttingGuide : public pz2::PZ2StrategyGuide {
 public:
  bool IsChapterAvailable(const std::string& chapter) override { return chapter != closedChapter; }
  std::string closedChapter;
};

class LastPage : public GamePanels {
 protected:
  void SetUp() override {
    GamePanels::SetUp();
    store_.Load();
    GameRMS::SetInstance(&store_);
    ASSERT_TRUE(store_.AddProfile("Ann", "english", ""));
    game_.Init();
  }
  void TearDown() override {
    game_.Shutdown();
    hom::HOMProfileData::Instance().DeleteAll();
    GameRMS::SetInstance(nullptr);
    GamePanels::TearDown();
  }
  std::string OpenPageEntry() {
    auto* page = dynamic_cast<guide::GuideUIPage*>(game_.FindPanel("guide_page"));
    return page && game_.IsOpen(page) && page->GetEntry() ? page->GetEntry()->Name : "(closed)";
  }

  testing_util::TempDir saves_;
  PZ2GameRMS store_{saves_.Path() + "/", "pz2.rms"};
  ShuttingGuide game_;
};

TEST_F(LastPage, OpenedWithoutAPanelTheGuideGoesBackToThePageReadLastWhileItIsAllowed) {
  ASSERT_TRUE(game_.Open("guide_page", "door"));
  EXPECT_EQ(game_.GetLastAccess(), "door") << "read last";
  game_.CloseAll();
  game_.Tick(0.05f);
  ASSERT_EQ(OpenPageEntry(), "(closed)");

  game_.Open("", "");
  EXPECT_EQ(OpenPageEntry(), "door") << "the page read last, in the page panel";
  game_.CloseAll();
  game_.Tick(0.05f);

  // Its chapter shut: the framework's own choice, never that page.
  game_.closedChapter = "cottage";
  game_.Open("", "");
  EXPECT_NE(OpenPageEntry(), "door");
  game_.CloseAll();
  game_.Tick(0.05f);
}

}  // namespace
