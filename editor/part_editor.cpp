/*
 * Lets a user shape a particle system live: the editor owns a system and its emitter, keeps at
 * most one group selected, and its number keys choose brushes that write pointer positions into
 * that group. Brushes reach the editor through EditorOf and measure from Origin; Force2Brush and
 * ParticleSizeBrush take one value per left release and preview the current one on each tick. The
 * selection is a raw pointer into the system, so selection and brush are dropped before the system
 * is replaced or handed out. Saving goes through PartScene, which looks up the current system each
 * time.
 */
#include "editor/part_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "anim/part2d_cache.h"
#include "anim/part2d_force.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "app/input_keyboard.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "editor/ui_selection.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"

namespace part2d {

namespace {

constexpr int32_t kAlt = 18;

float PixelX() { return util::ScreenMetrics::Instance().inverseWidth; }
float PixelY() { return util::ScreenMetrics::Instance().inverseHeight; }

bool AltHeld() { return input::IsAltDown() || input::Keyboard::Instance().IsKeyDown(kAlt); }
bool KeyHeld(int32_t key) { return input::Keyboard::Instance().IsKeyDown(static_cast<uint32_t>(key)); }

math::Vec2 Transform(const math::Vec2& p, const math::Vec2& view, float scale) { return (p - view) * scale; }

// A format with one placeholder ignores b, and text beyond the 96-byte buffer is cut off.
std::string Format(const char* format, float a, float b) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// Each instantiation is a plain function, so its address fits the brush table. The new brush
// belongs to whoever takes the returned pointer.
template <class Brush>
editor::EditorBrush* Make(editor::EditorMain& owner) {
  return new Brush(&owner);
}

editor::EditorBrush* MakeColorRamp(editor::EditorMain& owner) { return new ColorRampBrush(owner); }

// The emitter holds a raw pointer to its system, so this link has to be made again whenever either
// of them is replaced.
void PlaceSystem(Part2DSystem& system, Part2DEmitter& emitter) {
  system.position = {0.5f, 0.5f};
  emitter.system = &system;
}

}  // namespace

// Null when the brush has no editor or sits in another kind of editor; brush methods test for it
// before they touch a group.
PartEditor* EditorOf(const editor::EditorBrush& brush) { return dynamic_cast<PartEditor*>(brush.editor); }

// ---------------------------------------------------------------- scene adapter

bool PartScene::Save(const std::string& path) {
  // system_ points at the editor's owning pointer, not at the system itself, so a save after
  // LoadSystem writes the new system.
  Part2DSystem* system = system_ ? system_->get() : nullptr;
  // LoadSystem rejects a file without groups, so one saved from an empty system could not be
  // opened again.
  if (!system || system->GetGroupCount() == 0) {
    LOG(MSG_WARNING) << "Particle system not saved to " << path << ": it has no group";
    return false;
  }
  if (!system->Save(path)) {
    LOG(MSG_ERROR) << "Particle system could not be written to " << path;
    return false;
  }
  return true;
}

bool PartScene::Load(const std::string& path) {
  // Loading replaces the whole system, and only the owner can also drop the selection and brush
  // that point into the old one.
  owner_.LoadSystem(path);
  return false;
}

// ---------------------------------------------------------------- editor

PartEditorParts::PartEditorParts(PartEditor& owner, std::unique_ptr<Part2DSystem> system,
                                 std::unique_ptr<Part2DEmitter> emitter)
    : scene_(owner, &system_), system_(std::move(system)), emitter_(std::move(emitter)) {
  // A system handed in stays where its owner draws it (an effect's sparks
  // over their fire); one made here starts at the screen's centre.
  if (!system_) {
    system_ = std::make_unique<Part2DSystem>();
    system_->position = {0.5f, 0.5f};
  }
  if (!emitter_) emitter_ = std::make_unique<Part2DEmitter>();
  // Done for handed-in parts too, since an emitter may arrive unlinked or linked to a different
  // system.
  emitter_->system = system_.get();
}

PartEditorParts::~PartEditorParts() = default;

// Bases are built in declaration order, so PartEditorParts has to be declared ahead of SceneShell
// for scene_ to exist when its address is passed on.
PartEditor::PartEditor(std::unique_ptr<Part2DSystem> system, std::unique_ptr<Part2DEmitter> emitter)
    : PartEditorParts(*this, std::move(system), std::move(emitter)), SceneShell(&scene_) {
  SetHelpText(kHelp);
  // The hot keys are digit characters, whose values equal the virtual-key codes of the digit row.
  EditorMain::RegisterBrush("Groups", '1', &Make<GroupBrush>);
  EditorMain::RegisterBrush("SetTexture", '2', &SpriteSelectBrush::Create);
  EditorMain::RegisterBrush("InitialForce", '3', &Make<InitialForceBrush>);
  EditorMain::RegisterBrush("ParticleSize", '4', &Make<ParticleSizeBrush>);
  EditorMain::RegisterBrush("Gravity", '5', &Make<GravityBrush>);
  EditorMain::RegisterBrush("Lifespan", '6', &Make<LifespanBrush>);
  EditorMain::RegisterBrush("StretchPart", '7', &Make<StretchPartBrush>);
  EditorMain::RegisterBrush("ColorRamp", '0', &MakeColorRamp);
  SetDefaultExtension("p2d");
  SetSnapshotAfterBrush(true);
  // A new level name takes the opening snapshot under it.
  SetLevelName("p2d");
}

PartEditor::~PartEditor() {
  // The shell's U may have left the interface deaf.
  if (ui::UIManagerAlive) ui::UIManager::Instance().SetInputEnabled(true);
}

void PartEditor::Install() { cutscene::SetParticleEditorMaker(&PartEditor::Open); }

std::unique_ptr<cutscene::ParticleEditorLink> PartEditor::Open(std::unique_ptr<Part2DSystem> system,
                                                               std::unique_ptr<Part2DEmitter> emitter) {
  return std::make_unique<PartEditor>(std::move(system), std::move(emitter));
}

// Gives the system up. The selection and the brush go first because they may point at its groups.
// When the emitter is wanted too, call this before TakeEmitter: the emitter's link can be cleared
// only while the editor still holds it. Afterwards system_ is null, which the other methods test
// for.
std::unique_ptr<Part2DSystem> PartEditor::TakeSystem() {
  group_ = nullptr;
  SetBrush(nullptr);
  if (emitter_) emitter_->system = nullptr;
  return std::move(system_);
}

std::unique_ptr<Part2DEmitter> PartEditor::TakeEmitter() { return std::move(emitter_); }

// Reads into a fresh system and judges success by its group count, so a missing or empty file
// leaves the current system, selection and brush untouched. On success the emitter is new as well,
// and the system starts at the screen's centre wherever the old one stood.
bool PartEditor::LoadSystem(const std::string& path) {
  auto loaded = std::make_unique<Part2DSystem>();
  loaded->Load(path);
  if (loaded->GetGroupCount() == 0) return false;
  group_ = nullptr;
  // A brush may hold the old system's group.
  SetBrush(nullptr);
  system_ = std::move(loaded);
  emitter_ = std::make_unique<Part2DEmitter>();
  PlaceSystem(*system_, *emitter_);
  return true;
}

// The point the brushes measure from: the selected group's place, or the system's when none is
// selected. A system at (0.5, 0.5) with a group offset of (0.1, 0) gives (0.6, 0.5).
math::Vec2 PartEditor::Origin() const {
  if (!system_) return {};
  return group_ ? system_->position + group_->offset : system_->position;
}

bool PartEditor::OnKeyDown(int32_t key) {
  // The shell sees each key first, but its answer counts only for keys not listed below; the
  // editor's own keys run either way and report true even with nothing selected.
  bool handled = EditorMain::OnKeyDown(key);
  switch (key) {
    case kTab:
      // Steps through modes 0, 1, 2 and back to 0.
      if (emitter_) emitter_->mode = (emitter_->mode + 1) % 3;
      return true;
    case kA:
      if (group_) group_->additive = !group_->additive;
      return true;
    case kR:
      if (group_) group_->lockRect = !group_->lockRect;
      return true;
    case kS:
      if (group_) group_->lockSize = !group_->lockSize;
      return true;
    case kF:
      // With Shift, F mirrors the system at once; alone it sets a flag that Tick enforces.
      if (editor::IsShiftDown()) {
        if (system_) system_->mirrored = !system_->mirrored;
      } else {
        groupsCentred_ = !groupsCentred_;
      }
      return true;
    default:
      return handled;
  }
}

std::string PartEditor::InfoText() const {
  if (!group_) return "";
  const Part2DGroup& g = *group_;
  char text[1024];
  // genRate is the time between particles, so its reciprocal is the rate: 0.02 shows as 50. Zero
  // or less shows 0 instead of dividing, and the cast when printing drops fractions.
  const float perSecond = g.genRate > 0.0f ? 1.0f / g.genRate : 0.0f;
  std::snprintf(text, sizeof text,
                "Force offset\t\t: %s\nMax PartC\t\t\t: %i\nParts / second\t\t: %i\nParticle lifespan\t: (%1.2f to "
                "%1.2f)\nSprite\t\t\t\t: %s\nInitial Size\t\t: (%.2f, %.2f) to (%.2f, %.2f)\nFinal Size\t\t\t: "
                "(%.2f, %.2f) to (%.2f, %.2f)\nStretch Speed\t\t: (%.2f)%s%s",
                groupsCentred_ ? "Forcing groups centered" : "", g.GetCapacity(), static_cast<int>(perSecond),
                g.lifespan.x, g.lifespan.y, g.GetImageName().c_str(), g.sizeFromMin.x, g.sizeFromMin.y,
                g.sizeFromMax.x, g.sizeFromMax.y, g.sizeToMin.x, g.sizeToMin.y, g.sizeToMax.x, g.sizeToMax.y,
                g.stretchSpeed, g.lockRect ? ", Force Rectangular" : "", g.lockSize ? ", Lock Size" : "");
  return text;
}

void PartEditor::Tick(float dt) {
  EditorMain::Tick(dt);
  if (system_ && emitter_) {
    system_->Update(dt);
    emitter_->Update(dt);
    // The offsets themselves are overwritten on each tick while the flag is on, so switching it
    // off does not bring the old positions back.
    if (groupsCentred_)
      for (int32_t i = 0; i < system_->GetGroupCount(); ++i) system_->GetGroup(i)->offset = {0.0f, 0.0f};
  }
  if (group_ && IsHelpShown()) FontManager::Printf({0.5f, 0.5f}, "%s", InfoText().c_str());
}

void PartEditor::Render(const math::Vec2& view, float scale) {
  EditorMain::Render(view, scale);
  dd::DdMan& dd = dd::DdMan::Instance();
  if (system_) {
    system_->Render(view, scale);
    for (int32_t i = 0; i < system_->GetGroupCount(); ++i) system_->GetGroup(i)->DrawDebug(view, scale);
    // The radius is 30 pixels as a fraction of the screen width, multiplied by the scale so the
    // ring grows with the zoom.
    if (group_) dd.AddCircle2D(Transform(Origin(), view, scale), 30.0f * PixelX() * scale, kRed);
    const math::Vec2 c = system_->position;
    dd.AddLine2D({c.x - 4.0f * PixelX(), c.y}, {c.x + 4.0f * PixelX(), c.y}, kRed);
    dd.AddLine2D({c.x, c.y - 5.0f * PixelY()}, {c.x, c.y + 5.0f * PixelY()}, kRed);
    FontManager::Printf(c, "System center");
  }
}

// ---------------------------------------------------------------- groups

GroupBrush::GroupBrush(editor::EditorMain* owner) : EditorBrush(owner) { helpText = kHelp; }

// Returns the first group, in index order, whose box holds the point, so of two overlapping groups
// the lower index wins. The 20-pixel margin keeps a group with no birth spread clickable; on a
// screen 1000 pixels wide, a spread of 0.05 reaches 0.07 to each side.
Part2DGroup* GroupBrush::GroupAt(const math::Vec2& point) const {
  PartEditor* owner = EditorOf(*this);
  Part2DSystem* system = owner ? owner->GetSystem() : nullptr;
  if (!system) return nullptr;
  for (int32_t i = 0; i < system->GetGroupCount(); ++i) {
    Part2DGroup* group = system->GetGroup(i);
    const math::Vec2 d = point - (system->position + group->offset);
    const math::Vec2 reach{group->fuzzyBirth.x + 20.0f * PixelX(), group->fuzzyBirth.y + 20.0f * PixelY()};
    // fuzzyBirth turns negative after an Alt drag left or up, so the reach is compared by absolute
    // value.
    if (std::fabs(d.x) <= std::fabs(reach.x) && std::fabs(d.y) <= std::fabs(reach.y)) return group;
  }
  return nullptr;
}

void GroupBrush::OnRelease() {
  PartEditor* owner = EditorOf(*this);
  Part2DSystem* system = owner ? owner->GetSystem() : nullptr;
  if (!system) return;
  const math::Vec2 mouse = GetMouseWorldPos();
  // Ctrl adds a group under the pointer even where one already lies; without it the release only
  // selects, and a miss keeps the present selection.
  if (editor::IsCtrlDown()) {
    Part2DGroup* group = system->AddGroup();
    if (!group) return;
    group->offset = mouse - system->position;
    group->BuildColorTable();
    group->SetCapacity(100);
    group->SetImage(kDefaultImage);
    owner->SetGroup(group);
    // count follows the selected group's capacity, so Up and Down carry on from its real value and
    // not from the previous group's.
    count = static_cast<float>(group->GetCapacity());
    return;
  }
  if (Part2DGroup* hit = GroupAt(mouse)) {
    owner->SetGroup(hit);
    count = static_cast<float>(hit->GetCapacity());
  }
}

bool GroupBrush::OnRightClick(const math::Vec2& /*pointer*/) {
  PartEditor* owner = EditorOf(*this);
  Part2DGroup* hit = GroupAt(GetMouseWorldPos());
  // A miss answers false, which leaves the click to the shell's own right-click hook.
  if (!owner || !hit) return false;
  // The selection is cleared before the removal, so the editor never keeps a pointer to a removed
  // group.
  if (owner->GetGroup() == hit) owner->SetGroup(nullptr);
  owner->GetSystem()->RemoveGroup(hit);
  return true;
}

void GroupBrush::Tick(float dt) {
  PartEditor* owner = EditorOf(*this);
  Part2DGroup* group = owner ? owner->GetGroup() : nullptr;
  if (!group) return;
  const math::Vec2 mouse = GetMouseWorldPos();
  // Shift drags the group itself, Alt sets its birth spread as the distance from its origin; with
  // both held, Shift wins.
  if (editor::IsShiftDown())
    group->offset = mouse - owner->GetSystem()->position;
  else if (AltHeld())
    group->fuzzyBirth = mouse - owner->Origin();
  // count is a float because one tick adds only a fraction or so: 100 a second is about 1.67 at 60
  // frames, and whole numbers would lose the rest. With neither key held the method leaves before
  // SetCapacity, so the capacity is not set again every frame.
  if (KeyHeld(editor::keys::kUp))
    count += 100.0f * dt;
  else if (KeyHeld(editor::keys::kDown))
    count -= 100.0f * dt;
  else
    return;
  count = std::clamp(count, 1.0f, 2000.0f);
  group->SetCapacity(static_cast<int32_t>(count));
}

void GroupBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  PartEditor* owner = EditorOf(*this);
  Part2DSystem* system = owner ? owner->GetSystem() : nullptr;
  if (!system) return;
  for (int32_t i = 0; i < system->GetGroupCount(); ++i) {
    Part2DGroup* group = system->GetGroup(i);
    const math::Vec2 o = system->position + group->offset;
    // The same reach as in GroupAt, so the box drawn shows where a click hits; change both
    // together.
    const math::Vec2 reach{group->fuzzyBirth.x + 20.0f * PixelX(), group->fuzzyBirth.y + 20.0f * PixelY()};
    dd::DdMan::Instance().AddBox2D(Transform(o - reach, viewOffset, viewScale),
                                   Transform(o + reach, viewOffset, viewScale), PartEditor::kRed);
  }
}

// ---------------------------------------------------------------- texture

editor::EditorBrush* SpriteSelectBrush::Create(editor::EditorMain& owner) {
  // The brush has to exist before the picker, which is opened for it. It is returned even when no
  // picker comes back.
  auto* brush = new SpriteSelectBrush(&owner);
  if (editor::UISpriteSet* picker = owner.OpenSpriteSelect(brush, "Sprites")) {
    picker->LoadSprites(kSprites, true);
    picker->Show(true);
  }
  return brush;
}

void SpriteSelectBrush::OnPicked(const std::string& pickedName) {
  PartEditor* owner = EditorOf(*this);
  // A pick made with no group selected changes nothing.
  if (owner && owner->GetGroup()) owner->GetGroup()->SetImage(pickedName);
}

// ---------------------------------------------------------------- node brushes

void Force2Brush::UpdateNode() {
  PartEditor* owner = EditorOf(*this);
  // The Apply overrides use the editor and group without testing them, so this check has to stay
  // ahead of the call.
  if (!owner || !owner->GetGroup()) return;
  // current must be below nodes here. Tick ensures that by stopping once the brush is finished,
  // the moment OnRelease sets current to nodes.
  node[current] = GetMouseWorldPos();
  // Nodes not placed yet rest on the origin and so count as zero distance; after a step back this
  // also wipes the later ones.
  for (int32_t i = current + 1; i < nodes; ++i) node[i] = owner->Origin();
  Apply();
}

// A finished brush waits to be dropped; following the pointer then would
// undo the stretch brush's clearing right click.
void Force2Brush::Tick(float /*dt*/) {
  if (!finished) UpdateNode();
}

void Force2Brush::OnRelease() {
  // With two nodes, the first release moves current from 0 to 1; the second makes it 2 and
  // finishes the brush.
  if (++current >= nodes) {
    current = nodes;
    finished = true;
  }
}

bool Force2Brush::OnRightClick(const math::Vec2& /*pointer*/) {
  // Steps back to the previous node, which follows the pointer again from the next tick if the
  // brush is unfinished. The false answer leaves the click open to the shell.
  if (current > 0) --current;
  return false;
}

void Force2Brush::Render(const math::Vec2& viewOffset, float viewScale) {
  PartEditor* owner = EditorOf(*this);
  if (!owner || !owner->GetGroup()) return;
  const math::Vec2 origin = owner->Origin();
  // Draws the placed nodes and the one being placed. A finished brush has current equal to nodes,
  // so the minimum keeps the index inside the array.
  for (int32_t i = 0; i <= std::min(current, nodes - 1); ++i) {
    const math::Vec2 a = Transform(origin, viewOffset, viewScale);
    const math::Vec2 b = Transform(node[i], viewOffset, viewScale);
    dd::DdMan::Instance().AddLine2D(a, b, PartEditor::kRed);
    const std::string label = NodeLabel(i);
    if (!label.empty()) FontManager::Printf((a + b) * 0.5f, "%s", label.c_str());
  }
}

std::string LifespanBrush::NodeLabel(int32_t index) {
  PartEditor* owner = EditorOf(*this);
  if (!owner || !owner->GetGroup()) return "";
  // Shows the values stored in the group, so the label tells what Apply really set.
  const math::Vec2 life = owner->GetGroup()->lifespan;
  return index == 0 ? Format("Min life range %1.2f", life.x, 0.0f) : Format("Max life range %1.2f", life.y, 0.0f);
}

void LifespanBrush::Apply() {
  PartEditor* owner = EditorOf(*this);
  const math::Vec2 origin = owner->Origin();
  // Lifespans are distances from the origin times 50: nodes 0.04 and 0.1 away give 2 and 5. While
  // the first node is being placed, the second lies on the origin and the maximum is 0.
  owner->GetGroup()->lifespan = {50.0f * (node[0] - origin).Length(), 50.0f * (node[1] - origin).Length()};
}

void InitialForceBrush::Apply() {
  PartEditor* owner = EditorOf(*this);
  Part2DGroup* group = owner->GetGroup();
  const math::Vec2 origin = owner->Origin();
  // The nodes are any two opposite corners of the speed range, so each axis is sorted on its own.
  // With the origin at (0.5, 0.5), nodes (0.6, 0.4) and (0.4, 0.7) give speeds from (-0.3, -0.3)
  // to (0.3, 0.6).
  const math::Vec2 low{std::min(node[0].x, node[1].x), std::min(node[0].y, node[1].y)};
  const math::Vec2 high{std::max(node[0].x, node[1].x), std::max(node[0].y, node[1].y)};
  group->minSpeed = (low - origin) * 3.0f;
  group->maxSpeed = (high - origin) * 3.0f;
  group->minSpeedMag = 0.0f;
}

void GravityBrush::Apply() {
  PartEditor* owner = EditorOf(*this);
  Part2DGroup* group = owner->GetGroup();
  P2DForceLinear* linear = nullptr;
  // Apply runs on every tick while the brush is unfinished, so the group's first linear force is
  // reused; one is created only when the group has none. The Kind test is what makes the
  // static_cast valid.
  for (const auto& force : group->GetForces())
    if (force->Kind == P2DForce::kLinear) {
      linear = static_cast<P2DForceLinear*>(force.get());
      break;
    }
  if (!linear) linear = static_cast<P2DForceLinear*>(P2DForce::Create(*group, "linear"));
  // The pull points from the origin to the pointer at three times the distance: 0.1 below gives
  // 0.3 downwards.
  if (linear) linear->force = (GetMouseWorldPos() - owner->Origin()) * 3.0f;
}

void StretchPartBrush::Apply() {
  PartEditor* owner = EditorOf(*this);
  // Only the distance counts, not the direction: 0.2 away gives 0.14.
  owner->GetGroup()->stretchSpeed = 0.7f * (GetMouseWorldPos() - owner->Origin()).Length();
}

bool StretchPartBrush::OnRightClick(const math::Vec2& /*pointer*/) {
  PartEditor* owner = EditorOf(*this);
  if (owner && owner->GetGroup()) owner->GetGroup()->stretchSpeed = 0.0f;
  finished = true;
  return false;
}

// ---------------------------------------------------------------- sizes

math::Vec2 ParticleSizeBrush::NodeCentre(int32_t index) {
  // Spreads the four boxes over the screen's quarters: 0 at (0.25, 0.25), 1 at (0.25, 0.75), 2 at
  // (0.75, 0.25), 3 at (0.75, 0.75). The left column thus holds the starting sizes and the right
  // one the final sizes, minimum above maximum.
  return {static_cast<float>(index / 2) * 0.5f + 0.25f, static_cast<float>(index % 2) * 0.5f + 0.25f};
}

std::string ParticleSizeBrush::NodeLabel(int32_t index) {
  static const char* const kLabels[kNodes] = {"Min From", "Max From", "Min To", "Max To"};
  return index >= 0 && index < kNodes ? kLabels[index] : "";
}

void ParticleSizeBrush::UpdateNode() {
  PartEditor* owner = EditorOf(*this);
  if (!owner || !owner->GetGroup() || !owner->GetSystem() || current >= kNodes) return;
  const math::Vec2 d = GetMouseWorldPos() - NodeCentre(current);
  // The size is the pointer's distance from the box centre on each axis, on whichever side it
  // lies: (0.35, 0.30) in the first box gives (0.10, 0.05).
  size[current] = {std::fabs(d.x), std::fabs(d.y)};
  // Sizes not reached yet are zero, also in the group, until their turn comes.
  for (int32_t i = current + 1; i < kNodes; ++i) size[i] = {0.0f, 0.0f};
  Apply();
}

void ParticleSizeBrush::Apply() {
  // Relies on UpdateNode having found both the editor and a group.
  Part2DGroup* group = EditorOf(*this)->GetGroup();
  group->sizeFromMin = size[0];
  group->sizeFromMax = size[1];
  group->sizeToMin = size[2];
  group->sizeToMax = size[3];
}

void ParticleSizeBrush::Tick(float /*dt*/) {
  if (!finished) UpdateNode();
}

void ParticleSizeBrush::OnRelease() {
  if (++current >= kNodes) {
    current = kNodes;
    finished = true;
  }
}

bool ParticleSizeBrush::OnRightClick(const math::Vec2& /*pointer*/) {
  if (current > 0) --current;
  return false;
}

void ParticleSizeBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  PartEditor* owner = EditorOf(*this);
  if (!owner || !owner->GetGroup()) return;
  for (int32_t i = 0; i <= std::min(current, kNodes - 1); ++i) {
    const math::Vec2 c = NodeCentre(i);
    // size reaches out from the centre both ways, so the box drawn is twice as wide and high as
    // the stored value.
    dd::DdMan::Instance().AddBox2D(Transform(c - size[i], viewOffset, viewScale),
                                   Transform(c + size[i], viewOffset, viewScale), PartEditor::kRed);
    FontManager::Printf(Transform(c, viewOffset, viewScale), "%s", NodeLabel(i).c_str());
  }
}

// ---------------------------------------------------------------- colour ramp

ColorRampBrush::ColorRampBrush(editor::EditorMain& owner) : ColorPickerBrush(owner) {
  helpText = kHelp;
  strip.LoadImage(kStripImage);
  PartEditor* editor = EditorOf(*this);
  if (editor && editor->GetGroup()) {
    // Starts from the group's present colours, so opening the brush continues its ramp instead of
    // replacing it.
    ramp = editor->GetGroup()->colourKeys;
    Reapply();
  }
}

// Makes the group's colour keys a copy of ramp, the brush's own list. The table is also built for
// the emptied list, so that removing the last colour takes effect in the group too.
void ColorRampBrush::Reapply() {
  PartEditor* owner = EditorOf(*this);
  Part2DGroup* group = owner ? owner->GetGroup() : nullptr;
  if (!group) return;
  group->colourKeys.clear();
  group->BuildColorTable();
  for (const math::Vec4& colour : ramp) {
    group->colourKeys.push_back(colour);
    group->BuildColorTable();
  }
}

void ColorRampBrush::OnColorChanged(float red, float green, float blue, float alpha) {
  const math::Vec4 picked{red, green, blue, alpha};
  const math::Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  // An empty ramp takes white first; the newest entry then previews the pick.
  if (ramp.empty())
    ramp.push_back(white);
  else
    ramp.back() = picked;
  PartEditor* owner = EditorOf(*this);
  // Repeats the same change on the group's own list. A preview touches only the newest key, so the
  // whole ramp need not be put back through Reapply.
  if (Part2DGroup* group = owner ? owner->GetGroup() : nullptr) {
    if (group->colourKeys.empty())
      group->colourKeys.push_back(white);
    else
      group->colourKeys.back() = picked;
    group->BuildColorTable();
  }
}

void ColorRampBrush::OnColorPicked(float red, float green, float blue, float alpha) {
  // Appends an entry that later previews overwrite, while the one before it keeps its last colour.
  // From a ramp of A, previewing B gives B; picking B gives B, B; previewing C then gives B, C.
  ramp.push_back({red, green, blue, alpha});
  Reapply();
}

bool ColorRampBrush::OnRightClick(const math::Vec2& /*pointer*/) {
  // Takes back the newest colour; an empty ramp stays empty.
  if (!ramp.empty()) ramp.pop_back();
  Reapply();
  return false;
}

void ColorRampBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  ColorPickerBrush::Render(viewOffset, viewScale);
  const math::Vec2 corner{panelPos.x, panelPos.y - 30.0f * PixelY()};
  const float width = 200.0f * PixelX(), height = 20.0f * PixelY();
  // One textured quad a colour (a white one for an empty ramp), sent in a
  // single triangle list.
  const size_t count = std::min<size_t>(ramp.empty() ? 1 : ramp.size(),
                                        static_cast<size_t>(Graphics::kScratchVertexCount / 6));
  // count is at least 1, so the division holds, and at most the number of six-vertex quads the
  // scratch buffer takes; colours beyond that are not drawn but stay in the ramp. Four colours get
  // 50 pixels each.
  const float step = width / static_cast<float>(count);
  math::Vec2 uv1, uv2;
  strip.GetUVRect(uv1, uv2);
  ScreenVertex* vertices = GetScratchVertices();
  int32_t written = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t colour = ramp.empty() ? 0xFFFFFFFFu : math::PackColor(ramp[i]);
    // written is both the place where the next quad starts and, after the loop, the vertex count
    // to draw.
    written += BuildScreenQuad({corner.x + step * static_cast<float>(i), corner.y}, {step, height}, uv1, uv2, colour,
                               vertices + written);
  }
  strip.Render(Graphics::Instance(), vertices, written);
}

}  // namespace part2d
