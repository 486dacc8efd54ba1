/*
 * Keeps the registry of named sprites and turns an entry plus a clock into a texture rectangle.
 * Entries come from a Lua table through AddSprite or from a binary table that is checked and
 * decoded field by field; either way LoadImage later fits clip, grid and texture coordinates to
 * the real image. Drawing then goes from AdvanceTime to a frame number and on to GetFrameUV. The
 * registry frees entries by hand, since its set does not own them: an entry still in use is parked
 * in a retired list until its use count reaches zero.
 */
#include "ui/sprite_set.h"

#include <cmath>
#include <cstring>

#include "base/file_io.h"
#include "base/log.h"
#include "core/path_util.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/service_hooks.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "res/resman.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"

namespace ui {

namespace {

// Kept outside the registry object so that it can still be read after the registry has been
// destroyed.
bool g_setAlive = false;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Little-endian fields of the binary table, read with the bytes left checked
// by the caller.
uint32_t ReadU32(const unsigned char* p) {
  // Assembled byte by byte, so neither the alignment of p nor the byte order of the machine
  // matters.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
int32_t ReadI32(const unsigned char* p) { return static_cast<int32_t>(ReadU32(p)); }
// Infinities and NaN become 0, so a damaged record cannot carry them into the texture coordinates.
float ReadF32(const unsigned char* p) {
  const uint32_t bits = ReadU32(p);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return std::isfinite(f) ? f : 0.0f;
}
// A fixed 64-byte name field: up to its first zero byte, or all 64 bytes
// when it has none (then the tail rule keeps the last 63).
std::string ReadName(const unsigned char* p) {
  size_t n = 0;
  while (n < 64 && p[n] != 0) ++n;
  return SpriteNameTail(std::string_view(reinterpret_cast<const char*>(p), n));
}

}  // namespace

// The end is kept because long paths tend to differ there: a name of 70 characters loses its first
// 7. Two names with the same last 63 characters therefore count as one entry.
std::string SpriteNameTail(std::string_view name) {
  if (name.size() > SpriteInstance::kNameMax) name = name.substr(name.size() - SpriteInstance::kNameMax);
  return std::string(name);
}

// ------------------------------------------------------------ SpriteInstance

SpriteInstance::~SpriteInstance() { DeleteImage(); }

// Clearing the pointer lets LoadImage run again, but a set kLoadFailed still stops it;
// ReleaseLocalized clears that flag as well.
void SpriteInstance::DeleteImage() {
  delete image;
  image = nullptr;
}

// The result is true in every case, so callers must look at image or kLoadFailed to learn how the
// load went.
bool SpriteInstance::LoadImage() {
  if (image || Has(kLoadFailed)) return true;
  std::string path = imageFile;
  if (Has(kLocalized)) {
    // The language becomes the leading folder and the whole path is lower-cased. imageFile itself
    // stays unchanged, so a later load can build the path for another language from it.
    const std::string language = UIManagerAlive ? UIManager::Instance().GetLanguage() : std::string("English");
    path = util::ToLower(language + "/" + util::GetFileName(imageFile));
  }
  // Leaves kLoadFailed unset, so the load can still be made once skipping is turned off.
  if (UISprite::SkipImageLoading) return true;
  Graphics* g = Graphics::Instance();
  if (g) image = g->LoadImage(path);
  if (!image) {
    flags |= kLoadFailed;
    return true;
  }
  // A forced entry keeps its pixel data in memory: its picture never waits
  // for the file again.
  if (Has(kForce))
    if (Surface* surface = image->GetSurface()) surface->KeepPixels();
  const int32_t w = image->GetWidth(), h = image->GetHeight();
  // Clip checks: a clip that eats the whole image is an error; more than half
  // is worth a warning unless the image is square and the other clip small.
  if (clipX >= w) {
    LOG(MSG_ERROR) << "Error: " << imageFile << " ClipX equal to or more than width!";
    // A localised entry keeps its clip because ReleaseLocalized may bring in another image later,
    // for which the value can fit. For this image the clamp below then gives a coordinate of 0.
    if (!Has(kLocalized)) clipX = 0;
  } else if (w <= 2 * clipX) {
    if (w != h || h <= 2 * clipY)
      LOG(MSG_WARNING) << "Warning: " << imageFile << " ClipX more than half image width, could have cropped further!";
  } else if (clipX < 0) {
    clipX = 0;
    LOG(MSG_BADDATA) << "Error: " << imageFile << " ClipX is negative!";
  }
  if (clipY >= h) {
    LOG(MSG_ERROR) << "Error: " << imageFile << " ClipY equal to or more than height!";
    if (!Has(kLocalized)) clipY = 0;
  } else if (h <= 2 * clipY) {
    if (h != w || w <= 2 * clipX)
      LOG(MSG_WARNING) << "Warning: " << imageFile
                       << " ClipY more than half image height, could have cropped further!";
  } else if (clipY < 0) {
    clipY = 0;
    LOG(MSG_BADDATA) << "Error: " << imageFile << " ClipY is negative!";
  }
  // A strip without a grid becomes one row, or one column with kColumnOrder: 8 frames on 1 by 1
  // turn into 8 by 1 or 1 by 8. A real grid that is too small cuts the count instead: 10 frames on
  // 3 by 3 become 9.
  if (frameCount > 1 && gridU * gridV < frameCount) {
    if (gridU == 1 && gridV == 1) {
      if (Has(kColumnOrder)) gridV = frameCount;
      else gridU = frameCount;
    } else {
      frameCount = gridU * gridV;
      LOG(MSG_BADDATA) << "Error: " << imageFile << " SpriteC or GridU/GridV are incorrect!";
    }
  }
  const float fw = static_cast<float>(w > 0 ? w : 1), fh = static_cast<float>(h > 0 ? h : 1);
  const float inset = SpriteSet::IsAlive() ? SpriteSet::Instance().texelInset : 0.5f;
  texelInset = {inset / fw, inset / fh};
  uv1 = {0.0f, 0.0f};
  // The clip is taken off the far edges only: 64 pixels of a 256 pixel wide image give uv2.x =
  // 0.75. Values set earlier, such as those of a binary record, are replaced here.
  uv2 = {Clamp01((fw - static_cast<float>(clipX)) / fw), Clamp01((fh - static_cast<float>(clipY)) / fh)};
  // Only single pictures are flipped here. Flipping the whole strip would also reverse the order
  // of its frames, so GetFrameUV flips each frame by itself.
  if (Has(kFlipU) && frameCount <= 1) std::swap(uv1.x, uv2.x);
  if (Has(kFlipV) && frameCount <= 1) std::swap(uv1.y, uv2.y);
  return true;
}

// The image pointer stays set, so Find does not call LoadImage again for a released entry.
void SpriteInstance::ReleaseImage() {
  if (image && !Has(kForce)) res::ResMan::Instance().ReleaseResource(image->GetName());
}

// 12 frames at 12 a second last 1 second. Without a rate the clock still runs, over 12 seconds
// here, but GetFrameRectAt stays on frame 0.
float SpriteInstance::GetLength() const {
  return frameRate > 0 ? static_cast<float>(frameCount) / static_cast<float>(frameRate)
                       : static_cast<float>(frameCount);
}

bool SpriteInstance::AdvanceTime(float& time, uint32_t& loops, float dt, bool loop) const {
  const float duration = GetLength();
  if (loop) {
    time += dt;
    if (time >= duration) {
      // The overshoot is dropped: with a length of 1.0, a clock at 0.95 and a step of 0.1, the new
      // time is 0 and not 0.05.
      time = 0.0f;
      ++loops;
      return false;
    }
    return true;
  }
  // A finished one-shot clock stands still and counts no further loops. The tick that finishes it
  // answers false, except for a single frame, which answers true.
  if (time >= duration) return true;
  time += dt;
  if (time >= duration) {
    time = duration;
    ++loops;
    return frameCount <= 1;
  }
  return true;
}

void SpriteInstance::GetFrameUV(int32_t n, math::Vec2& corner1, math::Vec2& corner2) const {
  // Flips are already part of uv1 and uv2 for a single picture. The early return also keeps a
  // frame count of 0 away from the modulo below.
  if (frameCount <= 1) {
    corner1 = uv1;
    corner2 = uv2;
    return;
  }
  int32_t k = n % frameCount;
  // The remainder of a negative number is negative in C++: with 12 frames, n = -1 gives -1 and
  // becomes 11, the last frame.
  if (k < 0) k += frameCount;
  if (Has(kReverseAnim)) k = frameCount - k - 1;
  const int32_t columns = gridU > 0 ? gridU : 1;
  const int32_t rows = gridV > 0 ? gridV : 1;
  int32_t column, row;
  // On a grid of 4 columns and 3 rows, frame 6 lies at column 2, row 1 when counted along rows,
  // and at column 2, row 0 when counted down columns.
  if (Has(kColumnOrder)) {
    column = k / rows;
    row = k % rows;
  } else {
    column = k % columns;
    row = k / columns;
  }
  const math::Vec2 cell((uv2.x - uv1.x) / static_cast<float>(columns), (uv2.y - uv1.y) / static_cast<float>(rows));
  corner1 = {uv1.x + static_cast<float>(column) * cell.x, uv1.y + static_cast<float>(row) * cell.y};
  corner2 = corner1 + cell;
  // Swapped after the cell has been chosen, so the frame is mirrored in place and the order of the
  // frames stays.
  if (Has(kFlipU)) std::swap(corner1.x, corner2.x);
  if (Has(kFlipV)) std::swap(corner1.y, corner2.y);
}

void SpriteInstance::GetFrameRectAt(float time, math::Vec2& corner1, math::Vec2& corner2) const {
  // A long-running clock or a file's huge frame rate gives a frame number
  // past int's range: only its place in the cycle matters, and that is kept
  // exactly by reducing it first.
  double frame = std::trunc(static_cast<double>(static_cast<float>(frameRate) * time));
  if (!std::isfinite(frame)) frame = 0.0;
  // Casting a value outside int's range would be undefined. Frame 3000000256 of a 12-frame strip
  // is reduced to 4; fmod keeps the sign, and GetFrameUV handles negative numbers.
  if (std::fabs(frame) >= 2147483647.0) frame = std::fmod(frame, static_cast<double>(frameCount > 1 ? frameCount : 1));
  GetFrameUV(static_cast<int32_t>(frame), corner1, corner2);
}

void SpriteInstance::GetFrameRect(float& time, int32_t& wraps, float dt, bool looping, math::Vec2& corner1,
                                  math::Vec2& corner2) const {
  // The count goes through an unsigned copy, where running over the top wraps instead of being
  // undefined.
  uint32_t loops = static_cast<uint32_t>(wraps);
  AdvanceTime(time, loops, dt, looping);
  wraps = static_cast<int32_t>(loops);
  GetFrameRectAt(time, corner1, corner2);
}

void SpriteInstance::GetFrameSize(math::Vec2& out) const {
  if (!image) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float w = static_cast<float>(image->GetWidth()), h = static_cast<float>(image->GetHeight());
  float x = (uv2.x - uv1.x) * w * m.inverseWidth;
  float y = (uv2.y - uv1.y) * h * m.inverseHeight;
  // The grid counts only for strips, as in GetFrameUV: a single picture uses its whole rectangle
  // whatever gridU and gridV say.
  if (frameCount > 1) {
    x /= static_cast<float>(gridU > 0 ? gridU : 1);
    y /= static_cast<float>(gridV > 0 ? gridV : 1);
  }
  // Flipped entries have uv2 below uv1, so the differences can be negative.
  out = {std::fabs(x), std::fabs(y)};
}

// ------------------------------------------------------------ SpriteSet

SpriteSet& SpriteSet::Instance() {
  static SpriteSet set;
  return set;
}

bool SpriteSet::IsAlive() { return g_setAlive; }

SpriteSet::SpriteSet() { g_setAlive = true; }

SpriteSet::~SpriteSet() {
  // Cleared before DeleteEntries, which then deletes entries in use as well instead of parking
  // them. Those retired earlier are deleted after it.
  g_setAlive = false;
  DeleteEntries();
  for (SpriteInstance* e : retired_) delete e;
  retired_.clear();
}

void SpriteSet::DeleteEntries() {
  // Entries that sprites still show leave the registry but stay alive.
  std::vector<SpriteInstance*> all;
  // The pointers are copied out first: the set does not own them, and after DeleteAll they could
  // no longer be reached.
  for (SpriteInstance* e : entries_) all.push_back(e);
  entries_.DeleteAll();
  for (SpriteInstance* e : all) {
    if (e->useCount > 0 && g_setAlive) {
      e->retired = true;
      retired_.push_back(e);
    } else {
      delete e;
    }
  }
}

// The sprite must have lowered useCount before this call; an entry that is still used, or still in
// the registry, is left alone.
void SpriteSet::OnRetiredEntryReleased(SpriteInstance* entry) {
  if (!entry || !entry->retired || entry->useCount > 0) return;
  for (auto it = retired_.begin(); it != retired_.end(); ++it)
    if (*it == entry) {
      retired_.erase(it);
      delete entry;
      return;
    }
}

void SpriteSet::Clear() {
  DeleteEntries();
  // With the list empty, Load accepts the same files again even with its check on.
  files_.clear();
}

SpriteInstance* SpriteSet::Find(std::string_view name) const {
  SpriteInstance* e = entries_.Find(name);
  // An entry whose load fails is returned all the same, with a null image. kLoadFailed keeps later
  // lookups from trying the file again.
  if (e && lazyLoading && !e->image) e->LoadImage();
  return e;
}

SpriteInstance* SpriteSet::AddSprite(const std::string& name, const std::string& imageFile, int32_t spriteC,
                                     int32_t frameTime, bool flipU, bool flipV, int32_t clipX, int32_t clipY,
                                     bool force, int32_t fileIndex, bool localized, bool reverseAnim, int32_t gridU,
                                     int32_t gridV) {
  const std::string key = SpriteNameTail(name);
  if (entries_.Contains(key)) return nullptr;
  auto entry = std::make_unique<SpriteInstance>();
  entry->name = key;
  entry->imageFile = SpriteNameTail(imageFile);
  // The sign of spriteC carries the frame order: -12 means 12 frames counted down the columns.
  entry->frameCount = spriteC < 0 ? -spriteC : spriteC;
  if (spriteC < 0) entry->flags |= SpriteInstance::kColumnOrder;
  // Despite its name, frameTime is stored as frames per second; its sign is dropped.
  entry->frameRate = frameTime < 0 ? -frameTime : frameTime;
  entry->gridU = gridU > 1 ? gridU : 1;
  entry->gridV = gridV > 1 ? gridV : 1;
  if (force) entry->flags |= SpriteInstance::kForce;
  if (flipU) entry->flags |= SpriteInstance::kFlipU;
  if (flipV) entry->flags |= SpriteInstance::kFlipV;
  if (localized) entry->flags |= SpriteInstance::kLocalized;
  if (reverseAnim) entry->flags |= SpriteInstance::kReverseAnim;
  entry->clipX = clipX;
  entry->clipY = clipY;
  if (clipX == 0 && clipY == 0) entry->flags |= SpriteInstance::kNoClip;
  entry->fileIndex = fileIndex;
  // Forced entries load at once even with lazy loading on.
  if (!lazyLoading || force) {
    entry->LoadImage();
    // Without a renderer (or while images are skipped) the entry keeps its
    // name; only an image that could not be made drops it.
    if (entry->Has(SpriteInstance::kLoadFailed)) return nullptr;
  }
  // From here the registry is responsible for the entry; on the earlier returns the unique_ptr
  // frees it.
  SpriteInstance* raw = entry.release();
  entries_.Insert(key, raw);
  return raw;
}

bool SpriteSet::Load(const std::string& fileName, bool check) {
  if (check)
    for (const std::string& f : files_)
      if (f == fileName) {
        LOG(MSG_COMMENT) << "Sprite set already loaded, ignoring: " << fileName;
        return false;
      }
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, fileName)) {
    script::CloseLuaState(state);
    LOG(MSG_ERROR) << "Unable to load Sprite set " << fileName << "!";
    return false;
  }
  // Recorded only after the script has loaded, so a file that failed can be tried again. It also
  // comes before the entries are added, because their fileIndex is taken from the list's size.
  if (check) files_.push_back(fileName);
  std::vector<std::string> missing;
  const script::LuaObject sprites = script::GetGlobal(state, "Sprites");
  if (sprites.IsTable()) {
    const int count = sprites.GetLength();
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject e = sprites.GetByIndex(i);
      if (!e.IsTable()) continue;
      const std::string name = script::ReadString(e, "Name", "");
      const std::string imageFile = script::ReadString(e, "ImageFile", "");
      // The first definition of a name wins. Asking entries_ directly avoids the image load that
      // Find might start, and with duplicates gone, a null from AddSprite below means a failed
      // image.
      if (SpriteInstance* existing = entries_.Find(SpriteNameTail(name))) {
        LOG(MSG_ERROR) << "Duplicate sprite found " << name << "(" << imageFile << "). Already exists as ("
                       << existing->imageFile << ")";
        continue;
      }
      const int32_t spriteC = script::ReadInt(e, "SpriteC", 0);
      const int32_t frameTime = script::ReadInt(e, "FrameTime", 10);
      const int32_t gridU = script::ReadInt(e, "GridU", 0);
      const int32_t gridV = script::ReadInt(e, "GridV", 0);
      const bool flipU = script::ReadBool(e, "FlipU", false);
      const bool flipV = script::ReadBool(e, "FlipV", false);
      const int32_t clipX = script::ReadInt(e, "ClipX", 0);
      const int32_t clipY = script::ReadInt(e, "ClipY", 0);
      const bool localized = script::ReadBool(e, "Localized", false);
      const bool force = script::ReadBool(e, "Force", false);
      const bool reverse = script::ReadBool(e, "ReverseAnim", false);
      // SpriteC defaults to 0, so an entry that leaves it out is skipped without a message; a
      // single picture has to say 1.
      if (spriteC == 0 || name.empty() || imageFile.empty()) continue;
      SpriteInstance* entry = AddSprite(name, imageFile, spriteC, frameTime, flipU, flipV, clipX, clipY, force,
                                        static_cast<int32_t>(files_.size()) - 1, localized, reverse, gridU, gridV);
      if (!entry) {
        missing.push_back("Missing Sprite " + name + " : " + imageFile);
      } else if (entry->image) {
        // A loading screen keeps drawing between image loads.
        hooks::RunLoadingCallback();
      }
    }
  }
  for (const std::string& line : missing) LOG(MSG_ERROR) << line;
  script::CloseLuaState(state);
  return true;
}

bool SpriteSet::LoadBinary(const std::string& fileName) {
  // Emptied before the file is opened, so a missing file leaves no old entries behind. The list of
  // files read is not touched.
  DeleteEntries();
  util::FileIO file;
  if (!file.Open(fileName, util::AbstractFile::kRead | util::AbstractFile::kBinary)) return false;
  const uint32_t size = file.GetSize();
  std::string bytes(size, '\0');
  // An empty file skips the read and is then rejected by LoadBinaryBytes as too short for its
  // header.
  if (size > 0 && !file.Read(bytes.data(), size)) {
    LOG(MSG_ERROR) << "Unable to cache data!";
    return false;
  }
  return LoadBinaryBytes(bytes, fileName);
}

bool SpriteSet::LoadBinaryBytes(std::string_view bytes, const std::string& fileName) {
  DeleteEntries();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < kBinaryHeaderSize) {
    LOG(MSG_BADDATA) << "Sprite table " << fileName << " is too short for its header!";
    return false;
  }
  const uint32_t magic = ReadU32(p), version = ReadU32(p + 4), count = ReadU32(p + 8);
  if (magic != kBinaryMagic || version != kBinaryVersion) {
    LOG(MSG_BADDATA) << "Sprite table " << fileName << " is not a sprite table of version 1!";
    return false;
  }
  // The records are checked against the bytes there are before any is
  // taken, so a damaged count cannot make the reader run off the end.
  const size_t left = size - kBinaryHeaderSize;
  // Dividing avoids a product of count and record size that could overflow where size_t has 32
  // bits. With 400 bytes after the header there is room for 2 records, so a count of 3 is refused.
  if (count > left / kBinaryRecordSize) {
    LOG(MSG_BADDATA) << "Sprite table " << fileName << " names " << count << " records but holds "
                     << left / kBinaryRecordSize << "!";
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* r = p + kBinaryHeaderSize + static_cast<size_t>(i) * kBinaryRecordSize;
    auto entry = std::make_unique<SpriteInstance>();
    entry->name = ReadName(r);
    entry->imageFile = ReadName(r + 64);
    // Offset 128 held the image pointer of the program that wrote the file:
    // never taken.
    entry->uv1 = {ReadF32(r + 132), ReadF32(r + 136)};
    entry->uv2 = {ReadF32(r + 140), ReadF32(r + 144)};
    entry->texelInset = {ReadF32(r + 148), ReadF32(r + 152)};
    entry->frameCount = ReadI32(r + 156);
    entry->frameRate = ReadI32(r + 160);
    entry->gridU = ReadI32(r + 164);
    entry->gridV = ReadI32(r + 168);
    entry->clipX = ReadI32(r + 172);
    entry->clipY = ReadI32(r + 176);
    // A failure noted when the table was written says nothing about this run, and with the flag
    // set LoadImage would return at once.
    entry->flags = ReadU32(r + 180) & ~SpriteInstance::kLoadFailed;
    entry->fileIndex = ReadI32(r + 184);
    // The writer's use count means nothing here.
    entry->useCount = 0;
    // Values the drawing divides by are kept sane.
    if (entry->frameCount < 0) entry->frameCount = -entry->frameCount;
    if (entry->frameRate < 0) entry->frameRate = -entry->frameRate;
    // GetFrameUV divides by the grid, and LoadImage compares its product with the frame count, so
    // neither side may be below 1.
    if (entry->gridU < 1) entry->gridU = 1;
    if (entry->gridV < 1) entry->gridV = 1;
    const std::string key = entry->name;
    SpriteInstance* raw = entry.release();
    if (!entries_.Insert(key, raw)) {
      // An entry the set refused has no owner, so it is freed here and reading goes on with the
      // next record.
      delete raw;
      continue;
    }
    // Other records stay without an image at this point; Find loads it while lazyLoading is on.
    if (raw->Has(SpriteInstance::kForce)) raw->LoadImage();
  }
  return true;
}

// The parameter only overrides the use count. Entries flagged kForce keep their data even then,
// because ReleaseImage skips them.
void SpriteSet::ReleaseUnused(bool force) {
  for (SpriteInstance* e : entries_)
    if (force || e->useCount <= 0) e->ReleaseImage();
}

void SpriteSet::ReleaseLocalized() {
  for (SpriteInstance* e : entries_)
    if (e->Has(SpriteInstance::kLocalized)) {
      // Both steps are needed, since LoadImage returns early for an existing image as well as for
      // a failed load. Entries in use are included, so image can become null while a sprite still
      // shows the entry.
      e->DeleteImage();
      e->flags &= ~SpriteInstance::kLoadFailed;
    }
}

}  // namespace ui
