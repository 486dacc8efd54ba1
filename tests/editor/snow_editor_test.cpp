// The snow-layer editor over a snow effect: the layer brush's keys and its
// panel (counter, flake count, distance sliders), the controls' edits, and
// the wind brush's aim and spread.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "anim/anim_fixture.h"
#include "cutscene/vfx_effects.h"
#include "editor/snow_editor.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_slider.h"
#include "vfx/vfx_snow.h"

namespace {

using cutscene::SnowEditLayerBrush;
using cutscene::SnowEditWindBrush;
using cutscene::VFXSnowEditor;

// The effect holds the editor, and the editor holds the current brush. Raw pointers from Editor(),
// Layers() and GetBrush() are good only until the editor closes or another brush is chosen.
class SnowEditorTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    editor::EditorMain::SetSnapshotFolderOverride("autosave");
    // Install comes before ToggleEditor, since the effect builds its editor through the maker that
    // is set here and taken back in TearDown.
    VFXSnowEditor::Install();
    effect_ = std::make_unique<cutscene::VFXSnowLayer>();
    effect_->ToggleEditor();
  }
  void TearDown() override {
    // The effect goes first and takes its editor and the brush's panel with it, while the base
    // fixture's graphics still stand.
    effect_.reset();
    cutscene::SetSnowEditorMaker(nullptr);
    editor::EditorMain::SetSnapshotFolderOverride("");
    AnimTest::TearDown();
  }
  VFXSnowEditor* Editor() const { return dynamic_cast<VFXSnowEditor*>(effect_->editor.get()); }
  // Presses '1', which chooses the layer brush, and gives back that brush, or null if another kind
  // is active.
  SnowEditLayerBrush* Layers() {
    Editor()->OnKeyDown('1');
    return dynamic_cast<SnowEditLayerBrush*>(Editor()->GetBrush());
  }
  // The "(none)" keeps a missing widget apart from one whose text is empty, which is a value the
  // tests expect.
  std::string Text(SnowEditLayerBrush& brush, const char* name) {
    ui::UIWidget* w = brush.Widget(name);
    return w ? w->GetText() : "(none)";
  }
  // Returns -1 for a missing or wrong widget, a value that no slider check here expects.
  float Slider(SnowEditLayerBrush& brush, const char* name) {
    auto* s = dynamic_cast<ui::UISlider*>(brush.Widget(name));
    return s ? s->GetValue() : -1.0f;
  }

  std::unique_ptr<cutscene::VFXSnowLayer> effect_;
};

TEST_F(SnowEditorTest, NAddsALayerOfTheDefaultFlakesAndDeleteSelectsThePrevious) {
  ASSERT_TRUE(effect_->IsEditing());
  EXPECT_EQ(Editor()->GetHelpText(), VFXSnowEditor::kHelp);
  SnowEditLayerBrush* brush = Layers();
  ASSERT_NE(brush, nullptr);
  ASSERT_NE(ui::UIManager::Instance().FindPanel(SnowEditLayerBrush::kPanelName), nullptr);
  // The counter reads selected/total, counted from 1; 0/0 means that there is no layer.
  EXPECT_EQ(Text(*brush, "WIDGET_LAYERC"), "0/0");

  EXPECT_TRUE(Editor()->OnKeyDown(SnowEditLayerBrush::kN));
  vfx::VFXSnow& snow = *effect_->snow;
  ASSERT_EQ(snow.GetLayers().size(), 1u);
  const vfx::VFXSnowPart& first = *snow.GetLayers()[0];
  EXPECT_EQ(first.imageName, "spr_snow_001");
  EXPECT_EQ(first.GetCount(), 100);
  EXPECT_FLOAT_EQ(first.sizeRange.x, 0.7f);
  EXPECT_FLOAT_EQ(first.sizeRange.y, 1.0f);
  EXPECT_EQ(Text(*brush, "WIDGET_LAYERC"), "1/1");
  EXPECT_EQ(Text(*brush, "WIDGET_PARTC"), "100");
  // The sliders map 0..1 onto distances 0.3..1.0. The lower end 0.7 shows as (0.7 - 0.3) / 0.7 =
  // 0.571, and the upper end 1.0 as 1. Moving a slider runs the same sum backwards: 0.3 + 0.7 *
  // value.
  EXPECT_NEAR(Slider(*brush, "m_pSliderX"), 0.571f, 1e-3f);
  EXPECT_NEAR(Slider(*brush, "m_pSliderY"), 1.0f, 1e-5f);

  // Both distance sliders at 0: the nearest range.
  brush->OnDistance(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(brush->CurrentLayer()->sizeRange.x, 0.3f);
  EXPECT_FLOAT_EQ(brush->CurrentLayer()->sizeRange.y, 0.3f);
  // Counts that are not whole positive numbers are ignored.
  for (const char* text : {"0", "-5", "many", "12x"}) {
    // "12x" is refused as a whole and not read as 12; the layer keeps its 100 flakes.
    brush->OnCountEntered(text);
    EXPECT_EQ(brush->CurrentLayer()->GetCount(), 100) << text;
  }
  brush->OnCountEntered("40");
  EXPECT_EQ(brush->CurrentLayer()->GetCount(), 40);

  // A new layer is added at the end and becomes the selected one.
  Editor()->OnKeyDown(SnowEditLayerBrush::kN);
  EXPECT_EQ(Text(*brush, "WIDGET_LAYERC"), "2/2");
  Editor()->OnKeyDown(editor::keys::kUp);
  EXPECT_EQ(Text(*brush, "WIDGET_LAYERC"), "1/2");
  Editor()->OnKeyDown(editor::keys::kDown);
  Editor()->OnKeyDown(editor::keys::kDown);
  EXPECT_EQ(Text(*brush, "WIDGET_LAYERC"), "2/2") << "held at the last";
  Editor()->OnKeyDown(editor::keys::kDelete);
  EXPECT_EQ(Text(*brush, "WIDGET_LAYERC"), "1/1") << "the previous layer takes over";
  // Removes the last layer left, so the next press finds nothing to delete.
  Editor()->OnKeyDown(editor::keys::kDelete);
  EXPECT_TRUE(Editor()->OnKeyDown(editor::keys::kDelete)) << "handled with no layers too";
  EXPECT_EQ(Text(*brush, "WIDGET_LAYERC"), "0/0");
  EXPECT_EQ(Text(*brush, "WIDGET_PARTC"), "");
  EXPECT_FALSE(brush->OnKey('Q'));

  // A texture picked with no layer changes nothing for new layers.
  brush->OnPicked("effects/spark");
  // The pick goes to a selected layer, not to the brush's own default texture.
  EXPECT_EQ(brush->texture, "spr_snow_001");
}

TEST_F(SnowEditorTest, TheSpeedSliderMovesTheLayerAtOnceButShowsTheSnowsSpeedAgain) {
  SnowEditLayerBrush* brush = Layers();
  Editor()->OnKeyDown(SnowEditLayerBrush::kN);
  // Read before the slider moves, as the value to compare with afterwards.
  const float saved = effect_->snow->GetSpeed();
  brush->OnSpeed(0.25f);
  EXPECT_FLOAT_EQ(brush->CurrentLayer()->fallSpeed, 0.25f);
  // OnSpeed writes to the selected layer, while Refresh fills the slider from the snow's own
  // speed. The slider therefore goes back to the saved value although the layer keeps 0.25.
  brush->Refresh();
  EXPECT_FLOAT_EQ(Slider(*brush, "m_pSpeedSlider"), saved);
  brush->OnPreInit(false);
  EXPECT_FALSE(effect_->snow->prefill);
  // Choosing the wind brush takes the panel away.
  Editor()->OnKeyDown('2');
  EXPECT_EQ(ui::UIManager::Instance().FindPanel(SnowEditLayerBrush::kPanelName), nullptr);
}

TEST_F(SnowEditorTest, TheWindFollowsThePointerAndAHeldButtonSpreadsIt) {
  Editor()->OnKeyDown('2');
  auto* wind = dynamic_cast<SnowEditWindBrush*>(Editor()->GetBrush());
  ASSERT_NE(wind, nullptr);
  // The wind is the pointer's offset from the screen centre: (0.7, 0.5) - (0.5, 0.5) = (0.2, 0).
  // The snow gets it split into a unit direction (1, 0) and the length 0.2 as gust strength.
  wind->Aim({0.7f, 0.5f});
  EXPECT_NEAR(wind->wind.x, 0.2f, 1e-5f);
  EXPECT_NEAR(effect_->snow->wind.direction.x, 1.0f, 1e-5f);
  EXPECT_NEAR(effect_->snow->wind.gustStrength, 0.2f, 1e-5f);
  wind->held = true;
  // With the button held, the angle between pointer and arrow becomes the spread. The offset
  // (-0.2, 0.0001) points almost straight back, about 179.97 degrees. Near 180 the sign can be
  // either, hence the fabs.
  wind->Aim({0.3f, 0.5001f});
  EXPECT_NEAR(std::fabs(wind->spread), 180.0f, 0.5f) << "opposite the arrow";
  // The brush keeps the spread in degrees and the snow in radians; 0.01745 is the factor between
  // them, so 180 gives about 3.14.
  EXPECT_NEAR(std::fabs(effect_->snow->wind.angleRandomness), 180.0f * 0.01745f, 0.01f);
  EXPECT_NEAR(wind->wind.x, 0.2f, 1e-5f) << "the arrow stays while the button is held";
  effect_->ToggleEditor();
  EXPECT_FALSE(effect_->IsEditing());
}

}  // namespace
