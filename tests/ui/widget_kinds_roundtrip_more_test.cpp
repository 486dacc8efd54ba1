// Every key of the lists, scroll lists, clip, stream, panel, slide-show,
// coverflow, graph, poly-line, calendar, particle and biped kinds survives a
// panel save and reload: one table over all kinds.

#include <string>
#include <vector>

#include "anim/ui_part2dwidget.h"
#include "ui/ui_manager.h"
#include "ui_core_fixture.h"
#include "widget_roundtrip.h"

namespace widget_kinds_roundtrip_more_test {

using widget_roundtrip::KindRow;

// Puts a table of widget rows through a save-and-reload check, on a fixture that registers the
// animation kinds for the length of one test. A row gives a kind name, the Lua keys set on the
// widget and the text the saved panel is to hold; a fourth list, where present, names keys the
// save is to leave out. The fixture writes the images the rows refer to and lends its
// LoadPanelText to widget_roundtrip::CheckRoundTrip, which checks one row at a time. Kinds are
// registered through static functions of UIManager, so SetUp and TearDown have to stay a matching
// pair.
class WidgetKindsRoundTripMore : public ui_test::UICoreTest {
 protected:
  void SetUp() override {
    UICoreTest::SetUp();
    // The part2d and biped rows depend on this call: both names are taken out of the registry
    // again in TearDown, so a panel loaded before it could not build them.
    ui::RegisterAnimWidgetKinds();
    // The images have to be on disk before a row that names them loads its panel. The clip and
    // particle files the rows name are not written here; those rows check only that the name
    // survives as text.
    WritePng("img/a.png", 8, 8, 0xFF808080u);
    WritePng("img/b.png", 8, 8, 0xFF404040u);
  }
  void TearDown() override {
    // A null factory clears the entry. The registry belongs to the class and not to this fixture,
    // so without this a later test in the same process would still find both kinds.
    ui::UIManager::RegisterWidgetKind("part2d", nullptr);
    ui::UIManager::RegisterWidgetKind("biped", nullptr);
    UICoreTest::TearDown();
  }
};

TEST_F(WidgetKindsRoundTripMore, EveryKindsKeysSurviveASaveAndReload) {
  // Some saved values differ from the keys on purpose. Colours come back in steps of 1/255: 0.5
  // becomes 128/255 = 0.501961 and 0.25 becomes 64/255 = 0.250980. Booleans are written as 0 or 1.
  // A video given only Video saves that name for its mouse-over and mouse-click clips too, and a
  // table list with three columns writes an empty ColumnTitle2 between the two titles it was
  // given. The grid list sets ColumnC = 4 and still has ColumnC among the keys to be left out,
  // unlike the table list.
  const KindRow rows[] = {
      {"panel", "IntroAnim = 'in_anim', ExitAnim = 'out_anim', AnimBackgroundWidget = 'Bg'",
       {"IntroAnim = \"in_anim\"", "ExitAnim = \"out_anim\"", "AnimBackgroundWidget = \"Bg\""}},
      {"panel", "", {"IntroAnim = \"\"", "ExitAnim = \"\""}},
      {"video", "Video = 'clips/a', Looping = false, SetDelay = 2, AnimSet = { 'x', 'y' }, RenderAtPos = true",
       {"Video = \"clips/a\"", "VideoMouseOver = \"clips/a\"", "VideoMouseClick = \"clips/a\"", "Looping = 0",
        "SetDelay = 2", "\"x\",", "\"y\",", "RenderAtPos = 1"}},
      {"video", "Video = 'v', VideoMouseOver = 'o'", {"Video = \"v\"", "VideoMouseOver = \"o\""},
       {"Looping", "SetDelay", "AnimSet", "RenderAtPos"}},
      {"movie", "Clip = 'no_such.ogv', Looping = false, Tip = 'TipText'",
       {"Clip = \"no_such.ogv\"", "Looping = 0", "Tip = \"TipText\""}},
      {"movie", "", {}, {"Clip", "Looping"}},
      {"stream", "RandomStream = true, Streams = { 'a.ogv', 'b.ogv' }",
       {"RandomStream = 1", "\"a.ogv\",", "\"b.ogv\","}},
      {"stream", "", {"Streams"}, {"RandomStream"}},
      {"banner", "ForceOnTop = true, Images = { 'img/a.png', 'img/b.png' }, Tip = 'T'",
       {"ForceOnTop = 1", "\"img/a.png\",", "\"img/b.png\",", "Tip = \"T\""}},
      {"banner", "", {}, {"ForceOnTop", "Images"}},
      {"list",
       "ListType = 'table', TextAlignmentType = 'left', "
       "RowSpacing = 0.02, ColumnSpacing = 0.03, DataColor = {1, 0.5, 0.25, 1}, CanSort = false, "
       "AutoRowHeight = false, RowHeight = 0.05, AutoColumnWidth = false, EnableMultiSelect = true, "
       "HideControls = true, ColumnC = 3, ColumnHeaders = true, CanScrollHorz = true, VariableHeight = false, "
       "AllowReduceWidth = true, ColumnColor = {0, 1, 0, 1}, VertScrollBar = 'VBar', HorzScrollBar = 'HBar', "
       "ColumnWidth1 = 0.1, ColumnWidth2 = 0.2, ColumnWidth3 = 0.15, ColumnAlignH2 = 'left', "
       "ColumnAlignV3 = 'bottom', ColumnTitle1 = 'Name', ColumnTitle3 = 'Score'",
       {"ListType = \"table\"", "TextAlignmentType = \"left\"", "DataColor = { 1.000000, 0.501961, 0.250980,",
        "CanSort = 0", "AutoRowHeight = 0", "EnableMultiSelect = 1", "HideControls = 1", "ColumnHeaders = 1",
        "CanScrollHorz = 1", "AutoColumnWidth = 0", "AllowReduceWidth = 1", "ColumnC = 3",
        "VertScrollBar = \"VBar\"", "HorzScrollBar = \"HBar\"", "RowHeight =", "ColumnWidth2 =",
        "ColumnAlignH2 = \"left\"", "ColumnAlignV3 = \"bottom\"", "ColumnTitle1 = \"Name\"",
        "ColumnTitle3 = \"Score\"", "ColumnTitle2 = \"\""}},
      {"list", "ListType = 'grid', DisableText = true, ColumnC = 4, ColumnAlignH = 'right', TextAlignmentType = 'top'",
       {"ListType = \"grid\"", "DisableText = 1", "ColumnAlignH = \"right\"", "TextAlignmentType = \"top\""},
       {"ColumnC", "ColumnFont", "ColumnHeaders"}},
      {"scrolllist", "ColC = 2, RowC = 3, SpacingX = 0.01, CanScrollVert = true, MouseWheelSpeed = 3",
       {"ColC = 2", "RowC = 3", "MouseWheelSpeed = 3"}},
      {"touchscroll", "StopAtNearestItem = true, RenderScrollbar = false",
       {"StopAtNearestItem = 1", "RenderScrollbar = 0"}},
      {"coverflow",
       "HasPartialMovement = false, ReflectionOffset = {0.1, 0.2}, Sample = 'Cover', StepSize = 0.25, "
       "RenderScrollbar = false",
       {"HasPartialMovement = 0", "ReflectionOffset =", "Sample = \"Cover\"", "StepSize = 0.25",
        "RenderScrollbar = 0"}},
      {"coverflow", "", {"HasPartialMovement = 1", "Sample = \"\"", "StepSize = 0"}},
      {"graph",
       "HeightSpeed = 2, HeightAxeleration = 3, TLOffset = {0.01, 0.02}, ZeroHeight = 0.05, Nodes = {1, 4, 2}, "
       "GraphFillImage = 'img/a.png', GraphPointImage = 'img/b.png', GraphColumnEvery = 2",
       {"HeightSpeed = 2", "HeightAxeleration = 3", "TLOffset =", "ZeroHeight = 0.05", "GraphFillImage = \"img/a.png\"",
        "GraphPointImage = \"img/b.png\"", "GraphColumnEvery = 2", "Nodes"}},
      {"polyline", "LineWidth = {0.01, 0.02}, Points = {{0, 0}, {0.2, 0}, {0.2, 0.1}}, SegmentImage = 'img/a.png'",
       {"LineWidth =", "SegmentImage = \"img/a.png\"", "Points"}},
      {"calendar", "WeeksCount = 6, WeekDayCellImage = 'img/a.png'", {"WeeksCount = 6", "WeekDayCellImage"}},
      {"part2d", "Partsys = 'effects/none.lua', ForceOnTop = true",
       {"Partsys = \"effects/none.lua\"", "ForceOnTop = 1"}},
      {"part2d", "", {}, {"Partsys", "ForceOnTop"}},
      {"biped", "Biped = '', BipedOffset = {0.1, 0.2}, BipedScale = 2, CenterBiped = 1",
       {"Biped = \"\"", "BipedOffset =", "BipedScale = 2", "CenterBiped = 1"}},
  };
  // The lambda carries the fixture into a free function, which has no other way to call
  // LoadPanelText on this test's manager. Nothing here looks at a row's outcome, so the rows after
  // a failed one still run.
  for (const KindRow& row : rows)
    widget_roundtrip::CheckRoundTrip(
        row, [this](const std::string& file, const std::string& text) { return LoadPanelText(file, text); });
}

}  // namespace widget_kinds_roundtrip_more_test
