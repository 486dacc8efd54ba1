/*
 * Loads one picture for a room item, draws it with the item's colour and transform, and answers
 * hit tests; a derived item also steers which part of the picture shows. Init loads the picture
 * before the base Init, because a layer without a size takes it from the picture. After that the
 * item's fields flow into the shared sprite member in PreDraw and Draw, and HitTest reads the
 * sprite's rectangle back. Hit masks are asked for by a flag and built inside HitTest. The derived
 * item keeps its own UV rectangle and copies it into the sprite after the base Tick and PreDraw.
 */
#include "hom/play/item/hom_item_sprite.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/image.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item_glow.h"
#include "hom/play/item/hom_item_room.h"
#include "res/resource_file.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

// A dot anywhere makes the name a file: "door.png" is a file, "door" a sprite-set entry.
bool NamesFile(const std::string& name) { return name.find('.') != std::string::npos; }

// Only a dot after the last slash starts an extension: "hall/door.png" gives "hall/door", while
// "set.2/door" comes back whole.
std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
  return name.substr(0, dot);
}

// The picture's own size in pixels: one frame of an entry, else the image.
math::Vec2 PicturePixels(const ui::UISprite& sprite) {
  // An entry reports its frame as a fraction of the screen, so it is scaled back to pixels: 0.25
  // on a screen 1024 wide is 256. A plain image already knows its pixels.
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  if (sprite.instance) {
    math::Vec2 frame;
    sprite.GetImageSize(frame, 1.0f);
    return {frame.x * static_cast<float>(m.width), frame.y * static_cast<float>(m.height)};
  }
  if (!sprite.image) return {0.0f, 0.0f};
  return {static_cast<float>(sprite.image->GetWidth()), static_cast<float>(sprite.image->GetHeight())};
}

// Alpha lands in the top byte, then red, green and blue. Values are cut, not rounded (0.5 gives
// 127). Channels must lie in 0 to 1: only the low byte is kept, so 1.01 becomes 257 and wraps to
// 1.
uint32_t PackArgb(float r, float g, float b, float a) {
  const auto c = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(v * 255.0f)) & 0xFFu; };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace

// ---- the sprite item

HOMItemSprite::HOMItemSprite(HOMRoom* room) : HOMItem(room) {}

HOMItemSprite::~HOMItemSprite() { sprite.Release(); }

// Tries the sources in a fixed order: the layer's parameter, then a sprite-set entry if the policy
// prefers those, then the image file. The returned name is what Init reports when nothing could be
// shown.
std::string HOMItemSprite::LoadPicture(const std::string& image, const std::string& param) {
  if (!param.empty()) {
    const std::string path = ResolveImagePath(param);
    sprite.Load(path, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    return path;
  }
  const HOMSysOpt* policy = HOMSysOpt::Instance();
  // Only a file name is looked up as an entry, without its extension: "door.png" looks for "door".
  // Other names go straight to the path at the end.
  if (policy && policy->PreferSpriteSetEntries && NamesFile(image)) {
    const std::string entryName = WithoutExtension(image);
    const ui::SpriteInstance* entry =
        ui::SpriteSet::IsAlive() ? ui::SpriteSet::Instance().Find(entryName) : nullptr;
    if (entry) {
      const bool entryLocalized = entry->Has(ui::SpriteInstance::kLocalized);
      // Under the localized-only policy an entry without the localized mark is passed over, and
      // the file is loaded instead.
      if (!policy->PreferLocalizedSpriteEntriesOnly || entryLocalized) {
        sprite.Load(entryName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
        LOG(MSG_COMMENT) << "   - " << Name << " : Preferring sprite '" << entryName << "' over image '" << image
                         << "'...";
      }
      if (Localized && !entryLocalized)
        LOG(MSG_ERROR) << "ERROR!! Item '" << Name << "' is localized, but sprite '" << entryName
                       << "' isn't localized!!";
      // An entry that leaves the sprite without an image falls through to the file.
      if (sprite.HasImage()) return entryName;
    }
  }
  // The localized path is put in lower case as a whole, language folder included: "EN" and
  // "Door.png" give "en/door.png". The room path keeps its case.
  const std::string path = Localized ? util::ToLower(ui::UIManager::Instance().GetLanguage() + "/" + image)
                                     : ItemRooms().RoomFolder(Room) + "/" + image;
  sprite.Load(path, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  return path;
}

void HOMItemSprite::ReportMissingPicture(const std::string& picture) const {
  // Nothing was asked of the disk.
  if (ui::UISprite::SkipImageLoading) return;
  // The scene is named by the best label at hand: the record's file, else the room's name, else
  // just "a scene".
  const RoomInfo* record = ItemRooms().RoomRecord(Room);
  std::string scene = record && !record->file.empty() ? record->file : std::string();
  if (scene.empty()) {
    const std::string room = ItemRooms().RoomName(Room);
    scene = room.empty() ? std::string("a scene") : "the scene of room " + room;
  }
  // One line a picture: a scene that shows it on many layers, or is loaded
  // again, names it once.
  static std::set<std::string> said;
  // The key leaves out the layer, so just the first layer to fail is named. The newline keeps
  // scene and picture apart in the key, and lower case makes "Door.png" and "door.png" one
  // picture.
  if (!said.insert(util::ToLower(scene + '\n' + picture)).second) return;
  LOG(MSG_BADDATA) << scene << ", layer " << Name << ": its picture " << picture << " cannot be loaded";
}

void HOMItemSprite::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                         int32_t height, int32_t layer, const std::string& param) {
  // While a room test runs no picture is touched and the base Init alone does the work.
  if (!ItemRooms().RoomTestRunning()) {
    // The name logs with the picture choice before the base Init sets it.
    Name = name;
    std::string picture;
    {
      // The line below names the layer; the layers the load goes through
      // need not name the file too.
      res::QuietMissingFiles quiet;
      picture = LoadPicture(image, param);
    }
    pictureMissing_ = !sprite.HasImage() && !picture.empty();
    if (pictureMissing_) ReportMissingPicture(picture);
    if (sprite.HasImage()) {
      const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
      const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
      // Layers are given in pixels, sprites in fractions of the screen: x 512 on a width of 1024
      // becomes 0.5.
      sprite.pos = {static_cast<float>(x) / W, static_cast<float>(y) / H};
      // The layer's size counts only when both sides are positive. Otherwise the loaded picture's
      // size is written back into width and height, which the base Init receives below.
      if (width > 0 && height > 0) {
        sprite.size = {static_cast<float>(width) / W, static_cast<float>(height) / H};
      } else {
        // Rounded, since a fraction times the width may come out as 255.99, which a plain cast
        // would turn into 255.
        width = static_cast<int32_t>(std::lround(sprite.size.x * W));
        height = static_cast<int32_t>(std::lround(sprite.size.y * H));
      }
      const math::Vec2 picture = PicturePixels(sprite);
      if (!sprite.instance) {
        // The picture keeps its own pixel scale: a layer larger than its
        // image shows texture beyond the image.
        const math::Vec2 fraction = sprite.GetPixelSize();
        // A layer 300 pixels wide over an image of 200 gets uv2.x = 1.5. A zero side would divide
        // by zero, so uv2 then stays as it is.
        if (fraction.x > 0.0f && fraction.y > 0.0f)
          sprite.uv2 = {sprite.size.x / fraction.x, sprite.size.y / fraction.y};
        sprite.uv1 = {0.0f, 0.0f};
      }
      PrecacheResources();
      // A picture smaller than its layer is only warned about; the layer keeps its size.
      if (picture.x < static_cast<float>(width))
        LOG(MSG_WARNING) << sprite.GetImageName() << ": Image width(" << static_cast<int32_t>(picture.x)
                         << ") is less than Width(" << width << ") defined in the lua file";
      if (picture.y < static_cast<float>(height))
        LOG(MSG_WARNING) << sprite.GetImageName() << ": Image height(" << static_cast<int32_t>(picture.y)
                         << ") is less than Height(" << height << ") defined in the lua file";
      sprite.Tick(0.0f);
    }
  }
  // Comes after the picture so that it gets the final width and height. Info is not read before
  // this call.
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  if (sprite.HasImage() && Info) {
    sprite.pointSampling = Info->isMask;
    // Items with interaction off ask for no mask here.
    if (!Info->disableInteraction) maskWanted_ = true;
  }
}

void HOMItemSprite::ReloadImage() {
  // A layer that is not localized reloads only if its room asks for it.
  if (!Localized && !ItemRooms().ReloadsLocalizedLayers(Room)) return;
  const std::string path = ResolveImagePath(Image);
  // The same path, case aside, means the picture is already showing, so nothing is loaded.
  if (util::EqualsNoCase(path, sprite.name)) return;
  // The UV rectangle is kept across the load, so the new picture shows the same part as the old
  // one.
  const math::Vec2 a = sprite.uv1, b = sprite.uv2;
  sprite.LoadImage(path);
  sprite.uv1 = a;
  sprite.uv2 = b;
}

void HOMItemSprite::Tick(float dt) {
  // Pausing stops the picture's animation only; the base item still ticks.
  if (!Paused) sprite.Tick(dt);
  HOMItem::Tick(dt);
}

void HOMItemSprite::PreDraw(const math::Vec2& offset, float zoom) {
  // From room to view: position 0.6 with offset 0.1 and zoom 2 lands at 1.0. HitTest reads these
  // same two fields, so it works on the rectangle written here.
  sprite.pos = (Position - offset) * zoom;
  sprite.size = Size * Scale * zoom;
}

void HOMItemSprite::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  sprite.angle = Rotation;
  // The item's Alpha multiplies the colour's own: 0.5 and 0.5 give 0.25, packed as 63.
  const uint32_t colour = PackArgb(Color.x, Color.y, Color.z, Color.w * Alpha);
  DrawImage(sprite, drawPos, Size, Rotation, Scale, colour, BlendMode != 0, offset, zoom, HasPivot);
}

void HOMItemSprite::DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  // Starts from the item's colour without its Alpha, unlike Draw, so a faded item is highlighted
  // at the strength of Color.w.
  float r = Color.x, g = Color.y, b = Color.z, a = Color.w;
  bool additive = true;
  if (CurrentGlow) {
    const uint32_t glow = CurrentGlow->GetHighlightColor();
    // Full white would multiply by one, so it is skipped. A glow of 0x80FFFFFF scales the alpha by
    // 128/255, about 0.5. Without a glow the highlight is additive.
    if (glow != 0xFFFFFFFFu) {
      a *= static_cast<float>((glow >> 24) & 0xFFu) / 255.0f;
      r *= static_cast<float>((glow >> 16) & 0xFFu) / 255.0f;
      g *= static_cast<float>((glow >> 8) & 0xFFu) / 255.0f;
      b *= static_cast<float>(glow & 0xFFu) / 255.0f;
    }
    additive = CurrentGlow->DrawsAdditive();
  }
  sprite.angle = Rotation;
  DrawImage(sprite, drawPos, Size, Rotation, Scale, PackArgb(r, g, b, a), additive, offset, zoom, HasPivot);
}

bool HOMItemSprite::HitTest(const math::Vec2& point) {
  // The tests run from cheap to dear: the base test, the hotspot, then the picture, so a mask is
  // built only for a point that gets this far.
  if (!HOMItem::HitTest(point)) return false;
  if (HasHotspot()) return true;
  // A picture that failed to load is never hit.
  if (!sprite.HasImage()) return false;
  BuildWantedMask();
  if (sprite.mask) sprite.RebuildMask();
  // A mask item needs a real mask to be hit. Other items without one fall back to the bounds test
  // below.
  if (Info && Info->isMask && !sprite.mask) return false;
  const bool rotated = sprite.IsRotated();
  const math::Vec2 placed = sprite.pos;
  // The rotated test takes the sprite's centre as its position: 0.2 with size 0.4 becomes 0.4. The
  // old position is put back afterwards, because drawing shares the field.
  if (rotated) sprite.pos = sprite.pos + sprite.size * 0.5f;
  // The click tolerance widens the mask test only; the bounds test gets none.
  const bool hit =
      sprite.mask ? sprite.HitTest(point, rotated, GetClickTolerance()) : sprite.HitTestBounds(point, rotated, 0.0f);
  sprite.pos = placed;
  return hit;
}

void HOMItemSprite::BuildMaskIfWanted() {
  // An item without Info counts as interactive here.
  if (Active && !sprite.mask && sprite.HasImage() && !(Info && Info->disableInteraction)) maskWanted_ = true;
}

void HOMItemSprite::BuildWantedMask() {
  if (!maskWanted_) return;
  // Cleared before the build, so a picture that gives no mask is not read again at the next hit
  // test.
  maskWanted_ = false;
  if (!sprite.mask && sprite.HasImage()) sprite.BuildMask();
}

void HOMItemSprite::SetActive(bool active) {
  // Tests the argument instead of calling BuildMaskIfWanted, which reads Active, because the base
  // call that takes the new value comes after.
  if (active && !sprite.mask && sprite.HasImage() && !(Info && Info->disableInteraction)) maskWanted_ = true;
  HOMItem::SetActive(active);
}

void HOMItemSprite::PlaceSprite() {
  // Sets the plain room rectangle without scale, offset or zoom; the next PreDraw replaces it with
  // the view's.
  sprite.pos = Position;
  sprite.size = Size;
}

void HOMItemSprite::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  // An entry brings its own UV rectangle. A file keeps the one in use, so a cropped item stays
  // cropped when its picture changes.
  if (!NamesFile(name)) {
    sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    if (sprite.HasImage()) PlaceSprite();
  } else {
    const math::Vec2 a = sprite.uv1, b = sprite.uv2;
    {
      // Quiet for the load alone: a failure is reported below, with scene and layer.
      res::QuietMissingFiles quiet;
      sprite.Load(ResolveImagePath(name), {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    }
    if (sprite.HasImage()) {
      PlaceSprite();
      sprite.uv1 = a;
      sprite.uv2 = b;
    }
  }
  // Without an image the rest is skipped. An empty name is not reported, nor is anything during a
  // room test.
  if (!sprite.HasImage()) {
    // A state's or an action's picture that cannot be shown.
    if (!name.empty() && !ItemRooms().RoomTestRunning())
      ReportMissingPicture(NamesFile(name) ? ResolveImagePath(name) : name);
    return;
  }
  sprite.pointSampling = Info && Info->isMask;
  BuildMaskIfWanted();
  PrecacheResources();
}

void HOMItemSprite::AddResources(std::vector<std::string>& list) {
  if (sprite.HasImage()) list.push_back(sprite.GetImageName());
}

// Falls back from the loaded picture's name to the record's name to the item's name. The flag is
// true for a name without a dot ("door") and false for "door.png" or an empty name.
std::string HOMItemSprite::GetImagePath(bool* isImageName) {
  std::string name;
  if (sprite.HasImage())
    name = sprite.GetImageName();
  else if (Info)
    name = Info->name;
  if (name.empty()) name = Name;
  if (isImageName) *isImageName = !name.empty() && !NamesFile(name);
  return name;
}

bool HOMItemSprite::GetAnimTime(float* outLength, float* outTime) {
  // On false the outputs are left untouched. Either pointer may be null.
  if (!sprite.HasImage()) return false;
  if (outLength) *outLength = sprite.GetDuration();
  if (outTime) *outTime = sprite.GetTime();
  return true;
}

void HOMItemSprite::SetAnimTime(float time) {
  if (!sprite.HasImage()) return;
  // Held inside the animation: 12 in a strip of 2 seconds becomes 2. The duration must not be
  // negative for std::clamp.
  sprite.SetTime(std::clamp(time, 0.0f, sprite.GetDuration()));
  sprite.Tick(0.0f);
}

// Reports what the sprite shows now; the UV sprite answers with its own rectangle instead.
bool HOMItemSprite::GetFrameRect(math::Vec2* outUV1, math::Vec2* outUV2) {
  if (outUV1) *outUV1 = sprite.uv1;
  if (outUV2) *outUV2 = sprite.uv2;
  return true;
}

bool HOMItemSprite::IsAnimated() const { return sprite.instance && sprite.instance->frameCount > 1; }

// ---- the UV sprite

HOMItemUVSprite::HOMItemUVSprite(HOMRoom* room)
    : HOMItemSprite(room),
      properties{{"uvsprite", static_cast<void*>(this)},
                 {"uv1", static_cast<void*>(&uv1)},
                 {"uv2", static_cast<void*>(&uv2)},
                 {"frame", static_cast<void*>(&frameCount)}} {}

HOMItemUVSprite::~HOMItemUVSprite() = default;

void HOMItemUVSprite::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                           int32_t height, int32_t layer, const std::string& param) {
  // The flag is off while the base Init runs, so a SetImage reached from there would take the
  // picture's own rectangle. Afterwards the earlier value returns; the record can switch it on but
  // not off.
  bool persistent = persistentUV;
  persistentUV = false;
  HOMItemSprite::Init(name, image, x, y, width, height, layer, param);
  if (Info && Info->properties.HasFlag("PersistentUV")) persistent = true;
  persistentUV = persistent;
  SetupSubRect();
}

void HOMItemUVSprite::SetupSubRect() {
  if (!sprite.HasImage()) {
    // Zero marks an item without a picture; uv1 and uv2 keep their values.
    frameCount = 0;
    return;
  }
  if (sprite.instance && sprite.instance->frameCount > 1) {
    frameCount = sprite.instance->frameCount;
    sprite.instance->GetFrameUV(0, uv1, uv2);
    return;
  }
  uv1 = sprite.uv1;
  uv2 = sprite.uv2;
  frameCount = 1;
}

void HOMItemUVSprite::ApplySubRect() {
  // A single picture, or none, takes the rectangle unchanged.
  if (frameCount <= 1) {
    sprite.uv1 = uv1;
    sprite.uv2 = uv2;
    return;
  }
  // An animated strip: the sub-rectangle's width, starting at the current
  // frame.
  math::Vec2 a, b;
  sprite.instance->GetFrameUV(sprite.GetFrameIndex(), a, b);
  sprite.uv1 = {uv1.x * static_cast<float>(sprite.GetFrameIndex()), uv1.y};
  sprite.uv2 = {b.x + (uv2.x - uv1.x), uv2.y};
}

void HOMItemUVSprite::Tick(float dt) {
  HOMItemSprite::Tick(dt);
  // Follows the base Tick, which may have moved the sprite to another frame.
  ApplySubRect();
}

void HOMItemUVSprite::PreDraw(const math::Vec2& offset, float zoom) {
  HOMItemSprite::PreDraw(offset, zoom);
  // Copied again just before drawing, so a change made to uv1 or uv2 since the last Tick still
  // shows.
  ApplySubRect();
}

void HOMItemUVSprite::SetImage(const std::string& name) {
  // Read before the load. A persistent rectangle is kept only when it replaces an earlier picture;
  // the first one always supplies its own.
  const bool had = sprite.HasImage();
  HOMItemSprite::SetImage(name);
  if (had && persistentUV)
    ApplySubRect();
  else
    SetupSubRect();
}

bool HOMItemUVSprite::GetFrameRect(math::Vec2* outUV1, math::Vec2* outUV2) {
  if (outUV1) *outUV1 = uv1;
  if (outUV2) *outUV2 = uv2;
  return true;
}

bool HOMItemUVSprite::MatchesSpriteSet(const std::string& name) const { return util::EqualsNoCase(name, "uvsprite"); }

// The pointer comes back untyped, so the caller must know what it asked for: a Vec2 for "uv1" and
// "uv2", an int32_t for "frame", the item for "uvsprite". It points into this item and dies with
// it; an unknown name gives null.
void* HOMItemUVSprite::FindSubImage(const std::string& name) {
  for (const auto& [key, target] : properties) {
    if (util::EqualsNoCase(key, name)) return target;
  }
  return nullptr;
}

}  // namespace hom
