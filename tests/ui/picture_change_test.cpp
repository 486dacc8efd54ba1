// Pictures replaced under the widgets that show them: a language chosen by
// the player gives the localised sprite-set entries images of the new
// language, and a click can give a widget another state image. Every widget
// shows the new picture at once (stretched images, hidden widgets, render
// caches), and nothing touches the images that went.

#include <string>
#include <vector>

#include "ui/sprite_set.h"
#include "ui/widgets/ui_polyline.h"
#include "widget_kinds_fixture.h"

namespace picture_change_test {

using ui::UIWidget;
using ui_test::WidgetKindTest;

class PictureChangeTest : public WidgetKindTest {
 protected:
  void SetUp() override {
    WidgetKindTest::SetUp();
    // One localised picture, of another size in each language.
    WritePng("german/flag.png", 16, 16, 0xFFFF0000u);
    WritePng("french/flag.png", 32, 32, 0xFF0000FFu);
    UI().SetLanguage("German");
    ASSERT_NE(ui::SpriteSet::Instance().AddSprite("Flag", "ui/flag.png", 1, 10, false, false, 0, 0, false, 0, true,
                                                  false, 0, 0),
              nullptr);
  }

  // The panel with a button that chooses French as the game's language
  // does: the UI's language, then the UI told of the change.
  UIWidget* LoadWithLanguageButton(const std::string& children) {
    UIWidget* panel = LoadPanelText("ui/pictures.ui", "Panel = { Name = 'P', Pos = {0, 0}, Size = {1, 1}, Children = {\n"
                                                      "  { Name = 'French', Pos = {0.8, 0.8}, Size = {0.1, 0.1} },\n" +
                                                          children + "} }\n");
    if (!panel) return nullptr;
    panel->FindChild("French")->SetEventHandler(UIWidget::kEventLmbRelease, [this]() {
      UI().SetLanguage("French");
      UI().OnLanguageChanged();
    });
    return panel;
  }
  static constexpr math::Vec2 kFrench{0.85f, 0.85f};

  // The pixel width of the texture a recorded draw used; 0 for none.
  uint32_t TextureWidth(const platform::gfx::RecordedDraw& d) {
    for (const auto& r : Device().Resources())
      if (r.id == d.state.texture[0] && r.id != 0) return r.width;
    return 0;
  }
  std::vector<uint32_t> DrawnWidths(UIWidget* w) {
    Device().ClearRecord();
    w->Render(false);
    std::vector<uint32_t> widths;
    for (const auto& d : Draws()) widths.push_back(TextureWidth(d));
    return widths;
  }
};

// A stretched image (the poly-line's segments, as the graph and the calendar
// draw theirs) of a localised entry shows the new language's picture.
TEST_F(PictureChangeTest, AStretchedImageShowsTheNewLanguagesPicture) {
  UIWidget* panel = LoadWithLanguageButton(
      "  { Type = 'polyline', Name = 'Line', Pos = {0.1, 0.1}, Size = {0.5, 0.5}, SegmentImage = 'Flag',\n"
      "    LineWidth = {0.01, 0.01}, Points = { {0, 0}, {0.3, 0} } },\n");
  ASSERT_NE(panel, nullptr);
  UIWidget* line = panel->FindChild("Line");
  EXPECT_EQ(DrawnWidths(line), std::vector<uint32_t>{16u});
  HubClick(kFrench);
  EXPECT_EQ(UI().GetLanguage(), "French");
  EXPECT_EQ(DrawnWidths(line), std::vector<uint32_t>{32u}) << "drawn at once, before any tick";
  UI().Tick(0.02f);
  EXPECT_EQ(DrawnWidths(line), std::vector<uint32_t>{32u});
}

// A hidden widget is never ticked: its sprite still names no picture of the
// old language, and the UI's asset count reads only live images.
TEST_F(PictureChangeTest, AHiddenWidgetKeepsNoPictureOfTheOldLanguage) {
  UIWidget* panel = LoadWithLanguageButton(
      "  { Name = 'Badge', Pos = {0.1, 0.1}, Size = {0.1, 0.1}, MouseOff = 'Flag', Visible = 0 },\n");
  ASSERT_NE(panel, nullptr);
  UIWidget* badge = panel->FindChild("Badge");
  ASSERT_FALSE(badge->IsVisible());
  EXPECT_EQ(badge->GetSprite(0).GetImageName(), "german/flag.png");
  HubClick(kFrench);
  UI().Tick(0.02f);
  EXPECT_NE(badge->GetSprite(0).GetImageName(), "german/flag.png");
  UI().CollectAssets();
  badge->SetVisible(true);
  UI().Tick(0.02f);
  EXPECT_EQ(badge->GetSprite(0).GetImageName(), "french/flag.png") << "shown again, it shows the new picture";
  EXPECT_EQ(DrawnWidths(badge), std::vector<uint32_t>{32u});
}

// A widget drawn through its render cache draws it again when the picture
// it shows is replaced, also by one that takes the old image's address.
TEST_F(PictureChangeTest, ARenderCacheIsDrawnAgainWhenItsPictureIsReplaced) {
  WritePng("img/red.png", 16, 16, 0xFFFF0000u);
  WritePng("img/green.png", 16, 16, 0xFF00FF00u);
  UIWidget* panel = LoadWithLanguageButton(
      "  { Name = 'Lamp', Pos = {0.1, 0.1}, Size = {0.2, 0.2}, MouseOff = 'img/red.png' },\n"
      "  { Name = 'Badge', Pos = {0.4, 0.1}, Size = {0.2, 0.2}, MouseOff = 'Flag' },\n"
      "  { Name = 'Switch', Pos = {0.8, 0.6}, Size = {0.1, 0.1} },\n");
  ASSERT_NE(panel, nullptr);
  UIWidget* lamp = panel->FindChild("Lamp");
  UIWidget* badge = panel->FindChild("Badge");
  panel->FindChild("Switch")->SetEventHandler(UIWidget::kEventLmbRelease,
                                              [lamp]() { lamp->SetStateImage(UIWidget::kStateNormal, "img/green.png"); });
  for (UIWidget* w : {lamp, badge}) {
    w->SetCacheEnabled(true);
    w->SetRenderCache({0.0f, 0.0f}, {1.0f, 1.0f});
  }
  UI().Tick(0.02f);
  UI().Tick(0.02f);
  const int32_t lampDrawn = lamp->GetCacheRenderCount(), badgeDrawn = badge->GetCacheRenderCount();
  ASSERT_GE(lampDrawn, 1);
  ASSERT_GE(badgeDrawn, 1);

  HubClick({0.85f, 0.65f});
  EXPECT_EQ(lamp->GetSprite(0).GetImageName(), "img/green.png");
  UI().Tick(0.02f);
  EXPECT_EQ(lamp->GetCacheRenderCount() - lampDrawn, 1) << "the green lamp is drawn into the cache";
  EXPECT_EQ(badge->GetCacheRenderCount(), badgeDrawn) << "the badge's picture did not change";

  HubClick(kFrench);
  UI().Tick(0.02f);
  EXPECT_EQ(badge->GetCacheRenderCount() - badgeDrawn, 1) << "the French flag is drawn into the cache";
  EXPECT_EQ(lamp->GetCacheRenderCount() - lampDrawn, 1);
}

}  // namespace picture_change_test
