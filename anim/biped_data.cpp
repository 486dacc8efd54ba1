/*
 * Fills the process's set of bone animations and turns their keys into poses. Build takes the
 * package when it is current; otherwise LoadAll passes the loose files to ReadBinary and
 * ReadScript, and SavePak writes the result. A package entry has the same layout as a loose binary
 * file, so LoadPak hands each one to ReadBinary too. The first animation of a title stays, and
 * binaries are read before scripts, so a binary hides a script of its title. For playback, Sample
 * blends two keys fetched through GetKeyDirection and GetKeyPose.
 */
#include "anim/biped_data.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "anim/byte_io.h"
#include "anim/content_scale.h"
#include "anim/pack_cache.h"
#include "base/file_io.h"
#include "base/hash.h"
#include "base/log.h"
#include "core/file_list.h"
#include "core/math_util.h"
#include "core/path_util.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/service_hooks.h"
#include "res/vfs.h"
#include "ui/ui_sprite.h"

namespace bones {

namespace {

constexpr float kFrameTime = 0.033333335f;

// Binary animations read over the whole run, for the loading screen's pace.
int g_binaryReads = 0;

}  // namespace

// --- Bone sampling -----------------------------------------------------------

bool BipedBone::GetKeyPose(int32_t key, bool loop, math::Vec2& position, float& angle) const {
  if (keyCount <= 0 || keys.empty()) return false;
  // With 30 keys, key 31 becomes 1 when looping and 29 when not. A negative key becomes 0 either
  // way.
  if (key >= keyCount) key = loop ? key % keyCount : keyCount - 1;
  if (key < 0) key = 0;
  const BipedKey& k = keys[static_cast<size_t>(key)];
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 s = ContentScale();
  const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
  // With a content scale of 1 on a 1600 x 800 screen, x = 800 gives 800 / 1600 * 0.5 = 0.25 and y
  // = 400 gives 0.5.
  position = {k.x * s.x / W * (H / W), k.y * s.y / H};
  angle = k.rotation;
  return true;
}

bool BipedBone::GetKeyDirection(int32_t key, bool loop, math::Vec2& position, math::Vec2& direction) const {
  float angle = 0.0f;
  if (!GetKeyPose(key, loop, position, angle)) return false;
  direction = math::AngleToVector(angle);
  return true;
}

bool BipedBone::Sample(float frames, bool loop, math::Vec2& position, math::Vec2& direction) const {
  // Frame 2.25 gives key 2 and f = 0.25, a quarter of the way to key 3. With 30 keys, frame 29.5
  // blends key 29 with key 0 when looping; when not, both keys are 29 and the pose holds still.
  const int32_t k = static_cast<int32_t>(frames);
  const float f = frames - static_cast<float>(k);
  math::Vec2 p0, d0, p1, d1;
  if (!GetKeyDirection(k, loop, p0, d0) || !GetKeyDirection(k + 1, loop, p1, d1)) return false;
  position = p0 + (p1 - p0) * f;
  // Directions are blended, not angles: halfway between 350 and 10 degrees this gives 0, where the
  // mean of the angles would give 180. The blend is shorter than a unit vector (about 0.71 halfway
  // through a quarter turn), hence the Normalize.
  direction = d0 + (d1 - d0) * f;
  direction.Normalize();
  return true;
}

// --- The set -----------------------------------------------------------------

BipedAnimSet::BipedAnimSet() : num::NamedSet<BipedAnimation*>(true, true, false) {}

BipedAnimSet& BipedAnimSet::Instance() {
  static BipedAnimSet set;
  // The initialiser of this static runs Build once, after the set is constructed. Nothing Build
  // calls may come back to Instance, because re-entering the initialisation of a static is
  // undefined behaviour.
  static const bool built = (set.Build(), true);
  (void)built;
  return set;
}

// On false the caller still owns the animation. The readers therefore hold it in a unique_ptr and
// release it only after true.
bool BipedAnimSet::Add(const std::string& name, BipedAnimation* animation) {
  if (!animation || Contains(name)) return false;
  return Insert(name, animation);
}

void BipedAnimSet::Build() {
  std::vector<std::string> binaries, scripts;
  ListSources(binaries, scripts);
  // From here the list holds both kinds, so one stamp covers binaries and scripts alike.
  binaries.insert(binaries.end(), scripts.begin(), scripts.end());
  const std::string pack = PackPath(kPackPath);
  const std::string stamp = SourceStamp(binaries);
  // A package in the cache folder is outside the game's files: only asked
  // for when it is there.
  const bool onDisk = !pack.empty() && pack[0] == '/';
  // LoadPak comes last because it fills the set. Its failures all return before the first entry is
  // read, so LoadAll then starts from an empty set.
  if ((!onDisk || util::FileExists(pack)) && PackIsCurrent(pack, stamp) && LoadPak(pack)) {
    LOG(MSG_INIT) << "Loaded animations from PAK file";
    return;
  }
  // Only a complete load is kept as the package: a partial one would stand
  // in for the loose files at every later start.
  if (LoadAll() && !IsEmpty() && SavePak(pack)) WritePackStamp(pack, stamp);
}

void BipedAnimSet::ListSources(std::vector<std::string>& binaries, std::vector<std::string>& scripts) {
  vfs::FileSystem& fs = vfs::FileSystem::Instance();
  fs.FindFiles(binaries, "anim", "bpp");
  fs.FindFiles(binaries, "bganim", "bpp");
  fs.FindFiles(scripts, "anim", "sbp");
  fs.FindFiles(scripts, "bganim", "sbp");
  // The scan is a fallback for scripts only, used when the file system lists none in either
  // folder.
  if (scripts.empty()) {
    util::FileList list;
    list.Scan("anim/*.sbp");
    list.Scan("bganim/*.sbp");
    for (int32_t i = 0; i < list.GetCount(); ++i) scripts.push_back(list.GetPath(i));
  }
}

bool BipedAnimSet::LoadAll() {
  vfs::FileSystem& fs = vfs::FileSystem::Instance();
  std::vector<std::string> paths, scripts;
  ListSources(paths, scripts);
  bool complete = true;
  for (const std::string& p : paths) {
    vfs::FileBuffer buffer;
    // A file that cannot be fetched ends the load at once, with the animations read so far left in
    // the set. One that is fetched but rejected only clears the flag, and the rest are still read.
    if (!fs.LoadFile(p, buffer)) {
      LOG(MSG_ERROR) << "+Unable to load Animation " << p << "!";
      return false;
    }
    if (!ReadBinary(p, buffer.GetData(), buffer.GetSize())) complete = false;
  }
  for (const std::string& p : scripts)
    if (!ReadScript(p)) complete = false;
  return complete;
}

bool BipedAnimSet::ReadScript(const std::string& path) {
  const std::string title = util::GetFileTitle(path);
  // Counts as success without running the file, so a script beside a binary of the same title does
  // not keep the package from being written.
  if (Contains(title)) return true;
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, path)) {
    LOG(MSG_ERROR) << "Unable to load biped data " << path << "!";
    script::CloseLuaState(state);
    return false;
  }
  const script::LuaObject data = script::GetGlobal(state, "AnimationData");
  if (data.IsTable()) {
    auto animation = std::make_unique<BipedAnimation>();
    animation->name = title;
    animation->sourcePath = path;
    // The bounds start inside out so that the first key replaces all four, for positions within
    // 10000 of zero. Without any key they stay that way.
    animation->bounds[0] = animation->bounds[1] = 10000.0f;
    animation->bounds[2] = animation->bounds[3] = -10000.0f;
    const int count = data.CountEntries();
    animation->boneCount = count;
    animation->bones.resize(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = data[i];
      // The skipped bone keeps its place with default values and no keys, so Lua entry i is still
      // bone i - 1.
      if (!entry.IsTable()) continue;
      BipedBone& bone = animation->bones[static_cast<size_t>(i - 1)];
      bone.name = script::ReadString(entry, "Name", "");
      bone.nameHash = util::HashNoCase(bone.name);
      bone.height = script::ReadFloat(entry, "Height", 0.0f);
      bone.defaultImage = script::ReadString(entry, "DefaultImg", "");
      const int32_t sortLeft = script::ReadInt(entry, "DefaultsortL", 0);
      bone.sortLeft = static_cast<int16_t>(sortLeft);
      // A script that gives only DefaultsortL uses it for both sides.
      bone.sortRight = static_cast<int16_t>(script::ReadInt(entry, "DefaultsortR", sortLeft));
      const script::LuaObject frames = script::GetField(entry, "Frames");
      if (frames.IsTable()) {
        bone.keyCount = frames.GetLength();
        bone.keys.resize(static_cast<size_t>(bone.keyCount));
        for (int32_t k = 0; k < bone.keyCount; ++k) {
          const script::LuaObject key = frames[k + 1];
          // A skipped key keeps its defaults: its flags are 0, so it is not visible, and it does
          // not widen the bounds.
          if (!key.IsTable()) continue;
          BipedKey& out = bone.keys[static_cast<size_t>(k)];
          const math::Vec2 pos = script::ReadVec2(key, "Pos", {0.0f, 0.0f});
          out.x = pos.x;
          out.y = pos.y;
          out.rotation = script::ReadFloat(key, "Rot", 0.0f);
          // One turn is added, so -90 is stored as 270.
          if (out.rotation < 0.0f) out.rotation += 360.0f;
          out.flags = script::ReadBool(key, "Visible", true) ? BipedKey::kVisible : 0;
          animation->bounds[0] = std::min(animation->bounds[0], pos.x);
          animation->bounds[1] = std::min(animation->bounds[1], pos.y);
          animation->bounds[2] = std::max(animation->bounds[2], pos.x);
          animation->bounds[3] = std::max(animation->bounds[3], pos.y);
        }
      }
      // Bones may differ in key count and the longest one decides: 45 keys make 1.5 seconds and 45
      // frames.
      animation->length = std::max(animation->length, static_cast<float>(bone.keyCount) * kFrameTime);
      animation->frameCount = std::max(animation->frameCount, bone.keyCount);
      if (bone.keyCount == 0)
        LOG(MSG_WARNING) << "Bone " << bone.name << " in animation " << animation->name << " has no animations!";
    }
    if (Add(animation->name, animation.get())) animation.release();
  }
  script::CloseLuaState(state);
  hooks::RunLoadingCallback();
  return true;
}

bool BipedAnimSet::ReadBinary(const std::string& path, const uint8_t* data, uint32_t size) {
  const std::string title = util::GetFileTitle(path);
  // A title already present is logged but is not damage, so the answer is true and the load still
  // counts as complete.
  if (const BipedAnimation* existing = Find(title)) {
    LOG(MSG_ERROR) << "+Animation " << path << " already exists as " << existing->name;
    return true;
  }
  detail::ByteReader in(data, size);
  // Measured before the first read, since reading moves the position. The 40 bytes are ten 4-byte
  // fields: magic, two constants, length, four bounds and two counts.
  const bool headerWhole = in.Remaining() >= kHeaderSize;
  const uint32_t magic = in.U32();
  const int32_t eight = in.I32();
  const int32_t two = in.I32();
  if (!headerWhole || magic != kMagic || eight != 8 || two != 2) {
    LOG(MSG_ERROR) << "+Animation file has invalid magic or version ID";
    return false;
  }
  auto animation = std::make_unique<BipedAnimation>();
  animation->name = title;
  animation->sourcePath = path;
  animation->length = static_cast<float>(in.I32()) / 1000.0f;
  for (float& b : animation->bounds) b = static_cast<float>(in.I32()) / 1000.0f;
  animation->frameCount = in.I32();
  animation->boneCount = in.I32();
  // A bone takes 136 bytes and 16 more for each key, so 30 frames make 616 bytes and ten such
  // bones need 6160. The counts come from the data, so they are compared with the bytes left
  // before anything is sized by them.
  const uint64_t boneBytes =
      kBoneSize + static_cast<uint64_t>(animation->frameCount < 0 ? 0 : animation->frameCount) * sizeof(BipedKey);
  if (animation->frameCount < 0 || animation->boneCount < 0 ||
      boneBytes * static_cast<uint64_t>(animation->boneCount) > in.Remaining()) {
    LOG(MSG_ERROR) << "+Animation " << path << " is cut short";
    return false;
  }
  animation->bones.resize(static_cast<size_t>(animation->boneCount));
  for (BipedBone& bone : animation->bones) {
    bone.name = in.Text(kNameField);
    bone.nameHash = util::HashNoCase(bone.name);
    bone.height = static_cast<float>(in.I32()) / 1000.0f;
    bone.defaultImage = in.Text(kNameField);
    bone.sortLeft = in.I16();
    bone.sortRight = in.I16();
    // The format stores no key count per bone; each has one key for every frame of the animation.
    bone.keyCount = animation->frameCount;
    bone.keys.resize(static_cast<size_t>(bone.keyCount));
    for (BipedKey& key : bone.keys) {
      key.rotation = in.F32();
      key.x = in.F32();
      key.y = in.F32();
      key.flags = in.U8();
      // Steps over the padding that makes a stored key 16 bytes: three floats, one flag byte and
      // these three.
      in.Skip(3);
    }
  }
  // Runs the callback at the 10th, 20th and so on. Package entries count as well, since they come
  // through here, but nothing is counted while SkipImageLoading is set.
  if (!ui::UISprite::SkipImageLoading && ++g_binaryReads % 10 == 0) hooks::RunLoadingCallback();
  if (Add(title, animation.get())) animation.release();
  return true;
}

// The field order must match ReadBinary, and a changed layout needs kHeaderSize and kBoneSize
// changed with it. Length, bounds and height are stored as whole thousandths, 1.5 as 1500, which
// the reader divides by 1000; the keys stay floats.
bool BipedAnimSet::WriteBinary(util::AbstractFile& file, const BipedAnimation& animation) {
  detail::ByteWriter out(file);
  out.U32(kMagic);
  out.I32(8);
  out.I32(2);
  out.I32(detail::Thousandths(animation.length));
  for (float b : animation.bounds) out.I32(detail::Thousandths(b));
  out.I32(animation.frameCount);
  out.I32(static_cast<int32_t>(animation.bones.size()));
  for (const BipedBone& bone : animation.bones) {
    out.Text(bone.name, kNameField);
    out.I32(detail::Thousandths(bone.height));
    out.Text(bone.defaultImage, kNameField);
    out.I16(bone.sortLeft);
    out.I16(bone.sortRight);
    // The format keeps the animation's frame count of keys for every bone: a
    // shorter bone repeats its keys as a looping instance would play them;
    // a bone without keys stays invisible.
    for (int32_t k = 0; k < animation.frameCount; ++k) {
      BipedKey key;
      // In a 30-frame animation a bone with 20 keys writes key 5 again for frame 25. Read back, it
      // has 30 keys of its own.
      if (!bone.keys.empty()) key = bone.keys[static_cast<size_t>(k) % bone.keys.size()];
      out.F32(key.rotation);
      out.F32(key.x);
      out.F32(key.y);
      out.U8(key.flags);
      out.Bytes("\0\0\0", 3);
    }
  }
  return out.Ok();
}

bool BipedAnimSet::SavePak(const std::string& path) {
  // True although no file is written, which is why Build tests IsEmpty itself before it stamps the
  // package.
  if (IsEmpty()) return true;
  util::MemoryFile file;
  file.Open();
  detail::ByteWriter out(file);
  out.U32(kPackMagic);
  out.I32(kPackVersion);
  out.I32(Count());
  for (const BipedAnimation* animation : *this) {
    // Each animation goes to memory first, because its size is stored ahead of its bytes.
    util::MemoryFile memory;
    memory.Open();
    WriteBinary(memory, *animation);
    out.Text(animation->name, kNameField);
    out.U32(memory.GetSize());
    out.Bytes(memory.GetBuffer(), memory.GetSize());
  }
  if (!out.Ok() || !detail::WriteWholeFile(path, file.GetBuffer(), file.GetSize())) {
    LOG(MSG_ERROR) << "unable to save Pak file " << path;
    return false;
  }
  return true;
}

bool BipedAnimSet::LoadPak(const std::string& path) {
  std::string bytes;
  // A file on disk is preferred to the archive. Both routes end in the same byte string, which
  // must outlive the reader made on it.
  if (util::FileExists(path)) {
    util::FileIO file;
    util::MemoryFile memory;
    if (!file.Open(path, util::AbstractFile::kRead | util::AbstractFile::kBinary) || !memory.Open() ||
        !memory.LoadFrom(file)) {
      LOG(MSG_ERROR) << "Unable to load Pak file " << path;
      return false;
    }
    bytes.assign(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize());
  } else {
    vfs::FileBuffer buffer;
    if (!vfs::FileSystem::Instance().LoadFile(path, buffer)) {
      LOG(MSG_ERROR) << "Unable to load pak file " << path << " from archive!";
      return false;
    }
    bytes.assign(buffer.View());
  }
  detail::ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
  const uint32_t magic = in.U32();
  const int32_t version = in.I32();
  const int32_t count = in.I32();
  if (magic != kPackMagic) {
    LOG(MSG_ERROR) << "Error in PAK File Magic #";
    return false;
  }
  if (version != kPackVersion) {
    LOG(MSG_ERROR) << "Error in PAK Version #";
    return false;
  }
  // Stops at the stored count or when fewer than 68 bytes are left, the 64-byte name and 4-byte
  // size of one entry.
  for (int32_t i = 0; i < count && in.Remaining() >= kEntryHeaderSize; ++i) {
    const std::string name = in.Text(kNameField);
    const int32_t stored = in.I32();
    const uint32_t start = in.Position();
    const uint32_t available = in.Remaining();
    // A negative size counts as 0 and one too large is cut to what is left: 500 stored with 200
    // remaining gives 200. ReadBinary then checks its own counts against that.
    const uint32_t entrySize = stored < 0 ? 0 : std::min(static_cast<uint32_t>(stored), available);
    // The entry's name stands in for a path here, so sourcePath holds just that name for an
    // animation from the package.
    ReadBinary(name, in.Data() + start, entrySize);
    // ReadBinary reads through its own reader, so the position is moved here by the entry's size.
    // An entry it turns down is thus stepped over and the next one is still read.
    in.SetPosition(start + entrySize);
  }
  return true;
}

}  // namespace bones
