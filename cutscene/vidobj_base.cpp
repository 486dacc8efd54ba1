/*
 * Runs one object of a keyframed scene and the factory that makes such objects by type name.
 * SetTime samples the keyframe sequence into the object's own fields and hands image and
 * visibility on to the visual, while drawing, updating and layout are mostly passed straight to
 * that visual. CaptureKeyframe goes the other way and turns the present fields into a keyframe.
 * Read and Write move the same state between the object and a script table. Most methods also work
 * without a visual or a scene, falling back to neutral values or doing nothing.
 */
#include "cutscene/vidobj_base.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "cutscene/video.h"
#include "cutscene/video_vis.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"

namespace cutscene {

VidObjBase::VidObjBase(Video* scene, std::string_view type) : scene(scene), type(type) {}

// The object owns its visual, so a visual must not be shared between objects or deleted elsewhere.
VidObjBase::~VidObjBase() { delete visual; }

void VidObjBase::SetVisual(VideoVisBase* newVisual) {
  // Setting the present visual again must do nothing: the delete below would otherwise free the
  // object that is about to be kept.
  if (newVisual == visual) return;
  delete visual;
  visual = newVisual;
}

// The position is added to the scene's origin as it stands; the scene's scale takes no part here.
math::Vec2 VidObjBase::GetScreenPos() const { return (scene ? scene->origin : math::Vec2()) + pos; }

math::Vec2 VidObjBase::GetScreenScale() const {
  const float s = scene ? scene->scale : 1.0f;
  return {s * scale.x, s * scale.y};
}

void VidObjBase::Render(const math::Vec2& viewPos, float viewScale) {
  if (visual && visible) visual->Render(viewPos, viewScale);
}

namespace {

void DebugLine(Graphics* g, const math::Vec2& from, const math::Vec2& to, uint32_t colour) {
  // The quad is built in the scratch vertices and drawn at once, so nothing in them has to survive
  // until the next line.
  ScreenVertex* v = Graphics::GetScratchVertices();
  const int n = BuildLineQuad(from, to, 0.001f, colour, v);
  g->DrawArray(v, n, Graphics::kTriangleList);
}

}  // namespace

// Draws the bounds rectangle, then the visual's own debug view, then the keyframe path. Without
// graphics the visual still gets its call, but both line drawings are skipped.
void VidObjBase::RenderDebug(const math::Vec2& viewPos, float viewScale) {
  Graphics* g = Graphics::Instance();
  if (g) {
    const math::Vec2 a{bounds[0], bounds[1]}, b{bounds[2], bounds[3]};
    DebugLine(g, a, {b.x, a.y}, 0xFFFFFFFFu);
    DebugLine(g, {b.x, a.y}, b, 0xFFFFFFFFu);
    DebugLine(g, b, {a.x, b.y}, 0xFFFFFFFFu);
    DebugLine(g, {a.x, b.y}, a, 0xFFFFFFFFu);
  }
  if (visual) visual->RenderDebug(viewPos, viewScale);
  // The first and last keyframe are read next, which needs a sequence that is not empty.
  if (!g || sequence.Empty()) return;
  // The keyframe path, in screen fractions.
  const int32_t first = sequence.Keyframes().front().frame, last = sequence.Keyframes().back().frame;
  const math::Vec4 sceneColour = scene ? scene->colour : math::Vec4{1, 1, 1, 1};
  // Frames turn into seconds at 30 per second, so frame 45 is 1.5 s. Starting at the first frame
  // gives the first segment no length.
  math::Vec2 previous = sequence.GetPosition(static_cast<float>(first) / 30.0f);
  for (int32_t f = first; f <= last; ++f) {
    const float t = static_cast<float>(f) / 30.0f;
    const math::Vec2 here = sequence.GetPosition(t);
    // One segment per frame, not per keyframe, lets a path that curves between two keyframes show
    // its curve.
    DebugLine(g, previous, here, sequence.GetColour(t, sceneColour));
    previous = here;
  }
}

void VidObjBase::Update(float dt) {
  if (visual) visual->Update(dt);
}

// Evaluates the sequence between the last play position and the new one. The pose is copied back
// even when no keyframe is active; the result is true only when one was.
bool VidObjBase::SetTime(float time, bool eventsAllowed, bool soundsAllowed) {
  VidKeyframeSequence::Pose pose;
  // The pose starts from the object's present values, so whatever Evaluate leaves alone stays as
  // it was.
  pose.colour = colour;
  pose.pos = pos;
  pose.rotation = rotation;
  pose.scale = scale;
  const VidKeyframeSequence::Active active =
      sequence.Evaluate(lastTime, time, scene ? scene->colour : math::Vec4{1, 1, 1, 1}, pose);
  colour = pose.colour;
  pos = pose.pos;
  rotation = pose.rotation;
  scale = pose.scale;
  bool applied = false;
  if (const VidKeyframe* k = active.keyframe) {
    // Compared before the field is overwritten, so that the visual is told only of a real change.
    const bool visibilityChanged = visible != k->isVisible;
    SetImage(k->image);
    visible = k->isVisible;
    flipped = k->isFlipped;
    additive = k->isAdditive;
    // An active keyframe sets the image and flags on each call, but its sound and event also need
    // it to be marked as reached, the caller's permission and a scene.
    if (active.reached) {
      if (soundsAllowed && !k->triggerSound.empty() && scene) scene->PlayKeyframeSound(k->triggerSound);
      if (eventsAllowed && !k->triggerEvent.empty() && scene) scene->FireTrigger(this, k);
    }
    if (visibilityChanged && visual) visual->SetVisible(visible);
    applied = true;
  }
  // Stored even when no keyframe applied, since the next call evaluates from here.
  lastTime = time;
  return applied;
}

void VidObjBase::Write(WriteLua& writer) {
  writer.BeginTable("");
  writer.WriteString("Type", type);
  writer.WriteString("Name", name);
  writer.WriteInt("ID", id);
  writer.WriteVec2("Pos", pos);
  writer.WriteVec2("Size", size);
  WriteBool(writer, "CanClick", canClick);
  WriteBool(writer, "CanMask", canMask);
  if (visual) {
    writer.WriteString("Vis", visual->GetKindName());
    writer.WriteString("VisImage", visual->imageName);
    WriteBool(writer, "Mask", visual->isMask);
  }
  sequence.Write(writer);
  writer.WriteInt("UseSpline", sequence.useSpline);
  // Called before the table is closed, so a derived class's fields land in the same table that
  // ReadExtra is given.
  WriteExtra(writer);
  writer.EndTable(true);
}

void VidObjBase::Read(const script::LuaObject& table) {
  // Anything but a table leaves the object unchanged.
  if (!table.IsTable()) return;
  const PositionMap map = scene ? scene->GetPositionMap() : PositionMap();
  id = script::ReadInt(table, "ID", -1);
  // A missing ID reads as -1 and, like any negative one, is replaced by a free ID.
  if (id < 0) AssignFreeID();
  name = script::ReadString(table, "Name", "");
  pos = map.Apply(script::ReadVec2(table, "Pos", {0.0f, 0.0f}));
  // Sizes keep their pixel size on another screen: scaled, not moved.
  const math::Vec2 authored = script::ReadVec2(table, "Size", {0.0f, 0.0f});
  // With kx at 0.75, an authored width of 0.2 becomes 0.15; the map's offset, if any, plays no
  // part.
  size = {authored.x * map.kx, authored.y * map.ky};
  canClick = script::ReadBool(table, "CanClick", false);
  canMask = script::ReadBool(table, "CanMask", true);
  // The new visual must be in place before its mask and image are set. If the factory gives null,
  // the old visual is still dropped and both settings are skipped.
  SetVisual(VideoVisFactory::Instance().Create(script::ReadString(table, "Vis", ""), this));
  if (visual) {
    visual->isMask = script::ReadBool(table, "Mask", false);
    visual->SetImage(script::ReadString(table, "VisImage", ""));
  }
  // The label uses the name, which therefore has to be read earlier.
  sequence.Read(table, map, "Scene " + (scene ? scene->path : std::string()) + ", object '" + name + "'");
  // Values outside 0 to 2 are pulled to the nearer end: 7 becomes 2 and -3 becomes 0.
  sequence.useSpline = std::clamp(script::ReadInt(table, "UseSpline", 0), 0, 2);
  ReadExtra(table);
}

void VidObjBase::SetImage(const std::string& newName) {
  // SetTime comes here whenever a keyframe is active, so a name differing at most in letter case
  // is not set again.
  if (visual && !util::EqualsNoCase(visual->imageName, newName)) visual->SetImage(newName);
}

void VidObjBase::Stop() {
  if (visual) visual->Stop();
}

void VidObjBase::ResetState() {
  if (visual) visual->Renew();
  // Only the visual and the sequence are reset; the pose and lastTime stay.
  sequence.dirty = true;
}

void VidObjBase::Layout(const math::Vec2& viewPos, float viewScale) {
  if (visual) visual->Layout(viewPos, viewScale);
}

// A visual with its own test decides alone. Otherwise the test is a box centred on the screen
// position, edges included: size 0.1 at scale 2 reaches 0.1 to either side.
bool VidObjBase::HitTest(const math::Vec2& point) {
  if (visual && visual->HasHitTest()) return visual->HitTest(point);
  const math::Vec2 c = GetScreenPos();
  const float hw = scale.x * size.x * 0.5f, hh = scale.y * size.y * 0.5f;
  return point.x >= c.x - hw && point.x <= c.x + hw && point.y >= c.y - hh && point.y <= c.y + hh;
}

// Matches the exact frame only; between keyframes, or without a scene, the result is null.
const VidKeyframe* VidObjBase::GetKeyframeAtCurrentFrame() const {
  if (!scene) return nullptr;
  const int32_t frame = scene->GetCurrentFrame();
  for (const VidKeyframe& k : sequence.Keyframes())
    if (k.frame == frame) return &k;
  return nullptr;
}

// Overwrites the keyframe at this frame or adds a new one. An existing keyframe keeps its sound
// and event, which are not assigned here.
void VidObjBase::CaptureKeyframe(int32_t frame) {
  VidKeyframe* k = sequence.FindAtFrame(frame);
  VidKeyframe fresh;
  if (!k) k = &fresh;
  k->frame = frame;
  k->pos = pos;
  k->scale = scale;
  k->rotation = rotation;
  const math::Vec4 sc = scene ? scene->colour : math::Vec4{1, 1, 1, 1};
  k->colour = {static_cast<float>((colour >> 16) & 0xFF) / 255.0f * sc.x,
               static_cast<float>((colour >> 8) & 0xFF) / 255.0f * sc.y,
               static_cast<float>(colour & 0xFF) / 255.0f * sc.z, static_cast<float>(colour >> 24) / 255.0f * sc.w};
  k->isVisible = visible;
  k->isFlipped = flipped;
  k->isAdditive = additive;
  k->image = visual ? visual->imageName : std::string();
  // The new keyframe is added only once filled in, because push_back stores a copy. An existing
  // one was edited in place.
  if (k == &fresh) sequence.keyframes.push_back(fresh);
  sequence.Rebuild();
}

void VidObjBase::CopyKeyframesFrom(const VidObjBase& other, bool copyPositions) {
  sequence.CopyFrom(other.sequence);
  // Without positions, the copied keyframes all take this object's present position, so it follows
  // the other's track without moving.
  if (!copyPositions)
    for (VidKeyframe& k : sequence.keyframes) k.pos = pos;
  sequence.Rebuild();
}

// Takes the lowest ID from 0 up that no other object in the scene has: with 0, 1 and 3 in use it
// gives 2. The object's own ID is ignored, so it may get the same one again.
void VidObjBase::AssignFreeID() {
  int32_t candidate = 0;
  if (!scene) {
    id = candidate;
    return;
  }
  for (;; ++candidate) {
    const auto& list = scene->Objects();
    const bool used = std::any_of(list.begin(), list.end(),
                                  [&](const VidObjBase* o) { return o != this && o->id == candidate; });
    if (!used) break;
  }
  id = candidate;
}

// ---- Factory ----

namespace {

struct TypeRecord {
  const char* type;
  const char* visual;
};
// Rows are addressed by number in Make and in the factory's constructor, so a new row needs its
// own Register line and a reordering must keep the numbers in range.
constexpr TypeRecord kTypes[] = {{"biped", "biped"},       {"sprite", "sprite"},     {"partsys", "p2d"},
                                 {"alpha_biped", "alpha_biped"}, {"softbody", "softbody"}, {"vanim", "vanim"},
                                 {"ogv", "ogv"}};

// The row number is a template argument because the registered functions are plain pointers that
// receive nothing but the scene. The object comes first, since its visual is created with a
// pointer to it.
template <int I>
VidObjBase* Make(Video* scene) {
  auto* object = new VidObjBase(scene, kTypes[I].type);
  object->SetVisual(VideoVisFactory::Instance().Create(kTypes[I].visual, object));
  return object;
}

}  // namespace

VidObjFactory& VidObjFactory::Instance() {
  static VidObjFactory factory;
  return factory;
}

VidObjFactory::VidObjFactory() {
  Register(kTypes[0].type, &Make<0>);
  Register(kTypes[1].type, &Make<1>);
  Register(kTypes[2].type, &Make<2>);
  Register(kTypes[3].type, &Make<3>);
  Register(kTypes[4].type, &Make<4>);
  Register(kTypes[5].type, &Make<5>);
  Register(kTypes[6].type, &Make<6>);
}

VidObjBase* VidObjFactory::Create(std::string_view typeName, Video* scene) const {
  VidObjBase* object = num::MetaFactory1<VidObjBase, Video*>::Create(typeName, scene);
  if (!object) {
    LOG(MSG_ERROR) << "unable to create physics object " << typeName;
    return nullptr;
  }
  // The type is the name asked for, in the caller's letter case.
  object->type = std::string(typeName);
  return object;
}

void VidObjFactory::ListTypeNames(std::vector<std::string>& names) const {
  // Names are appended; what the list already holds stays.
  for (const auto* record : *this) names.push_back(record->name);
}

}  // namespace cutscene
