/*
 * Drives GameSettings through small popup panels written by the fixture and checks what reaches
 * the widgets, the store and a fake host. The host is installed globally before each test and
 * answers from plain fields, so a test changes the surroundings by writing a field and reads the
 * outcome from the same object. Control usually runs one way: a test fires a widget event, the
 * settings' handler runs, and the store, the host's records or another popup show the result.
 * Popups asked for on the way appear only after a frame, hence the Frame() calls between a click
 * and the check of a box. Init fills the language rows at once, so the languages have to be made
 * before it.
 */
#include "gameflow/game_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/game_script.h"
#include "common/log_capture.h"
#include "core/lang_manager.h"
#include "core/strman.h"
#include "core/strman_writer.h"
#include "front_end_fixture.h"
#include "gameflow/settings_host.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace front_end_test {
namespace {

// The shell, renderer and audio as the settings see them: plain values.
class FakeHost : public gameflow::SettingsHost {
 public:
  // The fixed answers in this class describe a shell that is up, active and not quitting; a test
  // cannot vary them through a field.
  bool HasApplication() override { return true; }
  bool HasWindowHandler() override { return true; }
  bool IsFullscreenNow() override { return fullscreen; }
  bool IsQuitRequested() override { return false; }
  bool IsWindowActive() override { return true; }
  bool IsStartupFinished() override { return true; }
  bool IsCheatMode() override { return cheat; }
  bool IsCtrlDown() override { return ctrl; }
  bool AllowsFourThreeWindow() override { return fourThree; }
  // Both are 0 unless a test sets them. RefusalsTellThePlayer sets 800x600 and then finds the
  // full-screen box inactive after the popup is opened again.
  void GetForcedWindowSize(int32_t& w, int32_t& h) override { w = forcedW, h = forcedH; }
  // Together with the frame of 16x39 this window takes 1382x807 of the desktop, the figures behind
  // WindowFitTable.
  void GetWindowedSize(int32_t& w, int32_t& h) override { w = 1366, h = 768; }
  void GetFrameBorder(int32_t& w, int32_t& h) override { w = 16, h = 39; }
  void GetDesktopSize(int32_t& w, int32_t& h) override { w = desktopW, h = desktopH; }
  // Strictly narrower than high, so a square desktop is not portrait.
  bool IsPortraitDesktop() override { return desktopW < desktopH; }
  // Both sides must reach 1024: 1280x1024 just passes, while 768x1000 and 1920x800 do not.
  bool IsLargeDesktop() override { return desktopW >= 1024 && desktopH >= 1024; }
  bool CanRenderNow() override { return true; }
  // Changes only the host's own state. The store is left alone, so a test that finds
  // Store().IsFullscreen() changed knows that the settings wrote it.
  void EnterFullscreen() override {
    fullscreen = true;
    switches.push_back("full");
  }
  // The size is recorded as text, such as "1366x768", to be compared directly with
  // FitCase::expected.
  void EnterWindowed(int32_t w, int32_t h) override {
    fullscreen = false;
    switches.push_back(std::to_string(w) + "x" + std::to_string(h));
  }
  void ComputeScreenOffsets(bool) override { ++offsets; }
  void CloseWindow() override { closed = true; }
  void BuildTitle(const std::string& key) override { titles.push_back(key); }
  // Keeps the choice in the store, which the popup needs to find the current row again, but loads
  // no string table. Texts therefore stay equal to their keys unless a test loads a table itself.
  void ApplyLanguage(const std::string& name) override {
    applied.push_back(name);
    GetStore()->SetLanguage(name);
  }
  Achievements* GetAchievements() override { return achievements; }
  // Dereferences a pointer that is null until MakeLanguages has run, so nothing may ask for the
  // languages before that.
  lang::LangManager& Languages() override { return *languages; }
  bool IsAudioReady() override { return audio; }
  int32_t GetSfxVolume() override { return sfx; }
  void SetSfxVolume(int32_t v) override { sfx = v; }
  int32_t GetMusicVolume() override { return music; }
  void SetMusicVolume(int32_t v) override { music = v; }
  int32_t GetVoiceVolume() override { return voice; }
  void SetVoiceVolume(int32_t v) override { voice = v; }
  bool HasSound(const std::string& name) override { return name == "sound_test" || name == "vo_test"; }
  bool IsSoundPlaying(const std::string&) override { return false; }
  // Notes the sound volume in force at the moment of the call. This makes a volume that is changed
  // just for one sound visible, even though it is back to normal when the test looks.
  void PlaySound(const std::string& name, bool) override { played.push_back(name + "@" + std::to_string(sfx)); }
  float GetGamma() override { return gamma; }
  void SetGamma(float v) override { gamma = v; }
  bool IsRendererFullscreen() override { return fullscreen; }
  bool IsSystemCursorForced() override { return false; }
  void SetDrawCustomCursor(bool on) override { customCursor = on; }

  bool fullscreen = true;
  bool cheat = false;
  bool ctrl = false;
  bool fourThree = false;
  int32_t forcedW = 0, forcedH = 0;
  int32_t desktopW = 1920, desktopH = 1080;
  int offsets = 0;
  bool closed = false;
  bool audio = true;
  // Tests compare against these starting values, for example to show that a slider moved without
  // sound left the music at 70.
  int32_t sfx = 70, music = 70, voice = 70;
  // Differs from the 0.5 shown for a window, so a test can tell the renderer's value from the
  // windowed one.
  float gamma = 0.8f;
  bool customCursor = true;
  // Neither pointer is owned: both refer to objects of the fixture, and assigning a new FakeHost
  // sets them back to null.
  Achievements* achievements = nullptr;
  lang::LangManager* languages = nullptr;
  std::vector<std::string> switches, titles, applied, played;
};

class SettingsTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // Stores the address of a fixture member in a global, so TearDown has to clear it before the
    // member is destroyed.
    gameflow::SetSettingsHost(&host);
    // The part after a colon is the widget's type and the part before it the name that Widget()
    // looks up. The panel files must be in place before the settings load their popups, which is
    // why a test that wants another layout overwrites one before Init.
    WriteFile("ui/settings.ui",
              PanelText("Settings", {"HintsOn:CheckBox", "FULLSCREEN_ON:CheckBox", "SYSTEMCURSOR_ON:CheckBox",
                                     "NOTIFICATION_ON:CheckBox", "Music_volume1:CheckBox", "Music_volume2:Slider",
                                     "Sound_volume1:CheckBox", "Sound_volume2:Slider", "vo_volume1:CheckBox",
                                     "vo_volume2:Slider", "gamma_level:Slider", "Credits", "Language", "Resume"}));
    // Three numbered rows, which makes the profile list a window of three over however many
    // profiles there are.
    WriteFile("ui/profile.ui", PanelText("Profile", {"ProfileEntry1", "ProfileEntry2", "ProfileEntry3", "arrowup",
                                                     "arrowdown", "OkBtn", "NewProfile", "DeleteProfile"}));
    WriteFile("ui/createprofile.ui", PanelText("CreateProfile", {"NAME", "LOC", "OKWidget", "CancelButton"}));
    WriteFile("ui/yesno.ui", PanelText("Yesno", {"YesWidget", "NoWidget", "YesNoText"}));
    WriteFile("ui/prompt.ui", PanelText("Prompt", {"namebox", "messagebox", "btn_ok"}));
    std::vector<std::string> rows = {"arrowup", "arrowdown", "OkBtn"};
    // Five rows, each a name and a flag sharing a number. The count decides how far the language
    // list can scroll.
    for (int n = 1; n <= 5; ++n) {
      rows.push_back("language_" + std::to_string(n));
      rows.push_back("flag_" + std::to_string(n));
    }
    WriteFile("ui/language.ui", PanelText("language", rows));
    host.achievements = &achievements;
  }
  void TearDown() override {
    // The host is taken out first because its languages pointer refers to the manager freed by the
    // next line.
    gameflow::SetSettingsHost(nullptr);
    languages.reset();
    FrontEndTest::TearDown();
  }
  // Languages from files "localization/<name>.bin" and their font settings.
  void MakeLanguages(const std::vector<std::string>& names, const std::string& fonts) {
    // Empty files are enough: the languages are known by their file names, and the fake host never
    // reads a table from them.
    for (const std::string& n : names) WriteFile("localization/" + n + ".bin", "");
    WriteFile("fonts/fonts.lua", fonts);
    // Built only after the files exist, since the manager finds its languages through the pattern.
    // A second call replaces the manager and frees the earlier one, so the host's pointer is
    // renewed right after.
    languages = std::make_unique<lang::LangManager>("localization/*.bin");
    host.languages = languages.get();
  }
  // Gives null when the popup is not loaded. Most callers use the result directly, so they must
  // have run Init or opened the popup first.
  ui::UIWidget* Widget(const char* popup, const char* name) {
    gameflow::UIPopup* p = Popups().FindPopup(popup);
    return p ? p->FindWidget(name) : nullptr;
  }
  // FakeHost does not override the check-box and slider access, so these two helpers read the
  // widgets through SettingsHost's own code.
  bool Checked(const char* name) { return host.IsChecked(Widget("Settings", name)); }
  float Value(const char* name) { return host.GetSliderValue(Widget("Settings", name)); }

  FakeHost host;
  Achievements achievements;
  std::unique_ptr<lang::LangManager> languages;
  // Declared last and so destroyed first, while the host and the achievements it worked with still
  // exist.
  GameSettings settings;
};

TEST_F(SettingsTest, ControlsReflectStoreAudioAndRenderer) {
  MakeLanguages({"english"}, "FONTS = {}");
  // The values sit on both sides of the on/off limit: 5 still counts as off, 6 is the first whole
  // number that counts as on.
  Store().SetMusicVolume(5.0f);
  Store().SetSoundVolume(6.0f);
  Store().SetHintsOn(true);
  settings.Init();
  settings.OpenSettingsPopup();
  EXPECT_TRUE(Checked("HintsOn"));
  EXPECT_TRUE(Checked("FULLSCREEN_ON"));
  EXPECT_FALSE(Checked("Music_volume1")) << "exactly 5 is off";
  EXPECT_TRUE(Checked("Sound_volume1")) << "6 is on";
  // The store counts to 100 and the slider to 1, so 5 becomes 0.05. The number comes from the
  // store, as the host's music volume is 70 throughout.
  EXPECT_FLOAT_EQ(Value("Music_volume2"), 0.05f);
  EXPECT_FLOAT_EQ(Value("gamma_level"), 0.8f) << "full screen shows the renderer's gamma";
  EXPECT_TRUE(Checked("NOTIFICATION_ON"));
  EXPECT_TRUE(achievements.toastsEnabled);
  EXPECT_FALSE(host.customCursor == false) << "the custom cursor draws while the box is unchecked";

  // Without a sound device every volume control is off and shows 0.
  host.audio = false;
  host.fullscreen = false;
  achievements.disabled = true;
  // Opening the popup again must read everything afresh: the fields were changed behind the
  // settings' back and no event told them.
  settings.OpenSettingsPopup();
  for (const char* name : {"Music_volume1", "Sound_volume1", "vo_volume1"}) {
    EXPECT_FALSE(Checked(name)) << name;
    EXPECT_TRUE(Widget("Settings", name)->IsVisible()) << "disabled boxes stay visible";
  }
  EXPECT_FLOAT_EQ(Value("Sound_volume2"), 0.0f);
  EXPECT_FLOAT_EQ(Value("gamma_level"), 0.5f) << "a window shows 0.5";
  EXPECT_FALSE(Widget("Settings", "NOTIFICATION_ON")->IsVisible()) << "hidden while achievements are disabled";
  Widget("Settings", "Music_volume2")->FireEvent(ui::UIWidget::kEventSliderChange);
  EXPECT_EQ(host.music, 70) << "moving a slider without sound changes nothing";
}

// Alt+Enter switches the display without the popup: the application asks
// the settings to bring the box in line with the display it left behind.
TEST_F(SettingsTest, TheFullScreenBoxFollowsASwitchMadeOutsideThePopup) {
  MakeLanguages({"english"}, "FONTS = {}");
  settings.RefreshFullscreenCheckBox();  // before the popup exists: nothing to do
  settings.Init();
  settings.OpenSettingsPopup();
  ASSERT_TRUE(Checked("FULLSCREEN_ON"));
  host.fullscreen = false;
  // Setting the host's field fires no event and the popup is not reopened, so only this call can
  // bring the box in line.
  settings.RefreshFullscreenCheckBox();
  EXPECT_FALSE(Checked("FULLSCREEN_ON"));
  host.fullscreen = true;
  settings.RefreshFullscreenCheckBox();
  EXPECT_TRUE(Checked("FULLSCREEN_ON"));
}

TEST_F(SettingsTest, SlidersAndBoxesChangeStoreAndAudio) {
  MakeLanguages({"english"}, "FONTS = {}");
  settings.Init();
  settings.OpenSettingsPopup();
  ui::UIWidget* music = Widget("Settings", "Music_volume2");
  // Setting the value by itself does not stand for a player's move; the change event fired next is
  // what runs the handler. It turns 0.42 into 42 for both the audio and the store.
  host.SetSliderValue(music, 0.42f);
  music->FireEvent(ui::UIWidget::kEventSliderChange);
  EXPECT_EQ(host.music, 42);
  EXPECT_FLOAT_EQ(Store().GetMusicVolume(), 42.0f);

  ui::UIWidget* voice = Widget("Settings", "vo_volume2");
  host.SetSliderValue(voice, 0.3f);
  voice->FireEvent(ui::UIWidget::kEventSliderChange);
  EXPECT_EQ(host.voice, 30);
  // One entry after two slider moves: the music slider plays no test sound, the voice slider plays
  // one.
  ASSERT_EQ(host.played.size(), 1u);
  // The recorded 30 is the sound volume while the voice was started: it was set to the voice
  // volume for the call and put back to 70 afterwards.
  EXPECT_EQ(host.played[0], "vo_test@30") << "the test voice plays at the voice volume";
  EXPECT_EQ(host.sfx, 70) << "and the sound volume comes back";

  ui::UIWidget* gamma = Widget("Settings", "gamma_level");
  host.SetSliderValue(gamma, 0.7f);
  gamma->FireEvent(ui::UIWidget::kEventSliderChange);
  EXPECT_FLOAT_EQ(host.gamma, 0.7f);

  Widget("Settings", "HintsOn")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(Store().HintsOn());
  Widget("Settings", "NOTIFICATION_ON")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_FALSE(Store().NotificationsOn());
  EXPECT_FALSE(achievements.toastsEnabled);
  Widget("Settings", "SYSTEMCURSOR_ON")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // The stored flag and the host's flag are opposites: choosing the system cursor turns the custom
  // one off.
  EXPECT_TRUE(Store().UseSystemCursor());
  EXPECT_FALSE(host.customCursor);
}

// One desktop and the window expected on it. The frame counts as part of the window's size, so a
// desktop exactly as large as the window is still too small.
struct FitCase {
  const char* what;
  int32_t desktopW, desktopH;
  bool fourThree;
  const char* expected;  // the window entered, or "" when refused
};

TEST_F(SettingsTest, WindowFitTable) {
  // The wide window needs 1382x807 with its frame, too much for a width of 1280. The 4:3 window
  // needs 1040x807, which fits 1280x1024 but not 1024x768.
  const FitCase cases[] = {
      {"fits", 1920, 1080, false, "1366x768"},
      {"too small, no 4:3", 1280, 1024, false, ""},
      {"too small, 4:3 fits", 1280, 1024, true, "1024x768"},
      {"too small even for 4:3", 1024, 768, true, ""},
  };
  int fired = 0;
  // The counter's address serves both as the owner handed to the callback and as the key for
  // unsubscribing. The settings outlive this local, so it must be unsubscribed before the test
  // ends.
  settings.displayChanged.Subscribe(&fired, [](GameSettings*, void* owner, intptr_t) { ++*static_cast<int*>(owner); });
  for (const FitCase& c : cases) {
    // Assigns in place, so the address installed in SetUp stays valid while all records are
    // cleared. It also drops the languages and achievements pointers, so this loop must not reach
    // code that needs the languages.
    host = FakeHost();
    fired = 0;
    host.desktopW = c.desktopW;
    host.desktopH = c.desktopH;
    host.fourThree = c.fourThree;
    // Brings the store in line with the new host, which starts in full screen; otherwise the
    // result of the case before would carry over.
    Store().SetFullscreen(true);
    // A fresh capture for each case, so a warning from an earlier refusal cannot satisfy this one.
    testing_util::LogCapture log;
    settings.ToggleFullscreen(nullptr, false);
    if (*c.expected) {
      ASSERT_EQ(host.switches.size(), 1u) << c.what;
      EXPECT_EQ(host.switches[0], c.expected) << c.what;
      EXPECT_FALSE(Store().IsFullscreen()) << c.what;
      EXPECT_EQ(fired, 1) << c.what;
      EXPECT_EQ(host.offsets, 1) << c.what;
    } else {
      // A refusal calls neither Enter method: the display is already in full screen and simply
      // stays there, and no listener is told.
      EXPECT_TRUE(host.switches.empty()) << c.what;
      EXPECT_TRUE(Store().IsFullscreen()) << c.what;
      EXPECT_EQ(fired, 0) << c.what;
      EXPECT_TRUE(log.Contains("Computer unable to support windowed mode, resolution too low! Changing to fullscreen",
                               MSG_WARNING))
          << c.what;
      EXPECT_TRUE(log.Contains(" Width = 1366 X = 16 Height = 768 Y = 39")) << c.what;
    }
  }
  // Back to full screen on a landscape desktop.
  host.fullscreen = false;
  // The desktop is still the 1024x768 of the last case. It is not a large one, but being landscape
  // is enough for full screen to be accepted.
  settings.ToggleFullscreen(nullptr, false);
  ASSERT_FALSE(host.switches.empty());
  EXPECT_EQ(host.switches.back(), "full");
  EXPECT_TRUE(Store().IsFullscreen());
  settings.displayChanged.Unsubscribe(&fired);
}

TEST_F(SettingsTest, RefusalsTellThePlayer) {
  MakeLanguages({"english"}, "FONTS = {}");
  settings.Init();
  settings.OpenSettingsPopup();
  Frame();
  ui::UIWidget* box = Widget("Settings", "FULLSCREEN_ON");
  host.desktopW = 1280;
  host.desktopH = 1024;
  // The display is in full screen, so this click asks for a window, which the width of 1280 cannot
  // hold.
  box->FireEvent(ui::UIWidget::kEventLmbRelease);
  Frame();
  EXPECT_TRUE(Popups().FindPopup("Prompt")->IsShown());
  EXPECT_EQ(Widget("Prompt", "messagebox")->GetTextString(), "RESOLUTION_TOO_SMALL_TXT");
  EXPECT_TRUE(host.IsChecked(box)) << "the box goes back to full screen";

  // A small portrait desktop refuses full screen.
  host.fullscreen = false;
  // Portrait and below 1024 on both sides, the combination that is refused. Nothing is clicked
  // this time: the toggle is called with the box, so that it can be set back, and with true, so
  // that the player is told.
  host.desktopW = 768;
  host.desktopH = 1000;
  Popups().HidePopup("Prompt");
  Frame();
  settings.ToggleFullscreen(box, true);
  Frame();
  EXPECT_FALSE(host.fullscreen);
  EXPECT_EQ(Widget("Prompt", "messagebox")->GetTextString(), "PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT");
  EXPECT_FALSE(host.IsChecked(box));
  EXPECT_FALSE(Store().IsFullscreen());

  // A window size forced by the configuration locks the box while windowed.
  host.forcedW = 800;
  host.forcedH = 600;
  // The lock is worked out when the popup opens, so the forced size shows its effect only after
  // this call.
  settings.OpenSettingsPopup();
  EXPECT_FALSE(box->IsActive());
}

TEST_F(SettingsTest, SingleLanguageHidesTheButtonWhenAsked) {
  // Optional behaviour is chosen by overriding a virtual method, so a local subclass switches on
  // exactly one option. The fixture's own settings object stays without Init in such tests.
  struct OneLanguage : GameSettings {
    bool HidesSingleLanguageButton() override { return true; }
  } game;
  MakeLanguages({"english"}, "FONTS = {}");
  game.Init();
  game.OpenSettingsPopup();
  EXPECT_FALSE(Widget("Settings", "Language")->IsVisible());
}

TEST_F(SettingsTest, QuitAsksFirst) {
  MakeLanguages({"english"}, "FONTS = {}");
  settings.Init();
  settings.ConfirmQuit();
  Frame();
  // The box shows the key itself because no string table is loaded.
  EXPECT_EQ(Widget("Yesno", "YesNoText")->GetTextString(), "QUIT_YES_NO");
  Widget("Yesno", "NoWidget")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_FALSE(host.closed);
  // Lets the answered box close before the same question is asked again; a question put while the
  // box is still in use would have to wait for it.
  Frame();
  settings.ConfirmQuit();
  Frame();
  Widget("Yesno", "YesWidget")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(host.closed);
}

}  // namespace
}  // namespace front_end_test

namespace front_end_test {
namespace {

// Runs the settings tests' fixture with a single language, because Init needs a language manager
// even when only profiles are tested.
class ProfileTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    MakeLanguages({"english"}, "FONTS = {}");
  }
  void AddProfiles(int n) {
    // The names P0, P1 and so on match the store's indices. A failed ASSERT leaves only this
    // helper, not the calling test.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(Store().AddProfile("P" + std::to_string(i), "", ""));
  }
  // Rows count from 1 and profiles from 0, so row n shows the profile at first row + n - 1.
  std::string Row(int n) { return Widget("Profile", ("ProfileEntry" + std::to_string(n)).c_str())->GetText(); }
};

TEST_F(ProfileTest, ListScrollsToTheCurrentProfile) {
  settings.Init();
  AddProfiles(5);
  Store().SelectProfile(4);
  settings.OpenProfilePopup();
  EXPECT_EQ(settings.GetProfileRowCount(), 3);
  // With five profiles and three rows the last possible first row is 5 - 3 = 2, which puts the
  // current P4 in row 3.
  EXPECT_EQ(settings.GetFirstProfileRow(), 2);
  EXPECT_EQ(Row(1), "P2");
  EXPECT_EQ(Row(3), "P4");
  EXPECT_EQ(Widget("Profile", "ProfileEntry3")->GetTextBlock().colour, 0xFFFFFFFFu) << "the current row";
  EXPECT_EQ(Widget("Profile", "ProfileEntry1")->GetTextBlock().colour, 0xFF808080u);
  Widget("Profile", "arrowdown")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(settings.GetFirstProfileRow(), 2) << "no scrolling past the last profile";
  Widget("Profile", "arrowup")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(Row(1), "P1");
  // Choosing a row makes it current.
  Widget("Profile", "ProfileEntry1")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // The list starts at 1 after the arrow, so row 1 stands for the profile with index 1.
  EXPECT_EQ(Store().GetCurrentIndex(), 1);
}

// The scroll-list mode: one item per profile, filled when a cell shows it;
// the list opens at the current profile, and a tapped item is chosen.
TEST_F(ProfileTest, AScrollListHoldsOneItemPerProfile) {
  struct ListSettings : GameSettings {
    bool UsesProfileScrollList() override { return true; }
  } game;
  // Replaces the fixture's panel and so has to come before Init. The list is 0.3 high and its
  // cells 0.1, so about three of the seven items are in view and item 5 is visible only if the
  // list scrolled to it.
  WriteFile("ui/profile.ui", R"(
Panel = { Name = 'Profile', Pos = {0, 0}, Size = {1, 1}, Children = {
  { Name = 'ProfileEntry1', Pos = {0.9, 0}, Size = {0.05, 0.05}, Font = 'SmallFont' },
  { Name = 'arrowup', Pos = {0.9, 0.1}, Size = {0.05, 0.05} },
  { Name = 'OkBtn', Pos = {0.9, 0.2}, Size = {0.05, 0.05} },
  { Type = 'scrolllist', Name = 'profile_scrolllist', Pos = {0.1, 0.1}, Size = {0.4, 0.3}, Sample = 'Row',
    CanScrollVert = true, SmoothScroll = false, Children = {
      { Name = 'Row', Size = {0.4, 0.1}, Font = 'SmallFont' },
  } },
} }
)");
  game.Init();
  AddProfiles(7);
  Store().SelectProfile(5);
  game.OpenProfilePopup();
  Frame();
  // Gives the list an update after it was shown; cells are filled only when they come into view,
  // so they are read after this.
  UI().Tick(0.0f);
  auto* list = static_cast<ui::UIScrollList*>(Widget("Profile", "profile_scrolllist"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 7);
  EXPECT_EQ(game.GetProfileRowCount(), -1) << "no numbered rows in this mode";
  EXPECT_EQ(Widget("Profile", "ProfileEntry1")->GetText(), "");
  ASSERT_NE(list->GetCurrentItem(), nullptr);
  EXPECT_EQ(list->GetCurrentItem(), list->GetItem(5)) << "the current profile's item";
  ui::UIWidget* current = list->GetItemCell(5);
  ASSERT_NE(current, nullptr) << "scrolled into view";
  EXPECT_EQ(current->GetTextString(), "P5");
  EXPECT_EQ(current->GetTextBlock().colour, 0xFFFFFFFFu);
  ui::UIWidget* other = list->GetItemCell(4);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetTextString(), "P4");
  EXPECT_EQ(other->GetTextBlock().colour, 0xFF808080u);
  EXPECT_EQ(Store().GetCurrentIndex(), 5) << "opening the list chooses nothing";

  // A tap on the item before it: that profile becomes current, the rows swap colours.
  list->SetCurrentIndex(4);
  EXPECT_EQ(Store().GetCurrentIndex(), 4);
  // The cell pointers fetched earlier are still good: choosing an item recolours the existing
  // cells without a new frame.
  EXPECT_EQ(other->GetTextBlock().colour, 0xFFFFFFFFu);
  EXPECT_EQ(current->GetTextBlock().colour, 0xFF808080u);

  // Deleting the current profile lists the six left.
  game.OnDeleteConfirmed();
  EXPECT_EQ(list->GetItemCount(), 6);
  // The index can stay as it is because six profiles still have one at position 4; it would have
  // to move only if the last one were deleted.
  EXPECT_EQ(Store().GetCurrentIndex(), 4);
}

TEST_F(ProfileTest, NamesAreShownAsTypedNotAsKeys) {
  settings.Init();
  ASSERT_TRUE(Store().AddProfile("QUIT_YES_NO", "", ""));
  settings.OpenProfilePopup();
  // The flag is the real check here. With no table loaded, the text below would read the same even
  // if it were treated as a key.
  EXPECT_FALSE(Widget("Profile", "ProfileEntry1")->GetTextBlock().localize);
  EXPECT_EQ(Widget("Profile", "ProfileEntry1")->GetTextString(), "QUIT_YES_NO");
}

TEST_F(ProfileTest, UniqueDefaultNameAndTrimmedNewNames) {
  struct Prefilled : GameSettings {
    bool PrefillsProfileName() override { return true; }
    bool MakesDefaultNameUnique() override { return true; }
  } game;
  game.Init();
  ASSERT_TRUE(Store().AddProfile("DEFAULT_NAME", "", ""));
  ASSERT_TRUE(Store().AddProfile("DEFAULT_NAME1", "", ""));
  // Without a table the default name is its own key. That name and the one ending in 1 are taken,
  // so the first free number is 2.
  EXPECT_EQ(game.DefaultProfileName(), u"DEFAULT_NAME2");
  game.NewProfile();
  EXPECT_EQ(Widget("CreateProfile", "NAME")->GetTextString(), "DEFAULT_NAME2");

  ui::UIWidget* name = Widget("CreateProfile", "NAME");
  Frame();
  name->SetText("  Rosa  ");
  Widget("CreateProfile", "OKWidget")->FireEvent(ui::UIWidget::kEventLmbRelease);
  ASSERT_EQ(Store().GetProfileCount(), 3);
  EXPECT_EQ(Store().GetProfileName(), "Rosa") << "stored without the blanks and made current";

  struct Refused {
    const char* what;
    std::string name;
  };
  // Each name breaks one rule. "rOSA" is refused because Rosa exists and names are compared
  // without regard to case.
  for (const Refused& r : {Refused{"empty", ""}, Refused{"blanks", "   "}, Refused{"too long", std::string(249, 'a')},
                           Refused{"taken", "rOSA"}}) {
    name->SetText(r.name);
    // Enter in the name field confirms just as the OK button did above, so the same checks must
    // hold on both ways in.
    name->FireEvent(ui::UIWidget::kEventTextEnter);
    EXPECT_EQ(Store().GetProfileCount(), 3) << r.what;
  }
}

TEST_F(ProfileTest, TooManyProfilesShowsTheMessage) {
  settings.Init();
  // The store still accepts the seventh profile; it is the request for an eighth that brings up
  // the message in place of the name entry.
  AddProfiles(7);
  settings.OpenProfilePopup();
  Frame();
  Widget("Profile", "NewProfile")->FireEvent(ui::UIWidget::kEventLmbRelease);
  Frame();
  EXPECT_TRUE(Popups().FindPopup("Prompt")->IsShown());
  EXPECT_EQ(Widget("Prompt", "namebox")->GetTextString(), "TOO_MANY_PROFILES");
  EXPECT_FALSE(Popups().FindPopup("CreateProfile")->IsShown());
}

TEST_F(ProfileTest, EmptyRowOpensTheNameEntry) {
  settings.Init();
  // One profile fills row 1 only, so row 3 has nothing to select and a click on it means a new
  // profile.
  AddProfiles(1);
  settings.OpenProfilePopup();
  Frame();
  Widget("Profile", "ProfileEntry3")->FireEvent(ui::UIWidget::kEventLmbRelease);
  Frame();
  EXPECT_TRUE(Popups().FindPopup("CreateProfile")->IsShown());
}

TEST_F(ProfileTest, DeletingAsksAndMovesTheCurrentProfile) {
  settings.Init();
  AddProfiles(3);
  settings.OpenProfilePopup();
  Frame();
  Widget("Profile", "DeleteProfile")->FireEvent(ui::UIWidget::kEventLmbRelease);
  Frame();
  EXPECT_EQ(Widget("Yesno", "YesNoText")->GetTextString(), "CONFIRM_DELETE_PROFILE");
  Widget("Yesno", "YesWidget")->FireEvent(ui::UIWidget::kEventLmbRelease);
  Frame();
  ASSERT_EQ(Store().GetProfileCount(), 2);
  EXPECT_EQ(Store().GetCurrentIndex(), 1) << "the one before the deleted last profile";

  // Deleting the only profile opens the name entry, whose Cancel then stays.
  Store().DeleteProfile(0);
  // The store was changed directly, so the selection is put on the profile that is left before the
  // settings are asked to delete it.
  Store().SelectProfile(0);
  settings.OnDeleteProfileClicked();
  Frame();
  Widget("Yesno", "YesWidget")->FireEvent(ui::UIWidget::kEventLmbRelease);
  Frame();
  EXPECT_EQ(Store().GetProfileCount(), 0);
  EXPECT_TRUE(Popups().FindPopup("CreateProfile")->IsShown());
  Widget("CreateProfile", "CancelButton")->FireEvent(ui::UIWidget::kEventLmbRelease);
  Frame();
  EXPECT_TRUE(Popups().FindPopup("CreateProfile")->IsShown()) << "a profile must be made";
}

TEST_F(ProfileTest, DeleteQuestionNamesTheProfileLiterally) {
  struct Naming : GameSettings {
    bool NamesProfileInDeleteQuestion() override { return true; }
  } game;
  // The profile's name is also a key in this table. Were it looked up, the question would contain
  // "Quit?" instead of the name.
  WriteFile("localization/test.bin",
            lang::EncodeStringTable({{u"CONFIRM_DELETE_PROFILE", u"Delete %PARAM%?"}, {u"QUIT_YES_NO", u"Quit?"}}));
  ASSERT_TRUE(lang::StrMan::Instance().Load("localization/test.bin", true));
  game.Init();
  ASSERT_TRUE(Store().AddProfile("QUIT_YES_NO", "", ""));
  game.OnDeleteProfileClicked();
  Frame();
  EXPECT_EQ(Widget("Yesno", "YesNoText")->GetTextString(), "Delete QUIT_YES_NO?") << "the name is never a key";
  // The string table is global; left loaded, it would turn the keys that other tests expect into
  // texts.
  lang::StrMan::Instance().Unload();
}

TEST_F(ProfileTest, DeletingEverythingWithoutAQuestionNeedsCheatModeAndCtrl) {
  settings.Init();
  AddProfiles(3);
  host.ctrl = true;
  settings.OnDeleteProfileClicked();
  EXPECT_EQ(Store().GetProfileCount(), 3) << "Ctrl alone asks";
  host.cheat = true;
  // With both conditions met the profiles are gone as soon as the call returns: no frame runs and
  // no Yes is clicked.
  settings.OnDeleteProfileClicked();
  EXPECT_EQ(Store().GetProfileCount(), 0);
}

class LanguageTest : public SettingsTest {
 protected:
  std::string Row(int n) { return Widget("language", ("language_" + std::to_string(n)).c_str())->GetText(); }
};

TEST_F(LanguageTest, RowsScrollThroughTheLanguages) {
  std::vector<std::string> names;
  // Twelve languages, lang_a to lang_l, more than twice the five rows.
  for (char c = 'a'; c < 'a' + 12; ++c) names.push_back(std::string("lang_") + c);
  MakeLanguages(names, "FONTS = {}");
  Store().SetLanguage("lang_b");
  settings.Init();
  settings.OnLanguageClicked();
  EXPECT_EQ(settings.GetLanguageRowCount(), 5);
  // The row's text is made from the language's name: "lang_a" becomes "Lang A".
  EXPECT_EQ(Row(1), "Lang A");
  EXPECT_EQ(Row(2), "\xE2\x9C\x93 Lang B") << "the current language is ticked";
  EXPECT_EQ(Widget("language", "language_2")->GetTextBlock().colour, 0xFFFFFFFFu) << "the current language";
  EXPECT_EQ(Widget("language", "language_1")->GetTextBlock().colour, 0xFF808080u);
  // An arrow with nowhere to go is dead and drawn faint.
  const auto live = [&](const char* arrow) {
    ui::UIWidget* w = Widget("language", arrow);
    // The top byte of the colour is its opacity. An arrow must be fully opaque exactly when it is
    // active, so each use of this helper checks looks and behaviour together.
    EXPECT_EQ(w->IsActive(), (w->GetColor() >> 24) == 0xFFu) << arrow << " looks other than it acts";
    return w->IsActive();
  };
  EXPECT_FALSE(live("arrowup"));
  EXPECT_TRUE(live("arrowdown"));
  for (int i = 0; i < 10; ++i) Widget("language", "arrowdown")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // Ten clicks are more than the list can take: it stops at 12 - 5 = 7, where rows 1 to 5 show H
  // to L.
  EXPECT_EQ(settings.GetFirstLanguageRow(), 7);
  EXPECT_EQ(Row(1), "Lang H");
  EXPECT_EQ(Row(5), "Lang L");
  EXPECT_TRUE(live("arrowup"));
  EXPECT_FALSE(live("arrowdown"));
  for (int i = 0; i < 10; ++i) Widget("language", "arrowup")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(settings.GetFirstLanguageRow(), 0);
  EXPECT_FALSE(live("arrowup"));

  // Choosing the current language changes nothing; another applies it.
  Widget("language", "language_2")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // Row 2 holds lang_b, already the stored language, so the host is not asked to apply it again.
  EXPECT_TRUE(host.applied.empty());
  Widget("language", "language_3")->FireEvent(ui::UIWidget::kEventLmbRelease);
  ASSERT_EQ(host.applied.size(), 1u);
  EXPECT_EQ(host.applied[0], "lang_c");
  EXPECT_EQ(Widget("language", "language_3")->GetTextBlock().colour, 0xFFFFFFFFu) << "refreshed";
}

TEST_F(LanguageTest, FewerLanguagesThanRowsLeaveRowsEmpty) {
  struct Hiding : GameSettings {
    bool HidesEmptyLanguageRows() override { return true; }
  } game;
  MakeLanguages({"english", "german"}, "FONTS = {}");
  game.Init();
  // The popup is never opened here; Init alone has filled and hidden the rows.
  EXPECT_EQ(Widget("language", "language_3")->GetText(), "");
  EXPECT_FALSE(Widget("language", "language_3")->IsVisible());
  EXPECT_TRUE(Widget("language", "language_2")->IsVisible());
  // Two languages fit into five rows, so there is nowhere to scroll and the arrow is hidden along
  // with the empty rows.
  EXPECT_FALSE(Widget("language", "arrowdown")->IsVisible());
}

TEST_F(LanguageTest, EastAsianFontOnlyForEastAsianRowsInAWesternInterface) {
  struct Asian : GameSettings {
    std::string GetEastAsianFont() override { return "AsianFont"; }
  } game;
  // The MapTo entry is what marks a language as East Asian; english has none and keeps the font of
  // its row.
  MakeLanguages({"english", "japanese"}, R"(FONTS = { english = {}, japanese = { MapTo = "EastAsia" } })");
  Store().SetLanguage("english");
  game.Init();
  EXPECT_EQ(Widget("language", "language_1")->GetFontName(), "SmallFont");
  EXPECT_EQ(Widget("language", "language_2")->GetFontName(), "AsianFont");
  // The font depends on the interface's language as well as the row's, so the same row is looked
  // at again after the switch.
  Store().SetLanguage("japanese");
  game.OnLanguageClicked();
  EXPECT_EQ(Widget("language", "language_2")->GetFontName(), "SmallFont") << "a Japanese interface keeps the row font";
}

TEST_F(LanguageTest, FlagFallsBackToTheBaseLanguage) {
  MakeLanguages({"english", "english_uk"}, R"(FONTS = { english = {}, english_uk = { BaseLanguage = "english" } })");
  // The only flag there is. The row of english_uk finds none under its own name and takes the one
  // of its BaseLanguage.
  AddSprites({"flag_english"});
  settings.Init();
  EXPECT_EQ(ImageOf(Widget("language", "flag_1")), "flag_english");
  EXPECT_EQ(ImageOf(Widget("language", "flag_2")), "flag_english") << "no flag of its own";
  EXPECT_EQ(Row(2), "English") << "the row names the base language";
}

// Without a host of its own the popup runs the shell's language switch:
// the table loads, the store keeps the choice, and the UI and the
// subsystems hear of it; an unknown language falls back to the default.
TEST_F(LanguageTest, TheStandardHostRunsTheShellsLanguageSwitch) {
  struct Hooks : ScriptServiceHooks {
    void SetUILanguageName(const std::string& name) override { uiName = name; }
    void OnUILanguageChanged() override { ++uiChanges; }
    void LanguageChanged() override { ++changes; }
    std::string uiName;
    int uiChanges = 0;
    int changes = 0;
  } hooks;
  // Registers a local object globally, so it has to be taken out again at the end, before it goes
  // out of scope.
  SetScriptServiceHooks(&hooks);
  // Unlike MakeLanguages, this writes real tables, because the standard host loads the chosen one.
  WriteFile("localization/english.bin", lang::EncodeStringTable({{u"HELLO", u"Hello"}}));
  WriteFile("localization/german.bin", lang::EncodeStringTable({{u"HELLO", u"Hallo"}}));
  Store().SetLanguage("english");
  // Used directly and never installed; the fixture's fake host stays the global one and plays no
  // part here.
  gameflow::SettingsHost standard;
  standard.ApplyLanguage("german");
  EXPECT_EQ(lang::LocalizeUtf8("HELLO"), "Hallo");
  EXPECT_EQ(Store().GetLanguage(), "german");
  EXPECT_EQ(hooks.uiName, "german");
  EXPECT_GE(hooks.uiChanges, 1) << "the UI reloads its language's images";
  EXPECT_EQ(hooks.changes, 1) << "the subsystems refresh their texts once";

  testing_util::LogCapture log;
  standard.ApplyLanguage("klingon");
  EXPECT_TRUE(log.Contains("Could not load language klingon", MSG_WARNING));
  // The language in use before was german, so english shows that a failed switch goes to the
  // default and not back to the previous choice.
  EXPECT_EQ(Store().GetLanguage(), "english");
  EXPECT_EQ(lang::LocalizeUtf8("HELLO"), "Hello");
  SetScriptServiceHooks(nullptr);
  lang::StrMan::Instance().Unload();
}

}  // namespace
}  // namespace front_end_test
