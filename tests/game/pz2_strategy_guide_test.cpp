// The game's strategy guide registers its three panel kinds over the
// engine's names: registered again (a second Init), each name keeps one
// creator, the game's.

#include <gtest/gtest.h>

#include "dialog/guide_manager.h"
#include <memory>

#include "game/pz2_strategy_guide.h"
#include "ui/ui_widget.h"

namespace {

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

}  // namespace
