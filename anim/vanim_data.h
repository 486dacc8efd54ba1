#pragma once
// Vertex animations: small 2D mesh animations whose objects (textured
// triangle meshes) key their vertex positions, texture coordinates, texture,
// visibility and drawing order per frame. Artists write them as Lua files
// "vanim/*.va1" (table "VA1Objects"); start-up reads them all from one packed
// binary file, "vanim/mega.pak" (in the user's cache folder for the game),
// built from the loose files when missing or older than they are.
//
// Packed units: a position is a signed 16-bit count of tenths of a pixel of
// the authored screen, a texture coordinate a signed 16-bit count of 1/4096.

#include <cstdint>
#include <string>
#include <vector>

#include "core/hashed_name.h"
#include "core/list_parse.h"
#include "core/named_set.h"

namespace bones {

struct VAnimVertex {
  int16_t x = 0;
  int16_t y = 0;
  int16_t u = 0;
  int16_t v = 0;
};
static_assert(sizeof(VAnimVertex) == 8);

struct VAnimFrame {
  bool visible = true;
  std::string texture;
  float sort = 0.0f;  // lower values draw first
  std::vector<VAnimVertex> vertices;  // the object's vertex count of them
};

struct VAnimObject {
  util::HashedName name;
  util::HashedName type;  // carried, not interpreted
  util::KeyList properties;
  int32_t vertexCount = 0;
  int32_t indexCount = 0;
  std::vector<uint16_t> indices;  // a triangle list, 0-based, shared by the frames
  int32_t frameCount = 0;
  std::vector<VAnimFrame> frames;
  // Minimum x, minimum y, maximum x, maximum y in screen fractions, with the
  // screen size and content scale of load time.
  float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};

  void ComputeBounds();
  // Every index names one of the object's vertices.
  bool IndicesValid() const;
};

struct VAnimData {
  util::HashedName name;
  int32_t frameCount = 0;
  float frameTime = 1.0f / 30.0f;
  int32_t objectCount = 0;
  std::vector<VAnimObject> objects;
};

// Every vertex animation of the process by name, without regard to case;
// built once on first use and read-only afterwards.
class VAnimSet : public num::NamedSet<VAnimData*> {
 public:
  static constexpr const char* kPackPath = "vanim/mega.pak";
  static constexpr uint32_t kMagic = 0x76616E69u;  // 'vani'
  static constexpr int32_t kVersion = 4;
  static constexpr uint32_t kNameField = 128;

  // The set, filled from the pack (or the loose files) on the first call.
  static VAnimSet& Instance();

  VAnimSet();

  // The pack (at the path under the pack folder, see pack_cache.h) when it
  // reads and its sources are unchanged; else every ".va1" file, then the
  // pack written from them, with the stamp of its sources, when each of
  // them read and at least one animation came in.
  void LoadAll(const std::string& relativePath);
  // Adds the pack's animations; false when it cannot be read or is not a
  // pack of this version.
  bool Import(const std::string& path);
  // Writes every animation to a pack on disk; false when it cannot.
  bool Export(const std::string& path);
  // Reads one ".va1" file; false only when the file cannot be loaded or run.
  bool ReadScript(const std::string& path);
  // False, and nothing added, when the name is present.
  bool Add(VAnimData* animation);
};

}  // namespace bones
