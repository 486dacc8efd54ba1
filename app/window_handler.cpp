/*
 * Holds the base behaviour that a real window handler builds on: one process-wide pointer, dropped
 * when the handler it names dies, and answers read from stored fields without asking the system.
 */
#include "app/window_handler.h"

#include "core/utf.h"

namespace {
WindowHandler* g_current = nullptr;
}

WindowHandler::WindowHandler() = default;

WindowHandler::~WindowHandler() {
  if (g_current == this) g_current = nullptr;
}

WindowHandler* WindowHandler::Current() { return g_current; }

void WindowHandler::SetCurrent(WindowHandler* handler) { g_current = handler; }

void WindowHandler::RefreshTitle() { SetTitleA(title_); }

bool WindowHandler::GetDesktopMode(int32_t& width, int32_t& height, int32_t& bits) {
  width = desktopWidth_;
  height = desktopHeight_;
  bits = desktopBits_;
  return true;
}

void WindowHandler::GetViewportRect(float& left, float& top, float& right, float& bottom) {
  left = top = 0.0f;
  right = bottom = 1.0f;
}

// All four must hold, and active_ starts false, so a fresh handler is not ready.
bool WindowHandler::IsReady() { return !quit_ && active_ && !minimised_ && !systemSleep_; }

void WindowHandler::SetTitle(const std::u16string& text) { SetTitleA(util::ToUtf8(text)); }

void WindowHandler::SetTitleA(const std::string& textUtf8) { title_ = textUtf8; }
