/*
 * Ties four kinds of scene element to the resource each one shows. Read takes the common keys,
 * then passes the resource's name to a setter, which loads the resource and, except for particles,
 * sizes the element to it. Tick advances the resource, and Render places it afresh from the view
 * it is handed. CopyFrom carries the resource's name over without loading anything, so a new copy
 * shows nothing until its setter runs. All soft bodies come from one shared maker.
 */
#include "anim/bg_anim_elements.h"

#include <algorithm>
#include <cstdio>

#include "anim/bg_scene.h"
#include "anim/biped_instance.h"
#include "anim/part2d_cache.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "core/write_lua.h"

namespace background {

namespace {

// A start time beyond this runs the system ahead by this much only: a
// mistyped file must not stall the frame that first shows the element.
constexpr int32_t kMaxPrewarmSteps = 30000;

// Null until SetSoftbodyMaker is called. SetSoftbody asks for it on each call, so an element set
// up earlier can still get its body at a reset.
SoftbodyMaker gSoftbodyMaker = nullptr;

math::Vec2 SceneView(const BGScene* scene) { return scene ? scene->view : math::Vec2(); }
float SceneScale(const BGScene* scene) { return scene ? scene->renderScale : 1.0f; }

}  // namespace

// --- Particle system ------------------------------------------------------------

BGPartSys::BGPartSys(BGScene* owner) : BGElement(owner) {
  kind = kKindPartSys;
  size = {0.1f, 0.1f};
}

BGPartSys::~BGPartSys() { SetPartSys(std::string()); }

// Gives the old system back before taking the new one, so the element holds one at most. An empty
// name, as the destructor passes, leaves the pointer null.
void BGPartSys::SetPartSys(const std::string& name) {
  systemName = name;
  if (system) {
    // At exit the cache may be gone before the last scene.
    if (part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(system);
    else delete system;
    system = nullptr;
  }
  if (!name.empty()) system = part2d::Part2DCache::Instance().Acquire(name);
}

// Runs a pending pre-warm by calling itself in small steps, then advances by dt. The extent
// becomes the full size, not half of it, so the visibility test sees a box twice as wide and high
// as the element.
void BGPartSys::Tick(float dt) {
  if (prewarmPending && dt > 0.0f) {
    // Cleared before the loop below, or the nested Tick calls would start the pre-warm again
    // without end. A tick with a dt of zero leaves it pending.
    prewarmPending = false;
    // Every step moves every particle the system holds: the work, not the
    // time, is what stalls the frame that first shows the element.
    int64_t slots = 0;
    for (int32_t g = 0; system && g < system->GetGroupCount(); ++g)
      slots += std::max(system->GetGroup(g)->GetCapacity(), 0);
    int32_t steps = kMaxPrewarmSteps;
    // Example: 500 slots x 30000 steps is 15000000 updates, over the limit of 2000000, so steps
    // becomes 4000, or 40 s. With 50 slots the product is 1500000 and all steps stay. The product
    // is 64-bit because slots is.
    if (slots > 0 && steps * slots > kMaxPrewarmWork) {
      steps = static_cast<int32_t>(kMaxPrewarmWork / slots);
      // The steps the start time asks for, counted as the loop below does.
      int32_t wanted = 0;
      for (float t = 0.0f; startTime > t && wanted < kMaxPrewarmSteps; t += kPrewarmStep) ++wanted;
      // With 4000 steps a start time of 20 s is still met in full and goes unlogged; 60 s is cut.
      if (wanted > steps && !prewarmCutLogged) {
        prewarmCutLogged = true;
        char asked[32], ran[32];
        std::snprintf(asked, sizeof(asked), "%g", static_cast<double>(startTime));
        std::snprintf(ran, sizeof(ran), "%.2f", static_cast<double>(steps) * static_cast<double>(kPrewarmStep));
        LOG(MSG_BADDATA) << "Scene " << (scene ? scene->GetName() : std::string()) << ", element '" << id
                         << "': \"StartTime\" " << asked << " s of " << systemName << " over " << slots
                         << " particles is more than the " << kMaxPrewarmWork
                         << " particle updates a pre-warm may take; it runs ahead " << ran << " s";
      }
    }
    // The counter is summed in single precision, as the files were tuned.
    float t = 0.0f;
    for (int32_t step = 0; startTime > t && step < steps; ++step) {
      Tick(kPrewarmStep);
      t += kPrewarmStep;
    }
  }
  if (!system) return;
  system->Update(dt);
  system->position = ScreenCentre(SceneView(scene), SceneScale(scene));
  system->Emit(dt, position, size, true);
  // Particles fly beyond the rectangle they are born in.
  halfExtents = size;
}

void BGPartSys::Render(const math::Vec2& view, float scale) {
  if (!system) return;
  system->position = ScreenCentre(view, scale);
  system->Render(view, scale);
}

void BGPartSys::Read(const script::LuaObject& table) {
  BGElement::Read(table);
  const std::string name = script::ReadString(table, "PartSys", "");
  startTime = script::ReadFloat(table, "StartTime", -1.0f);
  prewarmPending = startTime > 0.0f;
  SetPartSys(name);
}

void BGPartSys::Write(WriteLua& writer) {
  BGElement::Write(writer);
  WriteTextField(writer, "PartSys", systemName);
  writer.WriteFloat("StartTime", startTime);
}

// Arms the pre-warm again, so the system runs ahead after a reset too. The log flag stays set, so
// a cut is not reported twice.
void BGPartSys::OnReset() {
  if (system) system->Reset();
  prewarmPending = startTime > 0.0f;
}

// The system pointer is not shared, because each element releases its own when destroyed.
void BGPartSys::CopyFrom(const BGElement& other) {
  BGElement::CopyFrom(other);
  if (const auto* source = dynamic_cast<const BGPartSys*>(&other)) systemName = source->systemName;
}

// --- Vertex animation -----------------------------------------------------------

BGVAnim::BGVAnim(BGScene* owner) : BGElement(owner) {
  kind = kKindVAnim;
  size = {0.1f, 0.1f};
}

// An empty name clears only the stored name; instance and size stay. Otherwise the scaled bounds
// replace the size: bounds from -0.1 to 0.3 with scaleX 0.5 give a width of 0.2.
void BGVAnim::SetAnimation(const std::string& name) {
  animationName = name;
  if (name.empty()) return;
  instance.SetAnimation(name);
  math::Vec2 minimum, maximum;
  instance.GetBounds(minimum, maximum);
  size = {(maximum.x - minimum.x) * scaleX, (maximum.y - minimum.y) * scaleY};
  UpdateExtent();
}

void BGVAnim::Tick(float dt) { instance.Update(dt); }

void BGVAnim::Render(const math::Vec2& view, float scale) {
  instance.scale = {scaleX, scaleY};
  math::Vec2 minimum, maximum;
  // Example: position.x 0.5, scaleX 1 and minimum.x -0.2 put the instance at 0.7, so the box's
  // left edge lands on 0.5.
  instance.GetBounds(minimum, maximum);
  // The box's top-left corner on the element's position.
  instance.position = position - math::Vec2(scaleX * minimum.x, scaleY * minimum.y);
  instance.SetRotation(rotation);
  instance.SetColour(math::PackColor(1.0f, 1.0f, 1.0f, alpha));
  instance.Render(view, scale);
}

void BGVAnim::Read(const script::LuaObject& table) {
  BGElement::Read(table);
  const std::string name = script::ReadString(table, "AnimName", "");
  const bool flipped = script::ReadBool(table, "Flipped", false);
  SetAnimation(name);
  instance.unmirrored = flipped;
}

void BGVAnim::Write(WriteLua& writer) {
  BGElement::Write(writer);
  WriteTextField(writer, "AnimName", animationName);
  writer.WriteInt("Flipped", instance.unmirrored ? 1 : 0);
}

void BGVAnim::UpdateExtent() { halfExtents = size / 2.0f; }

void BGVAnim::ReloadImages() { instance.ReloadImages(); }

void BGVAnim::OnReset() { instance.time = 0.0f; }

void BGVAnim::CopyFrom(const BGElement& other) {
  BGElement::CopyFrom(other);
  if (const auto* source = dynamic_cast<const BGVAnim*>(&other)) animationName = source->animationName;
}

// --- Biped animation ------------------------------------------------------------

BGBiped::BGBiped(BGScene* owner) : BGElement(owner) {
  kind = kKindBiped;
  size = {0.1f, 0.1f};
}

// Defined here because unique_ptr needs the complete BipedInstance to delete it, and the header
// only declares that type.
BGBiped::~BGBiped() = default;

// Builds a fresh instance each time, so Read sets the mirroring afterwards. An empty name keeps
// the instance there was; before the first name it is null, and the other methods test for that.
void BGBiped::SetBiped(const std::string& name) {
  bipedName = name;
  if (name.empty()) return;
  instance = std::make_unique<bones::BipedInstance>();
  instance->SetAnimation(name, false);
  instance->LoadBoneImages();
  math::Vec2 minimum, maximum;
  instance->GetFrameBounds(minimum, maximum);
  size = maximum - minimum;
  UpdateExtent();
}

void BGBiped::Tick(float dt) {
  if (instance) instance->Update(dt);
}

void BGBiped::Render(const math::Vec2& view, float scale) {
  if (!instance) return;
  instance->scale = scale;
  instance->position = ScreenCentre(view, scale);
  // The position already has the view and scale worked in, so zeros go here where the vertex
  // animation passes the view.
  instance->Render({0.0f, 0.0f});
}

void BGBiped::Read(const script::LuaObject& table) {
  BGElement::Read(table);
  const std::string name = script::ReadString(table, "Biped", "");
  const bool flipped = script::ReadBool(table, "Flipped", false);
  SetBiped(name);
  if (instance) instance->SetMirrored(flipped);
}

void BGBiped::Write(WriteLua& writer) {
  BGElement::Write(writer);
  WriteTextField(writer, "Biped", bipedName);
  if (instance) writer.WriteInt("Flipped", instance->IsMirrored() ? 1 : 0);
}

void BGBiped::UpdateExtent() { halfExtents = size / 2.0f; }

void BGBiped::ReloadImages() {
  if (instance) instance->ReloadImages();
}

void BGBiped::OnReset() {
  if (instance) instance->time = 0.0f;
}

void BGBiped::CopyFrom(const BGElement& other) {
  BGElement::CopyFrom(other);
  if (const auto* source = dynamic_cast<const BGBiped*>(&other)) bipedName = source->bipedName;
}

// --- Soft body ------------------------------------------------------------------

BGSoftbody::BGSoftbody(BGScene* owner) : BGElement(owner) {
  kind = kKindSoftbody;
  size = {0.1f, 0.1f};
}

BGSoftbody::~BGSoftbody() = default;

void BGSoftbody::SetSoftbodyMaker(SoftbodyMaker maker) { gSoftbodyMaker = maker; }

// The size is taken only after a successful load; on failure the element keeps the one it had.
// OnReset passes softbodyName itself, which the self-assignment leaves intact.
bool BGSoftbody::SetSoftbody(const std::string& name) {
  softbodyName = name;
  softbody.reset();
  if (gSoftbodyMaker) softbody = gSoftbodyMaker();
  if (!softbody) return false;
  if (!softbody->Load(name, 1)) {
    LOG(MSG_WARNING) << "Cannot load softbody: " << name;
    return false;
  }
  size = softbody->imageSize;
  UpdateExtent();
  return true;
}

// The body's tilt replaces the element's rotation on each tick, so the file's Rotation stands only
// until the first tick with a body.
void BGSoftbody::Tick(float dt) {
  if (!softbody) return;
  softbody->pos = ScreenCentre(SceneView(scene), SceneScale(scene));
  softbody->Tick(dt);
  rotation = softbody->tilt;
}

void BGSoftbody::Render(const math::Vec2& view, float scale) {
  if (!softbody) return;
  softbody->colour = math::PackColor(1.0f, 1.0f, 1.0f, alpha);
  softbody->additive = additive;
  softbody->pos = position;
  softbody->Render(view, scale);
}

void BGSoftbody::DebugDraw(const math::Vec2& view, float scale) {
  BGElement::DebugDraw(view, scale);
  if (!softbody) return;
  softbody->pos = position;
  softbody->DebugDraw(view, scale);
}

void BGSoftbody::Read(const script::LuaObject& table) {
  BGElement::Read(table);
  const std::string name = script::ReadString(table, "Softbody", "");
  // The base Read has already called TakeInitialState, before these two were read, so their
  // initial values are set here.
  alpha = initialAlpha = script::ReadFloat(table, "Alpha", 1.0f);
  additive = initialAdditive = script::ReadBool(table, "Additive", false);
  SetSoftbody(name);
}

void BGSoftbody::Write(WriteLua& writer) {
  BGElement::Write(writer);
  WriteTextField(writer, "Softbody", softbodyName);
  // Nothing animates a soft body's alpha: what it holds is what was set.
  writer.WriteFloat("Alpha", alpha);
  writer.WriteInt("Additive", additive ? 1 : 0);
}

void BGSoftbody::TakeInitialState() {
  BGElement::TakeInitialState();
  initialAlpha = alpha;
  initialAdditive = additive;
}

void BGSoftbody::ReloadImages() {
  if (softbody) softbody->sprite.ReloadImage();
}

// RestoreInitial has put the recorded size back by now; a body that loads replaces it with its
// image size again.
void BGSoftbody::OnReset() {
  alpha = initialAlpha;
  additive = initialAdditive;
  // The cloth starts again from rest.
  SetSoftbody(softbodyName);
}

void BGSoftbody::OnClick(const math::Vec2& /*point*/) {
  if (softbody) softbody->OnClick();
}

void BGSoftbody::CopyFrom(const BGElement& other) {
  BGElement::CopyFrom(other);
  if (const auto* source = dynamic_cast<const BGSoftbody*>(&other)) softbodyName = source->softbodyName;
}

}  // namespace background
