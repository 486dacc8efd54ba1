/*
 * Holds widgets back until the tutorial reaches their step. Add stores locks, and Update goes
 * through the list with the current step, locking or releasing each widget and announcing new
 * releases. Widgets are held by bare pointer, so the manager's destroy event leads to Forget,
 * which drops a dying widget's locks.
 */
#include "ui/widgets/ui_widget_locks.h"

#include <algorithm>

#include "app/console.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace ui {

UIWidgetLocks::UIWidgetLocks() : command_(&UIWidgetLocks::RunCommand) {}

UIWidgetLocks& UIWidgetLocks::Instance() {
  static UIWidgetLocks instance;
  return instance;
}

void UIWidgetLocks::RunCommand(UIWidget* /*widget*/, int32_t /*id*/, const std::string& command, void* /*user*/) {
  console::Console::Instance().Execute(command);
}

void UIWidgetLocks::SetCommandCallback(CommandCallback callback, void* user) {
  // A null callback brings back the console runner, so command_ is never null.
  command_ = callback ? callback : &UIWidgetLocks::RunCommand;
  commandUser_ = user;
}

void UIWidgetLocks::Add(const Lock& lock) {
  if (UIManagerAlive) {
    auto& destroyed = UIManager::Instance().GetWidgetEvent(0);
    if (!destroyed.IsSubscribed(this)) destroyed.Subscribe(this, &UIWidgetLocks::OnWidgetDestroyed);
  }
  locks_.push_back(lock);
}

void UIWidgetLocks::OnWidgetDestroyed(UIWidget* widget, void* owner, intptr_t /*value*/) {
  static_cast<UIWidgetLocks*>(owner)->Forget(widget);
}

void UIWidgetLocks::Clear() {
  locks_.clear();
  lastStep_ = -1;
}

void UIWidgetLocks::Forget(const UIWidget* widget) {
  locks_.erase(std::remove_if(locks_.begin(), locks_.end(), [&](const Lock& l) { return l.widget == widget; }),
               locks_.end());
}

void UIWidgetLocks::Update(int32_t step, bool announce) {
  for (Lock& l : locks_) {
    if (!l.widget) continue;
    // Step -1 releases every lock, whatever its step.
    if (step != -1 && step < l.step) {
      if (l.toggleEnabled) l.widget->SetActive(false);
      if (l.toggleVisible) l.widget->SetVisible(false);
      if (l.grey >= 0.0f) l.widget->SetColor(l.grey, l.grey, l.grey, l.unlockedColour.w);
      l.announced = false;
      continue;
    }
    if (l.toggleEnabled) l.widget->SetActive(true);
    if (l.toggleVisible) l.widget->SetVisible(true);
    if (l.grey >= 0.0f)
      l.widget->SetColor(l.unlockedColour.x, l.unlockedColour.y, l.unlockedColour.z, l.unlockedColour.w);
    // With lastStep_ at 3, Update(3, true) announces nothing, while Update(4, true) may.
    if (announce && !l.announced && step > lastStep_) {
      if (!l.command.empty() && command_) command_(l.widget, l.id, l.command, commandUser_);
      if (callback_) callback_(l.widget, l.id, callbackUser_);
      if (receiver_) receiver_->OnUnlocked(l.widget, l.id);
    }
    // A silent release counts as announced too; locking the widget again clears the mark.
    l.announced = true;
  }
  // Step -1 leaves lastStep_ alone, so steps already reached stay quiet afterwards.
  if (!(step == -1 && lastStep_ != -1)) lastStep_ = step;
}

}  // namespace ui
