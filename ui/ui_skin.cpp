/*
 * Loads skins from a script into a registry and draws them through elements that widgets hold. An
 * element caches a skin pointer together with the registry's generation; Clear deletes the skins
 * and raises the generation, which makes GetSkin look the name up again. Draw and FitSize both go
 * through GetSkin, so code added here should not use skin_ directly.
 */
#include "ui/ui_skin.h"

#include <cmath>
#include <memory>

#include "base/log.h"
#include "core/profiler.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"

namespace ui {

namespace {

constexpr const char* kStateKeys[UISkinData::kStates] = {"MouseOff", "MouseOver", "MouseClick"};
constexpr const char* kPartKeys[9] = {"TL", "TC", "TR", "CL", "CC", "CR", "BL", "BC", "BR"};

// An empty image name leaves the part without an image, as for a part key missing from the table.
void LoadPart(UISprite& part, const std::string& image) {
  if (image.empty()) return;
  part.Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  math::Vec2 natural = part.size;
  part.GetImageSize(natural, 1.0f);
  part.size = natural;
}

// A string fills slot 9 and a table fills slots 0 to 8. Any other value leaves the state without
// images, and Draw then falls back to state 0.
void ReadState(UISkinData::State& state, const script::LuaObject& value) {
  if (value.IsString()) {
    LoadPart(state.parts[UISkinData::kSingle], value.ToString());
    state.single = true;
    return;
  }
  if (!value.IsTable()) return;
  state.single = false;
  for (int32_t i = 0; i < 9; ++i) LoadPart(state.parts[i], script::ReadString(value, kPartKeys[i], ""));
}

}  // namespace

// ------------------------------------------------------------ skin data

math::Vec2 UISkinData::GetPartSize(int32_t state) const {
  if (state < 0 || state >= kStates) return {0.0f, 0.0f};
  const State& s = states[state];
  const UISprite& part = s.parts[s.single ? kSingle : 0];
  math::Vec2 size(0.0f, 0.0f);
  if (part.HasImage()) part.GetImageSize(size, 1.0f);
  return size;
}

bool UISkinData::HasImage(int32_t state) const {
  if (state < 0 || state >= kStates) return false;
  const State& s = states[state];
  return s.parts[s.single ? kSingle : 0].HasImage();
}

// ------------------------------------------------------------ registry

UISkin& UISkin::Instance() {
  static UISkin registry;
  return registry;
}

// The generation has to rise with every deletion, since it is the only sign to elements that their
// cached pointers are stale.
void UISkin::Clear() {
  skins_.DeleteAll();
  ++generation_;
}

// The old skins are gone before the file is run, so a failed load does not bring them back. True
// means that the script ran, even if it defined no skins.
bool UISkin::Load(UISkin& registry, const std::string& path) {
  registry.Clear();
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, path)) {
    LOG(MSG_ERROR) << "Unable to load UI theme " << path << "!";
    script::CloseLuaState(state);
    return false;
  }
  const script::LuaObject table = script::GetGlobal(state, "Skin");
  if (table.IsTable()) {
    const int count = table.GetLength();
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = table.GetByIndex(i);
      if (!entry.IsTable()) continue;
      auto skin = std::make_unique<UISkinData>();
      skin->name = script::ReadString(entry, "Name", "");
      skin->clampSize = script::ReadBool(entry, "ClampSize", true);
      for (int32_t s = 0; s < UISkinData::kStates; ++s) ReadState(skin->states[s], script::GetField(entry, kStateKeys[s]));
      // The first skin of a name stays; a later one would leave widgets
      // guessing which they get.
      if (registry.skins_.Insert(skin->name, skin.get())) skin.release();
      else LOG(MSG_WARNING) << "Duplicate UI skin " << skin->name << " in " << path << " ignored";
    }
  }
  script::CloseLuaState(state);
  return true;
}

// ------------------------------------------------------------ elements

UISkinElement::UISkinElement(std::string skinName, UISkin& registry)
    : name(std::move(skinName)), registry_(&registry) {
  skin_ = registry_->Find(name);
  generation_ = registry_->GetGeneration();
}

UISkinElement* UISkinElement::Create(const std::string& name, UISkin& registry) {
  return new UISkinElement(name, registry);
}

// The result is valid until the next Load or Clear, so fetch it again instead of keeping it.
UISkinData* UISkinElement::GetSkin() {
  if (generation_ != registry_->GetGeneration()) {
    skin_ = registry_->Find(name);
    generation_ = registry_->GetGeneration();
  }
  return skin_;
}

void UISkinElement::Draw(int32_t state, const math::Vec2& p, const math::Vec2& z, uint32_t colour) {
  util::ProfilingScope scope("UISkinElement");
  UISkinData* skin = GetSkin();
  if (!skin) return;
  if (!skin->HasImage(state)) state = 0;
  if (!skin->HasImage(state)) return;
  UISkinData::State& s = skin->states[state];
  if (s.single) {
    UISprite& part = s.parts[UISkinData::kSingle];
    part.SetRect(p, z, 0.0f, colour);
    part.Draw();
    return;
  }
  // The top-left part's size sets the border on all four sides. With d.x of 0.1 and z.x of 0.5,
  // the columns are 0.1, 0.3 and 0.1 wide and start at p.x, p.x + 0.1 and p.x + 0.4.
  const math::Vec2 d = skin->GetPartSize(state);
  const float f = z.x - 2.0f * d.x;
  const float g = z.y - 2.0f * d.y;
  for (int32_t j = 0; j < 3; ++j) {
    // At z.x of 0.15 the middle width would be -0.05, so the middle column is skipped and the
    // outer two overlap.
    if (j == 1 && f < 0.0f) continue;
    // At a width of one part or less, the right column would start at or before the left one, so
    // only the left is drawn. Rows follow the same two rules.
    if (j == 2 && d.x >= z.x) continue;
    const float x = j == 0 ? p.x : (j == 1 ? p.x + d.x : p.x + z.x - d.x);
    const float w = j == 1 ? f : d.x;
    for (int32_t i = 0; i < 3; ++i) {
      if (i == 1 && g < 0.0f) continue;
      if (i == 2 && d.y >= z.y) continue;
      const float y = i == 0 ? p.y : (i == 1 ? p.y + d.y : p.y + z.y - d.y);
      const float h = i == 1 ? g : d.y;
      UISprite& part = s.parts[i * 3 + j];
      part.SetRect({x, y}, {w, h}, 0.0f, colour);
      part.Draw();
    }
  }
}

math::Vec2 UISkinElement::FitSize(const math::Vec2& z) {
  UISkinData* skin = GetSkin();
  if (!skin || !skin->clampSize) return z;
  const UISkinData::State& off = skin->states[0];
  // A size of practically zero asks for the skin's own: the whole image, or three parts each way,
  // so parts of 0.1 give 0.3.
  if (z.Length() < 0.001f) {
    if (off.single) return skin->GetPartSize(0);
    return skin->GetPartSize(0) * 3.0f;
  }
  if (off.single) return z;
  const math::Vec2 d = skin->GetPartSize(0);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  math::Vec2 out = z;
  // A part without size has no grid to snap to on that axis.
  if (d.x > 0.0f) out.x = std::ceil(z.x / d.x - 0.5f * m.inverseWidth) * d.x;
  // Rounds up to whole parts: 0.25 with parts of 0.1 gives 0.3. The small amount subtracted keeps
  // a size that rounding left just above a multiple from gaining another part.
  if (d.y > 0.0f) out.y = std::ceil(z.y / d.y - 0.5f * m.inverseHeight) * d.y;
  return out;
}

}  // namespace ui
