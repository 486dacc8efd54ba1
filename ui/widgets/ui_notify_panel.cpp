/*
 * Turns selected log lines into a pop-up that shows one message at a time. OnLogLine filters and
 * queues lines in pending_, the panel's tick calls Pump to move them to messages_, and Refresh
 * shows the front one. The lock guards only pending_; messages_ and the widgets are used without
 * it and so belong to the main thread. Open registers the listener and the shutdown callback, and
 * Close removes both before it drops the state.
 */
#include "ui/widgets/ui_notify_panel.h"

#include "app/game_application.h"
#include "base/log.h"
#include "ui/ui_manager.h"
#include "ui/ui_services.h"

namespace ui {

namespace {

// The panel widget takes the queued log lines in before its own tick.
class NotifyPanelWidget : public UIWidget {
 public:
  using UIWidget::UIWidget;
  bool Tick(float dt) override {
    UINotifyPanel::Instance().Pump();
    return UIWidget::Tick(dt);
  }
};

}  // namespace

UIWidget* UINotifyCodePanel::NewPanel(const std::string& name) {
  // Uses the widget kind whose Tick calls Pump; with a plain widget the queued lines would never
  // be taken in.
  auto* w = new NotifyPanelWidget(nullptr, name);
  UIManager::Instance().AddPanel(w);
  return w;
}

UINotifyPanel& UINotifyPanel::Instance() {
  static UINotifyPanel instance;
  return instance;
}

void UINotifyPanel::Open() {
  // Does nothing when the panel is already open or there is no application to register the
  // shutdown callback with.
  if (panel_ || !GameApp::Instance()) return;
  auto* panel = new UINotifyCodePanel();
  if (!panel->Create(kPanelName, {0.0f, 0.0f}, nullptr)) {
    delete panel;
    LOG(MSG_WARNING) << "Failed to create UINotifyPanel";
    return;
  }
  panel_ = panel;
  text_ = panel_->AddText("NotifyPanel_Text", "", {0.0f, 0.0f}, {0.33f, 0.21f});
  more_ = panel_->AddText("NotifyPanel_More", "more...", {0.2f, 0.21f}, {0.13f, 0.04f});
  if (more_) {
    more_->SetHorzJustify("right");
    more_->SetEventHandler(UIWidget::kEventLmbRelease, std::function<void()>([this] { OnMore(); }));
  }
  panel_->FitToContent();
  if (UIWidget* p = panel_->GetPanel()) p->SetVisible(false);
  util::Log::Instance().AddListener(&UINotifyPanel::OnLogLine, this);
  GameApp::Instance()->AddShutdownCallback(&UINotifyPanel::OnShutdown, false);
  LOG(MSG_INIT) << "UINotifyPanel started";
  if (!messages_.empty()) Refresh();
}

void UINotifyPanel::Forget() {
  delete panel_;
  panel_ = nullptr;
  // These widgets were made through the panel, so their pointers are dropped along with it.
  text_ = more_ = nullptr;
  messages_.clear();
  std::lock_guard<std::mutex> lock(pendingLock_);
  pending_.clear();
}

void UINotifyPanel::Close() {
  if (!panel_) return;
  util::Log::Instance().RemoveListener(&UINotifyPanel::OnLogLine);
  if (GameApp* app = GameApp::Instance()) app->RemoveShutdownCallback(&UINotifyPanel::OnShutdown);
  Forget();
}

void UINotifyPanel::OnShutdown() { Instance().Forget(); }

bool UINotifyPanel::IsWorthShowing(uint32_t level, const std::string& text) {
  auto has = [&](const char* s) { return text.find(s) != std::string::npos; };
  switch (level) {
    case MSG_BADDATA: return true;
    case MSG_ERROR: return has("E_OUTOFMEMORY");
    // A nil value error is shown unless it comes from calling a global: "attempt to index a nil
    // value" passes, "attempt to call global 'f' (a nil value)" does not.
    case MSG_SCRIPT: return (has("a nil value") || has("parse script file")) && !has("attempt to call global");
    default: return false;
  }
}

void UINotifyPanel::OnLogLine(uint32_t level, const char* text, void* context) {
  if (!text || !context) return;
  const std::string line(text);
  if (!IsWorthShowing(level, line)) return;
  auto* self = static_cast<UINotifyPanel*>(context);
  // Taken only after the filter, so lines that are not shown never wait for the lock.
  std::lock_guard<std::mutex> lock(self->pendingLock_);
  self->pending_.push_back(line);
}

void UINotifyPanel::Pump() {
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(pendingLock_);
    // The swap keeps the lock short. Refresh must run outside it, because a line logged on the way
    // would enter OnLogLine and lock the same mutex again.
    lines.swap(pending_);
  }
  if (lines.empty()) return;
  for (std::string& l : lines) messages_.push_back(std::move(l));
  Refresh();
}

void UINotifyPanel::Refresh() {
  UIWidget* p = GetPanelWidget();
  if (!p) return;
  if (messages_.empty()) {
    p->SetVisible(false);
    return;
  }
  if (text_) {
    text_->SetFont(font_);
    text_->SetTextColorPacked(textColour_);
    text_->SetText(messages_.front());
  }
  if (more_) {
    const bool show = messages_.size() >= 2;
    more_->SetVisible(show);
    if (show) {
      more_->SetFont(font_);
      more_->SetTextColorPacked(textColour_);
    }
  }
  // The sound plays only when the panel goes from hidden to visible, not for each message that
  // joins the queue.
  if (!p->IsVisible()) {
    p->SetVisible(true);
    GetUIServices().PlaySound(sound_);
  }
  // Puts the panel's far corner at 1, 1 in screen fractions: a size of 0.33 by 0.25 gives the
  // position 0.67, 0.75.
  p->SetAbsPos({1.0f - p->GetSize().x, 1.0f - p->GetSize().y});
  UIManager::Instance().BringToFront(p);
}

// Drops the message on show and moves to the next. Of three messages, two presses leave the last
// one, and the button is then hidden.
void UINotifyPanel::OnMore() {
  if (!messages_.empty()) messages_.pop_front();
  Refresh();
}

}  // namespace ui
