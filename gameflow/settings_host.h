#pragma once
// What the settings, profile and language popups ask of the shell, the
// renderer, the audio and the cursor: one interface, so that the popups'
// decisions (which control is enabled, whether a window fits the desktop,
// which language a row shows) stay independent of the platform below. The
// default host answers from the running application; tests install their
// own.

#include <cstdint>
#include <string>

class Achievements;
namespace lang {
class LangManager;
}
class GameRMS;
namespace ui {
class UIWidget;
}

namespace gameflow {

class SettingsHost {
 public:
  virtual ~SettingsHost() = default;

  // The application and its window.
  virtual bool HasApplication();
  virtual bool HasWindowHandler();
  virtual bool IsFullscreenNow();
  virtual bool IsQuitRequested();
  virtual bool IsWindowActive();
  // The application's start-up (its start-up warnings) is over.
  virtual bool IsStartupFinished();
  virtual bool IsCheatMode();
  virtual bool IsCtrlDown();
  // Whether a switch to a window tests that it fits the desktop (and the
  // profile popups apply per-profile display choices).
  virtual bool TestsWindowFit() { return true; }
  // Whether a 4:3 window may replace a wide one that does not fit.
  virtual bool AllowsFourThreeWindow() { return false; }
  // Both non-zero when the configuration forces a window size.
  virtual void GetForcedWindowSize(int32_t& width, int32_t& height);
  // The window's client size for windowed mode.
  virtual void GetWindowedSize(int32_t& width, int32_t& height);
  // Twice the border width; the menu and caption heights.
  virtual void GetFrameBorder(int32_t& width, int32_t& height);
  virtual void GetDesktopSize(int32_t& width, int32_t& height);
  virtual bool IsPortraitDesktop();
  // The desktop measured at least 1024 pixels both ways.
  virtual bool IsLargeDesktop();
  // The renderer exists, can draw and recreates no device.
  virtual bool CanRenderNow();
  virtual void EnterFullscreen();
  virtual void EnterWindowed(int32_t width, int32_t height);
  // After a switch: the virtual screen's place in the window.
  virtual void ComputeScreenOffsets(bool fullscreen);
  virtual void CloseWindow();
  virtual void BuildTitle(const std::string& key);
  // Loads a language, stores it and reloads fonts and interface texts.
  virtual void ApplyLanguage(const std::string& name);
  virtual Achievements* GetAchievements();
  // The languages known, in their list order.
  virtual lang::LangManager& Languages();
  virtual GameRMS* GetStore();

  // Audio: the device works, the volumes in use (0..100), test sounds.
  virtual bool IsAudioReady();
  virtual int32_t GetSfxVolume();
  virtual void SetSfxVolume(int32_t volume);
  virtual int32_t GetMusicVolume();
  virtual void SetMusicVolume(int32_t volume);
  virtual int32_t GetVoiceVolume();
  virtual void SetVoiceVolume(int32_t volume);
  virtual void ReapplySoundVolumes();
  virtual bool HasSound(const std::string& name);
  virtual bool IsSoundPlaying(const std::string& name);
  virtual void PlaySound(const std::string& name, bool restart);
  // A playing named sound's channels back at its base volume.
  virtual void RelevelSound(const std::string& name);

  // The renderer's gamma (first component) and whether it is full screen.
  virtual float GetGamma();
  virtual void SetGamma(float value);
  virtual bool IsRendererFullscreen();

  // The custom cursor: unavailable (forced system cursor), and whether it draws.
  virtual bool IsSystemCursorForced();
  virtual void SetDrawCustomCursor(bool on);

  // Check boxes and sliders.
  virtual bool IsCheckBox(ui::UIWidget* widget);
  virtual void SetChecked(ui::UIWidget* widget, bool on);
  virtual bool IsChecked(ui::UIWidget* widget);
  virtual bool IsSlider(ui::UIWidget* widget);
  virtual void SetSliderValue(ui::UIWidget* widget, float value);
  virtual float GetSliderValue(ui::UIWidget* widget);
  virtual void SetHideDisabled(ui::UIWidget* widget, bool on);
  virtual void SetNoClickSound(ui::UIWidget* widget, bool on);
  // A text box's character filter (null removes it) and its switch that
  // admits only characters its font can draw.
  virtual void SetCharFilter(ui::UIWidget* widget, bool (*filter)(char16_t));
  virtual void SetFontLimited(ui::UIWidget* widget, bool on);
};

// The host the popups ask; null restores the default.
void SetSettingsHost(SettingsHost* host);
SettingsHost& GetSettingsHost();

}  // namespace gameflow
