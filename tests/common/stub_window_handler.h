#pragma once
// A window handler without a window, for tests of the parts that read the
// handler: it is the process's current handler while it lives, its viewport,
// modes and flags are set by the test, and it counts the mode switches asked
// of it.

#include <string>
#include <vector>

#include "app/window_handler.h"

namespace testing_util {

class StubWindowHandler : public WindowHandler {
 public:
  StubWindowHandler() { SetCurrent(this); }
  ~StubWindowHandler() override { SetCurrent(nullptr); }

  bool CreateMainWindow(const std::string&, const std::string&, int32_t, int32_t, int32_t, int32_t) override {
    return true;
  }
  bool InitGraphics() override { return true; }
  bool Minimise() override { return true; }
  bool Show() override { return true; }
  void EnterFullscreen() override {
    fullscreen_ = true;
    switches.push_back("fullscreen");
  }
  void EnterWindowed(int32_t width, int32_t height) override {
    fullscreen_ = false;
    switches.push_back("windowed " + std::to_string(width) + "x" + std::to_string(height));
  }
  std::string GetOSLanguage() override { return "english"; }
  std::string GetSaveFolder() override { return {}; }
  void SetCursorFile(const std::string&) override {}
  bool QueryDesktopMode(int32_t& width, int32_t& height, int32_t& bits) override {
    width = desktopWidth_;
    height = desktopHeight_;
    bits = desktopBits_;
    return true;
  }
  bool ChangeDisplayMode(int32_t, int32_t, int32_t) override { return true; }
  bool RestoreDesktopMode() override { return true; }
  bool DetectBaseResolution() override { return false; }
  void GetViewportRect(float& left, float& top, float& right, float& bottom) override {
    left = viewport[0];
    top = viewport[1];
    right = viewport[2];
    bottom = viewport[3];
  }
  void GetFrameBorder(int32_t& width, int32_t& height) override {
    width = frameWidth;
    height = frameHeight;
  }

  void SetDesktop(int32_t width, int32_t height) {
    desktopWidth_ = width;
    desktopHeight_ = height;
    desktopBits_ = 32;
  }

  float viewport[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  std::vector<std::string> switches;
};

}  // namespace testing_util
