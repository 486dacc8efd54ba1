#include "editor/particle_editor.h"

#include <cmath>
#include <vector>

#include "core/file_list.h"
#include "core/utf.h"
#include "cutscene/particle_cutscene.h"
#include "gameflow/ui_popup_manager.h"
#include "res/resman.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"

namespace cutscene {

int32_t& ParticleEditor::GroupCounter() {
  static int32_t counter = 1;
  return counter;
}

std::string& ParticleEditor::DefaultTexture() {
  static std::string texture;
  return texture;
}

ParticleEditor::ParticleEditor(ParticleSystem& effect) : EditorPlugin(nullptr, &effect), effect_(effect) {
  SetBrush(nullptr);
  SetHelpText(kHelp);
  EditorMain::RegisterBrush("ParticleColorBrush", kColourKey, &ParticleColorBrush::Create);
  EditorMain::RegisterBrush("CutsceneSettings", kFilterKey, &ParticleVisSettingBrush::Create);
  AttachRows();
  effect_.onCleared = [this] { OnEffectCleared(); };
  effect_.onReloaded = [this] { AttachRows(); };
  const float frameTime = effect_.frameTime > 0.0f ? effect_.frameTime : ParticleSystem::kFrameTime;
  timeline_.SetFrame(static_cast<int32_t>(std::ceil(effect_.time / frameTime)));
}

ParticleEditor::~ParticleEditor() {
  effect_.onCleared = nullptr;
  effect_.onReloaded = nullptr;
  SetBrush(nullptr);
  if (ui::UIWidget* panel = timeline_.GetPanel()) panel->SetVisible(false);
}

void ParticleEditor::Install() { ParticleSystem::SetEditorMaker(&ParticleEditor::Open); }

std::unique_ptr<background::SceneEditor> ParticleEditor::Open(ParticleSystem& effect) {
  return std::make_unique<ParticleEditor>(effect);
}

void ParticleEditor::AttachRows() {
  timeline_.Clear();
  timeline_.SetFrameChanged(&ParticleEditor::OnFrame, this);
  for (ParticleCutsceneGroup* g : effect_.groups) timeline_.AddRow(&g->timelines, g->name, g);
  selected_ = effect_.groups.empty() ? nullptr : effect_.groups.front();
  timeline_.orderChanged = false;
}

void ParticleEditor::OnEffectCleared() {
  timeline_.Clear();
  timeline_.orderChanged = false;
  selected_ = nullptr;
  SetBrush(nullptr);
}

void ParticleEditor::OnFrame(int32_t frame, void* user) {
  auto* self = static_cast<ParticleEditor*>(user);
  self->effect_.SetTime(static_cast<float>(frame) * self->effect_.frameTime);
  if (editor::EditorBrush* brush = self->GetBrush()) brush->OnFrameChanged(frame);
}

void ParticleEditor::Tick(float dt) {
  EditorMain::Tick(dt);
  timeline_.Tick();
  // The group is chosen in the scene; the timeline only shows it.
  if (selected_) timeline_.SelectRowByName(selected_->name);
  else timeline_.selectedRow = -1;
}

void ParticleEditor::Render(const math::Vec2& view, float scale) {
  EditorMain::Render(view, scale);
  timeline_.Render();
  if (selected_) selected_->DrawDebug(view, scale, true);
}

bool ParticleEditor::OnKeyDown(int32_t key) {
  const bool taken = EditorMain::OnKeyDown(key);
  if (!GetBrush()) {
    if (key == kKeyM) {
      res::ResMan::Instance().DumpTextureMemory(true);
      return true;
    }
    if (key == kKeyN) {
      NewGroup();
      return true;
    }
  }
  timeline_.inactive = GetBrush() != nullptr;
  timeline_.OnKeyDown(key);
  return taken;
}

bool ParticleEditor::OnKeyRepeat(int32_t key) {
  const bool taken = EditorMain::OnKeyRepeat(key);
  if (!GetBrush()) timeline_.OnKeyRepeat();
  return taken;
}

bool ParticleEditor::OnMouseMove(const math::Vec2& point) {
  const bool taken = EditorMain::OnMouseMove(point);
  if (!GetBrush()) timeline_.OnMouseMove();
  return taken;
}

bool ParticleEditor::OnMouseRepeat(int32_t button, const math::Vec2& point) {
  const bool taken = EditorMain::OnMouseRepeat(button, point);
  if (!GetBrush()) timeline_.OnMouseRepeat(button, point);
  return taken;
}

bool ParticleEditor::OnMouseUp(int32_t button, const math::Vec2& point) {
  const bool taken = EditorMain::OnMouseUp(button, point);
  if (!GetBrush()) timeline_.OnMouseUp(button, point);
  return taken;
}

bool ParticleEditor::OnMouseWheel(int32_t delta) {
  const bool taken = EditorMain::OnMouseWheel(delta);
  if (!GetBrush()) timeline_.OnMouseWheel();
  return taken;
}

bool ParticleEditor::OnMouseDown(int32_t button, const math::Vec2& point) {
  const bool taken = EditorMain::OnMouseDown(button, point);
  if (GetBrush()) return taken;
  if (ui::UIWidget* panel = timeline_.GetPanel()) {
    const math::Vec2 a = panel->GetPosition(), b = a + panel->GetSize();
    if (point.x >= a.x && point.y >= a.y && point.x <= b.x && point.y <= b.y) {
      timeline_.OnMouseDown(button, point);
      return true;
    }
  }
  // The shell's mapping of the pointer into the effect.
  const float zoom = GetViewScale() > 0.0f ? GetViewScale() : 1.0f;
  ParticleCutsceneGroup* g = effect_.FindGroupAt(point / zoom + GetViewOffset());
  if (!g) return taken;
  selected_ = g;
  if (button == 1) AskDelete();
  return true;
}

void ParticleEditor::ResetKeyRepeat() {
  EditorMain::ResetKeyRepeat();
  if (ui::UIWidget* panel = timeline_.GetPanel()) panel->SetVisible(true);
}

void ParticleEditor::OnClose() {
  if (ui::UIWidget* panel = timeline_.GetPanel()) panel->SetVisible(false);
}

void ParticleEditor::NewGroup() {
  auto* g = new ParticleCutsceneGroup(&effect_);
  effect_.groups.push_back(g);
  selected_ = g;
  g->ResizePool(100);
  std::string& texture = DefaultTexture();
  if (texture.empty()) {
    util::FileList list;
    list.Scan("effects/*.png");
    for (int32_t i = 0; i < list.GetCount() && texture.empty(); ++i)
      if (!list.IsFolder(i)) texture = list.GetPath(i);
  }
  g->SetTexture(texture);
  g->name = "GROUP_" + std::to_string(GroupCounter()++);
  timeline_.AddRow(&g->timelines, g->name, g);
  timeline_.selectedRow = timeline_.GetRowCount() - 1;
}

void ParticleEditor::AskDelete() {
  gameflow::UIPopupManager::Instance().ShowYesNo(
      util::ToWide(kDeleteQuestion), [this](int32_t, ui::UIWidget*) { DeleteSelected(); }, {}, false, u"YES_TXT",
      u"NO_TXT");
}

void ParticleEditor::DeleteSelected() {
  if (!selected_) return;
  timeline_.RemoveRow(&selected_->timelines);
  timeline_.CancelDrags();
  effect_.RemoveGroup(selected_);
  selected_ = nullptr;
}

// ---- brushes

ParticleBrush::ParticleBrush(ParticleEditor& owner)
    : EditorBrush(&owner), owner_(owner), group_(owner.GetSelected()) {}

ParticleBrush::~ParticleBrush() = default;

ParticleColorBrush::ParticleColorBrush(ParticleEditor& owner)
    : ColorPickerBrush(owner), owner_(owner), group_(owner.GetSelected()) {
  helpText = kHelp;
}

editor::EditorBrush* ParticleColorBrush::Create(editor::EditorMain& editor) {
  auto* owner = dynamic_cast<ParticleEditor*>(&editor);
  return owner ? new ParticleColorBrush(*owner) : nullptr;
}

void ParticleColorBrush::OnColorChanged(float red, float green, float blue, float alpha) {
  colour[0] = red;
  colour[1] = green;
  colour[2] = blue;
  colour[3] = alpha;
}

void ParticleColorBrush::OnColorPicked(float red, float green, float blue, float alpha) {
  OnColorChanged(red, green, blue, alpha);
}

bool ParticleColorBrush::OnKey(int32_t key) {
  if (!group_) return false;
  static constexpr const char* kTracks[] = {"ColorStart", "ColorMid", "ColorEnd"};
  if (key < '1' || key > '3') return false;
  const int32_t frame = owner_.GetTimeline().currentFrame;
  group_->timelines.SetVec4(frame, util::HashedName(kTracks[key - '1']), {colour[0], colour[1], colour[2], colour[3]});
  // The colour curve follows the three colour tracks at this frame.
  group_->ApplyFrame(frame);
  return true;
}

ParticleVisSettingBrush::ParticleVisSettingBrush(ParticleEditor& owner) : ParticleBrush(owner) {
  helpText = kHelp;
  if (!group_) return;
  panel_ = std::make_unique<UIBrushPanel>();
  UIBrushPanel& p = *panel_;
  if (!p.GetPanel()) {
    if (!p.Create(kPanelName, {0.0f, 0.0f}, nullptr)) return;
    p.SetRemovePanel(true);
  }
  std::vector<util::HashedName> shown;
  {
    // The timeline's own parse of its filter.
    const std::string& filter = owner.GetTimeline().filter;
    size_t start = 0;
    while (start <= filter.size()) {
      const size_t end = filter.find_first_of(",|", start);
      std::string name = filter.substr(start, end == std::string::npos ? std::string::npos : end - start);
      const size_t a = name.find_first_not_of(" \t"), b = name.find_last_not_of(" \t");
      if (a != std::string::npos) shown.emplace_back(name.substr(a, b - a + 1));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  int32_t row = 1;
  for (TimelineAbstractBase* t : group_->timelines.Timelines()) {
    const std::string& name = t->name.GetName();
    p.AddText(name + "LBL", name, p.CellPos(0, row), p.SpanSize(2, 1));
    bool on = false;
    for (const util::HashedName& n : shown) on = on || n.GetHash() == t->name.GetHash();
    p.AddCheckBox(name, p.CellPos(2, row), [this](int32_t, ui::UIWidget*) { UpdateFilter(); }, on);
    if (auto* box = dynamic_cast<ui::UICheckBox*>(Find(name))) box->SetChecked(on);
    ++row;
  }
  UICutsceneBrush::PlaceBrushPanel(panel_.get());
}

editor::EditorBrush* ParticleVisSettingBrush::Create(editor::EditorMain& editor) {
  auto* owner = dynamic_cast<ParticleEditor*>(&editor);
  return owner ? new ParticleVisSettingBrush(*owner) : nullptr;
}

ui::UIWidget* ParticleVisSettingBrush::Find(const std::string& name) const {
  return panel_ && panel_->GetPanel() ? panel_->GetPanel()->FindChild(name) : nullptr;
}

void ParticleVisSettingBrush::UpdateFilter() {
  if (!group_ || !panel_ || !panel_->GetPanel()) return;
  std::string filter;
  for (TimelineAbstractBase* t : group_->timelines.Timelines())
    if (auto* box = dynamic_cast<ui::UICheckBox*>(Find(t->name.GetName())); box && box->IsChecked())
      filter += t->name.GetName() + ", ";
  owner_.GetTimeline().filter = filter;
}

}  // namespace cutscene
