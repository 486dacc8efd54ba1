// The font registry: registering the game's font files, creating fonts
// through the renderer and from bitmap files, removing them, device loss,
// the queue of debug texts, and the registry as the shell's font manager,
// down to the shell's font loader reading the sample game's fonts file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/console_fonts.h"
#include "app/game_script.h"
#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "ui/fonts/bitmap_font.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui_fixture.h"

namespace {

using ui_test::FontTest;
using ui_test::TestFont;

// A test font that counts the fonts that went.
class CountedFont : public TestFont {
 public:
  using TestFont::TestFont;
  // The count is static because it must outlive the fonts it counts; a test cannot ask a deleted
  // font anything.
  ~CountedFont() override { ++destroyed; }
  static int destroyed;
};
int CountedFont::destroyed = 0;

// Gives up ownership of the new font: the registry deletes it when it is removed.
Font* NewCountedFont(const std::string& name) { return new CountedFont(name); }

// Works on the one registry of the process through a reference, with a device open and a factory
// whose fonts can be cast to TestFont. Tests that replace the factory lose that cast.
class FontManagerTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    Open(800, 600);
    Graphics::SetFontFactory(&NewCountedFont);
    // Set to 0 for each test, since the count is shared by all of them.
    CountedFont::destroyed = 0;
  }
  FontManager& fonts_ = FontManager::Instance();
};

TEST_F(FontManagerTest, RegisteringLogsTheGamesFontFilesAndMakesTheDefaultOnlyWithAFace) {
  gfx_test::WorkingFolder folder;
  std::filesystem::create_directories("fonts");
  // The files hold a single letter and no font data, so what gets one registered here is its
  // extension: .ttf and .otf are taken, .txt is passed over.
  for (const char* name : {"fonts/one.ttf", "fonts/two.otf", "fonts/notes.txt"}) std::ofstream(name) << "x";
  testing_util::LogCapture log;
  EXPECT_TRUE(fonts_.RegisterFontFiles("", 32, 32));
  EXPECT_TRUE(log.Contains("Successfully addded font resource: fonts/one.ttf !!", MSG_COMMENT));
  EXPECT_TRUE(log.Contains("Successfully addded font resource: fonts/two.otf !!", MSG_COMMENT));
  EXPECT_FALSE(log.Contains("notes"));
  // An empty face still registers the files and returns true, but leaves the registry without a
  // default font.
  EXPECT_EQ(fonts_.GetDefault(), nullptr);
  EXPECT_TRUE(fonts_.IsEmpty());

  EXPECT_TRUE(fonts_.RegisterFontFiles("body", 0, 18));
  Font* def = fonts_.GetDefault();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def, fonts_.Find("default"));
  EXPECT_EQ(def->GetFace(), "body");
  EXPECT_EQ(def->GetHeight(), 18);
  // The weight is not among the arguments: 500 is what the registry gives the default font by
  // itself.
  EXPECT_EQ(def->GetWeight(), 500);
}

TEST_F(FontManagerTest, FontsAreMadeOnceUnderTheirName) {
  // An empty name or an empty face is refused before anything is registered.
  EXPECT_EQ(fonts_.GetOrCreateFont("", "face", 0, 20, 500, false, 0), nullptr);
  EXPECT_EQ(fonts_.GetOrCreateFont("Body", "", 0, 20, 500, false, 0), nullptr);
  EXPECT_TRUE(fonts_.IsEmpty());
  Font* body = fonts_.GetOrCreateFont("Body", "face", 12, 20, 700, true, 128);
  ASSERT_NE(body, nullptr);
  auto* test = static_cast<TestFont*>(body);
  EXPECT_EQ(test->setups, 1) << "set up, then loaded (which finds nothing changed)";
  EXPECT_EQ(test->loads, 1);
  EXPECT_EQ(test->lastCharset, 128);
  EXPECT_EQ(body->GetWidth(), 12);
  EXPECT_TRUE(body->GetShadow());
  // The name is taken: another face or size gets the same font back.
  EXPECT_EQ(fonts_.GetOrCreateFont("BODY", "other", 0, 40, 500, false, 0), body);
  EXPECT_EQ(body->GetHeight(), 20);
  // A bitmap font of a taken name is the font already there.
  EXPECT_EQ(fonts_.CreateBitmapFont("body", "fonts/title.lua"), body);
  // Without a renderer no outline font is made.
  Graphics::Destroy();
  // The name is a new one, so the call has to make a font and cannot hand back one already there.
  EXPECT_EQ(fonts_.GetOrCreateFont("Other", "face", 0, 20, 500, false, 0), nullptr);
}

TEST_F(FontManagerTest, ABitmapFontIsRegisteredEvenWhenItsFileFails) {
  testing_util::LogCapture log;
  Font* title = fonts_.CreateBitmapFont("Title", "fonts/none.lua");
  // A result that is not null does not mean the file was read. The font keeps its name in the
  // registry, and the log is where the failure shows.
  ASSERT_NE(title, nullptr);
  EXPECT_NE(dynamic_cast<BitmapFont*>(title), nullptr);
  EXPECT_EQ(fonts_.Find("title"), title);
  EXPECT_TRUE(log.Contains("Unable to load font file fonts/none.lua!"));
}

TEST_F(FontManagerTest, RemovingAFontReleasesAndDeletesItAndClearsTheDefault) {
  Font* a = fonts_.GetOrCreateFont("A", "face", 0, 20, 500, false, 0);
  fonts_.GetOrCreateFont("B", "face", 0, 20, 500, false, 0);
  fonts_.SetDefault(a);
  // The pointer a dangles from here on, so the test goes on by name. The default pointed at the
  // same font and has to be cleared with it.
  fonts_.RemoveFont("a");
  EXPECT_EQ(CountedFont::destroyed, 1);
  EXPECT_EQ(fonts_.Find("A"), nullptr);
  EXPECT_EQ(fonts_.GetDefault(), nullptr);
  fonts_.RemoveFont("nothing");
  // An unknown name before this changed nothing; this call then deletes the fonts still
  // registered, here B, which brings the count to 2.
  fonts_.UnregisterFontFiles();
  EXPECT_EQ(CountedFont::destroyed, 2);
}

TEST_F(FontManagerTest, DeviceLossReachesEveryFontAndRestoreNeedsADefaultFont) {
  auto* a = static_cast<TestFont*>(fonts_.GetOrCreateFont("A", "face", 0, 20, 500, false, 0));
  auto* b = static_cast<TestFont*>(fonts_.GetOrCreateFont("B", "face", 0, 20, 500, false, 0));
  fonts_.ReleaseDeviceObjects();
  EXPECT_EQ(a->deviceReleases + b->deviceReleases, 2);
  // Releasing worked without a default font, but restoring does nothing until one is set. Once b
  // is the default, both fonts are restored, not b alone.
  fonts_.RestoreDeviceObjects();
  EXPECT_EQ(a->restores + b->restores, 0) << "no default font";
  fonts_.SetDefault(b);
  fonts_.RestoreDeviceObjects();
  EXPECT_EQ(a->restores + b->restores, 2);
}

TEST_F(FontManagerTest, DebugTextsAreQueuedFormattedAndDrawnOnce) {
  auto* small = static_cast<TestFont*>(fonts_.GetOrCreateFont("SmallFont", "face", 0, 20, 500, false, 0));
  auto* big = static_cast<TestFont*>(fonts_.GetOrCreateFont("Big", "face", 0, 40, 500, false, 0));
  fonts_.SetDefault(small);
  // A reference to the live queue, so it shows what each later call adds and the flush takes away.
  const auto& queue = fonts_.GetDebugTexts();
  FontManager::Printf({0.1f, 0.2f}, "%s=%d", "frames", 60);
  // A text takes its colour when it is queued: frames=60 stays white and only the later texts
  // without a colour of their own turn red.
  fonts_.SetDebugTextColour(0xFFFF0000u);
  FontManager::Printf({0.0f, 0.0f}, "red");
  FontManager::PrintfColor({0.0f, 0.0f}, 0xFF00FF00u, "green");
  FontManager::PrintfFont(big, {0.0f, 0.0f}, "big");
  FontManager::Printf({0.0f, 0.0f}, "%s", std::string(5000, 'x').c_str());
  ASSERT_EQ(queue.size(), 5u);
  EXPECT_EQ(queue[0].text, "frames=60");
  EXPECT_EQ(queue[0].colour, FontManager::kWhite) << "white before the first flush";
  EXPECT_EQ(queue[0].font, nullptr);
  EXPECT_EQ(queue[1].colour, 0xFFFF0000u);
  EXPECT_EQ(queue[2].colour, 0xFF00FF00u);
  EXPECT_EQ(queue[3].font, big);
  // A formatted text is cut at 4095 characters, with no failure.
  EXPECT_EQ(queue[4].text.size(), 4095u);
  fonts_.RenderDebugText();
  EXPECT_TRUE(queue.empty());
  // The four texts queued without a font are drawn by the default one, which is looked up at the
  // flush.
  EXPECT_EQ(small->draws, 4);
  EXPECT_EQ(big->draws, 1);
  EXPECT_EQ(fonts_.GetDebugTextColour(), FontManager::kWhite) << "white again after the flush";

  // Centred on the position: abc measures 31 x 21 pixels.
  FontManager::PrintfEx({0.5f, 0.5f}, "abc");
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // The text is measured when it is queued, and half its size is taken off the position. Positions
  // are fractions of the screen, so the pixels are multiplied by the inverse screen size: 31 / 2 =
  // 15.5 across and 21 / 2 = 10.5 down.
  EXPECT_FLOAT_EQ(queue[0].position.x, 0.5f - 15.5f * m.inverseWidth);
  EXPECT_FLOAT_EQ(queue[0].position.y, 0.5f - 10.5f * m.inverseHeight);
  FontManager::PrintfExFont(nullptr, {0.5f, 0.5f}, "abc");
  // Unlike a plain Printf, which stores null, the centred form needs a font at once to measure
  // with, so the default is stored in the queue.
  EXPECT_EQ(queue[1].font, small) << "the default font measured and drew it";
}

TEST_F(FontManagerTest, WithoutADefaultTheSmallFontOrTheFirstDraws) {
  FontManager::Printf({0.0f, 0.0f}, "waiting");
  {
    // The capture lasts only for this block, where no font exists at all.
    testing_util::LogCapture log;
    fonts_.RenderDebugText();
    EXPECT_TRUE(log.Contains("Invalid default font!", MSG_WARNING));
    EXPECT_TRUE(log.Contains("No valid fonts!!", MSG_WARNING));
    EXPECT_EQ(fonts_.GetDebugTexts().size(), 1u) << "kept until a font exists";
  }
  Font* first = fonts_.GetOrCreateFont("First", "face", 0, 20, 500, false, 0);
  fonts_.RenderDebugText();
  // With no default and no SmallFont, the first font takes over, and it stays the default after
  // the flush.
  EXPECT_EQ(fonts_.GetDefault(), first);
  EXPECT_TRUE(fonts_.GetDebugTexts().empty());
  fonts_.SetDefault(nullptr);
  Font* small = fonts_.GetOrCreateFont("smallfont", "face", 0, 20, 500, false, 0);
  fonts_.RenderDebugText();
  // SmallFont is preferred although First is older, and its name is matched in any case. The queue
  // was already empty, so the default is chosen even when there is nothing to draw.
  EXPECT_EQ(fonts_.GetDefault(), small);
}

TEST_F(FontManagerTest, TheRegistryIsTheShellsFontManagerOnceInstalled) {
  InstallFontServices();
  shell::FontService& service = shell::GetFontService();
  EXPECT_EQ(&service, static_cast<shell::FontService*>(&fonts_));
  Graphics::SetFontFactory(&NewCountedFont);  // the install chose the renderer's outline fonts
  // This relies on the factory set just above: the cast to TestFont further down would be wrong
  // for the renderer's own fonts.
  shell::FontRef* body = service.GetOrCreateFont("Body", "face", 0, 20, 500, false, 0);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(service.Find("body"), body);
  service.SetDefault(body);
  EXPECT_EQ(fonts_.GetDefault(), body);
  service.QueueText(nullptr, {0.1f, 0.1f}, 0xFF123456u, "%d not a format");
  ASSERT_EQ(fonts_.GetDebugTexts().size(), 1u);
  // The service queues the text as it is, where Printf would have read %d as a format and looked
  // for an argument.
  EXPECT_EQ(fonts_.GetDebugTexts()[0].text, "%d not a format");
  service.RenderQueuedText();
  EXPECT_EQ(static_cast<TestFont*>(body)->draws, 1);
  service.DeleteFont("Body");
  EXPECT_EQ(service.Find("Body"), nullptr);
  UninstallFontServices();
  // After uninstalling, the shell still gets a service, but another object than the registry.
  EXPECT_NE(&shell::GetFontService(), static_cast<shell::FontService*>(&fonts_));
}

TEST_F(FontManagerTest, TheShellsLoaderBuildsTheSampleGamesFonts) {
  gfx_test::WorkingFolder folder;
  const std::filesystem::path data = PZ_SOURCE_DATA;
  // With default options the copy makes the target folder and takes the files directly in the
  // source, not those in subfolders.
  std::filesystem::copy(data / "fonts", "fonts");
  // The factory chosen by the install is left in place this time, so the loader makes the
  // renderer's real outline fonts and not counted ones.
  InstallFontServices();
  testing_util::LogCapture log;
  LoadFonts("english", "fonts/fonts.lua");
  // Uninstalling cuts the shell off but keeps the fonts, so the checks below ask the registry
  // directly.
  UninstallFontServices();
  for (const char* name : {"Default", "SmallFont", "tinyfont", "Title"})
    EXPECT_NE(fonts_.Find(name), nullptr) << name;
  Font* def = fonts_.Find("Default");
  EXPECT_EQ(fonts_.GetDefault(), def);
  EXPECT_NE(dynamic_cast<DX9FreetypeFont*>(def), nullptr);
  EXPECT_TRUE(def->GetBorder());
  EXPECT_EQ(def->GetHeight(), 24);
  EXPECT_TRUE(static_cast<FreetypeFont*>(def)->HasFace()) << "the system's DejaVu face";
  Font* title = fonts_.Find("Title");
  // An assertion that stops the test, because the next lines use the pointer.
  ASSERT_NE(dynamic_cast<BitmapFont*>(title), nullptr);
  EXPECT_NE(title->GetGlyph(u'T'), nullptr);
  EXPECT_EQ(title->GetHighlightColour(), math::PackColor(1.0f, 0.8f, 0.3f, 1.0f));
  // The capture began before the load, so these two checks cover every message the loader wrote.
  EXPECT_FALSE(log.Contains("Unable"));
  EXPECT_FALSE(log.Contains("Failed"));
}

}  // namespace
