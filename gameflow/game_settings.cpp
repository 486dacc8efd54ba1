/*
 * Runs the settings, profile, create-profile and language popups and switches the game between
 * fullscreen and a window. Init registers the popups and passes them to their Setup methods with
 * firstTime true, which binds the click handlers; later openings call the same methods with false
 * to refresh what the widgets show. Handlers write the player's choices to the store and apply
 * them through the settings host, so a refresh can read the state back from there. Profile and
 * language rows show a window on a longer list, starting at a first-row index that the arrow
 * handlers move before refreshing. Init therefore has to run before the Open methods.
 */
#include "gameflow/game_settings.h"

#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "core/lang_manager.h"
#include "core/strman.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/settings_host.h"
#include "gameflow/ui_popup_manager.h"
#include "res/game_rms.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

constexpr int32_t kSliderChange = ui::UIWidget::kEventSliderChange;
constexpr int32_t kTextEnter = ui::UIWidget::kEventTextEnter;

gameflow::UIPopupManager& Popups() { return gameflow::UIPopupManager::Instance(); }
gameflow::SettingsHost& Host() { return gameflow::GetSettingsHost(); }

// Puts n into a printf format holding one integer conversion, as "flag_%i" with 3 gives "flag_3".
// A result over 127 characters is cut off, as snprintf keeps to the buffer and terminates it.
std::string Formatted(const std::string& format, int32_t n) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format.c_str(), n);
  return buffer;
}

// A popup that can only be cancelled needs a cancel widget to be closed with. The pointer must not
// be null, so callers test it first.
bool CanClose(const gameflow::UIPopup* p) { return !p->cancelOnly || p->cancelWidget != nullptr; }

// Letters, and digits while Shift is up: what a profile name may hold when
// names are filtered.
bool NameCharacter(char16_t c) {
  // The ranges are plain ASCII, so a space, a hyphen or an accented letter is refused.
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
  return c >= u'0' && c <= u'9';
}

}  // namespace

GameSettings::GameSettings() = default;
GameSettings::~GameSettings() = default;

// ------------------------------------------------------------------ init

void GameSettings::Init() {
  // Popups are registered by their ui file here, but the rest of the class finds them by name,
  // such as "Settings", "CreateProfile" or "language". Registration may give null, so the loops
  // below test each pointer and the Setup methods return early on a null popup.
  Host().Languages();
  gameflow::UIPopupManager& popups = Popups();
  gameflow::UIPopup* settings = popups.RegisterPopup("ui/settings.ui", "Resume");
  gameflow::UIPopup* language = popups.RegisterPopup("ui/language.ui", "");
  gameflow::UIPopup* profile = popups.RegisterPopup("ui/profile.ui", "");
  gameflow::UIPopup* create = popups.RegisterPopup("ui/createprofile.ui", "");
  popups.RegisterPopup("ui/prompt.ui", "btn_ok");
  gameflow::UIPopup* yesNo = popups.RegisterPopup("ui/yesno.ui", "");
  gameflow::UIPopup* pause = popups.RegisterPopup("ui/pause.ui", "");
  for (gameflow::UIPopup* p : {settings, language, profile, create, pause})
    if (p) p->countsAsOpen = true;
  for (gameflow::UIPopup* p : {settings, language, profile, pause})
    if (p && CanClose(p)) p->closable = true;
  for (gameflow::UIPopup* p : {yesNo, create})
    if (p) {
      p->cancelOnly = true;
      p->closable = p->cancelWidget != nullptr;
    }
  if (ui::UIWidget* gameUi = ui::UIManager::Instance().LoadPanel("ui/gameui.ui")) gameUi->SetVisible(false);
  // The one place that passes firstTime as true. A second such call would go through the handler
  // bindings again, so refreshes pass false.
  SetupSettingsPopup(settings, true);
  SetupProfilePopup(profile, true);
  SetupCreateProfilePopup(create, true);
  SetupLanguagePopup(language, true);
  if (!GetTitleKey().empty()) Host().BuildTitle(GetTitleKey());
  initialised_ = true;
}

void GameSettings::OpenSettingsPopup() {
  // Shows the popup first and then refreshes it, so that changes made elsewhere since the last
  // opening, such as a new display mode, reach its controls.
  if (gameflow::UIPopup* popup = Popups().ShowPopup("Settings")) SetupSettingsPopup(popup, false);
}

// Refreshes the settings controls of a popup known by its panel instead of its name. A panel that
// belongs to no popup is ignored, and settingsPanel_ keeps the panel it was given in Init.
void GameSettings::TakeSettingsPopup(ui::UIWidget* panel) {
  if (!panel) return;
  if (gameflow::UIPopup* popup = Popups().FindPopupOfPanel(panel)) SetupSettingsPopup(popup, false);
}

// Only the Yes answer has a callback, so No just leaves things as they were. OnCreateProfileCancel
// relies on this to lead the player back to its dialog.
void GameSettings::ConfirmQuit() {
  Popups().ShowYesNo(u"QUIT_YES_NO", [this](int32_t, ui::UIWidget*) { Quit(); }, nullptr, false, u"YES_TXT",
                     u"NO_TXT");
}

void GameSettings::Quit() { Host().CloseWindow(); }

// --------------------------------------------------------------- display

bool GameSettings::CanToggleFullscreen() {
  gameflow::SettingsHost& host = Host();
  if (!host.HasApplication() || !host.HasWindowHandler()) return false;
  if (host.IsFullscreenNow()) return true;
  int32_t w = 0;
  int32_t h = 0;
  host.GetForcedWindowSize(w, h);
  return w == 0 || h == 0;
}

// Adds the conditions of the moment to CanToggleFullscreen: no quit requested, an active window,
// start-up finished and rendering possible. A click that fails here is undone by
// OnFullscreenClicked.
bool GameSettings::CanChangeDisplayNow() {
  gameflow::SettingsHost& host = Host();
  if (!CanToggleFullscreen() || host.IsQuitRequested() || !host.IsWindowActive() || !host.IsStartupFinished() ||
      !host.CanRenderNow())
    return false;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // A pending state means a change of game state is under way, and the display is left alone until
  // it is done. With no current state there is nobody to object, so the switch is allowed.
  if (flow.GetPendingState()) return false;
  gameflow::GameState* current = flow.GetCurrentState();
  return !current || current->AllowsDisplayChange();
}

// The Yes answer to the question ToggleFullscreen asks when the window is too big for the desktop.
// It runs the switch again with the fit test off, and needs the check box of the remembered
// settings panel to do so.
void GameSettings::ToggleFullscreenUnchecked() {
  ui::UIWidget* box = settingsPanel_ ? settingsPanel_->FindChild("FULLSCREEN_ON") : nullptr;
  if (!box || !Host().IsCheckBox(box)) return;
  // The old value is put back afterwards, so the fit test is skipped for this one switch and
  // applies again to the next. Passing false for fromUser keeps the question from being asked a
  // second time.
  const bool saved = skipFitTest_;
  skipFitTest_ = true;
  ToggleFullscreen(box, false);
  skipFitTest_ = saved;
}

// Switches to the mode the game is not in. A refused switch returns early: it writes the mode that
// stays to the store, puts the check box right for a user's click, and does not fire
// displayChanged. With fromUser false a refusal shows no popup, which suits calls made while a
// profile is being applied.
void GameSettings::ToggleFullscreen(ui::UIWidget* widget, bool fromUser) {
  gameflow::SettingsHost& host = Host();
  GameRMS* store = host.GetStore();
  int32_t desktopW = 0;
  int32_t desktopH = 0;
  host.GetDesktopSize(desktopW, desktopH);
  // The direction follows from the present mode, not from the check box, so the box can't ask for
  // a mode the game is already in.
  const bool toWindow = host.IsFullscreenNow();
  int32_t w = 0;
  int32_t h = 0;
  const bool checkBox = widget && host.IsCheckBox(widget);
  if (toWindow) {
    host.GetWindowedSize(w, h);
    // The fit test can be passed over in two ways: by skipFitTest_, set in
    // ToggleFullscreenUnchecked, or by holding Ctrl in cheat mode.
    if (host.TestsWindowFit() && !skipFitTest_ && !(host.IsCheatMode() && host.IsCtrlDown())) {
      int32_t bx = 0;
      int32_t by = 0;
      host.GetFrameBorder(bx, by);
      // The border counts as part of the window. A 1024 by 768 window with a border of 6 by 28
      // needs 1030 by 796, so it does not fit a 1024 by 768 desktop.
      if (w + bx > desktopW || h + by > desktopH) {
        bool fits = false;
        // A height of zero gives an aspect of 0 here, which avoids a division by zero.
        const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0.0f;
        if ((aspect > 1.5f || aspect < 0.7f) && host.AllowsFourThreeWindow()) {
          // A very wide or very tall window may be tried again at 4:3 with its height kept. With
          // 1280 by 720, a border of 6 by 28 and a desktop of 1024 by 768, the width becomes 960;
          // 966 by 748 fits, so the window opens at 960 by 720. If the height is what does not
          // fit, this can't help.
          const int32_t w43 = static_cast<int32_t>(static_cast<float>(h) * 1.3333334f);
          if (w43 + bx <= desktopW && h + by <= desktopH) {
            w = w43;
            fits = true;
          }
        }
        if (!fits) {
          LOG(MSG_WARNING) << " Width = " << w << " X = " << bx << " Height = " << h << " Y = " << by;
          LOG(MSG_WARNING) << " ScreenWidth = " << desktopW << " ScreenHeight = " << desktopH;
          LOG(MSG_WARNING) << "Computer unable to support windowed mode, resolution too low! Changing to fullscreen";
          if (fromUser) {
            // The player may insist on the window only where OffersForcedWindow allows it;
            // elsewhere a plain message is shown.
            if (OffersForcedWindow())
              Popups().ShowYesNo(u"RESOLUTION_TOO_SMALL_TXT",
                                 [this](int32_t, ui::UIWidget*) { ToggleFullscreenUnchecked(); }, nullptr, false,
                                 u"YES_TXT", u"NO_TXT");
            else
              Popups().ShowPrompt(u"", u"RESOLUTION_TOO_SMALL_TXT", u"OK", nullptr);
            // The game is still fullscreen, so the box is ticked again whatever the click did to
            // it. If the player answers Yes, the later switch starts from this state.
            if (checkBox) SetCheckControl(widget, true, true);
          }
          // The store is brought in line with the mode that stays. OnProfileOk compares the two
          // and would otherwise try the same failing switch again.
          if (store) store->SetFullscreen(true);
          return;
        }
      }
    }
  } else if (!host.IsLargeDesktop() && host.IsPortraitDesktop()) {
    // Fullscreen is refused on a portrait desktop that is not a large one. The game stays in its
    // window, so the box is cleared and the store is told so.
    if (fromUser) {
      Popups().ShowPrompt(u"", u"PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT", u"OK", nullptr);
      if (checkBox) SetCheckControl(widget, true, false);
    }
    if (store) store->SetFullscreen(false);
    return;
  }
  const bool nowFullscreen = !toWindow;
  if (nowFullscreen)
    host.EnterFullscreen();
  else
    host.EnterWindowed(w, h);
  if (store) store->SetFullscreen(nowFullscreen);
  // The offsets belong to the new mode, so they are computed after the switch and before the
  // panels are laid out. Listeners to displayChanged come last and find the mode, the store and
  // the layout already settled.
  host.ComputeScreenOffsets(nowFullscreen);
  ui::UIManager::Instance().LayoutPanels(false, nullptr, true);
  displayChanged.Fire(this);
}

// --------------------------------------------------------- settings popup

void GameSettings::RefreshFullscreenCheckBox() {
  // Uses the panel remembered by the first setup, so the box can be brought up to date without
  // opening the popup. Before Init there is no panel and nothing happens.
  ui::UIWidget* box = settingsPanel_ ? settingsPanel_->FindChild("FULLSCREEN_ON") : nullptr;
  if (box && Host().IsCheckBox(box)) SetCheckControl(box, CanToggleFullscreen(), Host().IsFullscreenNow());
}

// The answer is the one taken at the last SetupSettingsPopup, not a fresh test. The volume
// handlers use the same value, so they agree with how the sliders are drawn.
bool GameSettings::AudioOk() { return audioOk_; }

// Sets a check box's state and look together. A disabled box is shown unticked whatever the caller
// passed, and stays on screen faintly unless KeepsDisabledControlVisible says to hide it.
void GameSettings::SetCheckControl(ui::UIWidget* widget, bool enabled, bool checked) {
  if (!widget) return;
  if (enabled) {
    widget->SetActive(true);
    widget->SetVisible(true);
  } else {
    widget->SetActive(false);
    widget->SetVisible(KeepsDisabledControlVisible(widget));
    checked = false;
  }
  ShowControlLive(widget, enabled);
  Host().SetChecked(widget, checked);
}

// Makes a language's internal name readable by raising the first letter of each word and turning
// underscores into spaces: "brazilian_portuguese" gives "Brazilian Portuguese". Only the letters a
// to z are raised, so the bytes of UTF-8 characters pass through unchanged.
std::string GameSettings::LanguageDisplayName(const std::string& name) {
  std::string shown = name;
  bool wordStart = true;
  for (char& c : shown) {
    if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Has to look at the character before the next line replaces it, though a space would start a
    // word just as well.
    wordStart = c == ' ' || c == '_' || c == '-';
    if (c == '_') c = ' ';
  }
  return shown;
}

void GameSettings::ShowControlLive(ui::UIWidget* widget, bool live) {
  if (!widget) return;
  // A dead control is drawn faint, its label with it, so that it does not
  // look as if a click would change it.
  const uint32_t alpha = live ? 0xFF000000u : kDeadControlAlpha;
  // The top byte of the packed colour is its alpha and the lower three bytes are kept. Going live
  // sets the alpha to fully opaque, so a partial alpha from the layout is not brought back.
  widget->SetColorPacked((widget->GetColor() & 0x00FFFFFFu) | alpha);
  if (ui::UIWidget* parent = widget->GetParent())
    if (ui::UIWidget* label = parent->FindChild(widget->GetName() + "_txt")) {
      // The label is found by name under the same parent: "FULLSCREEN_ON" goes with
      // "FULLSCREEN_ON_txt". A control without such a label is simply drawn alone.
      uint32_t& colour = label->GetTextBlock().colour;
      colour = (colour & 0x00FFFFFFu) | alpha;
    }
}

bool GameSettings::KeepsDisabledControlVisible(ui::UIWidget* widget) {
  // The notification box is the one control that disappears when disabled; others stay and are
  // drawn faint. A null widget gives true.
  return !widget || !util::EqualsNoCase(widget->GetName(), "NOTIFICATION_ON");
}

// Brings the settings controls in line with the store and the host on each opening, and binds
// their handlers the first time only. Controls are optional: one missing from the layout, or of
// another kind than expected, is skipped.
void GameSettings::SetupSettingsPopup(gameflow::UIPopup* popup, bool firstTime) {
  if (!popup || !popup->panel) return;
  ui::UIWidget* panel = popup->panel;
  if (firstTime) settingsPanel_ = panel;
  gameflow::SettingsHost& host = Host();
  GameRMS* store = host.GetStore();
  // Sampled again at each setup, so sound that becomes ready later enables the volume controls at
  // the next opening.
  audioOk_ = host.IsAudioReady();
  auto box = [&](const char* name) -> ui::UIWidget* {
    ui::UIWidget* w = panel->FindChild(name);
    return w && host.IsCheckBox(w) ? w : nullptr;
  };
  auto slider = [&](const char* name) -> ui::UIWidget* {
    ui::UIWidget* w = panel->FindChild(name);
    return w && host.IsSlider(w) ? w : nullptr;
  };
  const float music = store ? store->GetMusicVolume() : 0.0f;
  const float sound = store ? store->GetSoundVolume() : 0.0f;
  const float voice = store ? store->GetVoiceVolume() : 0.0f;
  if (ui::UIWidget* w = box("HintsOn")) SetCheckControl(w, true, store && store->HintsOn());
  if (ui::UIWidget* w = box("FULLSCREEN_ON")) SetCheckControl(w, CanToggleFullscreen(), host.IsFullscreenNow());
  if (ui::UIWidget* w = box("SYSTEMCURSOR_ON")) {
    // Where the system cursor is forced there is no choice to offer, so the box is disabled.
    // Otherwise the stored choice is applied here as well as shown, which puts the right cursor in
    // use from Init on.
    if (host.IsSystemCursorForced()) {
      SetCheckControl(w, false, false);
    } else {
      const bool system = store && store->UseSystemCursor();
      SetCheckControl(w, true, system);
      host.SetDrawCustomCursor(!system);
    }
  }
  if (ui::UIWidget* w = box("NOTIFICATION_ON")) {
    Achievements* achievements = host.GetAchievements();
    if (!achievements || achievements->disabled) {
      SetCheckControl(w, false, false);
    } else {
      // The stored choice is copied to the achievements object, so the setting takes effect
      // without a click. Without a store notifications are off.
      achievements->toastsEnabled = store && store->NotificationsOn();
      SetCheckControl(w, true, achievements->toastsEnabled);
    }
  }
  struct Volume {
    const char* check;
    const char* slider;
    float stored;
  };
  for (const Volume& v : {Volume{"Music_volume1", "Music_volume2", music}, Volume{"Sound_volume1", "Sound_volume2", sound},
                          Volume{"vo_volume1", "vo_volume2", voice}}) {
    // Volumes are stored from 0 to 100 and sliders run from 0 to 1, so a stored 70 puts the slider
    // at 0.7. The box counts as ticked above 5: a volume of 5 shows as off although its slider is
    // not quite at zero.
    if (ui::UIWidget* w = box(v.check)) SetCheckControl(w, audioOk_, v.stored > 5.0f);
    if (ui::UIWidget* w = slider(v.slider)) {
      w->SetActive(audioOk_);
      ShowControlLive(w, audioOk_);
      host.SetSliderValue(w, audioOk_ ? v.stored * 0.01f : 0.0f);
    }
  }
  if (ui::UIWidget* w = slider("gamma_level")) {
    // Gamma can be changed only while the renderer is fullscreen. In a window the slider is dead
    // and rests in the middle at 0.5, without touching the gamma itself.
    const bool full = host.IsRendererFullscreen();
    w->SetActive(full);
    ShowControlLive(w, full);
    host.SetSliderValue(w, full ? host.GetGamma() : 0.5f);
  }
  if (ui::UIWidget* w = panel->FindChild("Credits")) w->SetVisible(ShowsCreditsButton());
  if (ui::UIWidget* w = panel->FindChild("Language")) {
    // Both flags are set again first, so a button hidden or disabled at an earlier opening comes
    // back once there are several languages.
    w->SetVisible(true);
    w->SetActive(true);
    if (HidesSingleLanguageButton() || DisablesSingleLanguageButton()) {
      const bool several = host.Languages().GetCount() > 1;
      if (HidesSingleLanguageButton()) w->SetVisible(several);
      if (DisablesSingleLanguageButton()) w->SetActive(several);
    }
  }
  // What follows binds handlers and reads facts about the sound set, which is needed once for the
  // life of the panel.
  if (!firstTime) return;

  struct SliderBinding {
    const char* name;
    void (GameSettings::*changed)(ui::UIWidget*);
    void (GameSettings::*released)();
  };
  const SliderBinding sliders[] = {
      {"Music_volume2", &GameSettings::OnMusicSliderChanged, &GameSettings::OnMusicSliderReleased},
      {"Sound_volume2", &GameSettings::OnSoundSliderChanged, &GameSettings::OnSoundSliderReleased},
      {"vo_volume2", &GameSettings::OnVoiceSliderChanged, &GameSettings::OnVoiceSliderReleased},
      {"gamma_level", &GameSettings::OnGammaSliderChanged, &GameSettings::OnGammaSliderReleased},
  };
  for (const SliderBinding& b : sliders) {
    ui::UIWidget* w = slider(b.name);
    if (!w) continue;
    // The member pointers are copied so that the handlers own them; the table is a local that is
    // gone when the setup returns.
    auto changed = b.changed;
    auto released = b.released;
    w->SetEventHandler(kSliderChange, [this, changed](int32_t, ui::UIWidget* from) { (this->*changed)(from); });
    w->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this, released](int32_t, ui::UIWidget*) { (this->*released)(); });
  }
  // Test sounds are optional. The two flags are remembered so that the slider handlers know
  // whether there is something to play.
  hasSoundTest_ = host.HasSound("sound_test");
  hasVoiceTest_ = host.HasSound("vo_test");
  // A slider that plays a test sound is told to make no click, so the two do not mix.
  if (ui::UIWidget* w = slider("Sound_volume2"); w && hasSoundTest_) host.SetNoClickSound(w, true);
  if (ui::UIWidget* w = slider("vo_volume2"); w && hasVoiceTest_) host.SetNoClickSound(w, true);
  if (HidesDisabledSliders())
    for (const SliderBinding& b : sliders)
      if (ui::UIWidget* w = slider(b.name)) host.SetHideDisabled(w, true);
  popup->SetWidgetCallback("FULLSCREEN_ON", [this](int32_t, ui::UIWidget* w) { OnFullscreenClicked(w); }, ui::UIWidget::kEventLmbRelease);
  popup->SetWidgetCallback("SYSTEMCURSOR_ON", [this](int32_t, ui::UIWidget*) { OnSystemCursorClicked(); }, ui::UIWidget::kEventLmbRelease);
  popup->SetWidgetCallback("NOTIFICATION_ON", [this](int32_t, ui::UIWidget*) { OnNotificationClicked(); }, ui::UIWidget::kEventLmbRelease);
  popup->SetWidgetCallback("HintsOn", [this](int32_t, ui::UIWidget*) { OnHintsClicked(); }, ui::UIWidget::kEventLmbRelease);
  popup->SetWidgetCallback("Language", [this](int32_t, ui::UIWidget*) { OnLanguageClicked(); }, ui::UIWidget::kEventLmbRelease);
  // The credits are a screen of their own: the popup (and the dimmer with
  // it) goes as they start, so that nothing lies over them.
  if (popup->FindWidget("Credits"))
    popup->BindStateTransition("Credits", "credits", [name = popup->name]() {
      // The handler holds a copy of the popup's name and looks the popup up when it runs, so it
      // does not depend on the pointer this method was given.
      gameflow::UIPopupManager::Instance().HidePopup(name, true);
    }, nullptr);
}

void GameSettings::OnHintsClicked() {
  if (GameRMS* store = Host().GetStore()) store->SetHintsOn(!store->HintsOn());
}

void GameSettings::OnSystemCursorClicked() {
  GameRMS* store = Host().GetStore();
  if (!store) return;
  const bool on = !store->UseSystemCursor();
  store->SetUseSystemCursor(on);
  Host().SetDrawCustomCursor(!on);
  OnSystemCursorChanged(on);
}

void GameSettings::OnNotificationClicked() {
  Achievements* achievements = Host().GetAchievements();
  GameRMS* store = Host().GetStore();
  if (!achievements || !store) return;
  // Flips the stored value and gives the same value to the store and the live object, so that the
  // two can't drift apart.
  const bool on = !store->NotificationsOn();
  achievements->toastsEnabled = on;
  store->SetNotificationsOn(on);
}

// When the display can't change at this moment, the box is set back to the real mode, as the click
// may already have altered its tick.
void GameSettings::OnFullscreenClicked(ui::UIWidget* widget) {
  if (CanChangeDisplayNow())
    ToggleFullscreen(widget, true);
  else if (widget && Host().IsCheckBox(widget))
    SetCheckControl(widget, true, Host().IsFullscreenNow());
}

void GameSettings::OnMusicSliderChanged(ui::UIWidget* widget) {
  gameflow::SettingsHost& host = Host();
  if (!widget || !host.IsSlider(widget) || !audioOk_) return;
  // The host takes whole steps and the store keeps the fraction: a slider at 0.505 gives the host
  // 50 and the store about 50.5. The store's value is held between 0 and 100.
  const float v = host.GetSliderValue(widget);
  host.SetMusicVolume(static_cast<int32_t>(v * 100.0f));
  if (GameRMS* store = host.GetStore()) store->SetMusicVolume(std::clamp(v * 100.0f, 0.0f, 100.0f));
}

void GameSettings::OnSoundSliderChanged(ui::UIWidget* widget) {
  gameflow::SettingsHost& host = Host();
  if (!widget || !host.IsSlider(widget) || !audioOk_) return;
  // Volumes are compared as whole numbers, so small movements of the slider that stay within one
  // step, as from 0.504 to 0.507, do nothing more.
  const int32_t a = static_cast<int32_t>(host.GetSliderValue(widget) * 100.0f);
  if (a == host.GetSfxVolume()) return;
  host.SetSfxVolume(a);
  // Applies the new level to sounds that are already set up, so the change is heard at once. The
  // test sound is started only if it is not running, or a drag would stack one copy on another.
  host.ReapplySoundVolumes();
  if (GameRMS* store = host.GetStore()) store->SetSoundVolume(std::clamp(static_cast<float>(a), 0.0f, 100.0f));
  if (hasSoundTest_ && !host.IsSoundPlaying("sound_test")) host.PlaySound("sound_test", false);
}

// Plays the test sound at the end of a drag, and also for a click that left the volume unchanged,
// for which OnSoundSliderChanged plays nothing.
void GameSettings::OnSoundSliderReleased() {
  gameflow::SettingsHost& host = Host();
  if (audioOk_ && hasSoundTest_ && !host.IsSoundPlaying("sound_test")) host.PlaySound("sound_test", false);
}

// Works as the sound slider does, but the test sound has to be played at another volume than the
// one sound effects use.
void GameSettings::OnVoiceSliderChanged(ui::UIWidget* widget) {
  gameflow::SettingsHost& host = Host();
  if (!widget || !host.IsSlider(widget) || !audioOk_) return;
  const int32_t a = static_cast<int32_t>(host.GetSliderValue(widget) * 100.0f);
  if (a == host.GetVoiceVolume()) return;
  host.SetVoiceVolume(a);
  if (GameRMS* store = host.GetStore()) store->SetVoiceVolume(std::clamp(static_cast<float>(a), 0.0f, 100.0f));
  if (!hasVoiceTest_) return;
  // The test voice is a sound effect played at the voice volume.
  const int32_t saved = host.GetSfxVolume();
  // The effect volume is borrowed for the length of this call. A test voice that is already
  // running is given the new level rather than started again, so a drag does not chop it up.
  host.SetSfxVolume(a);
  if (host.IsSoundPlaying("vo_test"))
    host.RelevelSound("vo_test");
  else
    host.PlaySound("vo_test", true);
  // Without this the sound effects would stay at the voice volume. An early return added between
  // the two calls would have to restore it as well.
  host.SetSfxVolume(saved);
}

void GameSettings::OnVoiceSliderReleased() {
  gameflow::SettingsHost& host = Host();
  if (!audioOk_ || !hasVoiceTest_ || host.IsSoundPlaying("vo_test")) return;
  const int32_t saved = host.GetSfxVolume();
  // Borrows the effect volume as OnVoiceSliderChanged does, this time with the voice volume
  // already in force, and gives it back after the sound has started.
  host.SetSfxVolume(host.GetVoiceVolume());
  host.PlaySound("vo_test", true);
  host.SetSfxVolume(saved);
}

void GameSettings::OnGammaSliderChanged(ui::UIWidget* widget) {
  gameflow::SettingsHost& host = Host();
  // Sets the gamma at once and does not write it to the store here.
  if (widget && host.IsSlider(widget)) host.SetGamma(host.GetSliderValue(widget));
}

// ---------------------------------------------------------- profile popups

ui::UIWidget* GameSettings::RowChild(ui::UIWidget* row, const std::string& name) {
  // An empty name stands for the row itself, which suits layouts whose row is a single text
  // widget. A named child that is missing gives null, so callers test the result.
  if (!row || name.empty()) return row;
  return row->FindChild(name);
}

ui::UIScrollList* GameSettings::ProfileScrollList() {
  // Doubles as the test for which kind of profile popup is in use: null means fixed rows. The cast
  // is sound because SetupProfilePopup stores the widget only after checking that it is a scroll
  // list.
  return UsesProfileScrollList() && profileList_ ? static_cast<ui::UIScrollList*>(profileList_) : nullptr;
}

// List items carry the profile index plus one in their data pointer, so the first profile is not a
// null pointer. Data 1 is profile 0, and null data gives -1.
int32_t GameSettings::ItemIndex(void* data) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(data)) - 1; }

// Opens the profile list with the current profile in view, or the create dialog when there is no
// store or no profile yet.
void GameSettings::OpenProfilePopup() {
  GameRMS* store = Host().GetStore();
  if (store && store->GetProfileCount() > 0) {
    gameflow::UIPopup* popup = Popups().ShowPopup("Profile");
    if (!popup) return;
    // Read before the setup, which puts the scroll list's own selection on item 0.
    const int32_t c = store->GetCurrentIndex();
    if (!UsesProfileScrollList() && profileRowCount_ > 0) {
      // Moves the fixed rows just far enough to show the current profile: with 5 rows starting at
      // 0 and profile 7 current, the first row becomes 3 and the rows show 3 to 7. This comes
      // before the setup because the setup fills the rows from this index.
      if (c < firstProfileRow_) firstProfileRow_ = c;
      if (c >= firstProfileRow_ + profileRowCount_) firstProfileRow_ = c - profileRowCount_ + 1;
    }
    SetupProfilePopup(popup, false);
    if (auto* list = ProfileScrollList()) {
      // A list never shown yet has no cells to line the move up with: it
      // lays itself out first. Item c holds profile c (its data is c + 1).
      list->Tick(0.0f);
      list->ScrollItemIntoView(c, true);
      list->SetCurrentIndex(c);
    }
    return;
  }
  if (gameflow::UIPopup* popup = Popups().ShowPopup("CreateProfile")) SetupCreateProfilePopup(popup, false);
}

void GameSettings::RefreshProfilePopup() {
  // Does nothing when the lookup gives no popup, so callers can refresh without checking first.
  if (gameflow::UIPopup* popup = Popups().GetPopup("Profile", false, true)) SetupProfilePopup(popup, false);
}

// Fills the popup from the store, either through a scroll list or through fixed rows with arrows.
// If the list is wanted but not found in the panel, the fixed rows are used instead.
void GameSettings::SetupProfilePopup(gameflow::UIPopup* popup, bool firstTime) {
  GameRMS* store = Host().GetStore();
  if (!popup || !popup->panel || !store) return;
  ui::UIWidget* panel = popup->panel;
  const int32_t n = store->GetProfileCount();
  // After a deletion the first row may lie past the end. With the first row at 4 and 4 profiles
  // left it moves back to 3, so a profile is still shown.
  if (firstProfileRow_ > 0 && firstProfileRow_ >= n) firstProfileRow_ = std::max(0, n - 1);
  if (UsesProfileScrollList()) {
    if (!profileList_) {
      ui::UIWidget* found = panel->FindChild(GetProfileListName());
      if (found && found->GetKind() == ui::UIWidget::kKindScrollList) profileList_ = found;
    }
    if (auto* list = ProfileScrollList()) {
      // The list is emptied and filled again at each setup, since profiles may have been added or
      // removed. The callbacks are in place before the items, so cells filled from then on reach
      // this object.
      list->Clear();
      list->SetCallback(
          ui::UIScrollList::kNotifyFill,
          [](ui::UIScrollList*, ui::UIWidget* cell, void* data, void* self) {
            // Cells get no click handler of their own here, because the list reports a choice
            // through its select callback.
            static_cast<GameSettings*>(self)->FillProfileRow(cell, ItemIndex(data), false);
          },
          this);
      list->SetCallback(
          ui::UIScrollList::kNotifySelect,
          [](ui::UIScrollList*, ui::UIWidget* cell, void* data, void* self) {
            auto* settings = static_cast<GameSettings*>(self);
            // The profile is chosen first, by the text the cell shows, and the cell is then drawn
            // in the colours of the current row.
            settings->SelectProfileRow(cell);
            settings->ShowCurrentProfileRow(cell, ItemIndex(data));
          },
          this);
      list->SetCallback(
          ui::UIScrollList::kNotifyDeselect,
          [](ui::UIScrollList*, ui::UIWidget* cell, void* data, void* self) {
            static_cast<GameSettings*>(self)->ShowOtherProfileRow(cell, ItemIndex(data));
          },
          this);
      for (intptr_t item = 1; item <= n; ++item) list->AddItem(reinterpret_cast<void*>(item));
      list->SetCurrentIndex(0);
    }
  }
  if (!ProfileScrollList()) {
    int32_t rows = 0;
    for (int32_t k = 0;; ++k) {
      // Rows are numbered from 1 and counted until the first missing name, so a gap in the
      // layout's numbering ends the list there.
      ui::UIWidget* row = panel->FindChild(Formatted(GetProfileRowPattern(), k + 1));
      if (!row) break;
      FillProfileRow(row, firstProfileRow_ + k, firstTime);
      ++rows;
    }
    profileRowCount_ = rows;
    if (firstTime) {
      profileUpArrow_ = panel->FindChild("arrowup");
      profileDownArrow_ = panel->FindChild("arrowdown");
      if (profileUpArrow_) profileUpArrow_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this]() { OnProfileUp(); });
      if (profileDownArrow_)
        profileDownArrow_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this]() { OnProfileDown(); });
    }
    const bool upUseful = firstProfileRow_ > 0;
    // Compares the last row's index with the last profile's. With 5 rows starting at 0 and 6
    // profiles, 4 is less than 5 and the down arrow is useful; after one step it is not.
    const bool downUseful = firstProfileRow_ + profileRowCount_ - 1 < n - 1;
    if (HidesIdleProfileArrows()) {
      if (profileUpArrow_) profileUpArrow_->SetVisible(upUseful);
      if (profileDownArrow_) profileDownArrow_->SetVisible(downUseful);
    }
    if (DisablesIdleProfileArrows()) {
      if (profileUpArrow_) profileUpArrow_->SetActive(upUseful);
      if (profileDownArrow_) profileDownArrow_->SetActive(downUseful);
    }
  }
  if (firstTime) {
    popup->SetWidgetCallback("OkBtn", [this](int32_t, ui::UIWidget* w) { OnProfileOk(w); }, ui::UIWidget::kEventLmbRelease);
    popup->SetWidgetCallback("NewProfile", [this](int32_t, ui::UIWidget*) { NewProfile(); }, ui::UIWidget::kEventLmbRelease);
    popup->SetWidgetCallback("DeleteProfile", [this](int32_t, ui::UIWidget*) { OnDeleteProfileClicked(); }, ui::UIWidget::kEventLmbRelease);
  }
}

// Draws the profile with this index in a row, or clears the row when the index is past the last
// profile. A cleared row keeps its click handler and so serves as a way to make a new profile.
void GameSettings::FillProfileRow(ui::UIWidget* row, int32_t index, bool bind) {
  if (!row) return;
  GameRMS* store = Host().GetStore();
  if (store && index < store->GetProfileCount()) {
    if (index == store->GetCurrentIndex())
      ShowCurrentProfileRow(row, index);
    else
      ShowOtherProfileRow(row, index);
  } else {
    if (ui::UIWidget* text = RowChild(row, GetRowTextChild())) {
      text->SetText("");
      text->SetTextColorPacked(GetOtherRowTextColor());
    }
    if (ui::UIWidget* back = RowChild(row, GetRowBackgroundChild())) back->SetColorPacked(GetOtherRowColor());
  }
  // The handler carries no index, because scrolling puts another profile in the same row.
  // SelectProfileRow goes by the text the row shows at the time of the click.
  if (bind) row->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this](int32_t, ui::UIWidget* w) { SelectProfileRow(w); });
}

void GameSettings::ShowProfileRow(ui::UIWidget* row, int32_t index, uint32_t textColour, uint32_t rowColour) {
  GameRMS* store = Host().GetStore();
  if (ui::UIWidget* text = RowChild(row, GetRowTextChild())) {
    // A player's name is shown as typed, never looked up as a text key.
    text->GetTextBlock().localize = false;
    text->SetText(store ? store->GetProfileNameAt(index) : std::string());
    text->SetTextColorPacked(textColour);
  }
  if (ui::UIWidget* back = RowChild(row, GetRowBackgroundChild())) back->SetColorPacked(rowColour);
}

void GameSettings::ShowCurrentProfileRow(ui::UIWidget* row, int32_t index) {
  ShowProfileRow(row, index, GetCurrentRowTextColor(), GetCurrentRowColor());
}

void GameSettings::ShowOtherProfileRow(ui::UIWidget* row, int32_t index) {
  ShowProfileRow(row, index, GetOtherRowTextColor(), GetOtherRowColor());
}

// Makes the clicked row's profile the current one. The row is matched by its displayed name
// without regard to case, and an empty row opens the create dialog through NewProfile.
void GameSettings::SelectProfileRow(ui::UIWidget* row) {
  GameRMS* store = Host().GetStore();
  ui::UIWidget* text = GetRowTextChild().empty() ? row : (row ? row->FindChild(GetRowTextChild()) : nullptr);
  const std::string name = text ? text->GetText() : std::string();
  if (name.empty()) {
    NewProfile();
    return;
  }
  if (!store) return;
  for (int32_t i = 0; i < store->GetProfileCount(); ++i)
    if (util::EqualsNoCase(store->GetProfileNameAt(i), name)) {
      store->SelectProfile(i);
      // With fixed rows the refresh recolours the old and the new row. The scroll list is left
      // alone, as this method runs inside its select callback and a refresh would clear the list
      // there.
      if (!UsesProfileScrollList()) RefreshProfilePopup();
      return;
    }
}

void GameSettings::OnProfileUp() {
  if (firstProfileRow_ <= 0) return;
  --firstProfileRow_;
  RefreshProfilePopup();
}

void GameSettings::OnProfileDown() {
  GameRMS* store = Host().GetStore();
  const int32_t n = store ? store->GetProfileCount() : 0;
  // Without rows the comparison alone could let the index move, so the row count is tested first.
  // The condition is otherwise the one that makes the down arrow useful.
  if (profileRowCount_ > 0 && firstProfileRow_ + profileRowCount_ - 1 < n - 1) {
    ++firstProfileRow_;
    RefreshProfilePopup();
  }
}

// Closes the popup only when a profile exists. Where settings belong to the profile, the display
// is then switched to the mode the chosen profile has stored, without questions as fromUser is
// false.
void GameSettings::OnProfileOk(ui::UIWidget* widget) {
  gameflow::SettingsHost& host = Host();
  GameRMS* store = host.GetStore();
  if (store && store->GetProfileCount() > 0) Popups().HidePopup("Profile");
  if (store && host.TestsWindowFit() && store->SettingsPerProfile() &&
      host.IsFullscreenNow() != store->IsFullscreen())
    ToggleFullscreen(widget, false);
}

void GameSettings::OnDeleteProfileClicked() {
  gameflow::SettingsHost& host = Host();
  GameRMS* store = host.GetStore();
  if (!store) return;
  // A developer's shortcut, without a question: only in cheat mode.
  if (host.IsCheatMode() && host.IsCtrlDown()) {
    while (store->GetProfileCount() > 0) store->DeleteProfile(0);
    // The create dialog is shown before the profile popup is hidden, an order used wherever the
    // one replaces the other here, so there is no moment with neither of them up.
    if (gameflow::UIPopup* popup = Popups().ShowPopup("CreateProfile")) SetupCreateProfilePopup(popup, false);
    Popups().HidePopup("Profile");
    return;
  }
  const int32_t current = store->GetCurrentIndex();
  // With no valid current profile there is nothing to ask about.
  if (current < 0 || current >= store->GetProfileCount()) return;
  std::u16string question = u"CONFIRM_DELETE_PROFILE";
  // The player's name goes in as typed, never looked up as a text key.
  if (NamesProfileInDeleteQuestion())
    question = lang::LocalizeParam("CONFIRM_DELETE_PROFILE", store->GetProfileNameAt(current));
  Popups().ShowYesNo(question, [this](int32_t, ui::UIWidget*) { OnDeleteConfirmed(); }, nullptr, false, u"YES_TXT",
                     u"NO_TXT", true, true);
}

void GameSettings::OnDeleteConfirmed() {
  GameRMS* store = Host().GetStore();
  if (!store) return;
  // The index is read and tested again, because the question was open in between and the answer
  // comes in a later call.
  const int32_t i = store->GetCurrentIndex();
  if (i < 0 || i >= store->GetProfileCount()) return;
  store->DeleteProfile(i);
  if (store->GetProfileCount() == 0) {
    if (gameflow::UIPopup* popup = Popups().ShowPopup("CreateProfile")) SetupCreateProfilePopup(popup, false);
    Popups().HidePopup("Profile");
    return;
  }
  // Selects the profile that moved into the freed place, or the new last one. Deleting 0 of three
  // selects 0 again, the former 1; deleting 2 selects 1.
  store->SelectProfile(std::min(i, store->GetProfileCount() - 1));
  RefreshProfilePopup();
}

void GameSettings::NewProfile() {
  GameRMS* store = Host().GetStore();
  // The limit is tested here before the dialog opens and again in OnCreateProfileOk before a
  // profile is added.
  const int32_t m = GetMaxProfiles();
  if (store && store->GetProfileCount() < m) {
    if (gameflow::UIPopup* popup = Popups().ShowPopup("CreateProfile")) SetupCreateProfilePopup(popup, false);
    Popups().HidePopup("Profile");
    return;
  }
  if (tooManyText_.empty()) tooManyText_ = lang::LocalizeParam("TOO_MANY_PROFILES_TXT", std::to_string(m));
  Popups().ShowPrompt(u"TOO_MANY_PROFILES", tooManyText_, u"OK_TXT", nullptr, false, true, true);
}

// Gives the name to prefill: the text of the key, or the key itself when it has no text. If that
// name is taken the digits 1 to 9 are tried in turn, so "Player" becomes "Player1" and then
// "Player2".
std::u16string GameSettings::DefaultProfileName() {
  const std::string key = GetDefaultProfileNameKey();
  std::u16string name = lang::StrMan::Instance().GetText(key);
  if (name.empty()) name = util::ToWide(key);
  GameRMS* store = Host().GetStore();
  if (!store || !store->ProfileNameExistsW(name)) return name;
  for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
    std::u16string candidate = name + digit;
    if (!store->ProfileNameExistsW(candidate)) return candidate;
  }
  // With all nine taken the plain name comes back although it exists, and AddProfile decides
  // whether it is accepted.
  return name;
}

// Resets the dialog for a new name at each opening, so text from an earlier try does not remain.
// Both boxes are optional in the layout.
void GameSettings::SetupCreateProfilePopup(gameflow::UIPopup* popup, bool firstTime) {
  if (!popup || !popup->panel) return;
  gameflow::SettingsHost& host = Host();
  auto filters = [&](ui::UIWidget* box) {
    // A null filter is passed when names are not filtered, which leaves no filter from an earlier
    // setup in place.
    host.SetCharFilter(box, FiltersNameCharacters() ? &NameCharacter : nullptr);
    host.SetFontLimited(box, LimitsNameToFont());
  };
  if (ui::UIWidget* name = popup->FindWidget("NAME")) {
    if (PrefillsProfileName()) {
      name->SetEditable(false);
      if (MakesDefaultNameUnique())
        name->SetTextW(DefaultProfileName());
      else
        name->SetText(GetDefaultProfileNameKey());
      name->SetEditable(true);
    } else {
      name->SetEditable(true);
      name->SetText("");
    }
    filters(name);
    // A character the name cannot hold is refused with a word of why, not
    // dropped in silence; the next character it takes puts the hint away.
    name->GetTextBlock().refusedHandler = [this](char16_t) { ShowNameHint(true); };
    // Puts away a hint left over from the last time the dialog was open.
    ShowNameHint(false);
    // The setup in Init runs while the dialog is not being opened, so the keyboard focus is taken
    // only in later calls.
    if (!firstTime) {
      ui::UIManager::Instance().SetFocusWidget(name);
      ui::UIManager::Instance().SetTextFocus(name);
    }
    if (firstTime) {
      // Enter in the name box goes the same way as the OK button.
      name->SetEventHandler(kTextEnter, [this](int32_t, ui::UIWidget* w) { OnCreateProfileOk(w); });
      name->SetEventHandler(ui::UIWidget::kEventCharInput, [this](int32_t, ui::UIWidget*) { ShowNameHint(false); });
    }
  }
  if (ui::UIWidget* loc = popup->FindWidget("LOC")) {
    loc->SetEditable(false);
    loc->SetText("DEFAULT_LOC");
    loc->SetEditable(true);
    filters(loc);
  }
  if (firstTime) {
    popup->SetWidgetCallback("OKWidget", [this](int32_t, ui::UIWidget* w) { OnCreateProfileOk(w); }, ui::UIWidget::kEventLmbRelease);
    popup->SetWidgetCallback("CancelButton", [this](int32_t, ui::UIWidget*) { OnCreateProfileCancel(); }, ui::UIWidget::kEventLmbRelease);
    // Escape and a click beside the dialog answer as Cancel does.
    if (popup->FindWidget("CancelButton")) popup->SetCancelWidgetByName("CancelButton");
  }
}

void GameSettings::ShowNameHint(bool shown) {
  gameflow::UIPopup* popup = Popups().FindPopup("CreateProfile");
  // A layout without a hint widget is allowed, and then nothing is shown.
  if (ui::UIWidget* hint = popup ? popup->FindWidget("NAME_HINT") : nullptr) hint->SetVisible(shown);
}

void GameSettings::FocusCreateProfileBox(bool nameBox) {
  gameflow::UIPopup* popup = Popups().FindPopup("CreateProfile");
  // A hidden dialog must not take the text focus, or typing would go to a box the player can't
  // see.
  if (!popup || !popup->IsShown()) return;
  ui::UIWidget* box = popup->FindWidget(nameBox ? "NAME" : "LOC");
  if (box && box->IsEditable()) ui::UIManager::Instance().SetTextFocus(box);
}

// Adds the profile named in the dialog and closes it. Each refusal, for a full list, an invalid
// name or a failed AddProfile, returns before the popup is hidden, so the player can correct the
// entry.
void GameSettings::OnCreateProfileOk(ui::UIWidget* widget) {
  gameflow::SettingsHost& host = Host();
  gameflow::UIPopup* popup = Popups().GetPopup("CreateProfile", false, true);
  GameRMS* store = host.GetStore();
  if (!popup || !store || store->GetProfileCount() >= GetMaxProfiles()) return;
  ui::UIWidget* nameBox = popup->FindWidget("NAME");
  ui::UIWidget* locBox = popup->FindWidget("LOC");
  // The texts the boxes show: a box prefilled with a text key shows (and so
  // offers) that key's text in the player's language, and that is the name
  // the player confirms.
  const auto shown = [](ui::UIWidget* box) { return box ? util::ToUtf8(box->GetTextBlock().text) : std::string(); };
  std::string name = shown(nameBox);
  const std::string location = shown(locBox);
  if (!store->IsValidName(name)) return;
  name = util::Trim(name);
  if (!store->AddProfile(name, store->GetLanguage(), location)) return;
  Popups().HidePopup("CreateProfile");
  if (host.TestsWindowFit() && store->SettingsPerProfile()) {
    // Written before the switch, because ToggleFullscreen may refuse on a portrait desktop and
    // then stores false. The other order would overwrite that answer.
    store->SetFullscreen(true);
    if (!host.IsFullscreenNow()) ToggleFullscreen(widget, false);
  }
}

void GameSettings::OnCreateProfileCancel() {
  GameRMS* store = Host().GetStore();
  if (store && store->GetProfileCount() > 0) {
    // With a profile to fall back on the dialog can simply close.
    Popups().HidePopup("CreateProfile");
    return;
  }
  // Without a profile the dialog stays, but a player who cannot or will not
  // name one is not held in it: the way out is the quit question, whose No
  // leads back to the dialog.
  ConfirmQuit();
}

// ---------------------------------------------------------- language popup

void GameSettings::OnLanguageClicked() {
  if (gameflow::UIPopup* popup = Popups().ShowPopup("language")) SetupLanguagePopup(popup, false);
}

void GameSettings::RefreshLanguagePopup() {
  if (gameflow::UIPopup* popup = Popups().GetPopup("language", false, true)) SetupLanguagePopup(popup, false);
}

// Fills the language rows from the language manager, with text, flags or language images as the
// layout and the hooks provide. It runs after each scroll and each change of language, and records
// which widget stands for which language.
void GameSettings::SetupLanguagePopup(gameflow::UIPopup* popup, bool firstTime) {
  GameRMS* store = Host().GetStore();
  if (!popup || !popup->panel || !store) return;
  ui::UIWidget* panel = popup->panel;
  lang::LangManager& langs = Host().Languages();
  const std::string current = store->GetLanguage();
  const std::string eastAsianFont = GetEastAsianFont();
  const bool currentIsEastAsian = langs.IsEastAsian(current);
  const bool images = UsesLanguageImages();
  // The pairs are made again on each refresh, as a scrolled widget stands for another language.
  // OnLanguageChosen looks clicks up in them.
  languageRows_.clear();
  const int32_t count = langs.GetCount();
  if (firstLanguageRow_ > 0 && firstLanguageRow_ >= count) firstLanguageRow_ = std::max(0, count - 1);
  // An image of the prefix and the language, else of its base language.
  auto setImage = [&](ui::UIWidget* w, const std::string& prefix, const std::string& name) {
    w->SetStateImage(0, prefix + name);
    // An empty image name after the attempt is taken to mean that there is no such image, and the
    // base language's is tried if its name differs.
    if (!w->GetSprite(0).GetImageName().empty()) return;
    const std::string base = langs.GetBaseLanguage(name);
    if (!util::EqualsNoCase(base, name)) w->SetStateImage(0, prefix + base);
  };
  int32_t rows = 0;
  for (int32_t n = 1;; ++n) {
    ui::UIWidget* text = panel->FindChild(Formatted("language_%i", n));
    ui::UIWidget* flag = panel->FindChild(Formatted("flag_%i", n));
    // A row exists as long as it has a text or a flag; the first number with neither ends the
    // rows.
    if (!text && !flag) break;
    ++rows;
    // Widget numbers start at 1 and list indices at 0: with the first row at 2, "language_1" shows
    // language 2. Past the end of the list the name stays empty and the row is cleared.
    const int32_t i = firstLanguageRow_ + n - 1;
    const std::string name = i < count ? langs.GetList()[static_cast<size_t>(i)]->name : std::string();
    const bool isCurrent = util::EqualsNoCase(name, current);
    if (text) {
      if (HidesEmptyLanguageRows()) text->SetVisible(!name.empty());
      // The layout's own font is remembered from the first text seen, before a row is given
      // another one, so rows can return to it.
      if (languageRowFont_.empty()) languageRowFont_ = text->GetFontName();
      if (name.empty() || images) {
        text->SetText("");
        // The emptied text is still recorded, so it can be clicked in place of the image. A row
        // without a language is recorded with an empty name, which OnLanguageChosen ignores.
        if (images) languageRows_.emplace_back(name, text);
      } else {
        // The special font goes to rows with East Asian languages while the current language is
        // not one of them. When the current language is East Asian, each row uses the layout's
        // font.
        if (!eastAsianFont.empty())
          text->SetFont(currentIsEastAsian ? languageRowFont_
                                           : (langs.IsEastAsian(name) ? eastAsianFont : languageRowFont_));
        text->GetTextBlock().localize = false;
        // The language as a player names it, the one in use ticked: with a
        // single language its colour alone tells nothing.
        text->SetText((isCurrent ? std::string("\xE2\x9C\x93 ") : std::string()) +
                      LanguageDisplayName(langs.GetBaseLanguage(name)));
        text->SetTextColorPacked(isCurrent ? GetCurrentLanguageColor() : GetOtherLanguageColor());
        languageRows_.emplace_back(name, text);
      }
      if (firstTime) text->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this](int32_t, ui::UIWidget* w) { OnLanguageChosen(w); });
    }
    if (flag) {
      if (name.empty()) {
        flag->SetStateImage(0, "");
      } else {
        setImage(flag, "flag_", name);
        languageRows_.emplace_back(name, flag);
      }
      if (firstTime) flag->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this](int32_t, ui::UIWidget* w) { OnLanguageChosen(w); });
    }
    if (images)
      if (ui::UIWidget* loc = panel->FindChild(Formatted("loctext_%i", n))) {
        if (name.empty()) {
          loc->SetStateImage(0, "");
        } else {
          setImage(loc, "language_", name);
          // The current language's image is drawn at full brightness and the others at half, as
          // images have no text colour to tell them apart.
          const float c = isCurrent ? 1.0f : 0.5f;
          loc->SetColor(c, c, c, 1.0f);
        }
      }
  }
  languageRowCount_ = rows;
  const bool canScrollUp = firstLanguageRow_ > 0;
  // With 8 rows starting at 0 and 10 languages, 7 is less than 9, so there is more below; at first
  // row 2 the last row shows the last language and the arrow goes idle.
  const bool canScrollDown = firstLanguageRow_ + languageRowCount_ - 1 < count - 1;
  if (HidesEmptyLanguageRows()) {
    popup->SetWidgetVisible("arrowup", canScrollUp);
    popup->SetWidgetVisible("arrowdown", canScrollDown);
  } else {
    // Arrows that stay on screen but have nowhere to go look it.
    for (const auto& [name, live] : {std::pair{"arrowup", canScrollUp}, std::pair{"arrowdown", canScrollDown}})
      if (ui::UIWidget* arrow = panel->FindChild(name)) {
        arrow->SetActive(live);
        ShowControlLive(arrow, live);
      }
  }
  if (firstTime) {
    popup->SetWidgetCallback("OkBtn", [this](int32_t, ui::UIWidget*) { OnLanguageOk(); }, ui::UIWidget::kEventLmbRelease);
    popup->SetWidgetCallback("arrowup", [this](int32_t, ui::UIWidget*) { OnLanguageUp(); }, ui::UIWidget::kEventLmbRelease);
    popup->SetWidgetCallback("arrowdown", [this](int32_t, ui::UIWidget*) { OnLanguageDown(); }, ui::UIWidget::kEventLmbRelease);
  }
}

// Finds the clicked widget in the pairs recorded by the last setup. Empty rows, unknown widgets
// and the language already in use are ignored, which spares a needless reload.
void GameSettings::OnLanguageChosen(ui::UIWidget* widget) {
  std::string name;
  for (const auto& [language, w] : languageRows_)
    if (w == widget) {
      name = language;
      break;
    }
  GameRMS* store = Host().GetStore();
  if (!store || name.empty() || util::EqualsNoCase(name, store->GetLanguage())) return;
  // The language is applied first, since the title and the popup are then built again from it. The
  // refresh also replaces languageRows_, so the loop above copies the name out before this.
  Host().ApplyLanguage(name);
  Host().BuildTitle(GetTitleKey());
  RefreshLanguagePopup();
}

void GameSettings::OnLanguageUp() {
  if (firstLanguageRow_ <= 0) return;
  --firstLanguageRow_;
  RefreshLanguagePopup();
}

void GameSettings::OnLanguageDown() {
  const int32_t count = Host().Languages().GetCount();
  // The same condition as for showing the down arrow, tested again so that a click at the end of
  // the list does not move the rows past it.
  if (languageRowCount_ > 0 && firstLanguageRow_ + languageRowCount_ - 1 < count - 1) {
    ++firstLanguageRow_;
    RefreshLanguagePopup();
  }
}

// The choice has already been applied by the click on the row, so OK only closes the popup.
void GameSettings::OnLanguageOk() { Popups().HidePopup("language"); }
