#pragma once
// A window that exists only in memory: tests queue the events it reports and
// set the state it answers, and read back what the handler asked of it.

#include <deque>
#include <string>
#include <vector>

#include "platform/window/window.h"

namespace platform {

class ScriptedWindow : public Window {
 public:
  ScriptedWindow();

  bool Create(const std::string& titleUtf8, int32_t clientWidth, int32_t clientHeight) override;
  void Destroy() override;
  bool Exists() const override { return exists; }
  bool PollEvent(WindowEvent& event) override;
  bool IsMinimised() const override { return minimised; }
  bool HasFocus() const override { return focused; }
  void Show() override;
  void Hide() override;
  void Minimise() override;
  void Restore() override;
  void SetTitle(const std::string& titleUtf8) override { title = titleUtf8; }
  bool SetFullscreen(bool on, int32_t clientWidth, int32_t clientHeight) override;
  void Centre() override;
  void GetFrameBorder(int32_t& w, int32_t& h) const override {
    w = borderWidth;
    h = borderHeight;
  }
  void GetClientRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const override;
  bool GetPointer(int32_t& x, int32_t& y) const override;
  void SetMouseCapture(bool on) override;
  bool QueryDesktopMode(DisplayMode& mode) const override;
  bool IsHeadless() const override { return true; }
  void* NativeHandle() const override { return nullptr; }
  std::string ErrorText() const override { return failCreate ? "scripted failure" : ""; }

  // Queues an event; a mouse move also becomes the live pointer when it is
  // taken from the queue.
  void Push(const WindowEvent& event) { queue.push_back(event); }
  void PushMove(int32_t px, int32_t py);
  void PushButton(int32_t button, bool down);
  void PushKey(int32_t virtualKey, bool down, bool altHeld = false);
  void PushText(const std::string& utf8);
  void PushSimple(WindowEventType type);

  // What the window answers.
  bool failCreate = false;
  bool exists = false;
  bool focused = true;
  bool minimised = false;
  bool shown = false;
  bool fullscreen = false;
  bool captured = false;
  bool pointerKnown = true;
  int32_t pointerX = 0;
  int32_t pointerY = 0;
  int32_t rectX = 0;
  int32_t rectY = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t borderWidth = 0;
  int32_t borderHeight = 0;
  DisplayMode desktop{1920, 1080, 32};
  // Where the window stood before it went full screen; leaving full screen
  // puts it back there, as desktops do.
  int32_t windowedX = 0;
  int32_t windowedY = 0;
  std::string title;

  // What the handler asked for, in order ("create", "show", "hide",
  // "minimise", "restore", "fullscreen", "windowed", "centre", "capture",
  // "release", "destroy").
  std::vector<std::string> calls;

 private:
  std::deque<WindowEvent> queue;
};

}  // namespace platform
