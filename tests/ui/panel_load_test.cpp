// Loading panels: the panel list's answers to repeated and failed loads, the
// tips file, the rescale to another screen shape, what a panel file's Lua
// may do, the widget factory's table, and the version replacer with its
// table.

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "anim/ui_part2dwidget.h"
#include "common/log_capture.h"
#include "ui/version_replacer.h"
#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_roller.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_slider.h"
#include "ui/widgets/ui_streamwidget.h"
#include "ui/widgets/ui_videowidget.h"
#include "ui_core_fixture.h"

namespace panel_load_test {

using ui::UIWidget;
using ui_test::UICoreTest;

class PanelLoadTest : public UICoreTest {};

TEST_F(PanelLoadTest, RepeatedLoadsAnswerTheLoadedPanel) {
  UIWidget* a = LoadPanelText("ui/a.ui", "Panel = { Name = 'Main' }");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsLoadedPanel());
  EXPECT_TRUE(a->IsOwnedByManager());
  EXPECT_EQ(a->GetSourceFile(), "ui/a.ui");
  EXPECT_EQ(UI().LoadPanel("ui/a.ui"), a) << "the same file again: the same panel";
  // The name differs from the loaded panel's only in case, which counts as the same. The new panel
  // is dropped whole and not merged, so its child Extra never shows up in the first one.
  UIWidget* b = LoadPanelText("ui/b.ui", "Panel = { Name = 'MAIN', Children = { { Name = 'Extra' } } }");
  EXPECT_EQ(b, a) << "another file whose panel has the same name";
  EXPECT_EQ(a->FindChild("Extra"), nullptr);
  EXPECT_EQ(UI().GetPanelCount(), 1u);
  EXPECT_EQ(UI().FindPanel("main"), a);
}

TEST_F(PanelLoadTest, AFileThatFailedIsNotReadAgain) {
  testing_util::LogCapture log;
  EXPECT_EQ(UI().LoadPanel(""), nullptr);
  EXPECT_TRUE(log.Contains("Unable to load empty UI file!", MSG_ERROR));
  struct Case {
    const char* file;
    const char* text;  // null: no file
  };
  // One case for each stage at which a load can fail: no file, Lua that does not parse, a script
  // that sets no Panel, a Panel that is no table, and a script that stops with an error.
  const Case cases[] = {
      {"ui/missing.ui", nullptr},
      {"ui/syntax.ui", "Panel = {"},
      {"ui/nopanel.ui", "System = { AssetWidth = 1 }"},
      {"ui/notatable.ui", "Panel = 'widget'"},
      {"ui/error.ui", "error('no')"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that the message found below belongs to this file and not to the
    // one before.
    log.Clear();
    if (c.text) WriteFile(c.file, c.text);
    EXPECT_EQ(UI().LoadPanel(c.file), nullptr) << c.file;
    EXPECT_TRUE(log.Contains(std::string("Unable to load UI panel ") + c.file + "!", MSG_ERROR)) << c.file;
    EXPECT_TRUE(UI().IsInvalidPanel(c.file));
    // Mended on disk, the file is still not tried again in this run.
    WriteFile(c.file, "Panel = { Name = 'Mended' }");
    // Emptied again between the two loads. The empty log then shows that the second load answered
    // from the list of failed names and did not try the file, which is valid by now.
    log.Clear();
    EXPECT_EQ(UI().LoadPanel(c.file), nullptr) << c.file;
    EXPECT_TRUE(log.Lines().empty()) << c.file << ": no second message";
  }
  EXPECT_TRUE(UI().IsInvalidPanel("UI/MISSING.UI")) << "file names without regard to case";
  EXPECT_EQ(UI().GetPanelCount(), 0u);
}

// A panel file that never ends is stopped at the data budget: the panel
// fails with the log's reason, and the next panel loads as usual.
TEST_F(PanelLoadTest, AnEndlessPanelScriptIsStoppedWithALogLine) {
  testing_util::LogCapture log;
  // Panel is already set when the loop starts, yet the load still fails: a panel counts only when
  // its script has run to the end. The loop stands on the third line, the 3 in the expected
  // message.
  WriteFile("ui/endless.ui", "Panel = { Name = 'Loop' }\nlocal n = 0\nwhile true do n = n + 1 end");
  EXPECT_EQ(UI().LoadPanel("ui/endless.ui"), nullptr);
  EXPECT_TRUE(log.Contains("ui/endless.ui:3: script stopped: it ran past its budget of", MSG_SCRIPT));
  EXPECT_TRUE(log.Contains("Unable to load UI panel ui/endless.ui!", MSG_ERROR));
  // The budget belongs to one run of one script, so what the endless file used up does not shorten
  // the next.
  EXPECT_NE(LoadPanelText("ui/next.ui", "Panel = { Name = 'Next' }"), nullptr);
}

TEST_F(PanelLoadTest, APanelFileRunsWithoutTheStandardLibraries) {
  // Each is an error in the restricted state: the panel fails.
  int n = 0;
  // Each line uses a library or function that the panel's Lua state lacks, and calling through nil
  // raises an error. It comes before the Panel assignment, so the script never gets as far as
  // making its table.
  for (const char* code : {"io.write('x')", "os.execute('true')", "require('x')", "debug.getinfo(1)",
                           "package.loadlib('a', 'b')", "loadstring('x = 1')()", "string.rep('a', 3)"}) {
    // Every case needs its own file name. A name that failed once is refused without being read,
    // so a shared name would make all cases after the first pass for the wrong reason.
    const std::string file = "ui/lib" + std::to_string(n++) + ".ui";
    WriteFile(file, std::string(code) + "\nPanel = { Name = 'Lib' }");
    EXPECT_EQ(UI().LoadPanel(file), nullptr) << code;
  }
  // The engine's own LOG and print are there; each file starts afresh.
  UIWidget* p = LoadPanelText("ui/log.ui", "LOG('hello') Leftover = 1 Panel = { Name = 'Log' }");
  ASSERT_NE(p, nullptr);
  // Leftover was set as a global by the file before. If the Lua state were shared, the expression
  // would give 'Dirty'; in a fresh state the global is nil and the name becomes 'Clean'.
  UIWidget* q = LoadPanelText("ui/fresh.ui", "Panel = { Name = Leftover and 'Dirty' or 'Clean' }");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->GetName(), "Clean") << "globals of one panel file never reach the next";
}

TEST_F(PanelLoadTest, TheTipsFileReplacesTheTipsPanel) {
  testing_util::LogCapture log;
  // Null is the answer here even though the load succeeds. The name _TipsPanel sends the panel to
  // the manager's own place for tips, where GetTipsPanel finds it, and a caller must not take this
  // null for a failure.
  EXPECT_EQ(LoadPanelText("ui/tips.ui", R"lua(Panel = { Name = "_TipsPanel",
    Children = { { Name = "TipA", Text = "a" }, { Name = "TipB", Text = "b" } } })lua"),
            nullptr);
  UIWidget* tips = UI().GetTipsPanel();
  ASSERT_NE(tips, nullptr);
  EXPECT_TRUE(log.Contains("TIPS panel loaded from file ui/tips.ui", MSG_LOAD));
  EXPECT_FALSE(tips->FindChild("TipA")->IsVisible()) << "each tip waits hidden";
  EXPECT_EQ(UI().GetPanelCount(), 0u) << "the tips panel is not in the list";
  EXPECT_EQ(LoadPanelText("ui/tips2.ui", "Panel = { Name = '_TipsPanel', Children = { { Name = 'TipC' } } }"),
            nullptr);
  ASSERT_NE(UI().GetTipsPanel(), nullptr);
  EXPECT_NE(UI().GetTipsPanel()->FindChild("TipC"), nullptr);
  EXPECT_EQ(UI().GetTipsPanel()->FindChild("TipA"), nullptr) << "the second file replaced the first";
}

TEST_F(PanelLoadTest, APanelForAnotherScreenShapeKeepsItsPixelWidths) {
  // A 1366 x 768 screen and a panel authored for 1024 x 768.
  util::ScreenMetrics::Instance().Update(1366, 768);
  // The panel's name is left open because the text is loaded twice. Under the same name the second
  // load would answer the panel already there, with positions worked out for the wrong screen.
  const char* text = R"lua(System = { AssetWidth = 1024, AssetHeight = 768 }
    Panel = { Name = "%s", Size = { 1, 1 }, Children = { { Name = "C", Pos = { 0.1, 0.3 }, Size = { 0.2, 0.1 },
      Children = { { Name = "G", Pos = { 0.05, 0 }, Size = { 0.1, 0.05 } } } } } })lua";
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, text, "Wide");
  UIWidget* p = LoadPanelText("ui/wide.ui", buffer);
  ASSERT_NE(p, nullptr);
  // Widths shrink by k, about 0.7497, and the panel is centred by a shift of 171 / 1366, about
  // 0.1252. For C this gives x = 0.1 * 0.7497 + 0.1252 = 0.2001 and a width of 0.2 * 0.7497 =
  // 0.1499.
  const float k = 1024.0f / 1366.0f;
  const float shift = (1366.0f - 1024.0f) * 0.5f / 1366.0f;
  UIWidget* c = p->FindChild("C");
  EXPECT_NEAR(c->GetPosition().x, 0.1f * k + shift, 1e-5f);
  EXPECT_NEAR(c->GetPosition().x, 0.2001f, 1e-4f);
  EXPECT_NEAR(c->GetSize().x, 0.1499f, 1e-4f);
  EXPECT_FLOAT_EQ(c->GetPosition().y, 0.3f) << "heights and y stay";
  EXPECT_FLOAT_EQ(c->GetSize().y, 0.1f);
  UIWidget* g = p->FindChild("G");
  // G lies at 0.1 + 0.05 = 0.15 in the authored panel, so it must land at 0.15 * 0.7497 + 0.1252 =
  // 0.2376. Scaling and shifting its offset from a parent already moved would apply the shift
  // twice.
  EXPECT_NEAR(g->GetPosition().x, 0.15f * k + shift, 1e-5f) << "grandchildren from their own absolute place";
  EXPECT_FLOAT_EQ(p->GetSize().x, 1.0f) << "the panel itself is not rescaled";

  // The same panel on its own screen, and one without a height, stay.
  util::ScreenMetrics::Instance().Update(1024, 768);
  std::snprintf(buffer, sizeof buffer, text, "Same");
  EXPECT_FLOAT_EQ(LoadPanelText("ui/same.ui", buffer)->FindChild("C")->GetPosition().x, 0.1f);
  util::ScreenMetrics::Instance().Update(1366, 768);
  // Both asset sizes are needed for a rescale. With the height left out, C keeps x 0.1 although
  // the width differs from the screen's.
  UIWidget* half = LoadPanelText("ui/half.ui", R"lua(System = { AssetWidth = 1024 }
    Panel = { Name = "Half", Children = { { Name = "C", Pos = { 0.1, 0 }, Size = { 0.2, 0.1 } } } })lua");
  EXPECT_FLOAT_EQ(half->FindChild("C")->GetPosition().x, 0.1f);
  // The screen metrics are shared, so the size is set back to 800 x 600 before other tests run.
  util::ScreenMetrics::Instance().Update(800, 600);
}

TEST_F(PanelLoadTest, TheFactoryKnowsEveryKindName) {
  struct Row {
    const char* name;
    int32_t kind;  // of the widget made now
  };
  // Names outside the table, and the kinds that have names only, are plain
  // widgets.
  const Row rows[] = {
      {"widget", 0}, {"Widget", 0}, {"progress", 2}, {"multiline", 6}, {"MULTILINE", 6},
      {"button", 0}, {"", 0},       {"flash", 0},    {"partsys", 0},
  };
  for (const Row& r : rows) {
    // With no parent given, nothing else deletes the new widget, so the test owns it.
    std::unique_ptr<UIWidget> w(UI().CreateWidget(nullptr, r.name));
    ASSERT_NE(w, nullptr) << r.name;
    EXPECT_EQ(w->GetKind(), r.kind) << r.name;
    EXPECT_EQ(w->GetName(), "") << "named by its Load";
  }
  // Every other kind name makes a widget of its kind, unless the factory
  // reports it among the kinds still built as plain widgets.
  const std::vector<std::string> plain = ui::UIManager::PlainWidgetKinds();
  // Flash and partsys are left out because they exist only as names; the rows above already show
  // that flash and partsys make plain widgets.
  for (int32_t kind = 1; kind <= UIWidget::kKindStream; ++kind) {
    if (kind == UIWidget::kKindFlash || kind == UIWidget::kKindPartSys) continue;
    const std::string name = ui::WidgetKindName(kind);
    const bool isPlain = std::find(plain.begin(), plain.end(), name) != plain.end();
    std::unique_ptr<UIWidget> w(UI().CreateWidget(nullptr, name));
    EXPECT_EQ(w->GetKind(), isPlain ? UIWidget::kKindWidget : kind) << name;
  }
  // The loop above accepts a plain widget for any kind that the factory reports as plain. This
  // list closes that gap: a kind named here may not fall back to plain unnoticed.
  for (const char* built : {"progress", "slider", "verslider", "dropdown", "checkbox", "flexeffect", "drag",
                            "roller", "dial", "autoarrange", "multiline"})
    EXPECT_EQ(std::find(plain.begin(), plain.end(), built), plain.end()) << built << " is built";
  // Kind names, by id.
  EXPECT_STREQ(ui::WidgetKindName(22), "scrolllist");
  EXPECT_STREQ(ui::WidgetKindName(8), "flash");
  // An id outside the table, above or below, answers "widget" and not null, so the result can
  // always be used as a string.
  EXPECT_STREQ(ui::WidgetKindName(28), "widget");
  EXPECT_STREQ(ui::WidgetKindName(-1), "widget");
  // From a table: a progress bar keeps its kind, a failed table gives none.
  UIWidget* p = LoadPanelText("ui/kinds.ui",
                              "Panel = { Name = 'K', Children = { { Type = 'Progress', Name = 'LoadingProgress' } } }");
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p->FindProgress("loadingprogress"), nullptr);
  // The name exists, but on a progress bar; asked for as a slider it must give null and not a
  // widget of the wrong kind.
  EXPECT_EQ(p->FindChildOfKind("LoadingProgress", UIWidget::kKindSlider), nullptr);
}

// A mistyped kind in a panel file: the widget is still made, plain, and the
// log names the file, the widget and the kind, so that an empty plate has
// its reason. Known kinds in any case say nothing.
TEST_F(PanelLoadTest, AnUnknownWidgetKindIsNamedWithItsFile) {
  testing_util::LogCapture log;
  UIWidget* p = LoadPanelText("ui/typo.ui", R"lua(Panel = { Name = 'Typo', Children = {
    { Type = 'Buton', Name = 'Ok' }, { Type = 'PROGRESS', Name = 'Bar' }, { Name = 'Plain' } } })lua");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->FindChild("Ok"), nullptr);
  EXPECT_EQ(p->FindChild("Ok")->GetKind(), UIWidget::kKindWidget);
  EXPECT_TRUE(log.Contains("ui/typo.ui: widget Ok has the unknown kind \"Buton\"; it is made a plain widget", MSG_ERROR));
  // Only the mistyped kind is reported. PROGRESS differs from the known name in case alone, and a
  // child without a Type is a plain widget by intent.
  EXPECT_EQ(log.Count("unknown kind"), 1u);
}

// A clip sized in many screens would cover everything, and a huge size
// overflows and vanishes: each is taken at the largest size and named.
TEST_F(PanelLoadTest, AWidgetSizeBeyondSixteenScreensIsClampedAndNamed) {
  testing_util::LogCapture log;
  // The limit holds for the absolute value of each side on its own: 100000 becomes 16 while the
  // 0.2 beside it stays, and -1e30 becomes -16. Exactly 16 is still accepted.
  UIWidget* p = LoadPanelText("ui/huge.ui", R"lua(Panel = { Name = 'Huge', Children = {
    { Type = 'movie', Name = 'Clip', Size = { 100000, 0.2 } },
    { Type = 'movie', Name = 'Far', Size = { 0.5, -1e30 } },
    { Name = 'Fine', Size = { 16, 0.25 } } } })lua");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(log.Contains("ui/huge.ui: widget Clip has the Size {100000, 0.2}, beyond 16 screens; it is taken as "
                           "{16, 0.2}",
                           MSG_ERROR));
  EXPECT_TRUE(log.Contains("ui/huge.ui: widget Far has the Size {0.5, -1e+30}, beyond 16 screens; it is taken as "
                           "{0.5, -16}",
                           MSG_ERROR));
  EXPECT_EQ(log.Count("beyond 16 screens"), 2u) << "16 screens is allowed";
  EXPECT_FLOAT_EQ(p->FindChild("Clip")->GetSize().x, 16.0f);
  // The log shows -16 but GetSize answers 16, because the sign of a size only says that the widget
  // is mirrored.
  EXPECT_FLOAT_EQ(p->FindChild("Far")->GetSize().y, 16.0f) << "mirrored, at the largest size";
  EXPECT_FLOAT_EQ(p->FindChild("Fine")->GetSize().y, 0.25f);
}

// Each typed finder finds a widget of its kind by name, and nothing under a
// name that a widget of another kind has.
TEST_F(PanelLoadTest, EachTypedFinderFindsItsOwnKindOnly) {
  // Must come before the panel is loaded: kinds such as part2d are not in the factory's table
  // until they are registered, and would be made as plain widgets.
  ui::RegisterAnimWidgetKinds();
  const char* const kinds[] = {"progress", "slider", "verslider", "checkbox", "video",
                               "part2d",   "list",   "roller",    "scrolllist", "stream"};
  // Each child is named after its own kind, so one string serves as type, as name to look for and
  // as label in a failure.
  std::string children;
  for (const char* k : kinds) children += std::string("{ Type = '") + k + "', Name = '" + k + "' },";
  UIWidget* p = LoadPanelText("ui/typed.ui", "Panel = { Name = 'T', Children = { { Name = 'plain' }," + children + "} }");
  ASSERT_NE(p, nullptr);
  using Finder = std::function<UIWidget*(std::string_view)>;
  // The order must be that of the kinds above, since both arrays are read with the same index. A
  // new kind needs an entry at the same place in each. The lambdas turn the different pointer
  // types into one, so that they fit a single array.
  const Finder finders[] = {
      [&](std::string_view n) -> UIWidget* { return p->FindProgress(n); },
      [&](std::string_view n) -> UIWidget* { return p->FindSlider(n); },
      [&](std::string_view n) -> UIWidget* { return p->FindVerSlider(n); },
      [&](std::string_view n) -> UIWidget* { return p->FindCheckBox(n); },
      [&](std::string_view n) -> UIWidget* { return p->FindVideo(n); },
      [&](std::string_view n) -> UIWidget* { return p->FindPart2D(n); },
      [&](std::string_view n) -> UIWidget* { return p->FindList(n); },
      [&](std::string_view n) -> UIWidget* { return p->FindRoller(n); },
      [&](std::string_view n) -> UIWidget* { return p->FindScrollList(n); },
      [&](std::string_view n) -> UIWidget* { return p->FindStream(n); },
  };
  for (size_t i = 0; i < std::size(kinds); ++i) {
    // Stops the test if the child is missing; otherwise the comparison below could hold with null
    // on both sides.
    ASSERT_NE(p->FindChild(kinds[i]), nullptr) << kinds[i];
    EXPECT_EQ(finders[i](kinds[i]), p->FindChild(kinds[i])) << kinds[i];
    std::string upper = kinds[i];
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(finders[i](upper), p->FindChild(kinds[i])) << kinds[i] << " without regard to case";
    EXPECT_EQ(finders[i]("plain"), nullptr) << kinds[i];
    // The next kind in the list, wrapping round at the end: FindSlider is asked for "verslider",
    // and FindStream, the last, for "progress". Each name exists in the panel, so null can only
    // come from the check of the kind.
    EXPECT_EQ(finders[i](kinds[(i + 1) % std::size(kinds)]), nullptr) << kinds[i];
  }
  // The table of kinds is not tied to this test, so the registered makers are taken out again.
  ui::UIManager::RegisterWidgetKind("part2d", nullptr);
  ui::UIManager::RegisterWidgetKind("biped", nullptr);
}

TEST_F(PanelLoadTest, VersionTagConditions) {
  UIVersionReplacer& r = UIVersionReplacer::Instance();
  // The second argument true drops the tags set so far and starts the list anew, as the last lines
  // of this test show; false adds to it.
  r.AddVersion("a", true);
  r.AddVersion("B", false);
  r.AddVersion("b", false);
  EXPECT_EQ(r.GetVersionString(), "a,B") << "a tag already present is not added again";
  struct Case {
    const char* term;
    bool single, list;
  };
  // TestCondition takes the whole text as one tag, so "c,a" matches nothing. TestConditions splits
  // it and needs a single match: a is present in "c,a", and b in "c;d|b+e". Spaces round a tag
  // matter only to the single form. A leading "!" turns the answer round, so "!a" fails while a is
  // present and "!c" holds.
  const Case cases[] = {
      {"a", true, true},   {"A", true, true},  {"!a", false, false}, {"!c", true, true}, {"c,a", false, true},
      {"c;d|b+e", false, true}, {"", false, false}, {"!", false, false}, {" a ", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.TestCondition(c.term), c.single) << c.term;
    EXPECT_EQ(r.TestConditions(c.term), c.list) << c.term;
  }
  r.AddVersion("!", false);
  EXPECT_TRUE(r.TestCondition("!")) << "a bare \"!\" is a tag of that name";
  r.AddVersion("only", true);
  EXPECT_EQ(r.GetVersionString(), "only");
}

TEST_F(PanelLoadTest, TheVersionTableChangesFreshlyLoadedPanels) {
  WritePng("img/se.png", 8, 8, 0xFFFFFFFFu);
  // One entry for each outcome: full changes, no IsVisible, a negated tag, a tag not set, a second
  // entry for the same widget, and a widget that the panel lacks. The last must not make the load
  // fail.
  WriteFile("infos/ui_version.lua", R"lua(UIVersion = {
    { Version = "se", UIPanel = "Menu", Widget = "Buy", IsVisible = true, Text = "Buy now", ImageOff = "img/se.png" },
    { Version = "se", UIPanel = "Menu", Widget = "Bonus" },
    { Version = "!se", UIPanel = "Menu", Widget = "Extras", IsVisible = false },
    { Version = "ce", UIPanel = "Menu", Widget = "Gallery", IsVisible = false },
    { Version = "se", UIPanel = "Menu", Widget = "Buy", Text = "second entry dropped" },
    { Version = "se", UIPanel = "Menu", Widget = "Nowhere", IsVisible = true },
  })lua");
  // The table and the tag must both be in place before the panel loads, since the changes are made
  // to a panel as it is loaded.
  GameVersionData::Instance().Load();
  UIVersionReplacer::Instance().AddVersion("se", true);
  UIWidget* p = LoadPanelText("ui/menu.ui", R"lua(Panel = { Name = "Menu", Children = {
    { Name = "Buy", Visible = 0 }, { Name = "Bonus" }, { Name = "Extras" }, { Name = "Gallery" } } })lua");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->FindChild("Buy")->IsVisible());
  // Two entries name Buy under the same version and panel; the first one read wins.
  EXPECT_EQ(p->FindChild("Buy")->GetText(), "Buy now");
  EXPECT_EQ(p->FindChild("Buy")->GetSprite(0).name, "img/se.png");
  EXPECT_FALSE(p->FindChild("Bonus")->IsVisible()) << "an entry without IsVisible hides its widget";
  EXPECT_TRUE(p->FindChild("Extras")->IsVisible()) << "the !se entry does not apply";
  EXPECT_TRUE(p->FindChild("Gallery")->IsVisible()) << "the ce entry does not apply";

  // An application that takes no version tags leaves its panels alone.
  ui_test::LayoutApp& app = MakeApp();
  app.versionTags = false;
  // The new file's panel is called Menu as well. With the old one still loaded, the load would
  // answer that panel, whose Bonus is hidden already.
  UI().DeleteAllPanels();
  UIWidget* q = LoadPanelText("ui/menu2.ui", R"lua(Panel = { Name = "Menu", Children = { { Name = "Bonus" } } })lua");
  ASSERT_NE(q, nullptr);
  // The "se" tag and its entry for Bonus are still in force, so only the application's setting can
  // have kept the widget visible.
  EXPECT_TRUE(q->FindChild("Bonus")->IsVisible());
  // The table and the tags outlive the test. An empty table, and a list that holds only "none",
  // keep later panels named Menu from being changed.
  WriteFile("infos/ui_version.lua", "UIVersion = {}");
  GameVersionData::Instance().Load();
  UIVersionReplacer::Instance().AddVersion("none", true);
}

}  // namespace panel_load_test
