/*
 * Holds what scene elements share: placement, visibility and hit tests, reset, writing, and the
 * making of elements by type name. Read turns a table's values into scene units and records them
 * as the initial state; motion then changes the live fields, while Write and RestoreInitial go
 * back to the record. CreateElementFromTable picks the class by name and lets its Read fill it in;
 * Clone pairs the same factory with CopyFrom. FaultOfElementTable checks a table without making an
 * element.
 */
#include "anim/bg_element.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "anim/bg_anim_elements.h"
#include "anim/bg_decal.h"
#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "core/data_files.h"
#include "core/path_util.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"

namespace background {

namespace {

// The order must follow the kind constants: GetTypeName uses a kind as an index here, and
// KindFromName returns the index as a kind. kBuiltInKinds must match the number of names.
constexpr const char* kKindNames[] = {"partsys", "decal",     "uvdecal", "bobdecal", "rotdecal",
                                      "glowdecal", "pandecal", "biped",   "vanim",    "softbody"};
constexpr int32_t kBuiltInKinds = 10;
constexpr uint32_t kDebugRed = 0xFFFF0000u;
constexpr uint32_t kDebugBlack = 0xFF000000u;

}  // namespace

// --- Base -----------------------------------------------------------------------

BGElement::BGElement(BGScene* owner) : scene(owner) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  halfExtents = {32.0f * m.inverseWidth, 32.0f * m.inverseHeight};
}

BGElement::~BGElement() = default;

void BGElement::DebugDraw(const math::Vec2& view, float scale) {
  const math::Vec2 c = ScreenCentre(view, scale);
  const math::Vec2 d = size * scale / 2.0f;
  dd::DdMan::Instance().AddBox2D(c - d, c + d, kDebugRed);
  // Printed through "%s" so that a percent sign in the ID is not taken as a format.
  if (!id.empty()) FontManager::PrintfColor(c, kDebugBlack, "%s", id.c_str());
}

void BGElement::Tick(float /*dt*/) {}

// The order matters: the position is worked out from both the raw and the scaled size, and
// TakeInitialState comes last to record finished values. That call is virtual, so a subclass
// records its own fields at this moment too.
void BGElement::Read(const script::LuaObject& table) {
  const math::Vec2 rawSize = ScaleAssetVec(script::ReadVec2(table, "Size", size));
  size = scene ? ScaleOrigSize(*scene, rawSize) : rawSize;
  const math::Vec2 rawPos = ScaleAssetVec(script::ReadVec2(table, "Pos", {0.0f, 0.0f}));
  position = scene ? ScaleOrigPos(rawSize, *scene, rawPos, size) : rawPos;
  direction = ScaleAssetVec(script::ReadVec2(table, "Dir", {0.0f, 0.0f}));
  sort = script::ReadFloat(table, "Sort", 0.0f);
  rotation = script::ReadFloat(table, "Rotation", 0.0f);
  id = script::ReadString(table, "ID", "");
  reentry = position;
  TakeInitialState();
}

void BGElement::TakeInitialState() {
  initial = {position, size, direction, reentry, sort, rotation};
  hasInitial = true;
}

// Writes the recorded state, so an element that has moved or turned is saved as it was authored.
// Live values serve only when nothing was recorded.
void BGElement::Write(WriteLua& writer) {
  const InitialState authored = hasInitial ? initial : InitialState{position, size, direction, reentry, sort, rotation};
  WriteTextField(writer, "Type", GetTypeName());
  writer.WriteVec2("Pos", authored.position);
  writer.WriteVec2("Size", authored.size);
  writer.WriteVec2("Dir", authored.direction);
  writer.WriteFloat("Sort", authored.sort);
  writer.WriteFloat("Rotation", authored.rotation);
  WriteTextField(writer, "ID", id);
}

// Both axes get half the longer side, so a quarter turn stays inside: 0.4 x 0.1 gives 0.2 each
// way.
void BGElement::UpdateExtent() {
  const float half = (size.x > size.y ? size.x : size.y) / 2.0f;
  halfExtents = {half, half};
}

void BGElement::ReloadImages() {}

void BGElement::ReleaseImages() {}

void BGElement::OnReset() {}

void BGElement::OnClick(const math::Vec2& /*point*/) {}

bool BGElement::UsesResource(const std::string& /*text*/) const { return false; }

std::string BGElement::GetResourceName() const { return {}; }

void BGElement::CopyFrom(const BGElement& other) {
  position = other.position;
  direction = other.direction;
  sort = other.sort;
  rotation = other.rotation;
  initial = other.initial;
  hasInitial = other.hasInitial;
}

// position is the top-left corner. For x 0.5, view 0.2, width 0.2 and scale 2 the centre is (0.3 +
// 0.1) x 2 = 0.8.
math::Vec2 BGElement::ScreenCentre(const math::Vec2& view, float scale) const {
  return {((position.x - view.x) + size.x / 2.0f) * scale, ((position.y - view.y) + size.y / 2.0f) * scale};
}

// Tests the extent, not the size, against the screen from 0 to 1 widened by kViewMargin; a box
// that just touches the border still counts.
bool BGElement::IsVisible(const math::Vec2& view, float scale) const {
  const math::Vec2 c = ScreenCentre(view, scale);
  const math::Vec2 h = halfExtents * scale;
  constexpr float kFar = 1.0f + BGScene::kViewMargin, kNear = -BGScene::kViewMargin;
  return !(c.x - h.x > kFar || c.y - h.y > kFar || c.x + h.x < kNear || c.y + h.y < kNear);
}

namespace {

// A negative size spans backwards from p: 0.5 with -0.2 covers 0.3 to 0.5. Both ends count as
// inside.
bool Spans(float p, float s, float point) { return s > 0.0f ? (p <= point && point <= p + s) : (p + s <= point && point <= p); }

}  // namespace

bool BGElement::Contains(const math::Vec2& point) const {
  return Spans(position.x, size.x, point.x) && Spans(position.y, size.y, point.y);
}

// The question depends on the corners. With cornerA upper left and cornerB lower right, the
// element must cover the whole region; the other way round, an overlap is enough.
bool BGElement::IsInRegion(const math::Vec2& cornerA, const math::Vec2& cornerB) const {
  return position.x <= cornerA.x && position.y <= cornerA.y && cornerB.x <= position.x + size.x &&
         cornerB.y <= position.y + size.y;
}

void BGElement::MoveWrapped(float dt) {
  position += direction * dt;
  const math::Vec2 view = scene ? scene->view : math::Vec2();
  const float scale = scene ? scene->renderScale : 1.0f;
  if (IsVisible(view, scale)) return;
  // The faster axis decides the side; equal speeds count as vertical. Moving right with width 0.3
  // and the view at 0, the element returns at x -0.3, its right edge on the view's left edge, at
  // its reentry height.
  if (std::fabs(direction.x) > std::fabs(direction.y)) {
    position.x = direction.x > 0.0f ? view.x - size.x : view.x + 1.0f;
    position.y = reentry.y;
  } else {
    position.y = direction.y > 0.0f ? view.y - size.y : view.y + 1.0f;
    position.x = reentry.x;
  }
}

void BGElement::RestoreInitial() {
  if (!hasInitial) return;
  position = initial.position;
  size = initial.size;
  direction = initial.direction;
  reentry = initial.reentry;
  sort = initial.sort;
  rotation = initial.rotation;
  // Called last, so that a subclass can replace restored values, as the soft body does with its
  // size.
  OnReset();
}

std::string BGElement::GetTypeName() const {
  if (kind >= 0 && kind < kBuiltInKinds) return kKindNames[kind];
  return typeName;
}

// Null when the type name yields no element. Otherwise the caller owns the copy, and the virtual
// CopyFrom adds the fields of its kind.
BGElement* BGElement::Clone() const {
  BGElement* copy = CreateElement(GetTypeName(), scene);
  if (copy) copy->CopyFrom(*this);
  return copy;
}

// --- Factory --------------------------------------------------------------------

int32_t KindFromName(const std::string& name) {
  // Case is ignored. strcasecmp stops at a zero byte, so the length test turns down a name that
  // goes on after one.
  for (int32_t k = 0; k < kBuiltInKinds; ++k)
    if (strcasecmp(name.c_str(), kKindNames[k]) == 0 && name.size() == std::strlen(kKindNames[k])) return k;
  return kKindNone;
}

const char* KindName(int32_t kind) { return kind >= 0 && kind < kBuiltInKinds ? kKindNames[kind] : "unknown"; }

BGElement* CreateElement(const std::string& typeName, BGScene* scene) {
  switch (KindFromName(typeName)) {
    case kKindPartSys: return new BGPartSys(scene);
    case kKindDecal: return new BGDecal(scene);
    case kKindUVDecal: return new BGUVDecal(scene);
    case kKindBobDecal: return new BGBobDecal(scene);
    case kKindRotDecal: return new BGRotDecal(scene);
    case kKindGlowDecal: return new BGGlowDecal(scene);
    case kKindPanDecal: return new BGPanDecal(scene);
    case kKindBiped: return new BGBiped(scene);
    case kKindVAnim: return new BGVAnim(scene);
    case kKindSoftbody: return new BGSoftbody(scene);
    default: return CustomComponentFactory::Instance().Create(typeName, scene);
  }
}

BGElement* CreateElementFromTable(BGScene* scene, const script::LuaObject& table) {
  if (!table.IsTable()) return nullptr;
  const std::string type = script::ReadString(table, "Type", "");
  if (type.empty()) return nullptr;
  BGElement* element = CreateElement(type, scene);
  if (element) element->Read(table);
  return element;
}

namespace {

bool IsFiniteNumber(const script::LuaObject& value) { return value.IsNumber() && std::isfinite(value.ToNumber()); }

// Relies on the decal kinds being consecutive.
bool IsDecalKind(int32_t kind) { return kind >= kKindDecal && kind <= kKindPanDecal; }

// A picture is a sprite of the loaded sprite lists, or loads from its file
// or from the compressed sibling the loader prefers.
bool PictureExists(const std::string& name) {
  if (ui::SpriteSet::Instance().Find(name)) return true;
  util::DataFiles& files = util::GetDataFiles();
  return files.Exists(name) || files.Exists(util::StripExtensionLower(name) + ".dds");
}

}  // namespace

// Returns the first fault found as a phrase, or an empty string when there is none. Absent keys
// pass, as Read has defaults for them; only Type must be there.
std::string FaultOfElementTable(const script::LuaObject& table) {
  if (!table.IsTable()) return "is " + script::ValueText(table) + ", not a table";
  const script::LuaObject type = script::GetField(table, "Type");
  if (!type.IsString()) return "Type is " + script::ValueText(type) + ", not a kind's name";
  const std::string typeName = type.ToString();
  const int32_t kind = KindFromName(typeName);
  if (kind == kKindNone && !CustomComponentFactory::Instance().Find(typeName))
    return "Type '" + typeName + "' names no kind of element";
  for (const char* key : {"Pos", "Size", "Dir"}) {
    const script::LuaObject pair = script::GetField(table, key);
    if (pair.IsNil()) continue;
    // Lua indices start at 1. The count turns down {1, 2, 3}, and the indexed reads turn down {x =
    // 1, y = 2}.
    if (!pair.IsTable() || pair.CountEntries() != 2 || !IsFiniteNumber(pair.GetByIndex(1)) ||
        !IsFiniteNumber(pair.GetByIndex(2)))
      return std::string(key) + " is " + script::ValueText(pair) + ", not a pair of finite numbers";
  }
  for (const char* key : {"Sort", "Rotation", "Alpha"}) {
    const script::LuaObject number = script::GetField(table, key);
    if (!number.IsNil() && !IsFiniteNumber(number))
      return std::string(key) + " is " + script::ValueText(number) + ", not a finite number";
  }
  if (IsDecalKind(kind)) {
    const script::LuaObject picture = script::GetField(table, "SpriteImg");
    if (!picture.IsNil() && !picture.IsString()) return "SpriteImg is " + script::ValueText(picture) + ", not a file name";
    const std::string name = picture.IsString() ? picture.ToString() : std::string();
    // A run that loads no pictures (the tools' checks) has none to find.
    if (!name.empty() && !ui::UISprite::SkipImageLoading && !PictureExists(name))
      return "SpriteImg '" + name + "' is in no data file";
  }
  return {};
}

// --- Text fields ----------------------------------------------------------------

void WriteTextField(WriteLua& writer, const char* name, const std::string& value) {
  std::string text;
  text.reserve(value.size());
  for (const char c : value) {
    // Where plain char is signed, bytes from 0x80 up are negative and would pass for control
    // characters; as unsigned they are copied unchanged.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else if (u < 0x20 || u == 0x7F) {
      // Three digits, so that a digit after it cannot join the escape.
      char code[8];
      // Lua reads the code as decimal: byte 7 before a '1' becomes \0071, which reads back as byte
      // 7 and then '1'.
      std::snprintf(code, sizeof(code), "\\%03u", static_cast<unsigned>(u));
      text += code;
    } else {
      text += c;
    }
  }
  writer.PrintLine("%s = \"%s\",", name, text.c_str());
}

}  // namespace background
