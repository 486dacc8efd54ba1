/*
 * Calls the language, font and file dialog services that scripts use, with a fake standing on the
 * other side of each. The fixture writes string tables and a fonts file into a data root, then
 * installs the hooks and the settings store through process-wide pointers. A service call leaves
 * its traces in three places: the event list of the hooks, the fake font service and the store,
 * and the tests compare them with the entries of kFonts. Since the pointers, the string table and
 * the current language outlive a test, SetUp and TearDown both put them back.
 */
#include "app/game_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/fake_fonts.h"
#include "common/log_capture.h"
#include "common/stub_window_handler.h"
#include "core/lang_manager.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/strman.h"
#include "core/strman_writer.h"
#include "core/vec.h"
#include "res/game_rms.h"

namespace {

using testing_util::FakeFont;
using testing_util::FakeFontService;
using testing_util::LogCapture;

// The fonts file of the tests: English with a FreeType, a bitmap and a
// localised-only font; German with its own settings; Korean mapped to a
// shared East Asian member.
constexpr const char* kFonts = R"(
FONTS = {
  english = {
    { Name = "Default", Face = "dejavu.ttf", Height = 18, Weight = 700, Border = true,
      HasDropShadow = true, Color = { 0.5, 0.25, 1, 1 }, LinePreOffset = 3,
      Highlights = { { 1, 0, 0, 1 }, {} } },
    { Name = "SmallFont", Face = "small face", File = "fonts/small.ttf", Width = 8,
      Highlight = { 0, 0, 1, 0.5 } },
    { Name = "Title", Bitmap = "fonts/title.fnt", Face = "ignored.ttf", Color = { 0, 0, 0, 1 }, Border = true },
    { Name = "LocOnly", Face = "loc.ttf", IsLocFont = true },
    "not a font",
  },
  german = { CharSet = 204, LineSpace = 3,
    { Name = "Default", Face = "german.ttf" },
  },
  korean = { MapTo = "eastasia" },
  eastasia = {
    { Name = "Default", Face = "cjk.ttf" },
  },
}
)";

// Stands in for the application. Several kinds of call go into one list of texts, so a test can
// check the order between them as well as their number.
class RecordingHooks : public ScriptServiceHooks {
 public:
  lang::LangManager& Languages() override { return *languages; }
  AppPlatform* GetPlatform() override { return platform; }
  // Changes the name in place for a single file and leaves other names as they are, so a changed
  // name in the fake font proves that the loader asked for the platform's variant.
  void FindPlatformFile(std::string& fileName) override {
    if (fileName == "fonts/small.ttf") fileName = "fonts/small_tablet.ttf";
  }
  // Kept twice: uiLanguage tells which name came last, the event tells when it came among the
  // other calls.
  void SetUILanguageName(const std::string& name) override {
    uiLanguage = name;
    events.push_back("ui name " + name);
  }
  void OnUILanguageChanged() override { events.push_back("ui language changed"); }
  void ReloadUIFonts() override { events.push_back("reload ui fonts"); }
  void SetEastAsianText(bool on) override { eastAsian = on ? 1 : 0; }
  void LanguageChanged() override { events.push_back("language changed"); }
  void ShowPrompt(const std::string& title, const std::string& text, const std::string& button) override {
    events.push_back("prompt " + title + " " + text + " " + button);
  }
  void StopBankLoops() override { events.push_back("bank loops stopped"); }

  // Compares the whole text, so a prompt counts only when its title, text and button all match.
  size_t Count(const std::string& event) const {
    size_t n = 0;
    for (const auto& e : events) n += e == event ? 1 : 0;
    return n;
  }

  // Not owned. Languages() dereferences it, so it has to be set before a service asks for the
  // languages; SetUp does so, and a test may point it at another manager.
  lang::LangManager* languages = nullptr;
  // Null unless a test sets it, which is the case of a program without a platform object.
  AppPlatform* platform = nullptr;
  std::vector<std::string> events;
  std::string uiLanguage;
  // Stays -1 until SetEastAsianText is called, so a test can tell "switched off" (0) from "never
  // told".
  int eastAsian = -1;
};

// Gives a test its own files, languages, fonts and store. GoogleTest builds a new fixture object
// for each test, so the events and the fake fonts start out empty.
class ScriptServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The string table and the current language are shared by the whole process; what an earlier
    // test loaded must not answer for this one.
    lang::StrMan::Instance().Unload();
    lang::LangManager::SetCurrentLanguage("");
    root_.Write("fonts/fonts.lua", kFonts);
    for (const char* language : {"english", "german", "korean"}) WriteTable(language);
    // A folder of its own, so that a wildcard over it finds one language while localization holds
    // three.
    root_.Write("single/english.bin", Table("english"));
    // The manager gets a wildcard path, so the tables are written before it is made.
    languages_ = std::make_unique<lang::LangManager>(root_ / "localization/*.bin");
    hooks_.languages = languages_.get();
    SetScriptServiceHooks(&hooks_);
    // The choice that a language switch starts from. ApplyLanguage("german") still reports this
    // english to the UI once, while the table loads.
    store_.SetLanguage("english");
    GameRMS::SetInstance(&store_);
  }
  void TearDown() override {
    // Both global pointers lead to members of this fixture, so they are taken back before those
    // members are destroyed.
    GameRMS::SetInstance(nullptr);
    SetScriptServiceHooks(nullptr);
    lang::StrMan::Instance().Unload();
    lang::LangManager::SetCurrentLanguage("");
  }

  // The one key, LANGUAGE, has the language's own name as its text, so Text() tells which table is
  // loaded. The name is widened char by char, which is right for ASCII names only.
  static std::string Table(const std::string& language) {
    return lang::EncodeStringTable({{u"LANGUAGE", std::u16string(language.begin(), language.end())}});
  }
  void WriteTable(const std::string& language) { root_.Write("localization/" + language + ".bin", Table(language)); }
  static std::string Text() { return lang::LocalizeUtf8("LANGUAGE"); }

  testing_util::DataRoot root_;
  std::unique_ptr<lang::LangManager> languages_;
  RecordingHooks hooks_;
  FakeFontService fonts_;
  GameRMS store_{"", "script_services_test.rms"};
};

TEST_F(ScriptServicesTest, ApplyLanguageLoadsTheTableStoresTheChoiceAndBuildsTheFonts) {
  ApplyLanguage("german");
  EXPECT_EQ(Text(), "german");
  EXPECT_EQ(store_.GetLanguage(), "german");
  EXPECT_EQ(lang::LangManager::GetCurrentLanguage(), "german");
  EXPECT_EQ(hooks_.uiLanguage, "german");
  // 0 and not -1: the switch is reported for a language that is not East Asian too.
  EXPECT_EQ(hooks_.eastAsian, 0);
  // The table load gives the UI the store's language of the time and tells
  // the subsystems; the font language is set twice, by the switch and by the
  // font loader, and stops the bank loops each time.
  ASSERT_GE(hooks_.events.size(), 5u);
  EXPECT_EQ(hooks_.events[0], "ui name english");
  EXPECT_EQ(hooks_.events[1], "language changed");
  EXPECT_EQ(hooks_.events[2], "ui name german");
  EXPECT_EQ(hooks_.Count("language changed"), 1u);
  EXPECT_EQ(hooks_.Count("bank loops stopped"), 2u);
  EXPECT_EQ(hooks_.Count("ui language changed"), 2u);
  // The UI reloads its fonts after the last change of the font language; any earlier and it could
  // pick up fonts that are about to be replaced.
  EXPECT_EQ(hooks_.events.back(), "reload ui fonts");

  FakeFont* font = fonts_.Get("Default");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->file, "german.ttf");
  // This and the line spacing come from the CharSet and LineSpace fields beside the german font
  // entries.
  EXPECT_EQ(font->charSet, 204);
  EXPECT_EQ(font->lineSpace, 3);
  EXPECT_EQ(fonts_.defaultFont, font);
  // The german list has one entry, and the english fonts are not added to it.
  EXPECT_EQ(fonts_.Count(), 1u);
}

// There is no klingon table. The failed load is logged, the default language is loaded in its
// place, and the store ends with the language really shown, not the one asked for.
TEST_F(ScriptServicesTest, AMissingTableFallsBackToTheDefaultLanguageWithItsFonts) {
  LogCapture log;
  ApplyLanguage("klingon");
  EXPECT_TRUE(log.Contains("Could not load language klingon !!! File corrupt?", MSG_WARNING));
  EXPECT_TRUE(log.Contains("Defaulting to default language english", MSG_COMMENT));
  EXPECT_EQ(store_.GetLanguage(), "english");
  EXPECT_EQ(Text(), "english");
  EXPECT_EQ(hooks_.uiLanguage, "english");
  // SmallFont stands in the english list only, so its presence shows that the fonts followed the
  // fallback too.
  ASSERT_NE(fonts_.Get("SmallFont"), nullptr);
  EXPECT_EQ(fonts_.defaultFont, fonts_.Get("Default"));
}

// A language whose table lacks a key shows the default language's text for
// it, and its own where it has one; the default language's table alone has
// nothing of the other.
TEST_F(ScriptServicesTest, AKeyTheLanguageLacksShowsTheDefaultLanguagesText) {
  // Replaces the table from SetUp with one that has a second key, which german and korean lack.
  root_.Write("localization/english.bin",
              lang::EncodeStringTable({{u"LANGUAGE", u"english"}, {u"ONLY", u"only english"}}));
  ApplyLanguage("german");
  EXPECT_EQ(Text(), "german");
  EXPECT_EQ(lang::LocalizeUtf8("ONLY"), "only english");
  ApplyLanguage("english");
  EXPECT_EQ(Text(), "english");
  ApplyLanguage("korean");
  EXPECT_EQ(Text(), "korean");
  EXPECT_EQ(lang::LocalizeUtf8("ONLY"), "only english");
  // Without the default language's table nothing more is read, and nothing
  // is said about it.
  std::filesystem::remove(root_ / "localization/english.bin");
  // The capture starts after the file is gone, so the check at the end sees only what this last
  // switch logged.
  LogCapture log;
  ApplyLanguage("german");
  EXPECT_EQ(Text(), "german");
  // With no text in either table the key itself comes back.
  EXPECT_EQ(lang::LocalizeUtf8("ONLY"), "ONLY");
  EXPECT_FALSE(log.Contains("Unable to load Language file"));
}

TEST_F(ScriptServicesTest, LoadLanguageTakesANameOrAFile) {
  // Lies outside localization, so its path finds it while the bare name custom does not.
  root_.Write("extra/custom.bin", Table("custom"));
  const struct {
    const char* argument;
    bool loads;
    const char* text;
  } cases[] = {
      {"german", true, "german"},
      {"localization/korean.bin", true, "korean"},
      {"extra/custom.bin", true, "custom"},
      {"custom", false, ""},  // a name: localization/custom.bin, which is not there
      {"missing.bin", false, ""},
  };
  for (const auto& c : cases) {
    // Cleared for every case, so that the count of 1 belongs to this call alone.
    hooks_.events.clear();
    EXPECT_EQ(LoadLanguage(c.argument), c.loads) << c.argument;
    if (c.loads) {
      EXPECT_EQ(Text(), c.text) << c.argument;
      EXPECT_EQ(hooks_.Count("language changed"), 1u) << c.argument;
    } else {
      // A load that fails calls no hook, so the subsystems are not told of a change that did not
      // happen.
      EXPECT_TRUE(hooks_.events.empty()) << c.argument;
    }
  }
  hooks_.events.clear();
  // The last table loaded was custom, so the english text below can only come from this call.
  EXPECT_EQ(LoadDefaultLanguage(), "english");
  EXPECT_EQ(Text(), "english");
  EXPECT_EQ(hooks_.Count("language changed"), 1u);
}

TEST_F(ScriptServicesTest, FontEntriesReachTheFontManagerAsWritten) {
  LogCapture log;
  LoadFonts("english", "fonts/fonts.lua");

  FakeFont* def = fonts_.Get("Default");
  ASSERT_NE(def, nullptr);
  EXPECT_FALSE(def->bitmap);
  EXPECT_EQ(def->file, "dejavu.ttf");  // File defaults to Face
  // The entry has no Width, and 0 is what the font manager gets then.
  EXPECT_EQ(def->width, 0);
  EXPECT_EQ(def->height, 18);
  EXPECT_EQ(def->weight, 700);
  EXPECT_TRUE(def->dropShadow);
  EXPECT_TRUE(def->border);
  EXPECT_FLOAT_EQ(def->colour.x, 0.5f);
  EXPECT_FLOAT_EQ(def->colour.y, 0.25f);
  EXPECT_EQ(def->preOffset, 3);
  // Colours are packed as alpha, red, green, blue from the top byte down: (1, 1, 0, 1) gives FF FF
  // FF 00.
  EXPECT_EQ(def->highlight, 0xFFFFFF00u);  // the default highlight (1, 1, 0, 1)
  // { 1, 0, 0, 1 } is opaque red, FF FF 00 00. The empty table becomes opaque white, so a missing
  // component counts as 1.
  EXPECT_EQ(def->highlights, (std::vector<uint32_t>{0xFFFF0000u, 0xFFFFFFFFu}));

  FakeFont* small = fonts_.Get("SmallFont");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->file, "fonts/small_tablet.ttf");  // the platform variant
  EXPECT_EQ(small->width, 8);
  // Neither Height nor Weight is given for SmallFont; 20 and 500 are the defaults.
  EXPECT_EQ(small->height, 20);
  EXPECT_EQ(small->weight, 500);
  EXPECT_FALSE(small->dropShadow);
  EXPECT_EQ(small->preOffset, 0);
  EXPECT_EQ(small->highlight, math::PackColor(0.0f, 0.0f, 1.0f, 0.5f));

  // Bitmap wins over Face; Color and Border are not read.
  FakeFont* title = fonts_.Get("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->bitmap);
  EXPECT_EQ(title->file, "fonts/title.fnt");
  // The flags tell a setting that was never made from one made with false or black, which the
  // values alone could not.
  EXPECT_FALSE(title->borderSet);
  EXPECT_FALSE(title->colourSet);
  EXPECT_EQ(title->highlight, 0xFFFFFF00u);

  // Three languages installed: the localised-only font is loaded.
  EXPECT_NE(fonts_.Get("LocOnly"), nullptr);
  // Entries are counted from 1 as in Lua, so the string after four fonts is entry 5. It is logged
  // and passed over, and the fonts before it stay loaded.
  EXPECT_TRUE(log.Contains("Font entry 5 of english in fonts/fonts.lua is not a table", MSG_BADDATA));
  EXPECT_EQ(fonts_.defaultFont, def);
  EXPECT_EQ(fonts_.defaultSets, 2);  // cleared, then "Default"
  // No font existed before this load, yet the names are here: the loader asks for the old font's
  // removal before it makes the new one, in the order of the list.
  EXPECT_EQ(fonts_.deleted, (std::vector<std::string>{"Default", "SmallFont", "Title", "LocOnly"}));
}

TEST_F(ScriptServicesTest, ALocalisedOnlyFontIsSkippedWithASingleLanguage) {
  lang::LangManager single(root_ / "single/*.bin");
  // The case under test depends on this count; with two or more languages LocOnly would be loaded.
  ASSERT_EQ(single.GetCount(), 1);
  hooks_.languages = &single;
  LoadFonts("english", "fonts/fonts.lua");
  EXPECT_EQ(fonts_.Get("LocOnly"), nullptr);
  // Only the marked entry is left out; the rest of the list still loads.
  EXPECT_NE(fonts_.Get("Title"), nullptr);
}

TEST_F(ScriptServicesTest, AMappedLanguageLoadsItsTargetsFontsUnderItsOwnName) {
  ApplyLanguage("korean");
  FakeFont* font = fonts_.Get("Default");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->file, "cjk.ttf");
  // The eastasia list has neither CharSet nor LineSpace, so the values follow the language asked
  // for, not the list it maps to.
  EXPECT_EQ(font->charSet, 129);  // the East Asian defaults of Korean
  EXPECT_EQ(font->lineSpace, 2);
  EXPECT_EQ(hooks_.uiLanguage, "korean");
  EXPECT_EQ(lang::LangManager::GetCurrentLanguage(), "korean");
  EXPECT_EQ(hooks_.eastAsian, 1);
  EXPECT_EQ(store_.GetLanguage(), "korean");
}

TEST_F(ScriptServicesTest, BadFontsFilesAreLoggedAndLeaveTheFontsAlone) {
  // A font from before the calls shows that a failed load does not remove what is already there.
  fonts_.Add("Kept");
  root_.Write("fonts/nofonts.lua", "Other = {}");
  root_.Write("fonts/broken.lua", "FONTS = {");
  root_.Write("fonts/nolang.lua", "FONTS = { german = { { Name = 'Default' } } }");
  // The cases go from no file, to a syntax error, to no FONTS, to no such language. An empty
  // language name is written as default in the log.
  const struct {
    const char* file;
    const char* language;
    const char* line;
  } cases[] = {
      {"fonts/missing.lua", "english", "Unable to load font data fonts/missing.lua!"},
      {"fonts/broken.lua", "english", "Unable to load font data fonts/broken.lua!"},
      {"fonts/nofonts.lua", "english", "Unable to load font data fonts/nofonts.lua. No active FONTS object!"},
      {"fonts/nolang.lua", "english", "Unable to load font data fonts/nolang.lua. No active language english!"},
      {"fonts/nolang.lua", "", "Unable to load font data fonts/nolang.lua. No active language default!"},
  };
  // Taken before the loop and compared after it, so a Lua state left open by even one of the
  // failing loads changes the number.
  const int states = script::GetLiveStateCount();
  for (const auto& c : cases) {
    LogCapture log;
    hooks_.events.clear();
    LoadFonts(c.language, c.file);
    EXPECT_TRUE(log.Contains(c.line, MSG_ERROR)) << c.file;
    EXPECT_TRUE(hooks_.events.empty()) << c.file;
  }
  EXPECT_TRUE(fonts_.deleted.empty());
  // Not even the clearing of the default font has happened; a good load makes two such calls.
  EXPECT_EQ(fonts_.defaultSets, 0);
  EXPECT_NE(fonts_.Get("Kept"), nullptr);
  EXPECT_EQ(script::GetLiveStateCount(), states);  // every early stop closed its state
}

TEST_F(ScriptServicesTest, FontSettingsByNameTouchOnlyFontsThatExist) {
  // No fonts file is read in this test: the 204 and 3 expected below come with the current
  // language.
  lang::LangManager::SetCurrentLanguage("german");
  SetFontBorder("Nobody", true);
  SetFontColor("Nobody", 1, 1, 1, 1);
  SetFontLinePreOffset("Nobody", 2);
  SetFontHighlight("Nobody", 1);
  AddFontHighlight("Nobody", 2);
  EXPECT_EQ(fonts_.Count(), 0u);

  CreateOrUpdateFont("Body", "body.ttf", 0, 16, 400, false);
  FakeFont* body = fonts_.Get("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->setUps, 0);
  EXPECT_EQ(body->charSet, 204);
  EXPECT_EQ(body->lineSpace, 3);
  // Font names ignore case: body finds Body, so the same object is set up again. That is why
  // setUps goes from 0 to 1 and created still has a single name.
  CreateOrUpdateFont("body", "body2.ttf", 4, 24, 600, true);
  EXPECT_EQ(body->setUps, 1);
  EXPECT_EQ(body->file, "body2.ttf");
  EXPECT_EQ(body->height, 24);
  EXPECT_EQ(fonts_.created, std::vector<std::string>{"Body"});

  SetFontBorder("BODY", true);
  SetFontColor("Body", 0.5f, 0.5f, 0.5f, 1.0f);
  SetFontLinePreOffset("Body", -2);
  SetFontHighlight("Body", 0xFF00FF00u);
  AddFontHighlight("Body", 0xFF0000FFu);
  EXPECT_TRUE(body->border);
  EXPECT_FLOAT_EQ(body->colour.x, 0.5f);
  EXPECT_EQ(body->preOffset, -2);
  EXPECT_EQ(body->highlight, 0xFF00FF00u);
  EXPECT_EQ(body->highlights, std::vector<uint32_t>{0xFF0000FFu});
}

// Records the dialogs asked for and answers with a path.
class FakePlatform : public AppPlatform {
 public:
  std::string RunFileDialog(const FileDialogRequest& request) override {
    requests.push_back(request);
    // Noted while the dialog is open, because the service may be back in full screen by the time
    // the test can look.
    fullscreenDuring = IsFullscreen();
    return answer;
  }
  std::vector<FileDialogRequest> requests;
  std::string answer = "levels/one.lvl";
  bool fullscreenDuring = false;
};

TEST_F(ScriptServicesTest, FileDialogsUseTheirDefaultsAndAnswerThePlatformsChoice) {
  EXPECT_EQ(LoadFileDialog(), "");  // no platform object: as if cancelled
  // No window handler is made in this test, and the answer is then false.
  EXPECT_FALSE(IsFullscreen());

  FakePlatform platform;
  hooks_.platform = &platform;
  EXPECT_EQ(GetPlatform(), &platform);
  EXPECT_EQ(LoadFileDialog(), "levels/one.lvl");
  EXPECT_EQ(SaveFileDialog("lvl", "Save the board", "boards"), "levels/one.lvl");
  // An empty path is how the platform reports a cancelled dialog, and the caller gets it
  // unchanged.
  platform.answer.clear();
  EXPECT_EQ(SaveFileDialog(), "");

  // Three, not four: the first call had no platform to ask.
  ASSERT_EQ(platform.requests.size(), 3u);
  const FileDialogRequest& load = platform.requests[0];
  EXPECT_FALSE(load.save);
  EXPECT_EQ(load.title, "Load Level");
  EXPECT_EQ(load.defaultExtension, "Title");
  EXPECT_EQ(load.initialFolder, ".");
  EXPECT_EQ(load.filterName, "All Files (*.*)");
  EXPECT_EQ(load.filterPattern, "*.*");
  EXPECT_FALSE(load.overwritePrompt);
  const FileDialogRequest& save = platform.requests[1];
  EXPECT_TRUE(save.save);
  EXPECT_EQ(save.title, "Save the board");
  EXPECT_EQ(save.defaultExtension, "lvl");
  EXPECT_EQ(save.initialFolder, "boards");
  EXPECT_TRUE(save.overwritePrompt);
  EXPECT_EQ(platform.requests[2].title, "Save Level");
}

TEST_F(ScriptServicesTest, FileDialogsLeaveFullScreenWhenTheDesktopHasRoom) {
  // The metrics are shared by the process, so the test resets them at its end.
  util::ScreenMetrics::Instance().Update(1024, 768);
  FakePlatform platform;
  hooks_.platform = &platform;
  testing_util::StubWindowHandler handler;
  handler.SetClientSize(1024, 768);
  handler.frameWidth = 10;
  handler.frameHeight = 40;
  handler.SetFullscreenFlag(true);
  store_.SetFullscreen(true);

  // Room: 1024 + 10 by 768 + 40.
  handler.SetDesktop(1034, 808);
  EXPECT_EQ(LoadFileDialog(), "levels/one.lvl");
  EXPECT_FALSE(platform.fullscreenDuring);
  // The window keeps its client size for the dialog, then returns to full screen. The desktop fits
  // the framed window exactly, and that counts as room.
  EXPECT_EQ(handler.switches, (std::vector<std::string>{"windowed 1024x768", "fullscreen"}));
  EXPECT_TRUE(handler.IsFullscreen());
  EXPECT_TRUE(store_.IsFullscreen());
  EXPECT_EQ(hooks_.Count("prompt RESOLUTION_TOO_SMALL RESOLUTION_TOO_SMALL_TXT OK_TXT"), 0u);

  // One pixel short: the prompt, and the dialog over the full screen.
  handler.switches.clear();
  // 1033 is less than the 1034 needed; the height still fits, so one short side is enough to
  // refuse.
  handler.SetDesktop(1033, 808);
  EXPECT_EQ(SaveFileDialog(), "levels/one.lvl");
  EXPECT_TRUE(platform.fullscreenDuring);
  EXPECT_EQ(hooks_.Count("prompt RESOLUTION_TOO_SMALL RESOLUTION_TOO_SMALL_TXT OK_TXT"), 1u);
  // The step back to full screen runs even though the window never left it, so one switch is
  // recorded here too.
  EXPECT_EQ(handler.switches, std::vector<std::string>{"fullscreen"});
  EXPECT_TRUE(store_.IsFullscreen());
  util::ScreenMetrics::Instance().Reset();
}

}  // namespace
