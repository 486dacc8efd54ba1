/*
 * Keeps loose images in a vector ordered by layer, drifts them across the screen and draws them
 * back to front over one full-screen background image. Positions and sizes are fractions of the
 * screen, so 1.0 is the right or bottom edge. Decals enter through Add, which initialises them and
 * hands them to Insert; that vector order then serves drawing, hit testing and saving. Read fills
 * a set from the board file's Lua state and Write puts out the same tables. TransientAddon
 * forwards to its set when it has one.
 */
#include "anim/transient_decals.h"

#include <algorithm>

#include "anim/bg_element.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "gfx/image.h"

namespace backdrop {

// --- Decal ----------------------------------------------------------------------

TransientDecal::TransientDecal(TransientSet* owner) : set(owner) {}

TransientDecal::~TransientDecal() = default;

// Leaves the layer alone; Add sets that itself before inserting the decal.
void TransientDecal::Init(const math::Vec2& newDirection, const math::Vec2& newPosition,
                          const std::string& newImageName) {
  imageName = newImageName;
  sprite.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  position = startPosition = newPosition;
  direction = newDirection;
  sprite.pos = position;
}

bool TransientDecal::Tick(float dt, bool move) {
  const bool ticked = sprite.Tick(dt);
  // A decal without direction skips the wrapping too, so one placed partly or wholly off the
  // screen stays where it was put.
  if (move && direction.x * direction.x + direction.y * direction.y > 0.0f) {
    position += direction * dt;
    const float w = sprite.size.x, h = sprite.size.y;
    // Wrapping waits until the image is fully out of sight and brings it back just outside the
    // opposite edge. With a width of 0.2, x = 1.01 becomes -0.2; drifting left, x = -0.21 becomes
    // 1.0. At exactly -0.2 neither test holds, so a decal that has just wrapped is not thrown
    // back.
    if (position.x > 1.0f) position.x = -w;
    else if (position.x + w < 0.0f) position.x = 1.0f;
    if (position.y > 1.0f) position.y = -h;
    else if (position.y + h < 0.0f) position.y = 1.0f;
  }
  sprite.pos = position;
  return ticked;
}

void TransientDecal::Render() {
  if (!sprite.HasImage()) return;
  // The rectangle is set again at each draw because the position may have drifted since the last
  // one.
  sprite.SetRect(position, sprite.size, 0.0f, sprite.colour);
  sprite.Draw();
}

bool TransientDecal::HitTest(const math::Vec2& point) { return sprite.MaskHitTest(point); }

// --- Set ------------------------------------------------------------------------

TransientSet::TransientSet() = default;

TransientSet::~TransientSet() = default;

void TransientSet::ReloadImages() {
  background.ReloadImage();
  for (const auto& decal : decals_) decal->sprite.ReloadImage();
}

void TransientSet::Tick(float dt, bool move) {
  background.Tick(dt);
  for (const auto& decal : decals_) decal->Tick(dt, move);
}

void TransientSet::RenderBackground() {
  if (background.HasImage()) background.Draw();
}

void TransientSet::RenderDecals() {
  for (const auto& decal : decals_) decal->Render();
}

void TransientSet::Render() {
  RenderBackground();
  RenderDecals();
}

TransientDecal* TransientSet::Add(const math::Vec2& direction, const math::Vec2& position,
                                  const std::string& imageName, int32_t layer) {
  // The raw pointer is owned by nobody until Insert stores it. The layer has to be set before that
  // call, as Insert reads it to find the place. The returned pointer is a borrowed one, valid
  // until Remove or the end of the set.
  auto* decal = new TransientDecal(this);
  decal->Init(direction, position, imageName);
  decal->layer = layer;
  Insert(decal);
  return decal;
}

void TransientSet::Insert(TransientDecal* decal) {
  // Looks for a strictly higher layer, so a decal lands behind its equals in the vector and is
  // drawn over them: adding layer 0 to layers 0, 0, 2 puts it at index 2. The order is settled
  // here and not sorted again later.
  const auto it = std::find_if(decals_.begin(), decals_.end(),
                               [&](const std::unique_ptr<TransientDecal>& d) { return d->layer > decal->layer; });
  decals_.emplace(it, decal);
}

TransientDecal* TransientSet::HitTest(const math::Vec2& point) {
  // Walks against the drawing order, so the decal drawn last, the one on top, is asked first.
  for (auto it = decals_.rbegin(); it != decals_.rend(); ++it)
    if ((*it)->HitTest(point)) return it->get();
  return nullptr;
}

void TransientSet::Remove(TransientDecal* decal) {
  const auto it = std::find_if(decals_.begin(), decals_.end(),
                               [&](const std::unique_ptr<TransientDecal>& d) { return d.get() == decal; });
  // Erasing destroys the decal, so pointers to it are dead afterwards. A pointer the set does not
  // hold, null included, changes nothing.
  if (it != decals_.end()) decals_.erase(it);
}

void TransientSet::SetBackground(const std::string& imageName) {
  background.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!background.HasImage()) return;
  if (background.ownsImage && background.image) {
    // An image larger than the screen shows its top-left part at one texel
    // a pixel; a smaller one is stretched over the screen.
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    const float texW = static_cast<float>(background.image->GetWidth());
    const float texH = static_cast<float>(background.image->GetHeight());
    const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
    background.uv1 = {0.0f, 0.0f};
    // The share of the texture that fits on the screen: 1280 pixels over a 2048 texel image give
    // 0.625, while a 1024 texel image gives 1.0 and is stretched.
    background.uv2 = {w < texW ? w / texW : 1.0f, h < texH ? h / texH : 1.0f};
  }
  background.SetRect({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, background.colour);
}

bool TransientSet::Read(script::LuaState* state) {
  // Entries are added to whatever the set already holds; nothing is cleared first. Lua lists count
  // from 1, and an entry without an image name is skipped.
  const script::LuaObject list = script::GetGlobal(state, "Transient");
  if (list.IsTable()) {
    const int count = list.CountEntries();
    for (int k = 1; k <= count; ++k) {
      const script::LuaObject entry = list[k];
      const std::string image = script::ReadString(entry, "Image", "");
      if (image.empty()) continue;
      Add(script::ReadVec2(entry, "Dir", {0.0f, 0.0f}), script::ReadVec2(entry, "Pos", {0.0f, 0.0f}), image,
          script::ReadInt(entry, "Layer", 0));
    }
  }
  const script::LuaObject back = script::GetGlobal(state, "Transient_Background");
  if (back.IsTable()) {
    const std::string image = script::ReadString(back, "Image", "");
    if (!image.empty()) SetBackground(image);
  }
  return list.IsTable();
}

void TransientSet::Write(WriteLua& writer) {
  if (!decals_.empty()) {
    writer.BeginTable("Transient");
    // Entries go out in drawing order. Insert puts equal layers one after the other, so reading
    // them back restores the same stacking.
    for (const auto& decal : decals_) {
      writer.BeginTable("");
      background::WriteTextField(writer, "Image", decal->imageName);
      writer.WriteVec2("Pos", decal->startPosition);
      writer.WriteVec2("Dir", decal->direction);
      writer.WriteInt("Layer", decal->layer);
      writer.EndTable(true);
    }
    writer.EndTable(false);
  }
  if (background.HasImage()) {
    writer.BeginTable("Transient_Background");
    background::WriteTextField(writer, "Image", background.GetImageName());
    writer.EndTable(false);
  }
}

// --- Add-on ---------------------------------------------------------------------

TransientAddon::~TransientAddon() = default;

TransientDecal* TransientAddon::AddTransient(int32_t layer, const std::string& imageName,
                                             const math::Vec2& position, const math::Vec2& direction) {
  // Add takes the direction before the position, the reverse of this method. Both are Vec2, so the
  // compiler would not notice a swap.
  return transients ? transients->Add(direction, position, imageName, layer) : nullptr;
}

TransientDecal* TransientAddon::HitTestTransient(const math::Vec2& point) {
  return transients ? transients->HitTest(point) : nullptr;
}

void TransientAddon::RemoveTransient(TransientDecal* decal) {
  if (transients) transients->Remove(decal);
}

}  // namespace backdrop
