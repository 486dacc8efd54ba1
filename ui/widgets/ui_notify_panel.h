#pragma once
// The notify panel: a developer aid that, while switched on, listens to the
// log and pops up in the bottom-right corner the lines that tell of broken
// data or failing scripts, one at a time, with a "more..." button to step
// to the next one.
//
// Log lines may come from any thread; they are queued under a lock and the
// panel takes them in on the main thread, when the UI manager ticks it.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "ui/widgets/ui_code_panel.h"

namespace ui {

class UINotifyCodePanel : public UICodePanel {
 public:
  UINotifyCodePanel() { SetRemovePanel(true); }
  std::string GetFont() const override { return "default"; }

 protected:
  UIWidget* NewPanel(const std::string& name) override;
};

class UINotifyPanel {
 public:
  static constexpr const char* kPanelName = "__UI_NOTIFY_PANEL";

  static UINotifyPanel& Instance();

  void Open();
  void Close();
  bool IsOpen() const { return panel_ != nullptr; }

  // The log's listener: queues the lines worth showing (any thread).
  static void OnLogLine(uint32_t level, const char* text, void* context);
  // Whether a line of the level is shown.
  static bool IsWorthShowing(uint32_t level, const std::string& text);
  // Takes the queued lines in and refreshes (main thread).
  void Pump();
  void Refresh();
  void OnMore();

  const std::deque<std::string>& GetMessages() const { return messages_; }
  UIWidget* GetTextWidget() const { return text_; }
  UIWidget* GetMoreWidget() const { return more_; }
  UIWidget* GetPanelWidget() const { return panel_ ? panel_->GetPanel() : nullptr; }

 private:
  UINotifyPanel() = default;
  static void OnShutdown();
  void Forget();

  UINotifyCodePanel* panel_ = nullptr;
  UIWidget* text_ = nullptr;
  UIWidget* more_ = nullptr;
  std::deque<std::string> messages_;
  std::mutex pendingLock_;
  std::vector<std::string> pending_;
  std::string sound_ = "button_press";
  std::string font_ = "default";
  uint32_t textColour_ = 0xFFFFFFFFu;
};

}  // namespace ui
