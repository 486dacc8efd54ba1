#pragma once
// ui::UIWidgetLocks: the tutorial's locks on widgets. Until the tutorial
// reaches a lock's step the widget is disabled and/or hidden (and greyed);
// from that step on it is released, and a lock released for the first time
// by a step beyond the last one announces itself (its console command and
// the two callbacks).

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"

namespace ui {

class UIWidget;

class UIWidgetLocks {
 public:
  struct Lock {
    UIWidget* widget = nullptr;
    math::Vec4 unlockedColour{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t id = 0;
    int32_t step = 0;
    float grey = -1.0f;  // below 0: the colour is left alone
    bool toggleEnabled = true;
    bool toggleVisible = false;
    std::string command;
    bool announced = false;
  };
  // (widget, id, command, user); by default the command runs as a console line.
  using CommandCallback = void (*)(UIWidget* widget, int32_t id, const std::string& command, void* user);
  using Callback = void (*)(UIWidget* widget, int32_t id, void* user);
  class Receiver {
   public:
    virtual ~Receiver() = default;
    virtual void OnUnlocked(UIWidget* widget, int32_t id) = 0;
  };

  static UIWidgetLocks& Instance();

  void Add(const Lock& lock);
  void Clear();
  void Update(int32_t step, bool announce);
  // A widget that goes away takes its locks along.
  void Forget(const UIWidget* widget);

  void SetCommandCallback(CommandCallback callback, void* user);
  void SetCallback(Callback callback, void* user) {
    callback_ = callback;
    callbackUser_ = user;
  }
  void SetReceiver(Receiver* receiver) { receiver_ = receiver; }
  int32_t GetLastStep() const { return lastStep_; }
  const std::vector<Lock>& GetLocks() const { return locks_; }

 private:
  UIWidgetLocks();
  static void OnWidgetDestroyed(UIWidget* widget, void* owner, intptr_t value);
  static void RunCommand(UIWidget* widget, int32_t id, const std::string& command, void* user);

  std::vector<Lock> locks_;
  int32_t lastStep_ = -1;
  CommandCallback command_;
  void* commandUser_ = nullptr;
  Callback callback_ = nullptr;
  void* callbackUser_ = nullptr;
  Receiver* receiver_ = nullptr;
};

}  // namespace ui
