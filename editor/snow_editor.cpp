/*
 * Connects a falling-snow effect to an in-place editor with two brushes, one for its layers and
 * one for its wind. Install hands the effect a maker function, Open builds the editor on that
 * effect, and number keys choose the brush. Both brushes reach the snow through Snow(), which asks
 * the editor afresh each time and may return null. The layer brush edits through panel callbacks
 * and keys, then calls Refresh to bring its cached layer, index and widgets back in line with the
 * snow. The wind brush works once per drawn frame from the pointer's position.
 */
#include "editor/snow_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/math_util.h"
#include "cutscene/vfx_effects.h"
#include "editor/ui_selection.h"
#include "gfx/dd_man.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_slider.h"
#include "vfx/vfx_snow.h"

namespace cutscene {

namespace {

// Sliders map linearly to flake sizes: a slider at 0 means 0.3, at 0.5 means 0.5 * 0.7 + 0.3 =
// 0.65, at 1 means 1.0. OnDistance applies this and Refresh inverts it, so both must use the same
// pair.
constexpr float kNear = 0.3f;
constexpr float kSpan = 0.7f;
// Degrees to radians, as the wind's spread is kept.
constexpr float kRadians = 0.01745f;

template <class Brush>
editor::EditorBrush* Make(editor::EditorMain& owner) {
  return new Brush(&owner);
}

// Null when the brush has no editor or belongs to another kind of editor.
VFXSnowEditor* SnowEditorOf(const editor::EditorBrush& brush) { return dynamic_cast<VFXSnowEditor*>(brush.editor); }

}  // namespace

// ---------------------------------------------------------------- editor

VFXSnowEditor::VFXSnowEditor(VFXSnowLayer& effect) : SceneShell(nullptr, &effect), effect_(effect) {
  SetHelpText(kHelp);
  EditorMain::RegisterBrush("SnowEditLayerBrush", '1', &Make<SnowEditLayerBrush>);
  EditorMain::RegisterBrush("SnowEditWindBrush", '2', &Make<SnowEditWindBrush>);
}

void VFXSnowEditor::Install() { SetSnowEditorMaker(&VFXSnowEditor::Open); }

std::unique_ptr<background::SceneEditor> VFXSnowEditor::Open(VFXSnowLayer& effect) {
  return std::make_unique<VFXSnowEditor>(effect);
}

// A borrowed pointer: the effect keeps ownership.
vfx::VFXSnow* VFXSnowEditor::GetSnow() const { return effect_.snow.get(); }

vfx::VFXSnow* SnowEditorBrushBase::Snow() const {
  VFXSnowEditor* owner = SnowEditorOf(*this);
  return owner ? owner->GetSnow() : nullptr;
}

// ---------------------------------------------------------------- layers

SnowEditLayerBrush::SnowEditLayerBrush(editor::EditorMain* owner) : SnowEditorBrushBase(owner) {
  // A panel with this name may still be registered, so it goes first and the name then belongs to
  // the new one. The alive flag is tested before the manager is touched.
  if (ui::UIManagerAlive) {
    ui::UIManager& manager = ui::UIManager::Instance();
    if (ui::UIWidget* leftover = manager.FindPanel(kPanelName)) manager.RemovePanel(leftover, true);
  }
  using H = ui::UIWidget::EventHandler;
  editor::SnowBrushPanel& p = panel_;
  if (p.Create(kPanelName, {0.0f, 0.0f}, nullptr)) {
    p.SetRemovePanel(true);
    const math::Vec2 cell{-1.0f, -1.0f};
    p.AddText("Layers", "Layers", p.CellPos(0, 0), cell);
    p.AddText("PreInit", "PreInit", p.CellPos(0, 1), cell);
    p.AddText("SpeedScale", "SpeedScale", p.CellPos(0, 2), cell);
    p.AddText("WIDGET_LAYERC", "", p.CellPos(1, 0), cell);
    // The callbacks capture this brush, so the panel's controls must not fire after the brush is
    // gone.
    p.AddCheckBox("m_pPreInit", p.CellPos(1, 1), H([this](int32_t, ui::UIWidget* w) {
                    if (auto* box = dynamic_cast<ui::UICheckBox*>(w)) OnPreInit(box->IsChecked());
                  }),
                  false);
    p.AddSlider("m_pSpeedSlider", p.CellPos(1, 2), p.SpanSize(2, 1), H([this](int32_t, ui::UIWidget* w) {
                  if (auto* slider = dynamic_cast<ui::UISlider*>(w)) OnSpeed(slider->GetValue());
                }));
    p.AddText("PartC", "PartC", p.CellPos(0, 4), cell);
    p.AddText("RangeMin", "RangeMin", p.CellPos(0, 5), cell);
    p.AddText("RangeMax", "RangeMax", p.CellPos(0, 6), cell);
    p.AddText("Texture", "Texture", p.CellPos(0, 7), cell);
    // A missing widget turns into empty text, which OnCountEntered rejects.
    p.AddEntry("WIDGET_PARTC", p.CellPos(1, 4), cell,
               H([this](int32_t, ui::UIWidget* w) { OnCountEntered(w ? w->GetText() : std::string()); }));
    // Both sliders share this handler because the size range is set as a pair: moving one sends
    // the other's present value along with it.
    const H distance([this](int32_t, ui::UIWidget*) {
      auto* x = dynamic_cast<ui::UISlider*>(Widget("m_pSliderX"));
      auto* y = dynamic_cast<ui::UISlider*>(Widget("m_pSliderY"));
      if (x && y) OnDistance(x->GetValue(), y->GetValue());
    });
    p.AddSlider("m_pSliderX", p.CellPos(1, 5), p.SpanSize(2, 1), distance);
    p.AddSlider("m_pSliderY", p.CellPos(1, 6), p.SpanSize(2, 1), distance);
    p.AddText("WIDGET_TEXTURE", "", p.CellPos(1, 7), p.SpanSize(2, 1));
    if (ui::UIWidget* panel = p.GetPanel()) {
      panel->SetAbsPos({0.01f, 0.1f});
      // Fitting comes after the last control is added, so that it takes them all in.
      p.FitToContent();
      panel->Show();
    }
  }
  // Runs even if the panel could not be created, because the keys still need layer_ and index_
  // set.
  Refresh();
  helpText = kHelp;
}

SnowEditLayerBrush::~SnowEditLayerBrush() = default;

ui::UIWidget* SnowEditLayerBrush::Widget(const char* name) const {
  ui::UIWidget* panel = panel_.GetPanel();
  return panel ? panel->FindChild(name) : nullptr;
}

// layer_ is a raw pointer into the snow's own list, so it is cleared and fetched again here.
// Anything that adds, removes or switches layers has to call this before layer_ is used again.
void SnowEditLayerBrush::Refresh() {
  vfx::VFXSnow* snow = Snow();
  layer_ = nullptr;
  const int32_t count = snow ? static_cast<int32_t>(snow->GetLayers().size()) : 0;
  if (count > 0) {
    // The Down key raises the index without a limit and relies on this clamp: with 3 layers, index
    // 3 falls back to 2.
    index_ = std::clamp(index_, 0, count - 1);
    layer_ = snow->GetLayers()[static_cast<size_t>(index_)].get();
  } else {
    index_ = 0;
  }
  char text[64];
  if (ui::UIWidget* counter = Widget("WIDGET_LAYERC")) {
    if (snow) {
      // Shown counting from one: index 0 of 3 layers reads "1/3", and snow without layers reads
      // "0/0".
      std::snprintf(text, sizeof text, "%i/%i", count > 0 ? index_ + 1 : 0, count);
      counter->SetText(text);
    } else {
      counter->SetText("");
    }
  }
  if (auto* box = dynamic_cast<ui::UICheckBox*>(Widget("m_pPreInit"))) box->SetChecked(snow && snow->prefill);
  if (auto* speed = dynamic_cast<ui::UISlider*>(Widget("m_pSpeedSlider"))) speed->SetValue(snow ? snow->GetSpeed() : 0.0f);
  auto* x = dynamic_cast<ui::UISlider*>(Widget("m_pSliderX"));
  auto* y = dynamic_cast<ui::UISlider*>(Widget("m_pSliderY"));
  ui::UIWidget* flakes = Widget("WIDGET_PARTC");
  ui::UIWidget* image = Widget("WIDGET_TEXTURE");
  if (layer_) {
    std::snprintf(text, sizeof text, "%i", layer_->GetCount());
    if (flakes) flakes->SetText(text);
    if (image) image->SetText(layer_->imageName);
    // Inverse of OnDistance: a stored size of 0.65 puts the slider at (0.65 - 0.3) / 0.7 = 0.5.
    if (x) x->SetValue((layer_->sizeRange.x - kNear) / kSpan);
    if (y) y->SetValue((layer_->sizeRange.y - kNear) / kSpan);
  } else {
    if (flakes) flakes->SetText("");
    if (image) image->SetText("");
    if (x) x->SetValue(0.0f);
    if (y) y->SetValue(0.0f);
  }
}

bool SnowEditLayerBrush::OnKey(int32_t key) {
  // While a text field has focus, letters such as N and T are typing, not commands.
  if (ui::UIManagerAlive && ui::UIManager::Instance().HasTextFocus()) return false;
  vfx::VFXSnow* snow = Snow();
  switch (key) {
    case editor::keys::kUp:
      if (index_ > 0) --index_;
      break;
    case editor::keys::kDown:
      ++index_;
      break;
    case editor::keys::kDelete:
      // layer_ may point at the removed layer until the Refresh after the switch replaces it.
      if (snow && !snow->GetLayers().empty()) snow->RemoveLayer(index_);
      break;
    case kN:
      // The new layer becomes the current one by moving the index to the end of the list; if
      // adding fails, the index stays.
      if (snow && snow->AddLayer(texture, 100, {0.7f, 1.0f}))
        index_ = static_cast<int32_t>(snow->GetLayers().size()) - 1;
      break;
    case kT:
      if (editor && editor->OpenSpriteSelect(this, "Texture")) {
        if (auto* picker = dynamic_cast<editor::UISpriteSet*>(editor->GetPicker())) {
          picker->LoadSprites(kSprites, true);
          picker->Show(true);
        }
      }
      // Nothing has changed yet, so Refresh is left to OnPicked.
      return true;
    default:
      return false;
  }
  Refresh();
  return true;
}

void SnowEditLayerBrush::OnPicked(const std::string& pickedName) {
  if (!layer_ || pickedName.empty()) return;
  // Remembered as well as applied, so the next layer made with N starts with the same texture.
  texture = pickedName;
  layer_->imageName = pickedName;
  layer_->SetImage(pickedName);
  Refresh();
}

void SnowEditLayerBrush::OnCountEntered(const std::string& text) {
  if (!layer_) return;
  char* end = nullptr;
  // The end pointer exposes trailing characters: "12x" stops at the x and is refused, while "120"
  // is consumed whole.
  const long value = std::strtol(text.c_str(), &end, 10);
  // Nothing that is not a whole positive number reaches the flake array.
  if (end == text.c_str() || *end != '\0' || value <= 0 || value > vfx::CyclicFX::kMaxCount) return;
  layer_->SetParticleCount(static_cast<int32_t>(value));
}

void SnowEditLayerBrush::OnPreInit(bool checked) {
  if (vfx::VFXSnow* snow = Snow()) snow->prefill = checked;
}

void SnowEditLayerBrush::OnSpeed(float value) {
  if (layer_) layer_->fallSpeed = value;
}

void SnowEditLayerBrush::OnDistance(float nearer, float farther) {
  if (layer_) layer_->SetSizeRange({nearer * kSpan + kNear, farther * kSpan + kNear});
}

// ---------------------------------------------------------------- wind

void SnowEditWindBrush::Aim(const math::Vec2& mouse) {
  vfx::VFXSnow* snow = Snow();
  if (!snow) return;
  const math::Vec2 centre{0.5f, 0.5f};
  if (held) {
    // While the button is held, the wind stays frozen and the pointer's angle away from it becomes
    // the spread. The spread is kept in degrees for drawing and converted for the snow: 30 becomes
    // 30 * 0.01745 = 0.5235.
    spread = math::AngleBetween(wind, mouse - centre);
    snow->wind.angleRandomness = spread * kRadians;
    snow->wind.gustTimer.Restart();
  } else {
    // The offset from the screen centre gives both direction and length: a pointer at (0.8, 0.5)
    // yields (0.3, 0).
    wind = mouse - centre;
    lastMouse = mouse;
    snow->wind.SetDirection(wind);
  }
}

void SnowEditWindBrush::Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) {
  if (!editor) return;
  // Aiming comes first so that the lines show this frame's wind and spread.
  Aim(editor->GetMousePosition());
  const math::Vec2 centre{0.5f, 0.5f};
  dd::DdMan& dd = dd::DdMan::Instance();
  dd.AddLine2D(centre, centre + wind, kRed);
  math::Vec2 left = wind, right = wind;
  // The grey lines are the wind turned by the spread to either side, marking the range of the
  // randomness.
  left.Rotate(-spread);
  right.Rotate(spread);
  dd.AddLine2D(centre, centre + left, kGrey);
  dd.AddLine2D(centre, centre + right, kGrey);
}

}  // namespace cutscene
