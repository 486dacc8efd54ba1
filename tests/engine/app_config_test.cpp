// "config.ini", the language chosen at start-up, the version tags, the
// window title and the localised paths.

#include <gtest/gtest.h>

#include "app_fixture.h"

namespace app_test {
namespace {

// A handler whose system language the test sets.
class LanguageHandler : public WindowHandlerNative {
 public:
  explicit LanguageHandler(std::string language)
      : WindowHandlerNative(std::make_unique<platform::ScriptedWindow>()), language_(std::move(language)) {}
  std::string GetOSLanguage() override { return language_; }

 private:
  std::string language_;
};

class ConfigTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // LANG_NAME holds the language's own name, so a test can tell from one lookup which table is
    // loaded. The english file replaces the base fixture's, which has no such entry.
    for (const char* language : {"english", "german", "french"}) {
      const std::u16string name = util::ToWide(language);
      WriteTable(language, {{u"GAME_TITLE", u"Title in " + name}, {u"LANG_NAME", name}});
    }
    languages_ = std::make_unique<lang::LangManager>(root_ / "localization/*.bin");
  }
  // The application goes first. The settings after it live in process-wide objects that outlast
  // the test, so a value left by one test, such as German for the paths, would reach the next.
  void TearDown() override {
    AppFixture::TearDown();
    UIVersionReplacer::Instance().AddVersion("", true);
    ui::UIManager::Instance().SetLanguage("English");
    DX9Surface::SetPow2Only(true);
    util::Log::Instance().SetTimestamps(false);
  }

  // Call DeleteApp before calling this again, because handler_ and app_ are simply overwritten.
  // The base fixture's window_ stays null here.
  TestApp& MakeAppWithLanguage(const std::string& osLanguage) {
    handler_ = new LanguageHandler(osLanguage);
    Attach(new TestApp(handler_, "", root_ / "pz2.log"));
    // Set only after the constructor and the engine have run, so the table loaded at start-up is
    // not chosen through this manager. LoadConfig comes later and does see it.
    app_->languages = languages_.get();
    return *app_;
  }

  void WriteConfig(const std::string& body) { root_.Write("config.ini", body); }

  // A store file holding a saved language, where the application's store reads it.
  void SaveLanguage(const std::string& language) {
    // Needs handler_ for the folder, so an application must exist already. The file name has to
    // match TestApp::SaveFileName.
    GameRMS store(handler_->GetSaveFolder(), "test.rms");
    store.Load();
    store.SetLanguage(language);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(store.Save());
  }

  std::unique_ptr<lang::LangManager> languages_;
};

TEST_F(ConfigTest, TheApplicationStartsWithTheSystemLanguageOrEnglish) {
  for (const char* system : {"german", "klingon"}) {
    SCOPED_TRACE(system);
    MakeAppWithLanguage(system);
    // Before any configuration is read.
    EXPECT_EQ(util::ToUtf8(lang::StrMan::Instance().GetText("LANG_NAME")),
              std::string(system) == "german" ? "german" : "english");
    // Clears app_, so the next turn can attach a new application and TearDown finds nothing left
    // to shut down.
    DeleteApp();
  }
}

TEST_F(ConfigTest, WithoutAFileEveryKeyTakesItsDefault) {
  TestApp& app = MakeAppWithLanguage("english");
  testing_util::LogCapture log;
  app.LoadConfig("config.ini");
  EXPECT_TRUE(log.Contains("Unable to load Script from config.ini!"));
  EXPECT_EQ(app.GetSaveName(), "quarrow");
  EXPECT_EQ(app.GetDistroId(), "");
  EXPECT_FALSE(app.HasDistroID());
  EXPECT_TRUE(DX9Surface::IsPow2Only());
  EXPECT_FALSE(util::Log::Instance().GetTimestamps());
  EXPECT_EQ(app.ReadConfigInt("RemapConsole"), 0);
  // The key is missing, so the second argument comes back. ReadConfigInt above has no such
  // argument and gives 0.
  EXPECT_EQ(app.ReadConfigString("Language", "auto"), "auto");
  EXPECT_TRUE(app.ReadConfigBool("ForceVSync", true));
  ASSERT_NE(app.GetStore(), nullptr);
  EXPECT_TRUE(app.GetStore()->IsLoaded());
  EXPECT_EQ(app.GetStore()->GetLanguage(), "english");
  // The application's achievements are made with the configuration.
  EXPECT_NE(app.GetAchievements(), nullptr);
}

TEST_F(ConfigTest, KeysTakeEffect) {
  WriteConfig(R"(Config = {
    SaveFile = "x", DistroID = "d", SaveFolder = "Elsewhere", EnableBaby = 0, LogTimestamp = true,
    RemapConsole = 120, VersionTags = " beta ; demo| beta + extra ", ForceWidth = 1024, ForceHeight = "tall",
  })");
  TestApp& app = MakeAppWithLanguage("english");
  // Must come before LoadConfig: building the tags replaces the list and would drop the configured
  // ones. The configured text splits at ';', '|' and '+' into beta, demo, beta and extra, and the
  // second beta is dropped.
  app.BuildVersionTags();
  app.LoadConfig("config.ini");
  EXPECT_EQ(app.GetSaveName(), "x");
  EXPECT_TRUE(app.HasDistroID());
  EXPECT_EQ(handler_->GetAppFolderName(), "Elsewhere");
  EXPECT_FALSE(DX9Surface::IsPow2Only());
  EXPECT_TRUE(util::Log::Instance().GetTimestamps());
  EXPECT_EQ(app.ReadConfigInt("RemapConsole"), 120);
  EXPECT_EQ(app.ReadConfigInt("ForceWidth"), 1024);
  EXPECT_EQ(app.ReadConfigInt("ForceHeight"), 0) << "a string is no integer";
  // The edition and platform tags first, then the configured ones, trimmed
  // and each once.
  EXPECT_EQ(UIVersionReplacer::Instance().GetVersionString(), "se,pc,beta,demo,extra");
}

TEST_F(ConfigTest, ABrokenFileLeavesTheDefaults) {
  // The table is never closed, so the script does not compile and even the complete SaveFile entry
  // before the error has no effect.
  WriteConfig("Config = { SaveFile = \"x\", ");
  TestApp& app = MakeAppWithLanguage("english");
  app.LoadConfig("config.ini");
  EXPECT_EQ(app.GetSaveName(), "quarrow");
  EXPECT_NE(app.GetStore(), nullptr);
}

struct LanguageCase {
  const char* what;
  const char* config;  // the body of Config = { ... }
  const char* saved;   // the store's saved language, "" for a fresh store
  const char* system;
  // Compared with the store's language, with LANG_NAME and with the end of the title, so it must
  // name a table that SetUp writes.
  const char* chosen;
};

// The order of precedence is ForceLang, then a saved language that is known, then the configured
// one, with auto standing for the system's. With french configured and german saved, the result is
// german, or french once ForceLang is set.
const LanguageCase kLanguageCases[] = {
    {"auto takes the system's language", "", "", "german", "german"},
    {"auto in capitals is automatic", "Language = 'AUTO'", "", "french", "french"},
    {"a configured language", "Language = 'french'", "", "german", "french"},
    {"a saved language wins over the configured one", "Language = 'french'", "german", "english", "german"},
    {"ForceLang with auto takes the system's language over the saved one", "Language = 'auto', ForceLang = true",
     "german", "french", "french"},
    {"ForceLang takes the configured language", "Language = 'french', ForceLang = 1", "german", "english",
     "french"},
    {"a saved language the game does not know is ignored", "Language = 'french'", "klingon", "german", "french"},
    {"a language without a table falls back to English", "Language = 'spanish'", "", "german", "english"},
};

TEST_F(ConfigTest, LanguageChoice) {
  for (const LanguageCase& c : kLanguageCases) {
    SCOPED_TRACE(c.what);
    WriteConfig(std::string("Config = {") + c.config + "}");
    TestApp& app = MakeAppWithLanguage(c.system);
    // The store reads its file during LoadConfig, so the language has to be on disk before that
    // and after the handler exists.
    if (*c.saved) SaveLanguage(c.saved);
    app.LoadConfig("config.ini");
    ASSERT_NE(app.GetStore(), nullptr);
    EXPECT_EQ(app.GetStore()->GetLanguage(), c.chosen);
    EXPECT_EQ(util::ToUtf8(lang::StrMan::Instance().GetText("LANG_NAME")), c.chosen) << "the chosen table is loaded";
    EXPECT_EQ(handler_->GetTitle(), "Title in " + std::string(c.chosen));
    DeleteApp();
    // Removes the saved store, so a language saved for one row cannot decide a later one.
    std::filesystem::remove_all(root_ / "userdata");
  }
}

TEST_F(ConfigTest, WithoutAnEnglishTableTheFirstKnownLanguageIsTaken) {
  std::filesystem::remove(root_ / "localization/english.bin");
  std::filesystem::remove(root_ / "localization/german.bin");
  // Replaced before the application is made, since the application keeps a raw pointer to the
  // manager.
  languages_ = std::make_unique<lang::LangManager>(root_ / "localization/*.bin");
  WriteConfig("Config = { Language = 'spanish' }");
  TestApp& app = MakeAppWithLanguage("english");
  app.LoadConfig("config.ini");
  ASSERT_NE(app.GetStore(), nullptr);
  EXPECT_EQ(app.GetStore()->GetLanguage(), "french");
  EXPECT_EQ(util::ToUtf8(lang::StrMan::Instance().GetText("LANG_NAME")), "french");
}

TEST_F(ConfigTest, TitleFromTheEditionKeyTheKeyOrTheText) {
  TestApp& app = MakeAppWithLanguage("english");
  handler_->SetTitleA("Product");
  struct Case {
    std::vector<lang::StringTableEntry> table;
    std::string text;
    std::string title;
  };
  // The rows depend on their order: the last finds no title and has no text, so it expects the
  // title the fourth row left behind.
  const Case cases[] = {
      {{{u"GAME_TITLE", u"Plain"}, {u"GAME_TITLE_SE", u"Standard"}}, "", "Standard"},
      {{{u"GAME_TITLE", u"Plain"}}, "MY_KEY", "Plain"},
      {{{u"MY_KEY", u"Looked up"}}, "MY_KEY", "Looked up"},
      {{{u"OTHER", u"x"}}, "No such key", "No such key"},
      {{{u"OTHER", u"x"}}, "", "No such key"},  // unchanged
  };
  for (const Case& c : cases) {
    WriteTable("titles", c.table);
    // Each load must drop the table before it; otherwise the second row would still find
    // GAME_TITLE_SE and get "Standard".
    ASSERT_TRUE(lang::StrMan::Instance().Load("localization/titles.bin", true));
    app.BuildTitle(c.text);
    EXPECT_EQ(handler_->GetTitle(), c.title);
  }
}

TEST_F(ConfigTest, PathsAreLocalisedOutsideEnglish) {
  TestApp& app = MakeAppWithLanguage("english");
  std::string path = "ui/menu.ui";
  app.LocalizedPath(path);
  EXPECT_EQ(path, "ui/menu.ui");
  ui::UIManager::Instance().SetLanguage("german");
  // The path is edited in place, and the language is added to the folder's name: "ui" becomes
  // "ui_german".
  app.LocalizedPath(path);
  EXPECT_EQ(path, "ui_german/menu.ui");
}

TEST_F(ConfigTest, VersionTagsOfTheEdition) {
  struct BonusApp : TestApp {
    using TestApp::TestApp;
    // Turns the edition tag from "se", as in KeysTakeEffect, into "ce"; the stream edition adds
    // its own tag before the platform's.
    bool HasBonusContent() override { return true; }
    bool IsStreamEdition() override { return true; }
  };
  auto* handler = new WindowHandlerNative(std::make_unique<platform::ScriptedWindow>());
  BonusApp app(handler, "", root_ / "pz2.log");
  // Declared after the application, so it is destroyed first. Neither goes through Attach, so app_
  // stays null and TearDown leaves both alone.
  engine::Engine root(app);
  UIVersionReplacer::Instance().AddVersion("left over", false);
  app.BuildVersionTags();
  EXPECT_EQ(UIVersionReplacer::Instance().GetVersionString(), "ce,stream,pc") << "the edition tag replaces the list";
}

}  // namespace
}  // namespace app_test
