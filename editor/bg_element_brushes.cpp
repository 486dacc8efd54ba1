/*
 * Keeps one live element per brush going round a loop: a derived Create builds it from the brush's
 * settings, Attach hands it to SetElement, which enters it in the scene, and FollowMouse ties it
 * to the pointer. OnRelease closes the loop by letting go of the element and calling Create again
 * with the stored name. Until then the brush owns the element and has to take it out of the scene
 * before deleting it. Layer and rotation live in the brush, so a change made to one element
 * carries over to the next. The Make functions build a brush and then open the picker that
 * supplies its content.
 */
#include "editor/bg_element_brushes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <strings.h>

#include "anim/bg_anim_elements.h"
#include "anim/bg_decal.h"
#include "anim/bg_element.h"
#include "anim/bg_scene.h"
#include "anim/biped_instance.h"
#include "anim/vanim_data.h"
#include "editor/bg_editor.h"
#include "editor/editor_main.h"
#include "editor/ui_selection.h"
#include "gfx/dd_man.h"
#include "ui/fonts/font_manager.h"

namespace background {

// ---------------------------------------------------------------- the base

ElementBrush::ElementBrush(editor::EditorMain* owner) : EditorBrush(owner) {
  if (owner) motionStart = owner->GetMousePosition();
}

ElementBrush::~ElementBrush() {
  // Null after a placement has let go of the element, so elements already placed are not touched
  // here.
  if (!element) return;
  if (BGScene* scene = GetScene()) scene->RemoveElement(element);
  delete element;
  element = nullptr;
}

BGScene* ElementBrush::GetScene() const { return SceneOf(*this); }

// Corrects by one turn at most, so the input has to lie between -360 and 720: 365 becomes 5 and
// -90 becomes 270.
float ElementBrush::WrapDegrees(float degrees) {
  if (degrees > 360.0f) degrees -= 360.0f;
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees;
}

// The extent depends on the rotation, so it is recomputed straight after the new angle is set.
void ElementBrush::ApplyRotation() {
  if (!element) return;
  element->rotation = rotation;
  element->UpdateExtent();
}

void ElementBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  if (editor && editor->IsHelpShown()) {
    FontManager::Printf({0.02f, 0.675f}, "Layer : %.1f. %s", layer, kLayerHint);
    FontManager::Printf({0.02f, 0.7f},
                        "Rotation : %.1f. [Left/Right to rotation 90 degrees. Mousewheel to rotate single degrees",
                        rotation);
    FontManager::Printf({0.02f, 0.725f}, "Alpha : %.3f. [Ins/Del]", strength);
  }
  const math::Vec2 pointer = editor ? editor->GetMousePosition() : math::Vec2();
  // The motion vector is measured here, once a frame, from the point of the first click to the
  // pointer. OnRelease and FollowMouse only read it, so they use the value of the last frame
  // drawn.
  if (enteringMotion && element) {
    dd::DdMan::Instance().AddLine2D(motionStart, pointer, 0xFFFFFFFFu);
    motionVector = pointer - motionStart;
    if (AppliesMotionLive()) element->direction = motionVector;
    if (editor && editor->IsHelpShown()) FontManager::Printf({0.04f, 0.75f}, "[Enter] to turn off motion");
  }
  // While a motion vector is being entered the element stays where the first click put it.
  if (element && !enteringMotion) element->position = GetMouseWorldPos();
  if (element && editor && editor->IsOverlayShown()) element->DebugDraw(viewOffset, viewScale);
  DrawHelp();
}

void ElementBrush::OnMouseMove() { FollowMouse(GetMouseWorldPos()); }

// The argument is only remembered in lastPosition; the element is placed from the pointer as read
// here. During motion entry the direction changes instead of the position, and only for kinds that
// apply it live.
void ElementBrush::FollowMouse(const math::Vec2& position) {
  if (element && !enteringMotion) {
    const math::Vec2 at = GetMouseWorldPos();
    element->position = editor && editor->IsSnapping() ? at : at - element->size * 0.5f;
  } else if (element && enteringMotion && AppliesMotionLive()) {
    element->direction = motionVector;
  }
  Resort();
  lastPosition = position;
}

// Takes the element out before adding it again, so that it is entered once and with its present
// sort value.
void ElementBrush::Resort() {
  BGScene* scene = GetScene();
  if (!element || !scene) return;
  scene->RemoveElement(element);
  scene->AddElement(element);
}

// Takes ownership of the new element. The old one leaves the scene before it is deleted, or the
// scene's lists would keep a dangling pointer; OnRelease therefore clears the element first, so
// that a placed one is not destroyed here.
void ElementBrush::SetElement(BGElement* newElement) {
  BGScene* scene = GetScene();
  if (element && element != newElement) {
    if (scene) scene->RemoveElement(element);
    delete element;
  }
  element = newElement;
  if (element && scene) scene->AddElement(element);
}

void ElementBrush::Attach(BGElement* made, const std::string& content) {
  (void)content;
  made->position = GetMouseWorldPos();
  // The initial state has to agree with the position, since it is kept apart from the values that
  // the animation changes.
  made->initial.position = made->position;
  SetElement(made);
  // Comes after SetElement because FollowMouse works on the installed element.
  FollowMouse(editor ? editor->GetMousePosition() : math::Vec2());
}

void ElementBrush::OnPicked(const std::string& pickedName) {
  // Kept so that OnRelease can stamp the same content again.
  name = pickedName;
  Create(pickedName);
}

// Runs in two halves. The first release fixes the position and starts motion entry; the second
// stores the vector and leaves the element in the scene.
void ElementBrush::OnRelease() {
  if (!element) return;
  if (enteringMotion) {
    element->direction = motionVector;
    // Cleared before Create, which may copy the vector into the next element.
    motionVector = {0.0f, 0.0f};
    // Let go: the placed element stays in the scene, as the author left it
    // (its save writes that, wherever its animation takes it).
    element->TakeInitialState();
    // Both the pointer and the flag have to be reset before Create: a pointer still set would make
    // SetElement delete the placed element, and a flag still set would stop the new one from
    // following the pointer.
    element = nullptr;
    enteringMotion = false;
    Create(name);
    return;
  }
  element->position = GetMouseWorldPos();
  element->initial.position = element->position;
  motionStart = editor ? editor->GetMousePosition() : math::Vec2();
  enteringMotion = true;
  // Kinds without motion run the second half at once, so a single click places them. The recursion
  // is one level deep, as enteringMotion is now true.
  if (!UsesMotion()) OnRelease();
}

bool ElementBrush::OnRightClick(const math::Vec2& /*pointer*/) {
  BGScene* scene = GetScene();
  if (!element || !scene) return false;
  // The attached element lies under the pointer itself, so it is kept out of the pick while the
  // scene looks for one to remove.
  element->pickable = false;
  const bool removed = scene->RemoveElementAt(GetMouseWorldPos());
  // A right click also abandons motion entry, whether or not something was removed, and the
  // element follows the pointer again.
  enteringMotion = false;
  element->pickable = true;
  return removed;
}

// The sort value is set before Resort, which enters the element anew with it.
void ElementBrush::OnUpDown(int32_t direction) {
  layer += static_cast<float>(direction);
  if (element) element->sort = layer;
  Resort();
}

void ElementBrush::OnRotateKey(int32_t degrees) {
  // Adds the turn and then rounds to the nearest multiple of 90, so an odd angle set by the wheel
  // ends on a quarter: 37 + 90 = 127 gives 90, and 0 - 90 gives -90, wrapped to 270.
  rotation = std::floor((rotation + static_cast<float>(degrees)) / 90.0f + 0.5f) * 90.0f;
  rotation = WrapDegrees(rotation);
  ApplyRotation();
}

void ElementBrush::OnWheel(int32_t steps) {
  // Only the sign of steps counts beyond this point: a call with 5 turns one degree, just as a
  // call with 2 does.
  if (std::abs(steps) < 2) return;
  rotation = WrapDegrees(rotation + (steps > 0 ? 1.0f : -1.0f));
  if (element) element->rotation = rotation;
}

// ---------------------------------------------------------------- decals

const char* DecalBrush::KindName(int32_t kind) {
  // Indexed by decalKind, so the order has to match the switch in Create; an index out of range
  // reads as "Plain".
  static const char* const kNames[kKindCount] = {"Plain", "transient", "Rotating", "Bobbing", "UV", "GLOW"};
  return kind >= 0 && kind < kKindCount ? kNames[kind] : "Plain";
}

// Create is called in each derived constructor because it is pure virtual in ElementBrush, whose
// own constructor could not reach the derived version.
DecalBrush::DecalBrush(editor::EditorMain* owner) : ElementBrush(owner) { Create(name); }

editor::EditorBrush* DecalBrush::Make(editor::EditorMain& owner) {
  auto* brush = new DecalBrush(&owner);
  // The brush exists before the picker, which needs it as its receiver. Without a picker the brush
  // is still returned.
  if (editor::UISpriteSet* picker = owner.OpenSpriteSelect(brush, "Decals")) {
    picker->LoadSprites("decals/sprites2.lua", true);
    picker->Show(true);
  }
  return brush;
}

void DecalBrush::Create(const std::string& content) {
  name = content;
  BGScene* scene = GetScene();
  // The old decal leaves the scene here but is deleted only later, by SetElement through Attach.
  if (element && scene) scene->RemoveElement(element);
  enteringMotion = false;
  BGDecal* decal = nullptr;
  switch (decalKind) {
    case 1: decal = new BGPanDecal(scene); break;
    case 2: decal = new BGRotDecal(scene); break;
    case 3: decal = new BGBobDecal(scene); break;
    case 4: decal = new BGUVDecal(scene); break;
    case 5: decal = new BGGlowDecal(scene); break;
    default: decal = new BGDecal(scene); break;
  }
  // The qualifier is needed: inside this class a plain KindName finds the static member, which
  // takes the brush's kind number and not the element's kind.
  decal->typeName = background::KindName(decal->kind);
  decal->SetImage(content);
  decal->direction = motionVector;
  decal->rotation = rotation;
  decal->UpdateExtent();
  decal->sort = layer;
  decal->alpha = strength;
  Attach(decal, content);
  helpText = std::string("Decal Type [CTRL]: ") + KindName(decalKind) + "\n" +
             (additive ? "[SHIFT] Toggle Non-Additive" : "[SHIFT] Toggle Additive");
}

void DecalBrush::OnCtrl() {
  if (!element) return;
  // Create destroys the present decal, so its size and sizeGiven are read first and given to the
  // successor. The kind runs from 5 back to 0.
  const math::Vec2 size = element->size;
  const bool sized = static_cast<BGDecal*>(element)->sizeGiven;
  decalKind = (decalKind + 1) % kKindCount;
  Create(name);
  if (element) {
    element->size = size;
    static_cast<BGDecal*>(element)->sizeGiven = sized;
    element->UpdateExtent();
  }
}

void DecalBrush::OnShift() {
  additive = !additive;
  // The cast gives null when there is no element; then only the brush's flag and the help text
  // change.
  if (auto* decal = dynamic_cast<BGDecal*>(element)) {
    decal->additive = additive;
    decal->sprite.additive = additive;
  }
  helpText = std::string("Decal Type [CTRL]: ") + KindName(decalKind) + "\n" +
             (additive ? "[SHIFT] Toggle Non-Additive" : "[SHIFT] Toggle Additive");
}

void DecalBrush::OnDrag(const math::Vec2& delta) {
  auto* decal = dynamic_cast<BGDecal*>(element);
  if (!decal) return;
  // The size grows by twice the drag: a delta of 0.01 adds 0.02.
  decal->size += delta * 2.0f;
  decal->sizeGiven = true;
  decal->UpdateExtent();
}

void DecalBrush::AdjustStrength(float delta) {
  strength = std::clamp(strength + delta, 0.0f, 1.0f);
  if (auto* decal = dynamic_cast<BGDecal*>(element)) {
    decal->alpha = strength;
    // A tick of zero length lets the decal take up the new alpha without advancing its time.
    decal->Tick(0.0f);
  }
}

// ---------------------------------------------------------------- particle systems

PartBrush::PartBrush(editor::EditorMain* owner) : ElementBrush(owner) { Create(name); }

editor::EditorBrush* PartBrush::Make(editor::EditorMain& owner) {
  auto* brush = new PartBrush(&owner);
  if (editor::TextSelect* picker = owner.OpenTextSelect(brush, "Particles")) {
    picker->FillFromFiles("effects/*.p2d", false);
    picker->Show(true);
  }
  return brush;
}

// Shows 0.000 when no particle system is attached.
void PartBrush::RefreshHelp() {
  const auto* system = dynamic_cast<BGPartSys*>(element);
  char text[128];
  std::snprintf(text, sizeof text, "[insert & delete] Adjust start particle generation: %.3f",
                system ? system->GetStartTime() : 0.0f);
  helpText = text;
}

void PartBrush::Create(const std::string& content) {
  BGScene* scene = GetScene();
  auto* system = new BGPartSys(scene);
  system->typeName = background::KindName(system->kind);
  if (!content.empty()) system->SetPartSys(content);
  system->sort = layer;
  system->rotation = rotation;
  system->direction = motionVector;
  Attach(system, content);
  // Comes after Attach, because it reads the start time from the attached element.
  RefreshHelp();
}

void PartBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  ElementBrush::Render(viewOffset, viewScale);
  if (element) dd::DdMan::Instance().AddBox2D(element->position, element->position + element->size, 0xFFFF00FFu);
}

void PartBrush::OnDrag(const math::Vec2& delta) {
  if (!element) return;
  element->size += delta;
  element->UpdateExtent();
}

// For particles these keys change the start time and not the alpha: a delta of 0.01 adds 1.0. The
// value lives in the element, so the next system begins with its own.
void PartBrush::AdjustStrength(float delta) {
  auto* system = dynamic_cast<BGPartSys*>(element);
  if (!system) return;
  system->SetStartTime(system->GetStartTime() + delta * 100.0f);
  RefreshHelp();
}

// ---------------------------------------------------------------- soft bodies

SoftbodyBrush::SoftbodyBrush(editor::EditorMain* owner) : ElementBrush(owner) { Create(name); }

editor::EditorBrush* SoftbodyBrush::Make(editor::EditorMain& owner) {
  auto* brush = new SoftbodyBrush(&owner);
  if (editor::TextSelect* picker = owner.OpenTextSelect(brush, "Softbody")) {
    picker->FillFromFiles("effects/*.sbd", false);
    picker->Show(true);
  }
  return brush;
}

void SoftbodyBrush::Create(const std::string& content) {
  auto* body = new BGSoftbody(GetScene());
  body->typeName = background::KindName(body->kind);
  if (!content.empty()) body->SetSoftbody(content);
  // The flag is kept in the brush and given to each new body, so the choice made with Shift
  // outlasts a placement.
  body->additive = additive;
  body->sort = layer;
  body->rotation = rotation;
  Attach(body, content);
  helpText = additive ? "[SHIFT] Toggle Non-Additive" : "[SHIFT] Toggle Additive";
}

void SoftbodyBrush::OnShift() {
  additive = !additive;
  if (auto* body = dynamic_cast<BGSoftbody*>(element)) body->additive = additive;
  helpText = additive ? "[SHIFT] Toggle Non-Additive" : "[SHIFT] Toggle Additive";
}

void SoftbodyBrush::OnDrag(const math::Vec2& delta) {
  if (!element) return;
  element->size += delta;
  element->UpdateExtent();
}

void SoftbodyBrush::AdjustStrength(float delta) {
  strength = std::clamp(strength + delta, 0.0f, 1.0f);
  if (auto* body = dynamic_cast<BGSoftbody*>(element)) body->alpha = strength;
}

// ---------------------------------------------------------------- bipeds

BipedBrush::BipedBrush(editor::EditorMain* owner) : ElementBrush(owner) { Create(name); }

editor::EditorBrush* BipedBrush::Make(editor::EditorMain& owner) {
  auto* brush = new BipedBrush(&owner);
  if (editor::TextSelect* picker = owner.OpenTextSelect(brush, "Bipeds")) {
    picker->FillFromFiles("bganim/*.sbp", true);
    picker->Show(true);
  }
  return brush;
}

void BipedBrush::Create(const std::string& content) {
  auto* biped = new BGBiped(GetScene());
  biped->typeName = background::KindName(biped->kind);
  if (!content.empty()) biped->SetBiped(content);
  biped->sort = layer;
  biped->rotation = rotation;
  Attach(biped, content);
  helpText = "[CTRL]: toggle Biped flipping";
}

void BipedBrush::OnCtrl() {
  auto* biped = dynamic_cast<BGBiped*>(element);
  // The instance is tested as well, since a biped created with empty content is given no content
  // here.
  if (biped && biped->instance) biped->instance->SetMirrored(!biped->instance->IsMirrored());
}

// ---------------------------------------------------------------- vertex animations

VAnimBrush::VAnimBrush(editor::EditorMain* owner) : ElementBrush(owner) { Create(name); }

editor::EditorBrush* VAnimBrush::Make(editor::EditorMain& owner) {
  auto* brush = new VAnimBrush(&owner);
  if (editor::TextSelect* picker = owner.OpenTextSelect(brush, "VAnims")) {
    std::vector<std::string> names;
    bones::VAnimSet& set = bones::VAnimSet::Instance();
    for (auto it = set.begin(); it != set.end(); ++it) names.push_back(it.Name());
    // Sorted without regard to case, so "apple" comes before "Bird"; a plain comparison would put
    // the capitals first.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    picker->SetEntries(names, false);
    picker->Show(true);
  }
  return brush;
}

void VAnimBrush::Create(const std::string& content) {
  auto* anim = new BGVAnim(GetScene());
  anim->typeName = background::KindName(anim->kind);
  if (!content.empty()) anim->SetAnimation(content);
  anim->sort = layer;
  anim->rotation = rotation;
  anim->alpha = strength;
  Attach(anim, content);
  helpText = "[CTRL]: toggle VAnim flipping";
}

void VAnimBrush::OnCtrl() {
  if (auto* anim = dynamic_cast<BGVAnim*>(element)) anim->instance.unmirrored = !anim->instance.unmirrored;
}

void VAnimBrush::OnDrag(const math::Vec2& delta) {
  auto* anim = dynamic_cast<BGVAnim*>(element);
  if (!anim) return;
  // Dragging changes the two scale factors and not the size: a delta of 0.1 takes a scale of 1.0
  // to 1.1.
  anim->scaleX += delta.x;
  anim->scaleY += delta.y;
}

void VAnimBrush::AdjustStrength(float delta) {
  strength = std::clamp(strength + delta, 0.0f, 1.0f);
  if (auto* anim = dynamic_cast<BGVAnim*>(element)) {
    anim->alpha = strength;
    // As with decals, a zero tick applies the alpha while the animation stands still.
    anim->Tick(0.0f);
  }
}

}  // namespace background
