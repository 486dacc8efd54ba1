/*
 * Plays a window by keeping its state in plain fields. Requests such as Show or SetFullscreen note
 * a word in calls and change the fields at once, without queuing any event. The Push helpers
 * append events, and PollEvent hands them out in order, changing pointer, focus and minimised
 * state only as each event is taken.
 */
#include "platform/window/scripted_window.h"

namespace platform {

ScriptedWindow::ScriptedWindow() = default;

bool ScriptedWindow::Create(const std::string& titleUtf8, int32_t clientWidth, int32_t clientHeight) {
  // Noted before the failure check, so a failed attempt also shows in calls while the other state
  // stays as it was.
  calls.push_back("create");
  if (failCreate) return false;
  exists = true;
  shown = true;
  title = titleUtf8;
  width = clientWidth;
  height = clientHeight;
  // Centred on the desktop: 800 x 600 on 1920 x 1080 lands at 560, 240.
  rectX = (desktop.width - clientWidth) / 2;
  rectY = (desktop.height - clientHeight) / 2;
  return true;
}

void ScriptedWindow::Destroy() {
  calls.push_back("destroy");
  exists = false;
  // Events not yet taken are dropped. Title, size and calls stay readable afterwards.
  queue.clear();
}

bool ScriptedWindow::PollEvent(WindowEvent& event) {
  if (queue.empty()) return false;
  event = std::move(queue.front());
  queue.pop_front();
  // The state follows the event being taken, so the queries agree with what the handler has seen
  // so far and not with what still waits. Other event types pass through without effect.
  switch (event.type) {
    case WindowEventType::kMouseMove:
      pointerX = event.x;
      pointerY = event.y;
      break;
    case WindowEventType::kMinimised:
      minimised = true;
      break;
    case WindowEventType::kRestored:
      minimised = false;
      break;
    case WindowEventType::kFocusGained:
      focused = true;
      break;
    case WindowEventType::kFocusLost:
      focused = false;
      break;
    default:
      break;
  }
  return true;
}

void ScriptedWindow::Show() {
  calls.push_back("show");
  shown = true;
  minimised = false;
}

void ScriptedWindow::Hide() {
  calls.push_back("hide");
  shown = false;
}

void ScriptedWindow::Minimise() {
  calls.push_back("minimise");
  minimised = true;
}

void ScriptedWindow::Restore() {
  calls.push_back("restore");
  minimised = false;
}

bool ScriptedWindow::SetFullscreen(bool on, int32_t clientWidth, int32_t clientHeight) {
  calls.push_back(on ? "fullscreen" : "windowed");
  if (on) {
    // Saved only on the way in: a second call while already full screen would otherwise store 0, 0
    // as the place to return to.
    if (!fullscreen) {
      windowedX = rectX;
      windowedY = rectY;
    }
    rectX = rectY = 0;
    // Full screen takes the desktop's size and ignores the size asked for.
    width = desktop.width;
    height = desktop.height;
  } else {
    // When already windowed, only the size changes and the position stays.
    if (fullscreen) {
      rectX = windowedX;
      rectY = windowedY;
    }
    width = clientWidth;
    height = clientHeight;
  }
  fullscreen = on;
  return true;
}

void ScriptedWindow::Centre() {
  calls.push_back("centre");
  rectX = (desktop.width - width) / 2;
  rectY = (desktop.height - height) / 2;
}

void ScriptedWindow::GetClientRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const {
  x = rectX;
  y = rectY;
  w = width;
  h = height;
}

bool ScriptedWindow::GetPointer(int32_t& x, int32_t& y) const {
  // Leaves x and y untouched when the pointer is not known.
  if (!pointerKnown) return false;
  x = pointerX;
  y = pointerY;
  return true;
}

void ScriptedWindow::SetMouseCapture(bool on) {
  calls.push_back(on ? "capture" : "release");
  captured = on;
}

bool ScriptedWindow::QueryDesktopMode(DisplayMode& mode) const {
  mode = desktop;
  return true;
}

// The live pointer keeps its old place until PollEvent takes this event.
void ScriptedWindow::PushMove(int32_t px, int32_t py) {
  WindowEvent e;
  e.type = WindowEventType::kMouseMove;
  e.x = px;
  e.y = py;
  Push(e);
}

void ScriptedWindow::PushButton(int32_t button, bool down) {
  WindowEvent e;
  e.type = down ? WindowEventType::kButtonDown : WindowEventType::kButtonUp;
  e.button = button;
  Push(e);
}

// Alt travels only in this event; no held-key state is kept, and no text event is queued with it.
void ScriptedWindow::PushKey(int32_t virtualKey, bool down, bool altHeld) {
  WindowEvent e;
  e.type = down ? WindowEventType::kKeyDown : WindowEventType::kKeyUp;
  e.key = virtualKey;
  e.alt = altHeld;
  Push(e);
}

void ScriptedWindow::PushText(const std::string& utf8) {
  WindowEvent e;
  e.type = WindowEventType::kText;
  e.text = utf8;
  Push(e);
}

// For events that need nothing but their type, such as a focus change.
void ScriptedWindow::PushSimple(WindowEventType type) {
  WindowEvent e;
  e.type = type;
  Push(e);
}

}  // namespace platform
