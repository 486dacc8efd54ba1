#include "game/pz2_framework_hooks.h"

#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

bool g_closed = false;

// The store's name errors reach the player through the stock message box;
// closing it runs the store's hook (which gives the focus back).
TEST(PZ2FrameworkHooks, MessagesUseTheStockMessageBox) {
  testing_util::DataRoot root;
  root.Write("ui/prompt.ui", R"(
Panel = { Name = "Prompt", Children = { { Name = "namebox" }, { Name = "messagebox" }, { Name = "btn_ok" } } }
)");
  gameflow::UIPopupManager::Instance().Reset();
  ui::UIManager::Instance().Reset();
  // The settings object registers the box at start-up.
  ASSERT_NE(gameflow::UIPopupManager::Instance().RegisterPopup("ui/prompt.ui", "btn_ok"), nullptr);
  PZ2FrameworkHooks hooks;
  g_closed = false;
  hooks.ShowMessage("NAME_ERROR", "NAME_TAKEN", "OK_TXT", [] { g_closed = true; });
  gameflow::UIPopupManager::Instance().Update();
  gameflow::UIPopup* prompt = gameflow::UIPopupManager::Instance().FindPopup("Prompt");
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->IsShown());
  EXPECT_EQ(prompt->FindWidget("namebox")->GetTextString(), "NAME_ERROR");
  EXPECT_EQ(prompt->FindWidget("messagebox")->GetTextString(), "NAME_TAKEN");
  prompt->FindWidget("btn_ok")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(g_closed);
  // Without a settings object there is no name box to focus: nothing happens.
  hooks.FocusCreateProfileBox(true);
  gameflow::UIPopupManager::Instance().Reset();
  ui::UIManager::Instance().Reset();
}

}  // namespace
