#pragma once
// The game's in-game interface over the rooms: sixteen sliding panels (the
// top and bottom bars, the guide panel, the inventory bar, the panels lent
// to minigame interfaces, goals, global hint, collectibles, instructions),
// the menu button that pauses, the hint button with its recharge, the timed
// message with its priority, and the tooltips of the inventory's entries
// and of the buttons. The widgets belong to the game screen's panel; the
// interface finds them by name once and every feature whose widget the
// panel lacks does nothing. One interface for the whole run.

#include <cstdint>
#include <memory>
#include <string>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/core/hom_game_ui.h"

namespace hom {
class InventoryEntry;
}
namespace ui {
class UIWidget;
}

namespace pz2 {

class PZ2Hint;

class PZ2GameUI : public hom::HOMGameUI {
 public:
  static constexpr const char* kPanelName = "GameScreen";
  static constexpr const char* kPanelFile = "ui/game_screen.ui";
  static constexpr int32_t kPanelCount = 16;
  static constexpr int32_t kNoPanel = 18;
  static constexpr float kSlideTime = 0.4f;

  enum PanelState : int32_t { kHidden = 0, kSlidingIn = 1, kShown = 2, kSlidingOut = 3 };

  struct PANEL_DATA {
    int32_t state = kHidden;
    math::Counter slide{kSlideTime, kSlideTime};
    math::Vec2 hidden{0.0f, 0.0f};
    math::Vec2 shown{0.0f, 0.0f};
    ui::UIWidget* widget = nullptr;
    bool claimed = false;
  };

  struct MESSAGE_DATA {
    std::u16string text;
    int32_t priority = -1;
    float duration = -1.0f;
    float elapsed = -1.0f;
    float alpha = 0.0f;
  };

  // The one interface, made (and its panel found or loaded) on the first call.
  static PZ2GameUI& Instance();

  PZ2GameUI();
  ~PZ2GameUI() override;
  PZ2GameUI(const PZ2GameUI&) = delete;
  PZ2GameUI& operator=(const PZ2GameUI&) = delete;

  // The framework's names for entering, ticking and building.
  void Show() override { OnEnter(); }
  void Setup() override { Load(); }
  void Tick(float dt) override;

  void Load();
  // The app's panels go with it: the interface (when made) lets go of its
  // widgets, and the next game's state loads them anew.
  static void Forget();
  void OnEnter();

  // ---- Sliding panels (indexes 0 to 15; others are ignored)
  static const char* GetPanelName(int32_t index);
  void ShowPanel(int32_t index);
  void HidePanel(int32_t index);
  void SetPanelState(int32_t index, int32_t state);
  void ShowOnlyPanel(int32_t index);
  math::Vec2 GetPanelOffset(int32_t index) const;
  ui::UIWidget* ClaimFlexPanel();
  int32_t FindPanelIndex(const ui::UIWidget* widget) const;
  void ReleaseFlexPanel(const ui::UIWidget* widget);
  const PANEL_DATA& GetPanel(int32_t index) const { return panels_[ValidPanel(index) ? index : 0]; }
  // Only for the tests: the panel record of an index.
  PANEL_DATA& PanelForTest(int32_t index) { return panels_[ValidPanel(index) ? index : 0]; }
  void SlidePanels(float dt);

  // ---- Buttons
  void OnMenuButton();
  bool GetHintButtonPos(math::Vec2& out, bool centre) const;

  // ---- Hint button and recharge
  void UpdateHintButton(bool animate = false);
  void OnHintButton();
  PZ2Hint& GetHint() { return *hint_; }
  bool HintsAllowed() const { return hintsAllowed_; }
  bool ClockworkEnabled() const { return clockwork_; }

  // ---- Messages and tooltips
  void ShowMessage(const std::u16string& text, float duration, int32_t priority);
  void ShowMessage(const std::string& text, float duration, int32_t priority);
  void ClearMessage();
  bool IsMessageShown() const { return !message_.text.empty(); }
  void ShowGlobalHintMessage(const std::string& text);
  void ShowEntryTooltip(const hom::InventoryEntry* entry);
  void ShowWidgetTooltip(ui::UIWidget* widget, const std::string& text);
  void TickMessage(float t);
  void TickTooltips(float t);
  const MESSAGE_DATA& GetMessage() const { return message_; }
  const MESSAGE_DATA& GetTooltip() const { return tooltip_; }
  const ui::UIWidget* GetTooltipWidget() const { return tipWidget_; }
  // The recharge text over the hint button for a time left.
  static std::string RechargeText(float seconds);

  ui::UIWidget* GetPanelWidget() const { return panel_; }

 private:
  static bool ValidPanel(int32_t index) { return index >= 0 && index < kPanelCount; }
  bool BottomBarSliding() const;
  void SetTooltipText(const std::u16string& text);
  void ClearTooltip();
  void TickHint(float t);

  void ForgetWidgets();

  ui::UIWidget* panel_ = nullptr;
  ui::UIWidget* menuButton_ = nullptr;
  PANEL_DATA panels_[kPanelCount];

  ui::UIWidget* messagePanel_ = nullptr;
  ui::UIWidget* messageText_ = nullptr;
  MESSAGE_DATA message_;
  ui::UIWidget* tipPanel_ = nullptr;
  ui::UIWidget* tipText_ = nullptr;
  float tipShift_ = 0.0f;
  MESSAGE_DATA tooltip_;
  const hom::InventoryEntry* tipEntry_ = nullptr;
  ui::UIWidget* tipWidget_ = nullptr;

  std::unique_ptr<PZ2Hint> hint_;
  ui::UIWidget* hintButton_ = nullptr;
  ui::UIWidget* hintNoClockwork_ = nullptr;
  ui::UIWidget* hintLocked_ = nullptr;
  bool hintsAllowed_ = true;
  bool clockwork_ = false;
  bool bonusChapter_ = false;
};

}  // namespace pz2
