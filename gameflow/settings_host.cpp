/*
 * Forwards the popups' questions and orders to the application, window handler, renderer, audio
 * and cursor, fetching them anew at each call, so the host holds no state and may be asked before
 * the application or renderer exists. When one of these is missing, a question gets false, zero,
 * null or a fixed default, and an order is dropped. The audio and cursor calls make no such test.
 * Check box and slider calls test the widget's kind before they cast it.
 */
#include "gameflow/settings_host.h"

#include "app/game_application.h"
#include "app/game_script.h"
#include "app/input_keyboard.h"
#include "app/window_cursor.h"
#include "app/window_handler.h"
#include "audio/audio.h"
#include "audio/audio_manager.h"
#include "core/lang_manager.h"
#include "gameflow/achievements.h"
#include "gfx/graphics.h"
#include "res/game_rms.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_slider.h"

namespace gameflow {

namespace {

// Null means that the standard host answers. The pointer is not owned: an installed host has to
// outlive its use here, or be taken out with SetSettingsHost(nullptr) before it is destroyed.
SettingsHost* g_host = nullptr;

// Null both without an application and without a window handler, so callers need a single test for
// the two cases.
WindowHandler* Handler() {
  GameApp* app = GameApp::Instance();
  return app ? app->GetHandler() : nullptr;
}

}  // namespace

void SetSettingsHost(SettingsHost* host) { g_host = host; }

SettingsHost& GetSettingsHost() {
  // Built at the first call and kept until the program ends. A reference obtained earlier does not
  // follow a later SetSettingsHost, so callers should ask again rather than store it.
  static SettingsHost standard;
  return g_host ? *g_host : standard;
}

bool SettingsHost::HasApplication() { return GameApp::Instance() != nullptr; }
bool SettingsHost::HasWindowHandler() { return Handler() != nullptr; }

bool SettingsHost::IsFullscreenNow() {
  GameApp* app = GameApp::Instance();
  return app && app->IsFullscreen();
}

bool SettingsHost::IsQuitRequested() {
  GameApp* app = GameApp::Instance();
  return app && app->IsQuitRequested();
}

bool SettingsHost::IsWindowActive() {
  WindowHandler* h = Handler();
  return h && h->IsActive();
}

bool SettingsHost::IsStartupFinished() {
  GameApp* app = GameApp::Instance();
  return app && app->IsRunning();
}

bool SettingsHost::IsCheatMode() {
  GameApp* app = GameApp::Instance();
  return app && app->IsCheatMode();
}

bool SettingsHost::IsCtrlDown() { return input::IsCtrlDown(); }

void SettingsHost::GetForcedWindowSize(int32_t& width, int32_t& height) {
  GameApp* app = GameApp::Instance();
  // Without an application both sizes are 0, which stands for no forced size.
  width = app ? app->ReadConfigInt("ForceWidth") : 0;
  height = app ? app->ReadConfigInt("ForceHeight") : 0;
}

void SettingsHost::GetWindowedSize(int32_t& width, int32_t& height) {
  WindowHandler* h = Handler();
  // A size given on the command line wins. The fixed 1366 by 768 serves both when none was given
  // and when there is no window handler yet.
  if (h && h->HasCommandLineSize()) {
    width = h->GetCmdWidth();
    height = h->GetCmdHeight();
  } else {
    width = 1366;
    height = 768;
  }
}

void SettingsHost::GetFrameBorder(int32_t& width, int32_t& height) {
  // Cleared first, so the caller gets a border of 0 by 0 instead of uninitialised values when
  // there is no handler.
  width = height = 0;
  if (WindowHandler* h = Handler()) h->GetFrameBorder(width, height);
}

void SettingsHost::GetDesktopSize(int32_t& width, int32_t& height) {
  width = height = 0;
  // The handler also reports the colour depth, which is not passed on.
  int32_t bits = 0;
  if (WindowHandler* h = Handler()) h->GetDesktopMode(width, height, bits);
}

bool SettingsHost::IsPortraitDesktop() {
  WindowHandler* h = Handler();
  return h && h->IsPortrait();
}

bool SettingsHost::IsLargeDesktop() {
  int32_t w = 0;
  int32_t h = 0;
  // Goes through the virtual call, so a host that overrides GetDesktopSize changes this answer
  // too. 1920 by 1080 passes, 1366 by 768 fails on its height, and the 0 by 0 of a missing handler
  // fails as well.
  GetDesktopSize(w, h);
  return w >= 1024 && h >= 1024;
}

bool SettingsHost::CanRenderNow() {
  Graphics* g = Graphics::Instance();
  // A device waiting to be re-created counts as unable to draw, even if CanRender still says yes.
  return g && g->CanRender() && !g->IsRecreatePending();
}

void SettingsHost::EnterFullscreen() {
  if (WindowHandler* h = Handler()) {
    // The flag goes first, so the handler is already marked as full screen while it makes the
    // switch.
    h->SetFullscreenFlag(true);
    h->EnterFullscreen();
  }
}

void SettingsHost::EnterWindowed(int32_t width, int32_t height) {
  if (WindowHandler* h = Handler()) h->EnterWindowed(width, height);
}

void SettingsHost::ComputeScreenOffsets(bool fullscreen) {
  if (GameApp* app = GameApp::Instance()) app->ComputeScreenOffsets(fullscreen);
}

void SettingsHost::CloseWindow() {
  if (GameApp* app = GameApp::Instance()) app->CloseWindow();
}

void SettingsHost::BuildTitle(const std::string& key) {
  // An empty key leaves the title as it is.
  if (GameApp* app = GameApp::Instance(); app && !key.empty()) app->BuildTitle(key);
}

// The leading :: is essential: without it the name would find this method again and call itself
// without end.
void SettingsHost::ApplyLanguage(const std::string& name) {
  // The shell's language switch: the text table (or the default language's
  // when it does not load), the record store, the UI's texts and images,
  // the subsystems and the fonts.
  ::ApplyLanguage(name);
}

Achievements* SettingsHost::GetAchievements() {
  GameApp* app = GameApp::Instance();
  // Null has two causes: no application, or an achievements object there that is not of type
  // Achievements.
  return app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
}

lang::LangManager& SettingsHost::Languages() {
  GameApp* app = GameApp::Instance();
  // The return type is a reference and cannot be null, so without an application the shared
  // manager steps in.
  return app ? app->Languages() : lang::LangManager::Instance();
}

GameRMS* SettingsHost::GetStore() { return GameRMS::Instance(); }

bool SettingsHost::IsAudioReady() { return audio::Audio::Instance().IsInitialised(); }
int32_t SettingsHost::GetSfxVolume() { return static_cast<int32_t>(audio::Audio::Instance().GetSfxVolume()); }
void SettingsHost::SetSfxVolume(int32_t volume) { audio::Audio::Instance().SetSfxVolume(volume); }
int32_t SettingsHost::GetMusicVolume() { return static_cast<int32_t>(audio::Audio::Instance().GetMusicVolume()); }
void SettingsHost::SetMusicVolume(int32_t volume) { audio::Audio::Instance().SetMusicVolume(volume); }
// The popups' voice volume is the audio system's stream volume, for reading here and for setting
// below.
int32_t SettingsHost::GetVoiceVolume() { return static_cast<int32_t>(audio::Audio::Instance().GetStreamVolume()); }
void SettingsHost::SetVoiceVolume(int32_t volume) { audio::Audio::Instance().SetStreamVolume(volume); }
void SettingsHost::ReapplySoundVolumes() {}
bool SettingsHost::HasSound(const std::string& name) { return audio::AudioManager::Instance().HasSound(name); }
bool SettingsHost::IsSoundPlaying(const std::string& name) {
  return audio::AudioManager::Instance().IsSoundPlaying(name);
}
void SettingsHost::PlaySound(const std::string& name, bool restart) {
  audio::AudioManager::Instance().PlaySound(name, restart);
}
void SettingsHost::RelevelSound(const std::string& name) { audio::AudioManager::Instance().SetSoundVolume(name, 1.0f); }

float SettingsHost::GetGamma() {
  Graphics* g = Graphics::Instance();
  // Red speaks for all three components, which are equal as long as the gamma is set through
  // SetGamma. Without a renderer the answer is 0.5.
  return g ? g->gammaRed : 0.5f;
}

void SettingsHost::SetGamma(float value) {
  if (Graphics* g = Graphics::Instance()) g->SetGamma(value, value, value);
}

bool SettingsHost::IsRendererFullscreen() {
  Graphics* g = Graphics::Instance();
  return g && g->IsFullscreen();
}

bool SettingsHost::IsSystemCursorForced() { return false; }
void SettingsHost::SetDrawCustomCursor(bool on) { WindowCursor::Instance().SetCustomEnabled(on); }

bool SettingsHost::IsCheckBox(ui::UIWidget* widget) {
  return widget && widget->GetKind() == ui::UIWidget::kKindCheckBox;
}

void SettingsHost::SetChecked(ui::UIWidget* widget, bool on) {
  // The kind test is what makes the static_cast valid. Null and widgets of another kind are
  // ignored, so a popup may pass the result of a failed lookup.
  if (IsCheckBox(widget)) static_cast<ui::UICheckBox*>(widget)->SetChecked(on);
}

bool SettingsHost::IsChecked(ui::UIWidget* widget) {
  return IsCheckBox(widget) && static_cast<ui::UICheckBox*>(widget)->IsChecked();
}

bool SettingsHost::IsSlider(ui::UIWidget* widget) {
  // Horizontal and vertical sliders are both accepted, because the calls below use only their
  // common base UISliderBase. A new slider kind has to be added here before those calls reach it.
  return widget && (widget->GetKind() == ui::UIWidget::kKindSlider || widget->GetKind() == ui::UIWidget::kKindVerSlider);
}

void SettingsHost::SetSliderValue(ui::UIWidget* widget, float value) {
  if (IsSlider(widget)) static_cast<ui::UISliderBase*>(widget)->SetValue(value);
}

float SettingsHost::GetSliderValue(ui::UIWidget* widget) {
  // A result of 0 can also mean null or a widget that is no slider; ask IsSlider where the
  // difference matters.
  return IsSlider(widget) ? static_cast<ui::UISliderBase*>(widget)->GetValue() : 0.0f;
}

void SettingsHost::SetHideDisabled(ui::UIWidget* widget, bool on) {
  if (IsSlider(widget)) static_cast<ui::UISliderBase*>(widget)->hideDisabled = on;
}

void SettingsHost::SetNoClickSound(ui::UIWidget* widget, bool on) {
  if (widget) widget->SetDisableClickSound(on);
}

// The filter is a plain function pointer, so it carries no state of its own; a lambda fits only
// without captures.
void SettingsHost::SetCharFilter(ui::UIWidget* widget, bool (*filter)(char16_t)) {
  if (widget) widget->GetTextBlock().charFilter = filter;
}

void SettingsHost::SetFontLimited(ui::UIWidget* widget, bool on) {
  // Only null is tested, not the kind, since the text block is reached through the widget's base
  // class.
  if (widget) widget->GetTextBlock().fontTypableOnly = on;
}

}  // namespace gameflow
