/*
 * Loads vertex animations into a named set, either from loose Lua scripts or from one binary pack
 * built out of them. Instance triggers LoadAll on first use, which tries a pack whose stamp
 * matches the sources and otherwise reads the scripts and exports a new pack. Both routes yield
 * the same packed data: positions in tenths of a unit, texture coordinates in 1/4096 steps and
 * 16-bit vertex indices counted from 0. Import and Export must agree field by field, since the
 * pack format has no tags to resynchronise on.
 */
#include "anim/vanim_data.h"

#include <algorithm>
#include <cmath>

#include "anim/byte_io.h"
#include "anim/content_scale.h"
#include "anim/pack_cache.h"
#include "base/file_io.h"
#include "base/log.h"
#include "core/file_list.h"
#include "core/path_util.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "res/vfs.h"

namespace bones {

namespace {

constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kAnimationHeaderSize = 140;
// Three 4-byte counts and three text fields; the frame header below is one text field, the visible
// byte, 3 bytes of padding and a 4-byte sort value. Both sums put a text field at 128 bytes.
// Import uses these sizes to judge counts, so they must follow any change to the layout.
constexpr uint32_t kObjectHeaderSize = 396;
constexpr uint32_t kFrameHeaderSize = 136;
// Indices are 16-bit: an object cannot name more vertices.
constexpr int32_t kMaxVertices = 65536;

int16_t ToPacked(double value) {
  // Only NaN differs from itself. It is caught first because it would pass both range tests below
  // and reach a cast whose result is undefined.
  if (!(value == value)) return 0;
  const double t = std::trunc(value);
  // Fractions are dropped towards zero and the ends saturate: -2.7 gives -2 and 40000 gives 32767
  // instead of wrapping to a negative number.
  return static_cast<int16_t>(t < -32768.0 ? -32768.0 : (t > 32767.0 ? 32767.0 : t));
}

}  // namespace

void VAnimObject::ComputeBounds() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 s = ContentScale();
  // Turns a packed coordinate into a fraction of the screen: at content scale 1 and a width of
  // 1280, a packed 6400 is 640 units, or 0.5. The bounds therefore hold for the screen size and
  // content scale at the time of the call.
  const float kx = 0.1f * s.x / static_cast<float>(m.width);
  const float ky = 0.1f * s.y / static_cast<float>(m.height);
  // Starts inside out so that the first vertex sets all four sides. An object without vertices
  // keeps these values, with its minimum above its maximum.
  bounds[0] = bounds[1] = 1e11f;
  bounds[2] = bounds[3] = -1e11f;
  for (const VAnimFrame& frame : frames)
    for (const VAnimVertex& v : frame.vertices) {
      const float x = static_cast<float>(v.x) * kx, y = static_cast<float>(v.y) * ky;
      bounds[0] = std::min(bounds[0], x);
      bounds[1] = std::min(bounds[1], y);
      bounds[2] = std::max(bounds[2], x);
      bounds[3] = std::max(bounds[3], y);
    }
}

bool VAnimObject::IndicesValid() const {
  for (uint16_t i : indices)
    if (static_cast<int32_t>(i) >= vertexCount) return false;
  return true;
}

VAnimSet::VAnimSet() : num::NamedSet<VAnimData*>(true, true, false) {}

VAnimSet& VAnimSet::Instance() {
  static VAnimSet set;
  // The comma expression makes LoadAll the initialiser of a static, so it runs once, after the set
  // itself exists. LoadAll must not call Instance, as that would re-enter an initialisation still
  // in progress.
  static const bool loaded = (set.LoadAll(kPackPath), true);
  (void)loaded;
  return set;
}

bool VAnimSet::Add(VAnimData* animation) {
  // The first animation of a name wins. On false the caller still owns the pointer; on true the
  // set has taken it.
  if (!animation || ContainsKey(animation->name.GetKey())) return false;
  return InsertByKey(animation->name.GetKey(), animation);
}

// The result tells whether the script could be loaded, not whether an animation was added: an
// empty table, a bad index or a name already taken still answer true. LoadAll relies on this when
// it decides whether the files were read completely.
bool VAnimSet::ReadScript(const std::string& path) {
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, path)) {
    LOG(MSG_ERROR) << "Unable to load vertex animatino data " << path << "!";
    script::CloseLuaState(state);
    return false;
  }
  const script::LuaObject table = script::GetGlobal(state, "VA1Objects");
  const int count = table.IsTable() ? table.CountEntries() : 0;
  if (count < 1) {
    script::CloseLuaState(state);
    return true;
  }
  auto animation = std::make_unique<VAnimData>();
  animation->name.Assign(util::GetFileTitle(path));
  animation->objectCount = count;
  animation->objects.resize(static_cast<size_t>(count));
  bool indicesValid = true;
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = table[i];
    if (!entry.IsTable()) continue;
    VAnimObject& object = animation->objects[static_cast<size_t>(i - 1)];
    object.name.Assign(script::ReadString(entry, "Name", ""));
    object.type.Assign(script::ReadString(entry, "Type", ""));
    util::ParseKeyList(object.properties, script::ReadString(entry, "Prop", ""));
    object.indexCount = script::ReadInt(entry, "IndexC", 0);
    object.vertexCount = script::ReadInt(entry, "VertC", 0);
    const script::LuaObject frames = script::GetField(entry, "Frames");
    object.frameCount = frames.IsTable() ? frames.GetLength() : 0;
    const script::LuaObject indices = script::GetField(entry, "Indices");
    // An object with unusable counts or an index list of the wrong length stays in the list
    // without frames, so the objects after it keep their places.
    if (object.indexCount <= 0 || object.vertexCount <= 0 || object.frameCount <= 0 ||
        object.vertexCount > kMaxVertices || !indices.IsTable() || indices.CountEntries() != object.indexCount) {
      object.frameCount = 0;
      continue;
    }
    object.indices.resize(static_cast<size_t>(object.indexCount));
    for (int32_t k = 0; k < object.indexCount; ++k) {
      const script::LuaObject index = indices[k + 1];
      // The script counts vertices from 1 and the stored indices from 0, so 1 becomes 0. An entry
      // that is not a number also becomes 0.
      const int32_t value = index.IsNumber() ? index.ToInteger() - 1 : 0;
      // Checked before the narrowing below, which would hide the error: 65536 would turn into a
      // valid-looking 0. One bad index drops the whole animation, but only after the loop, once
      // the Lua state is closed.
      if (value < 0 || value >= object.vertexCount) indicesValid = false;
      object.indices[static_cast<size_t>(k)] = static_cast<uint16_t>(value);
    }
    object.frames.resize(static_cast<size_t>(object.frameCount));
    for (int32_t f = 0; f < object.frameCount; ++f) {
      VAnimFrame& frame = object.frames[static_cast<size_t>(f)];
      frame.vertices.resize(static_cast<size_t>(object.vertexCount));
      const script::LuaObject frameTable = frames[f + 1];
      if (!frameTable.IsTable()) {
        // Nothing to draw from: kept hidden.
        frame.visible = false;
        continue;
      }
      frame.visible = script::ReadBool(frameTable, "Visible", true);
      frame.texture = script::ReadString(frameTable, "Tex", "");
      frame.sort = script::ReadFloat(frameTable, "Sort", 0.0f);
      const script::LuaObject vertices = script::GetField(frameTable, "Vertices");
      if (!vertices.IsTable() || vertices.CountEntries() != object.vertexCount) continue;
      for (int32_t v = 0; v < object.vertexCount; ++v) {
        const script::LuaObject vertex = vertices[v + 1];
        const math::Vec2 pos = script::ReadVec2(vertex, "Pos", {0.0f, 0.0f});
        math::Vec2 uv = script::ReadVec2(vertex, "UV", {0.0f, 0.0f});
        // The limit keeps the packed value well inside 16 bits: 4.0 becomes 16384 and 0.5 becomes
        // 2048.
        uv.x = std::clamp(uv.x, -4.0f, 4.0f);
        uv.y = std::clamp(uv.y, -4.0f, 4.0f);
        VAnimVertex& out = frame.vertices[static_cast<size_t>(v)];
        // Stored in tenths, so 25.0 becomes 250 and the reach is about 3276 units either way.
        // ComputeBounds undoes this with its factor of 0.1.
        out.x = ToPacked(static_cast<double>(pos.x) / 0.1);
        out.y = ToPacked(static_cast<double>(pos.y) / 0.1);
        out.u = ToPacked(static_cast<double>(uv.x * 4096.0f));
        out.v = ToPacked(static_cast<double>(uv.y * 4096.0f));
      }
    }
  }
  script::CloseLuaState(state);
  if (!indicesValid) {
    LOG(MSG_ERROR) << "Vertex animation " << path << " names a vertex its object does not have; not loaded";
    return true;
  }
  for (const VAnimObject& object : animation->objects) {
    // Objects may differ in length; the animation is as long as its longest one.
    animation->frameCount = std::max(animation->frameCount, object.frameCount);
  }
  for (VAnimObject& object : animation->objects) object.ComputeBounds();
  // The pointer is released only once the set has accepted it; a refused animation is deleted with
  // the unique_ptr.
  if (Add(animation.get())) animation.release();
  return true;
}

// On damage it answers false at once, but animations added before that point stay in the set.
bool VAnimSet::Import(const std::string& path) {
  vfs::FileBuffer buffer;
  // A pack in the cache folder is outside the game's files.
  const bool onDisk = !path.empty() && path[0] == '/';
  if (onDisk ? !buffer.LoadFromDisk(path, 0) : !vfs::FileSystem::Instance().LoadFile(path, buffer)) {
    LOG(MSG_ERROR) << "Unable to open file " << path << " for importing vertex animations";
    return false;
  }
  detail::ByteReader in(buffer.GetData(), buffer.GetSize());
  if (in.Remaining() < kHeaderSize) return true;
  const uint32_t magic = in.U32();
  const int32_t version = in.I32();
  const int32_t count = in.I32();
  if (magic != kMagic) {
    LOG(MSG_ERROR) << "Wrong Magic# in " << path;
    return false;
  }
  if (version != kVersion) {
    LOG(MSG_ERROR) << "Wrong Version# in " << path;
    return false;
  }
  for (int32_t a = 0; a < count && in.Remaining() > 0; ++a) {
    auto animation = std::make_unique<VAnimData>();
    const int32_t fps = in.I32();
    const int32_t objects = in.I32();
    animation->frameCount = in.I32();
    animation->name.Assign(in.Text(kNameField));
    // A rate the writer cannot have made keeps the loose files' rate.
    if (fps > 0) animation->frameTime = 1.0f / static_cast<float>(fps);
    // Every object takes at least its header: a count beyond the bytes left
    // is damage, not a reason to allocate.
    if (objects < 0 || static_cast<uint64_t>(objects) * kObjectHeaderSize > in.Remaining()) {
      LOG(MSG_ERROR) << "Damaged vertex animation pack " << path;
      return false;
    }
    animation->objectCount = objects;
    animation->objects.resize(static_cast<size_t>(objects));
    bool valid = true;
    for (VAnimObject& object : animation->objects) {
      object.indexCount = in.I32();
      object.vertexCount = in.I32();
      object.frameCount = in.I32();
      object.name.Assign(in.Text(kNameField));
      object.type.Assign(in.Text(kNameField));
      util::ParseKeyList(object.properties, in.Text(kNameField));
      const uint64_t frameBytes =
          kFrameHeaderSize + static_cast<uint64_t>(object.vertexCount < 0 ? 0 : object.vertexCount) * 8u;
      // The order matters: the counts are known to be non-negative and the vertices limited before
      // the sizes are multiplied, which keeps the product within 64 bits. Nothing is allocated
      // until the bytes are known to be there.
      if (object.indexCount < 0 || object.vertexCount < 0 || object.frameCount < 0 ||
          object.vertexCount > kMaxVertices ||
          static_cast<uint64_t>(object.indexCount) * 2u + frameBytes * static_cast<uint64_t>(object.frameCount) >
              in.Remaining()) {
        LOG(MSG_ERROR) << "Damaged vertex animation pack " << path;
        return false;
      }
      object.indices.resize(static_cast<size_t>(object.indexCount));
      for (uint16_t& index : object.indices) index = static_cast<uint16_t>(in.I16());
      // Reading goes on after a bad index so that the reader ends up at the next animation; this
      // one is then skipped alone.
      if (!object.IndicesValid()) valid = false;
      object.frames.resize(static_cast<size_t>(object.frameCount));
      for (VAnimFrame& frame : object.frames) {
        frame.texture = in.Text(kNameField);
        frame.visible = in.U8() != 0;
        in.Skip(3);
        // The sort value is stored in thousandths: 1500 is read as 1.5.
        frame.sort = static_cast<float>(in.I32()) / 1000.0f;
        frame.vertices.resize(static_cast<size_t>(object.vertexCount));
        for (VAnimVertex& v : frame.vertices) {
          v.x = in.I16();
          v.y = in.I16();
          v.u = in.I16();
          v.v = in.I16();
        }
      }
    }
    if (!valid) {
      LOG(MSG_ERROR) << "Vertex animation " << animation->name.GetName() << " in " << path
                     << " names a vertex its object does not have; not loaded";
      continue;
    }
    // Kept because the unique_ptr is empty after release, while the bounds are still to be
    // computed. They are not in the pack, as they depend on the screen and the content scale.
    VAnimData* added = animation.get();
    if (Add(added)) {
      animation.release();
      for (VAnimObject& object : added->objects) object.ComputeBounds();
    }
  }
  return true;
}

bool VAnimSet::Export(const std::string& path) {
  // The pack is built in memory first, so a failure while composing it leaves the file on disk
  // untouched.
  util::MemoryFile file;
  file.Open();
  detail::ByteWriter out(file);
  out.U32(kMagic);
  out.I32(kVersion);
  out.I32(Count());
  for (const VAnimData* animation : *this) {
    out.I32(static_cast<int32_t>(1.0f / animation->frameTime));
    out.I32(static_cast<int32_t>(animation->objects.size()));
    out.I32(animation->frameCount);
    out.Text(animation->name.GetName(), kNameField);
    for (const VAnimObject& object : animation->objects) {
      // The index and frame counts come from the containers, not from the fields: an object
      // ReadScript gave up on can still have an indexCount but holds no indices, and Import would
      // then read past its data.
      out.I32(static_cast<int32_t>(object.indices.size()));
      out.I32(object.vertexCount);
      out.I32(static_cast<int32_t>(object.frames.size()));
      out.Text(object.name.GetName(), kNameField);
      out.Text(object.type.GetName(), kNameField);
      out.Text(util::KeyListToString(object.properties), kNameField);
      // The cast keeps the bit pattern: index 40000 is written as -25536 and Import's cast back to
      // unsigned restores 40000.
      for (uint16_t index : object.indices) out.I16(static_cast<int16_t>(index));
      for (const VAnimFrame& frame : object.frames) {
        out.Text(frame.texture, kNameField);
        out.U8(frame.visible ? 1 : 0);
        out.Bytes("\0\0\0", 3);
        out.I32(detail::Thousandths(frame.sort));
        for (const VAnimVertex& v : frame.vertices) {
          out.I16(v.x);
          out.I16(v.y);
          out.I16(v.u);
          out.I16(v.v);
        }
      }
    }
  }
  if (!out.Ok() || !detail::WriteWholeFile(path, file.GetBuffer(), file.GetSize())) {
    LOG(MSG_ERROR) << "Unable to open file " << path << " for exporting vertex animations";
    return false;
  }
  return true;
}

void VAnimSet::LoadAll(const std::string& relativePath) {
  std::vector<std::string> paths;
  vfs::FileSystem::Instance().FindFiles(paths, "vanim", "va1");
  // The disk is scanned only when the game's file system lists no scripts.
  if (paths.empty()) {
    util::FileList list;
    list.Scan("vanim/*.va1");
    for (int32_t i = 0; i < list.GetCount(); ++i) paths.push_back(list.GetPath(i));
  }
  const std::string path = PackPath(relativePath);
  const std::string stamp = SourceStamp(paths);
  const bool onDisk = !path.empty() && path[0] == '/';
  // The stamp ties the pack to the present source files. Existence is checked before Import so
  // that a pack not there does not log an error, and a failed import falls through to the scripts.
  if (PackIsCurrent(path, stamp) && (onDisk ? util::FileExists(path) : vfs::FileSystem::Instance().Exists(path)) &&
      Import(path)) {
    LOG(MSG_INIT) << "Loading Vertex Anim MegaPak " << path;
    return;
  }
  const int before = Count();
  // One script that cannot be loaded is enough to keep a pack from being written, though the
  // others are still read and used in this run.
  bool complete = true;
  for (const std::string& p : paths)
    if (!ReadScript(p)) complete = false;
  // A pack is only worth keeping when it holds everything the files do: an
  // empty or partial one would stand in for the files at every later start.
  if (complete && Count() > before && Export(path)) WritePackStamp(path, stamp);
}

}  // namespace bones
