#pragma once
// What the front-end tests share: the UI toolkit's test set-up (a renderer
// on the recording device, the test font as "SmallFont", a fresh working
// folder that the data files are written into), a record store with one
// profile, and the popup manager, the game-flow manager and the
// achievement tables put back to their start before and after.

#include <string>

#include "gameflow/achievement_data.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_manager.h"
#include "res/game_rms_test_util.h"
#include "ui/ui_core_fixture.h"

namespace front_end_test {

class FrontEndTest : public ui_test::UICoreTest {
 protected:
  void SetUp() override {
    UICoreTest::SetUp();
    Forget();
    store_ = std::make_unique<testing_util::TestStore>(folder_.Path());
    store_->Load();
  }
  void TearDown() override {
    Forget();
    store_.reset();
    UICoreTest::TearDown();
  }
  static void Forget() {
    gameflow::UIPopupManager::Instance().Reset();
    AchievementData::Release();
    AchievementTriggerData::Release();
  }

  testing_util::TestStore& Store() { return *store_; }
  gameflow::UIPopupManager& Popups() { return gameflow::UIPopupManager::Instance(); }
  // One frame of the popup manager: waiting requests are carried out.
  void Frame() { Popups().Update(); }

  // A panel of widgets, each "name" (or "name:Kind") at a row of its own.
  static std::string PanelText(const std::string& name, const std::vector<std::string>& children) {
    std::string text = "Panel = { Name = '" + name + "', Pos = {0.1, 0.1}, Size = {0.8, 0.8}, Children = {\n";
    float y = 0.0f;
    for (const std::string& c : children) {
      const size_t colon = c.find(':');
      const std::string kind = colon == std::string::npos ? "Widget" : c.substr(colon + 1);
      text += "  { Name = '" + c.substr(0, colon) + "', Type = '" + kind + "', Pos = {0.05, " + std::to_string(y) +
              "}, Size = {0.3, 0.04}, Font = 'SmallFont' },\n";
      y += 0.05f;
    }
    return text + "} }\n";
  }

  // Sprite-set entries of these names, each over a small picture
  // "img/<name>.png", so that images set by name can be read back.
  void AddSprites(const std::vector<std::string>& names, uint32_t argb = 0xFF3060C0) {
    for (const std::string& n : names) {
      WritePng("img/" + n + ".png", 4, 4, argb);
      ui::SpriteSet::Instance().AddSprite(n, "img/" + n + ".png", 1, 10, false, false, 0, 0, false, 0, false, false,
                                          0, 0);
    }
  }
  // The sprite-set entry a widget's normal image shows ("" for none).
  static std::string ImageOf(ui::UIWidget* w) {
    if (!w) return "(none)";
    std::string file = w->GetSprite(0).GetImageName();
    if (file.rfind("img/", 0) == 0 && file.size() > 8) return file.substr(4, file.size() - 8);
    return file;
  }

  std::unique_ptr<testing_util::TestStore> store_;
};

}  // namespace front_end_test
