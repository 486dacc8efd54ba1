/*
 * Edits one particle effect by turning keys, clicks and panel entries into group values and
 * timeline keys. Input reaches the shell first, which may open a brush; while no brush is open,
 * the timeline and group picking get it too. The selected group is the shared state: a brush
 * copies that pointer when it is made, changes the group as it renders and lays keys at the
 * timeline's current frame. Frame changes run the other way, from the timeline through OnFrame
 * into the effect and then the brush. Rows, selection and brushes point at groups the effect
 * holds, so they have to be dropped or rebuilt whenever the groups change.
 */
#include "editor/particle_editor.h"

#include <cmath>
#include <vector>

#include "core/timer.h"
#include "core/file_list.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "core/string_format.h"
#include "editor/ui_selection.h"
#include "gfx/dd_man.h"
#include "core/utf.h"
#include "cutscene/particle_cutscene.h"
#include "gameflow/ui_popup_manager.h"
#include "res/resman.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"

namespace cutscene {

// Returned by reference so that NewGroup can count it up. Deleting a group does not lower it:
// after GROUP_1 and GROUP_2, removing GROUP_2 still makes the next one GROUP_3.
int32_t& ParticleEditor::GroupCounter() {
  static int32_t counter = 1;
  return counter;
}

// Empty until NewGroup finds a file, then shared by later groups so that the folder is not scanned
// again.
std::string& ParticleEditor::DefaultTexture() {
  static std::string texture;
  return texture;
}

ParticleEditor::ParticleEditor(ParticleSystem& effect) : SceneShell(nullptr, &effect), effect_(effect) {
  SetBrush(nullptr);
  SetHelpText(kHelp);
  EditorMain::RegisterBrush("SourceEmitter", kSourceKey, &ParticleSourceBrush::Create);
  EditorMain::RegisterBrush("VelocityLife", kVelocityKey, &ParticleVelocityLife::Create);
  EditorMain::RegisterBrush("ParticleGravityBrush", kGravityKey, &ParticleGravityBrush::Create);
  EditorMain::RegisterBrush("ParticleAutoBrush", kAutoKey, &ParticleAutoBrush::Create);
  EditorMain::RegisterBrush("ParticleColorBrush", kColourKey, &ParticleColorBrush::Create);
  EditorMain::RegisterBrush("CutsceneSettings", kFilterKey, &ParticleVisSettingBrush::Create);
  AttachRows();
  // Both hooks capture this editor, so the destructor has to take them off the effect, which can
  // outlive it.
  effect_.onCleared = [this] { OnEffectCleared(); };
  effect_.onReloaded = [this] { AttachRows(); };
  // An unset or negative frame time falls back to the default, which also keeps the division below
  // from dividing by zero. Part frames round up: a time of 0.25 at 0.1 per frame is 2.5, so the
  // timeline starts on frame 3.
  const float frameTime = effect_.frameTime > 0.0f ? effect_.frameTime : ParticleSystem::kFrameTime;
  timeline_.SetFrame(static_cast<int32_t>(std::ceil(effect_.time / frameTime)));
}

// The hooks go first so that the effect cannot call into a half-destroyed editor. The brush is
// released while the timeline and the effect reference it uses are still there.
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

// Rebuilds the rows from the effect's groups. Each row holds a pointer to its group and to that
// group's timelines, so this has to run again after a reload. The selection moves to the first
// group, or to null when there is none.
void ParticleEditor::AttachRows() {
  timeline_.Clear();
  timeline_.SetFrameChanged(&ParticleEditor::OnFrame, this);
  for (ParticleCutsceneGroup* g : effect_.groups) timeline_.AddRow(&g->timelines, g->name, g);
  selected_ = effect_.groups.empty() ? nullptr : effect_.groups.front();
  timeline_.orderChanged = false;
}

// Rows, selection and an open brush all hold pointers to groups that the effect has just dropped,
// so all three are let go together.
void ParticleEditor::OnEffectCleared() {
  timeline_.Clear();
  timeline_.orderChanged = false;
  selected_ = nullptr;
  SetBrush(nullptr);
}

// Static because the timeline takes a plain function and a user pointer. Frame 10 at 0.05 per
// frame sets the time to 0.5. The effect is moved before the brush is told, so the brush reads the
// group's values at the new time.
void ParticleEditor::OnFrame(int32_t frame, void* user) {
  auto* self = static_cast<ParticleEditor*>(user);
  self->effect_.SetTime(static_cast<float>(frame) * self->effect_.frameTime);
  if (editor::EditorBrush* brush = self->GetBrush()) brush->OnFrameChanged(frame);
}

// The row is set again on each tick, after the timeline's own, so a row picked there does not
// replace the scene's choice. With no group, -1 stands for no row.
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

// The brush test comes after the shell has had the key, because that call may just have opened or
// closed a brush. The result is the shell's answer, except for M and N, which return before the
// timeline sees them.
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
  // Unlike the other input, key presses reach the timeline even with a brush open, so the flag has
  // to be up to date before the call.
  timeline_.inactive = GetBrush() != nullptr;
  timeline_.OnKeyDown(key);
  return taken;
}

// Repeats, moves, releases and the wheel share one pattern: the shell goes first, the timeline
// follows only if no brush is open afterwards, and the shell's answer is returned.
bool ParticleEditor::OnKeyRepeat(int32_t key) {
  const bool taken = EditorMain::OnKeyRepeat(key);
  if (!GetBrush()) timeline_.OnKeyRepeat();
  return taken;
}

void ParticleEditor::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
  EditorMain::OnMouseMove(from, to);
  if (!GetBrush()) timeline_.OnMouseMove();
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

// A press is offered in a fixed order: shell, open brush, timeline panel, then the groups in the
// scene. The panel comes before the scene so that a click on a row does not also pick a group
// behind it.
bool ParticleEditor::OnMouseDown(int32_t button, const math::Vec2& point) {
  const bool taken = EditorMain::OnMouseDown(button, point);
  if (GetBrush()) return taken;
  if (ui::UIWidget* panel = timeline_.GetPanel()) {
    const math::Vec2 a = panel->GetPosition(), b = a + panel->GetSize();
    // The edges count as inside, so a press exactly on the border still belongs to the timeline.
    if (point.x >= a.x && point.y >= a.y && point.x <= b.x && point.y <= b.y) {
      timeline_.OnMouseDown(button, point);
      return true;
    }
  }
  // The shell's mapping of the pointer into the effect.
  const float zoom = GetViewScale() > 0.0f ? GetViewScale() : 1.0f;
  // The pointer is divided by the zoom before the offset is added: x of 400 at zoom 2 with offset
  // 50 gives 250 in the effect. A click that meets no group leaves the selection as it was.
  ParticleCutsceneGroup* g = effect_.FindGroupAt(point / zoom + GetViewOffset());
  if (!g) return taken;
  // The group is selected before the question is asked, because DeleteSelected works on the
  // selection and is given no group of its own.
  selected_ = g;
  if (button == 1) AskDelete();
  return true;
}

// Besides resetting the repeat, this shows the timeline panel again, which OnClose and the
// destructor hide.
void ParticleEditor::ResetKeyRepeat() {
  EditorMain::ResetKeyRepeat();
  if (ui::UIWidget* panel = timeline_.GetPanel()) panel->SetVisible(true);
}

void ParticleEditor::OnClose() {
  if (ui::UIWidget* panel = timeline_.GetPanel()) panel->SetVisible(false);
}

// The new group goes straight into the effect's list, and the editor keeps only a plain pointer to
// it. Removal therefore goes through the effect in DeleteSelected.
void ParticleEditor::NewGroup() {
  auto* g = new ParticleCutsceneGroup(&effect_);
  effect_.groups.push_back(g);
  selected_ = g;
  g->ResizePool(100);
  std::string& texture = DefaultTexture();
  // The scan stops at the first entry that is not a folder. If none is found the name stays empty,
  // the group gets that empty name, and the next new group scans again.
  if (texture.empty()) {
    util::FileList list;
    list.Scan("effects/*.png");
    for (int32_t i = 0; i < list.GetCount() && texture.empty(); ++i)
      if (!list.IsFolder(i)) texture = list.GetPath(i);
  }
  g->SetTexture(texture);
  // The name has to be set before the row is added, since the row takes it and Tick finds the row
  // by it.
  g->name = "GROUP_" + std::to_string(GroupCounter()++);
  timeline_.AddRow(&g->timelines, g->name, g);
  timeline_.selectedRow = timeline_.GetRowCount() - 1;
}

// The deletion runs from the Yes callback, so it applies to the group selected at that moment;
// with nothing selected by then, nothing is deleted.
void ParticleEditor::AskDelete() {
  gameflow::UIPopupManager::Instance().ShowYesNo(
      util::ToWide(kDeleteQuestion), [this](int32_t, ui::UIWidget*) { DeleteSelected(); }, {}, false, u"YES_TXT",
      u"NO_TXT");
}

// The row goes and drags are cancelled while the group's timelines still exist, because both may
// refer to them. The group is removed after that, and the pointer is cleared last.
void ParticleEditor::DeleteSelected() {
  if (!selected_) return;
  timeline_.RemoveRow(&selected_->timelines);
  timeline_.CancelDrags();
  effect_.RemoveGroup(selected_);
  selected_ = nullptr;
}

// ---- brushes

math::Vec2 BrushPanel::GetItemSize() const {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // Turns pixels into shares of the screen: with an inverse width of 1/1400 the 140 pixels become
  // 0.1, and with an inverse height of 1/1000 the 20 become 0.02.
  return {140.0f * m.inverseWidth, 20.0f * m.inverseHeight};
}

// The group is fixed here, so a later change of selection does not redirect an open brush. The
// pointer is stored at once so that the first movement is measured from where it really was.
ParticleBrush::ParticleBrush(ParticleEditor& owner)
    : EditorBrush(&owner), owner_(owner), group_(owner.GetSelected()) {
  lastMouse_ = GetMouseWorldPos();
}

// Either pointer may be null: some brushes have no panel, and creating one can fail.
ParticleBrush::~ParticleBrush() {
  if (panel_ && panel_->GetPanel()) panel_->GetPanel()->SetVisible(false);
}

// Widgets without a visual count as empty space. Giving up the focus matters because brushes
// ignore their digit keys while a text entry has it.
void ParticleBrush::OnRelease() {
  ui::UIManager& ui = ui::UIManager::Instance();
  ui::UIWidget* hit = ui.HitTest(owner_.GetMousePosition(), false, nullptr);
  if (!hit || !hit->HasVisual()) ui.SetTextFocus(nullptr);
}

// Gives null when there is no panel as well as when the name is unknown, so callers test one
// result for both.
ui::UIWidget* ParticleBrush::Find(const std::string& name) const {
  return panel_ && panel_->GetPanel() ? panel_->GetPanel()->FindChild(name) : nullptr;
}

math::Vec2 ParticleBrush::GroupPosition() const {
  return group_ ? owner_.GetEffect().origin + group_->position : math::Vec2{};
}

int32_t ParticleBrush::Frame() const { return owner_.GetTimeline().currentFrame; }

namespace {

// The alive flag is tested first so that the manager's instance is not asked for once it is gone.
bool ParticleTextFocus() { return ui::UIManagerAlive && ui::UIManager::Instance().HasTextFocus(); }
// Text that does not start with a number gives 0, and trailing text is dropped: "12ab" gives 12.
int32_t IntOf(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

// ---- ParticleSourceBrush

ParticleSourceBrush::ParticleSourceBrush(ParticleEditor& owner) : ParticleBrush(owner) {
  // With no group there is nothing to edit, so the brush marks itself finished and makes no panel.
  // The entry callbacks below use the group without a test and rely on this.
  if (!group_) {
    finished = true;
    return;
  }
  helpText = kHelp;
  panel_ = std::make_unique<BrushPanel>();
  ui::UICodePanel& p = *panel_;
  // If the panel cannot be made the brush still works by pointer and keys, as Find then returns
  // null and the field updates are skipped.
  if (!p.Create(kPanelName, {0.0f, 0.0f}, nullptr)) return;
  p.SetRemovePanel(true);
  const math::Vec2 one = p.SpanSize(1, 1);
  // One string serves as both widget name and text, so a label can later be found by what it first
  // showed.
  auto label = [&](const char* name, int32_t row) { p.AddText(name, name, p.CellPos(0, row), one); };
  label("PartC", 0);
  p.AddText("PartMax", "MaxC", p.CellPos(1, 0), one);
  label("Part/Sec", 1);
  p.AddEntry("PartSec", p.CellPos(1, 1), one, [this](int32_t, ui::UIWidget* w) {
    rate_ = IntOf(w->GetTextString());
    ApplyLifeAndRate();
  });
  label("Life Min", 2);
  p.AddEntry("PartLifeMin", p.CellPos(1, 2), one, [this](int32_t, ui::UIWidget* w) {
    life_.x = std::strtof(w->GetTextString().c_str(), nullptr);
    ApplyLifeAndRate();
  });
  label("Life Max", 3);
  p.AddEntry("PartLifeMax", p.CellPos(1, 3), one, [this](int32_t, ui::UIWidget* w) {
    life_.y = std::strtof(w->GetTextString().c_str(), nullptr);
    ApplyLifeAndRate();
  });
  label("Texture", 4);
  // A working entry beside the label, under a name of its own.
  p.AddEntry("TextureEntry", p.CellPos(1, 4), one, [this](int32_t, ui::UIWidget* w) {
    // The label is found by its widget name, which stays "Texture" after its text has become the
    // file's name.
    group_->SetTexture(w->GetTextString());
    if (ui::UIWidget* l = Find("Texture")) l->SetText(w->GetTextString());
  });
  // Member pointers let one loop build the four flag boxes. A new flag needs a row here and an
  // entry in OnFrameChanged, which sets the ticks.
  const struct {
    const char* label;
    const char* box;
    int32_t row;
    bool ParticleCutsceneGroup::*flag;
  } boxes[] = {{"IsSquare", "IsSquareCb", 5, &ParticleCutsceneGroup::squareSize},
               {"ConstSize", "ConstSizeCb", 6, &ParticleCutsceneGroup::uniformSize},
               {"Additive", "AdditiveCB", 7, &ParticleCutsceneGroup::additive},
               {"Rotating", "RotatingCB", 8, &ParticleCutsceneGroup::rotating}};
  for (const auto& b : boxes) {
    label(b.label, b.row);
    // Copied so that the callback holds the member pointer itself; the table is gone once the
    // constructor returns.
    auto flag = b.flag;
    p.AddCheckBox(b.box, p.CellPos(1, b.row), [this, flag](int32_t, ui::UIWidget* w) {
      if (auto* box = dynamic_cast<ui::UICheckBox*>(w)) group_->*flag = box->IsChecked();
    }, false);
  }
  p.AddText("SizeFrom", "SizeFrom %", p.CellPos(0, 9), one);
  p.AddEntry("PartSizeFrom", p.CellPos(1, 9), one, [this](int32_t, ui::UIWidget* w) {
    // Entries are whole percentages and the group stores factors: typing 50 stores 0.5, and
    // OnFrameChanged multiplies by 100 to show it.
    group_->particleSize.x = static_cast<float>(IntOf(w->GetTextString())) * 0.01f;
  });
  p.AddText("SizeTo", "SizeTo %", p.CellPos(0, 10), one);
  p.AddEntry("PartSizeTo", p.CellPos(1, 10), one, [this](int32_t, ui::UIWidget* w) {
    group_->particleSize.y = static_cast<float>(IntOf(w->GetTextString())) * 0.01f;
  });
  if (ui::UIWidget* root = p.GetPanel()) {
    root->SetAbsPos({0.01f, 0.01f});
    // The panel is fitted only after all cells are in, since its size comes from them.
    p.FitToContent();
    root->SetVisible(true);
  }
  // The boxes and most entries were made blank and take the group's values here. The pool size is
  // shown separately because OnFrameChanged does not write it.
  OnFrameChanged(Frame());
  ShowPoolSize();
}

// Returns null when the editor is not a particle editor, so this brush cannot be made for another
// kind. The other Create methods follow the same pattern.
editor::EditorBrush* ParticleSourceBrush::Create(editor::EditorMain& editor) {
  auto* owner = dynamic_cast<ParticleEditor*>(&editor);
  return owner ? new ParticleSourceBrush(*owner) : nullptr;
}

// Rate and life are set together, so editing one sends the held value of the other. The life is
// read back because the group may have adjusted it, and the pool size is shown again as it can
// change too.
void ParticleSourceBrush::ApplyLifeAndRate() {
  group_->SetLifespanAndRate(life_, static_cast<float>(rate_));
  life_ = group_->lifespan;
  ShowPoolSize();
}

void ParticleSourceBrush::ShowPoolSize() {
  if (ui::UIWidget* w = Find("PartMax")) w->SetText(util::FormatNumber(group_ ? group_->GetCount() : 0));
}

void ParticleSourceBrush::OnFrameChanged(int32_t /*frame*/) {
  if (!group_) return;
  const float cycle = group_->particleLife;
  const int32_t count = group_->GetCount();
  // The rate is worked out from the pool: 64 particles over a cycle of 2 are 0.03125 apart, which
  // gives 32 per second. Fractions are dropped, and an empty pool or a zero cycle gives 0 instead
  // of a division by zero.
  rate_ = cycle > 0.0f && count > 0 ? static_cast<int32_t>(1.0f / (cycle / static_cast<float>(count))) : 0;
  life_ = group_->lifespan;
  auto set = [this](const char* name, const std::string& text) {
    if (ui::UIWidget* w = Find(name)) w->SetText(text);
  };
  char text[32];
  // Two decimals are for show only; life_ keeps the full value, and that is what key 4 stores.
  snprintf(text, sizeof text, "%.2f", static_cast<double>(life_.x));
  set("PartLifeMin", text);
  snprintf(text, sizeof text, "%.2f", static_cast<double>(life_.y));
  set("PartLifeMax", text);
  set("PartSec", std::to_string(rate_));
  const std::pair<const char*, bool> flags[] = {{"IsSquareCb", group_->squareSize},
                                                {"ConstSizeCb", group_->uniformSize},
                                                {"AdditiveCB", group_->additive},
                                                {"RotatingCB", group_->rotating}};
  for (const auto& [name, on] : flags)
    if (auto* box = dynamic_cast<ui::UICheckBox*>(Find(name))) box->SetChecked(on);
  set("PartSizeFrom", std::to_string(static_cast<int32_t>(group_->particleSize.x * 100.0f)));
  set("PartSizeTo", std::to_string(static_cast<int32_t>(group_->particleSize.y * 100.0f)));
}

// Editing happens here, once per drawn frame, from the modifier keys held. With Shift, a move from
// (10, 10) to (14, 13) grows an area of (50, 50) to (54, 53).
void ParticleSourceBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  if (!group_) return;
  const math::Vec2 mouse = GetMouseWorldPos();
  if (editor::IsCtrlDown()) group_->SetOffset(mouse);
  if (editor::IsShiftDown()) group_->areaSize = group_->areaSize + (mouse - lastMouse_);
  group_->DrawDebug(viewOffset, viewScale, true);
  // Stored on each frame, with or without Shift, so that pressing Shift later does not add the
  // whole distance travelled before it.
  lastMouse_ = mouse;
}

bool ParticleSourceBrush::OnKey(int32_t key) {
  // While an entry has the focus, digits are text being typed and must not lay keys.
  if (!group_ || ParticleTextFocus()) return false;
  CutsceneTimeline* t = &group_->timelines;
  const int32_t frame = Frame();
  switch (key) {
    case 13: {
      std::vector<std::string> kinds;
      ParticleCutsceneFactory::ListSourceTypes(kinds);
      if (editor::TextSelect* picker = owner_.OpenTextSelect(this, "Emitter type")) picker->SetEntries(kinds, false);
      // Both pickers answer through OnPicked, and this flag tells it whether the name is an
      // emitter type or a texture.
      pickingSource_ = true;
      return true;
    }
    // The digit keys store what the group holds now at the current frame; the lifespan comes from
    // the brush's own copy.
    case '1': SetVec2KeyByName("Pos", group_->position, t, frame); return true;
    case '2': SetVec2KeyByName("Size", group_->areaSize, t, frame); return true;
    case '3': SetVec2KeyByName("PartSize", group_->particleSize, t, frame); return true;
    case '4': SetVec2KeyByName("Lifespan", life_, t, frame); return true;
    case '5': t->SetString(frame, util::HashedName("Texture"), group_->textureName); return true;
    case 'T':
      if (editor::UISpriteSet* picker = owner_.OpenSpriteSelect(this, "Texture")) picker->LoadSprites("effects/sprites.lua", true);
      pickingSource_ = false;
      return true;
    default: return false;
  }
}

// The meaning of the name depends on which picker was opened last. A texture is also written to
// the label, as the typed entry does.
void ParticleSourceBrush::OnPicked(const std::string& name) {
  if (!group_) return;
  if (pickingSource_) {
    group_->SetSource(name);
  } else {
    if (ui::UIWidget* l = Find("Texture")) l->SetText(name);
    group_->SetTexture(name);
  }
}

// ---- ParticleVelocityLife

ParticleVelocityLife::ParticleVelocityLife(ParticleEditor& owner) : ParticleBrush(owner) {
  helpText = kHelp;
  if (!group_) {
    finished = true;
    return;
  }
  // Render writes all three values back on each frame, so they have to start from the group's own;
  // otherwise opening the brush would set the untouched ones to 0.
  velocity_ = group_->initialForce;
  direction_ = group_->direction;
  spread_ = group_->directionRandomness;
}

editor::EditorBrush* ParticleVelocityLife::Create(editor::EditorMain& editor) {
  auto* owner = dynamic_cast<ParticleEditor*>(&editor);
  return owner ? new ParticleVelocityLife(*owner) : nullptr;
}

void ParticleVelocityLife::Render(const math::Vec2& viewOffset, float viewScale) {
  if (!group_) return;
  const math::Vec2 p = GroupPosition(), m = GetMouseWorldPos();
  // One value follows the pointer at a time, and Ctrl wins over Shift. The spread is the angle
  // between the held direction and the pointer. With Shift, a group at (0, 0) and a pointer at
  // (30, 40) give a velocity of 50.
  if (editor::IsCtrlDown()) spread_ = math::AngleDiff(direction_, math::DirectionAngle(p, m));
  else if (editor::IsShiftDown()) velocity_ = (m - p).Length();
  else direction_ = math::DirectionAngle(p, m);
  group_->direction = direction_;
  group_->directionRandomness = spread_;
  group_->initialForce = velocity_;
  group_->DrawDebug(viewOffset, viewScale, true);
  lastMouse_ = m;
}

bool ParticleVelocityLife::OnKey(int32_t key) {
  if (!group_ || ParticleTextFocus()) return false;
  CutsceneTimeline* t = &group_->timelines;
  switch (key) {
    // The keys read the group, which Render has already brought up to date with the pointer.
    case '1': SetFloatKeyByName("Direction", group_->direction, t, Frame()); return true;
    case '2': SetFloatKeyByName("DirRandom", group_->directionRandomness, t, Frame()); return true;
    case '3': SetFloatKeyByName("InitialForce", group_->initialForce, t, Frame()); return true;
    default: return false;
  }
}

// ---- ParticleGravityBrush

ParticleGravityBrush::ParticleGravityBrush(ParticleEditor& owner) : ParticleBrush(owner) {
  helpText = kHelp;
  if (!group_) finished = true;
}

editor::EditorBrush* ParticleGravityBrush::Create(editor::EditorMain& editor) {
  auto* owner = dynamic_cast<ParticleEditor*>(&editor);
  return owner ? new ParticleGravityBrush(*owner) : nullptr;
}

void ParticleGravityBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  if (!group_) return;
  const math::Vec2 p = GroupPosition(), m = GetMouseWorldPos();
  // Direction and distance to the pointer both count: a pointer 60 units away gives gravity of
  // length 60. No modifier is needed, so gravity follows the pointer for as long as the brush is
  // open.
  group_->gravity = math::AngleToVector(math::DirectionAngle(p, m)) * (m - p).Length();
  group_->DrawDebug(viewOffset, viewScale, true);
  dd::DdMan::Instance().AddLine2D(p, p + group_->gravity, 0xFFFFFFFFu);
  lastMouse_ = m;
}

bool ParticleGravityBrush::OnKey(int32_t key) {
  if (!group_ || ParticleTextFocus()) return false;
  if (key != '1') return false;
  SetVec2KeyByName("Gravity", group_->gravity, &group_->timelines, Frame());
  return true;
}

// ---- ParticleAutoBrush

ParticleAutoBrush::ParticleAutoBrush(ParticleEditor& owner) : ParticleBrush(owner) { helpText = kHelp; }

editor::EditorBrush* ParticleAutoBrush::Create(editor::EditorMain& editor) {
  auto* owner = dynamic_cast<ParticleEditor*>(&editor);
  return owner ? new ParticleAutoBrush(*owner) : nullptr;
}

// Called for the press and then from each Tick while recording. The first call only notes the time
// and the current frame, so from frame 10 the first key lands on 11, the next on 12.
void ParticleAutoBrush::OnPress() {
  if (!group_) return;
  const float now = util::Timer::Instance().GetTotalTime();
  if (!recording_) {
    recording_ = true;
    lastKeyTime_ = now;
    frame_ = Frame();
  }
  // At most one key is laid per call and the clock restarts from now, so a late call adds a single
  // key and does not catch up on missed ones.
  if (now - lastKeyTime_ > VFXEntry::kFrameTime) {
    ++frame_;
    lastKeyTime_ = now;
    SetVec2KeyByName("Pos", group_->position, &group_->timelines, frame_);
  }
}

void ParticleAutoBrush::OnRelease() {
  // Recording is cleared first, which stops Tick from calling OnPress again.
  recording_ = false;
  ParticleBrush::OnRelease();
}

void ParticleAutoBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  if (!group_) return;
  // This moves the group while recording; OnPress only stores the position it finds.
  if (recording_) group_->SetOffset(GetMouseWorldPos());
  group_->DrawDebug(viewOffset, viewScale, true);
}

// This brush derives from the colour picker and not from ParticleBrush, so it holds its own editor
// and group. Without a group it still opens, but OnKey does nothing.
ParticleColorBrush::ParticleColorBrush(ParticleEditor& owner)
    : ColorPickerBrush(owner), owner_(owner), group_(owner.GetSelected()) {
  helpText = kHelp;
}

editor::EditorBrush* ParticleColorBrush::Create(editor::EditorMain& editor) {
  auto* owner = dynamic_cast<ParticleEditor*>(&editor);
  return owner ? new ParticleColorBrush(*owner) : nullptr;
}

// Only the held colour changes here; the group is untouched until a key is laid. Before any colour
// is reported all four parts are 0, and that is what would be keyed.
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
  // The range test guards the array index below: '2' minus '1' is 1, which picks ColorMid.
  if (key < '1' || key > '3') return false;
  const int32_t frame = owner_.GetTimeline().currentFrame;
  group_->timelines.SetVec4(frame, util::HashedName(kTracks[key - '1']), {colour[0], colour[1], colour[2], colour[3]});
  // The colour curve follows the three colour tracks at this frame.
  group_->ApplyFrame(frame);
  return true;
}

ParticleVisSettingBrush::ParticleVisSettingBrush(ParticleEditor& owner) : ParticleBrush(owner) {
  helpText = kHelp;
  // Without a group there are no tracks to list, so no panel is made and UpdateFilter returns at
  // once.
  if (!group_) return;
  panel_ = std::make_unique<BrushPanel>();
  ui::UICodePanel& p = *panel_;
  if (!p.GetPanel()) {
    if (!p.Create(kPanelName, {0.0f, 0.0f}, nullptr)) return;
    p.SetRemovePanel(true);
  }
  std::vector<util::HashedName> shown;
  {
    // The timeline's own parse of its filter.
    const std::string& filter = owner.GetTimeline().filter;
    size_t start = 0;
    // The loop also runs when start equals the length, so an empty filter or a closing separator
    // ends in one blank piece. "Pos, Size, " gives Pos, Size and a blank, which is dropped.
    while (start <= filter.size()) {
      const size_t end = filter.find_first_of(",|", start);
      std::string name = filter.substr(start, end == std::string::npos ? std::string::npos : end - start);
      const size_t a = name.find_first_not_of(" \t"), b = name.find_last_not_of(" \t");
      // A piece of only blanks has no first character to keep and is skipped, so both trim
      // positions are valid when used.
      if (a != std::string::npos) shown.emplace_back(name.substr(a, b - a + 1));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  int32_t row = 1;
  for (TimelineAbstractBase* t : group_->timelines.Timelines()) {
    const std::string& name = t->name.GetName();
    // The label gets a suffix because the check box takes the bare track name, by which
    // UpdateFilter looks it up.
    p.AddText(name + "LBL", name, p.CellPos(0, row), p.SpanSize(2, 1));
    bool on = false;
    // Names are compared by hash, and a track starts ticked if any filter entry matches it.
    for (const util::HashedName& n : shown) on = on || n.GetHash() == t->name.GetHash();
    p.AddCheckBox(name, p.CellPos(2, row), [this](int32_t, ui::UIWidget*) { UpdateFilter(); }, on);
    if (auto* box = dynamic_cast<ui::UICheckBox*>(Find(name))) box->SetChecked(on);
    ++row;
  }
  if (ui::UIWidget* root = p.GetPanel()) {
    root->SetAbsPos({0.01f, 0.01f});
    p.FitToContent();
    root->SetVisible(true);
  }
}

editor::EditorBrush* ParticleVisSettingBrush::Create(editor::EditorMain& editor) {
  auto* owner = dynamic_cast<ParticleEditor*>(&editor);
  return owner ? new ParticleVisSettingBrush(*owner) : nullptr;
}

// Rebuilds the filter from the boxes on each click, in track order, so earlier entries that match
// no track of this group are lost. Pos and Gravity ticked give "Pos, Gravity, ", whose closing
// separator the constructor's parse drops; no ticks give an empty filter.
void ParticleVisSettingBrush::UpdateFilter() {
  if (!group_ || !panel_ || !panel_->GetPanel()) return;
  std::string filter;
  for (TimelineAbstractBase* t : group_->timelines.Timelines())
    if (auto* box = dynamic_cast<ui::UICheckBox*>(Find(t->name.GetName())); box && box->IsChecked())
      filter += t->name.GetName() + ", ";
  owner_.GetTimeline().filter = filter;
}

}  // namespace cutscene
