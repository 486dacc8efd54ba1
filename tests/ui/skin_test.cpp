// Skins on the recording device (800 x 600): the nine parts of a frame in
// a rectangle, one stretched image, the fall-back to MouseOff, the sizes a
// skin snaps widgets to, a skin file that replaces the skins while widgets
// keep drawing, and a broken skin file.

#include <string>
#include <vector>

#include "ui/ui_skin.h"
#include "widget_kinds_fixture.h"

namespace skin_test {

using ui::UISkin;
using ui::UISkinElement;
using ui::UIWidget;
using ui_test::PixelRect;

constexpr const char* kSkins = R"(
Skin = {
  { Name = "Frame",
    MouseOff = { TL = "s/tl.png", TC = "s/tc.png", TR = "s/tr.png", CL = "s/cl.png", CC = "s/cc.png",
                 CR = "s/cr.png", BL = "s/bl.png", BC = "s/bc.png", BR = "s/br.png" },
    MouseClick = "s/pressed.png" },
  { Name = "Plate", MouseOff = "s/plate.png", ClampSize = false },
  { Name = "Loose", ClampSize = false,
    MouseOff = { TL = "s/tl.png", TC = "s/tc.png", TR = "s/tr.png", CL = "s/cl.png", CC = "s/cc.png",
                 CR = "s/cr.png", BL = "s/bl.png", BC = "s/bc.png", BR = "s/br.png" } },
  { Name = "Odd", MouseOff = 42, MouseOver = "s/plate.png" },
  { Name = "frame", MouseOff = "s/plate.png" },
}
)";

class SkinTest : public ui_test::WidgetKindTest {
 protected:
  void SetUp() override {
    WidgetKindTest::SetUp();
    // Sixteen-pixel parts, each its own colour; a 32 x 8 plate.
    const char* parts[] = {"tl", "tc", "tr", "cl", "cc", "cr", "bl", "bc", "br"};
    uint32_t colour = 0xFF101010u;
    for (const char* p : parts) {
      WritePng(std::string("s/") + p + ".png", 16, 16, colour);
      colour += 0x00101010u;
    }
    WritePng("s/plate.png", 32, 8, 0xFF336699u);
    WritePng("s/pressed.png", 32, 8, 0xFF993366u);
    WriteFile("skins.lua", kSkins);
    ASSERT_TRUE(UISkin::Load(UISkin::Instance(), "skins.lua"));
  }
  void TearDown() override {
    UISkin::Instance().Clear();
    WidgetKindTest::TearDown();
  }
  // The element's draws in a rectangle given in pixels.
  std::vector<PixelRect> DrawSkin(UISkinElement& e, int32_t state, float x, float y, float w, float h) {
    Device().ClearRecord();
    e.Draw(state, Px(x, y), Px(w, h), 0xFFFFFFFFu);
    return DrawnRects();
  }
};

TEST_F(SkinTest, TheFileMakesOneSkinPerNameWithItsStates) {
  UISkin& skins = UISkin::Instance();
  EXPECT_EQ(skins.Count(), 4) << "a second skin of a name is not taken";
  ui::UISkinData* frame = skins.Find("FRAME");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->clampSize);
  EXPECT_FALSE(frame->states[0].single);
  EXPECT_TRUE(frame->states[2].single);
  EXPECT_FALSE(frame->HasImage(1)) << "a state the file leaves out";
  EXPECT_TRUE(frame->states[0].parts[4].HasImage());
  const math::Vec2 part = frame->GetPartSize(0);
  EXPECT_NEAR(part.x, 16.0f / kW, 1e-6f);
  EXPECT_NEAR(part.y, 16.0f / kH, 1e-6f);
  ui::UISkinData* odd = skins.Find("Odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_FALSE(odd->HasImage(0)) << "a number is no state";
  EXPECT_TRUE(odd->HasImage(1));
  EXPECT_FALSE(skins.Find("Plate")->clampSize);
}

TEST_F(SkinTest, NinePartsFillTheRectangleWithFixedCorners) {
  std::unique_ptr<UISkinElement> e(UISkinElement::Create("Frame", UISkin::Instance()));
  // 40 x 64 pixels at (100, 100): corners 16 x 16, the top and bottom edges
  // 8 wide, the side edges 32 high, the centre 8 x 32; column by column.
  const auto rects = DrawSkin(*e, 0, 100, 100, 40, 64);
  ASSERT_EQ(rects.size(), 9u);
  const PixelRect want[9] = {
      {100, 100, 116, 116}, {100, 116, 116, 148}, {100, 148, 116, 164},  // left column
      {116, 100, 124, 116}, {116, 116, 124, 148}, {116, 148, 124, 164},  // middle column
      {124, 100, 140, 116}, {124, 116, 140, 148}, {124, 148, 140, 164},  // right column
  };
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_NEAR(rects[i].left, want[i].left, 0.01f) << i;
    EXPECT_NEAR(rects[i].top, want[i].top, 0.01f) << i;
    EXPECT_NEAR(rects[i].right, want[i].right, 0.01f) << i;
    EXPECT_NEAR(rects[i].bottom, want[i].bottom, 0.01f) << i;
  }
  // Each part draws its own image: nine textures.
  std::vector<uint32_t> textures;
  for (const auto& d : Draws()) textures.push_back(d.state.texture[0]);
  std::sort(textures.begin(), textures.end());
  EXPECT_EQ(std::unique(textures.begin(), textures.end()) - textures.begin(), 9);
}

TEST_F(SkinTest, NarrowAndShortRectanglesDropTheMiddleAndTheFarSide) {
  std::unique_ptr<UISkinElement> e(UISkinElement::Create("Frame", UISkin::Instance()));
  // 24 wide: no middle column; the right corners overlap the left ones.
  auto rects = DrawSkin(*e, 0, 100, 100, 24, 64);
  ASSERT_EQ(rects.size(), 6u);
  EXPECT_NEAR(rects[3].left, 108.0f, 0.01f) << "the right column starts at x + 24 - 16";
  // 8 wide and 8 high: the left column's top part only.
  rects = DrawSkin(*e, 0, 100, 100, 8, 8);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_NEAR(rects[0].right, 116.0f, 0.01f) << "the corner keeps its size";
}

TEST_F(SkinTest, AStateOfOneImageStretchesAndAMissingStateFallsBackToMouseOff) {
  std::unique_ptr<UISkinElement> frame(UISkinElement::Create("Frame", UISkin::Instance()));
  auto rects = DrawSkin(*frame, 2, 100, 100, 60, 30);
  ASSERT_EQ(rects.size(), 1u) << "MouseClick is one image";
  EXPECT_NEAR(rects[0].Width(), 60.0f, 0.01f);
  EXPECT_NEAR(rects[0].Height(), 30.0f, 0.01f);
  EXPECT_EQ(DrawSkin(*frame, 1, 100, 100, 60, 40).size(), 9u) << "MouseOver is not given: MouseOff";
  std::unique_ptr<UISkinElement> odd(UISkinElement::Create("Odd", UISkin::Instance()));
  EXPECT_TRUE(DrawSkin(*odd, 0, 100, 100, 60, 30).empty()) << "neither the state nor MouseOff has an image";
  std::unique_ptr<UISkinElement> none(UISkinElement::Create("Nothing", UISkin::Instance()));
  EXPECT_TRUE(DrawSkin(*none, 0, 100, 100, 60, 30).empty());
  EXPECT_FLOAT_EQ(none->FitSize({0.2f, 0.1f}).x, 0.2f) << "no skin clamps nothing";
}

TEST_F(SkinTest, SizesSnapToWholeParts) {
  std::unique_ptr<UISkinElement> frame(UISkinElement::Create("Frame", UISkin::Instance()));
  const float d = 16.0f / kW, e = 16.0f / kH;
  math::Vec2 fit = frame->FitSize({2.2f * d, 3.0f * e});
  EXPECT_NEAR(fit.x, 3.0f * d, 1e-6f) << "2.2 parts round up to 3";
  EXPECT_NEAR(fit.y, 3.0f * e, 1e-6f) << "a whole number of parts stays";
  fit = frame->FitSize({0.0f, 0.0f});
  EXPECT_NEAR(fit.x, 3.0f * d, 1e-6f) << "no size: three parts square";
  EXPECT_NEAR(fit.y, 3.0f * e, 1e-6f);
  std::unique_ptr<UISkinElement> plate(UISkinElement::Create("Plate", UISkin::Instance()));
  EXPECT_FLOAT_EQ(plate->FitSize({0.0f, 0.0f}).x, 0.0f) << "ClampSize off";
  std::unique_ptr<UISkinElement> frameOfOne(UISkinElement::Create("Odd", UISkin::Instance()));
  EXPECT_FLOAT_EQ(frameOfOne->FitSize({0.123f, 0.1f}).x, 0.123f) << "MouseOff not nine-part: as asked";

  // A widget loaded with a skin takes the snapped size.
  UIWidget* w = LoadOne(R"({ Name = "P", Children = {
      { Name = "Framed", SkinElement = "Frame", Size = { 0.044, 0.08 } },
      { Name = "Unsized", SkinElement = "Frame" } } })",
                        "Framed");
  EXPECT_NEAR(w->GetSize().x, 3.0f * d, 1e-6f);
  EXPECT_NEAR(w->GetSize().y, 3.0f * e, 1e-6f);
  EXPECT_NEAR(UI().FindWidget("Unsized")->GetSize().x, 3.0f * d, 1e-6f);
  EXPECT_TRUE(w->HasVisual());
}

TEST_F(SkinTest, ASkinnedWidgetDrawsItsSkinInsteadOfItsImagesInItsState) {
  WritePng("img/off.png", 8, 8, 0xFF0000FFu);
  UIWidget* w = Add(nullptr, "w", Px(100, 100), Px(40, 40));
  w->SetStateImage(0, "img/off.png");
  w->SetSkinElement("Frame");
  EXPECT_EQ(RenderRects(w).size(), 9u) << "the skin, not the image";
  w->ChangeState(UIWidget::kStateClick);
  const auto rects = RenderRects(w);
  ASSERT_EQ(rects.size(), 1u) << "the click state's single image";
  EXPECT_NEAR(rects[0].Width(), 40.0f, 0.01f);
  // The pass's offset and scale apply to the skin too.
  Device().ClearRecord();
  w->RenderAt(Px(100, 100), 2.0f, false);
  EXPECT_NEAR(RectOf(Draws()[0]).left, 0.0f, 0.01f);
  EXPECT_NEAR(RectOf(Draws()[0]).Width(), 80.0f, 0.01f);
}

TEST_F(SkinTest, ReloadingTheSkinFileKeepsWidgetsDrawing) {
  UIWidget* w = Add(nullptr, "w", Px(100, 100), Px(40, 40));
  w->SetSkinElement("Frame");
  UIWidget* other = Add(nullptr, "other", Px(200, 100), Px(30, 30));
  other->SetSkinElement("Plate");
  ASSERT_EQ(RenderRects(w).size(), 9u);
  // The new file turns the frame into one image and has no plate.
  WriteFile("skins2.lua", R"(Skin = { { Name = "Frame", MouseOff = "s/plate.png" } })");
  ASSERT_TRUE(UISkin::Load(UISkin::Instance(), "skins2.lua"));
  EXPECT_EQ(RenderRects(w).size(), 1u) << "the element finds the new skin of its name";
  EXPECT_TRUE(RenderRects(other).empty()) << "a skin that is gone draws nothing";
  EXPECT_EQ(other->GetSkinElementName(), "Plate");
  // Loading the first file again brings the plate back to its widget.
  ASSERT_TRUE(UISkin::Load(UISkin::Instance(), "skins.lua"));
  EXPECT_EQ(RenderRects(other).size(), 1u);
  EXPECT_EQ(RenderRects(w).size(), 9u);
  // A widget copied from a skinned one gets its own element.
  std::unique_ptr<UIWidget> copy(w->Clone());
  UISkin::Instance().Clear();
  EXPECT_TRUE(RenderRects(copy.get()).empty());
  EXPECT_EQ(copy->GetSkinElementName(), "Frame");
}

TEST_F(SkinTest, AFileThatDoesNotRunEmptiesTheSkins) {
  testing_util::LogCapture log;
  WriteFile("broken.lua", "Skin = { { Name = 'X', ");
  EXPECT_FALSE(UISkin::Load(UISkin::Instance(), "broken.lua"));
  EXPECT_TRUE(log.Contains("Unable to load UI theme broken.lua!", MSG_ERROR));
  EXPECT_EQ(UISkin::Instance().Count(), 0);
  EXPECT_FALSE(UISkin::Load(UISkin::Instance(), "missing.lua"));
  EXPECT_TRUE(log.Contains("Unable to load UI theme missing.lua!", MSG_ERROR));
  // A file without the table is no error: it only has no skins.
  WriteFile("empty.lua", "Other = {}");
  EXPECT_TRUE(UISkin::Load(UISkin::Instance(), "empty.lua"));
  EXPECT_EQ(UISkin::Instance().Count(), 0);
}

}  // namespace skin_test
