/*
 * Holds what all cutscene effects share: the registry that turns a type name into a new object,
 * the rule from name to file path, and loading and saving. A pool asks LoadNamed for an effect,
 * which reuses a free one with the same path or creates one and loads it. Load empties the object,
 * runs the script and leaves the reading of its tables to the concrete type's ReadData. Effects
 * are plain pointers, owned by the pool once they are in one of its lists.
 */
#include "cutscene/vfx_entry.h"

#include <cmath>
#include <memory>

#include "base/log.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "cutscene/vfx_entry_cache.h"
#include "cutscene/particle_cutscene.h"
#include "cutscene/ui_cutscene.h"
#include "cutscene/vfx_effects.h"
#include "cutscene/video.h"

namespace cutscene {

// ---- Registry ----

VFXEntryFactory& VFXEntryFactory::Instance() {
  static VFXEntryFactory factory;
  return factory;
}

// Each name must equal what the type's GetEntryType returns, because the cache uses that string to
// find the pool when an effect is released.
VFXEntryFactory::VFXEntryFactory() {
  Register("video", []() -> VFXEntry* { return new Video; });
  Register("PartCutscene", []() -> VFXEntry* { return new ParticleSystem; });
  Register("SnowVFX", []() -> VFXEntry* { return new VFXSnowLayer; });
  Register("P2DVFX", []() -> VFXEntry* { return new VFXP2D; });
  Register("uianim", []() -> VFXEntry* { return new UICutscene; });
}

VFXEntry* VFXEntry::Create(std::string_view typeName) {
  VFXEntry* entry = VFXEntryFactory::Instance().Create(typeName);
  if (!entry) LOG(MSG_ERROR) << "Unable to create a VFX Entry of type " << typeName;
  return entry;
}

void VFXEntry::ListTypeNames(std::vector<std::string>& names) {
  const VFXEntryFactory& factory = VFXEntryFactory::Instance();
  for (const auto* record : factory) names.push_back(record->name);
}

// ---- Files ----

std::string VFXEntry::BuildPath(std::string_view name) {
  std::string path(name);
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder, not to an extension: "v1.2/intro" becomes
  // "v1.2/intro.lua", while plain "intro" ends up as "cutscenes/intro.lua".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) path += ".lua";
  if (path.find('/') == std::string::npos) path = "cutscenes/" + path;
  return path;
}

VFXEntry* VFXEntry::LoadNamed(std::string_view name, VFXEntryPool& pool) {
  const std::string path = BuildPath(name);
  for (auto it = pool.free.begin(); it != pool.free.end(); ++it) {
    if (!util::EqualsNoCase(it->entry->path, path)) continue;
    // The pointer is copied out because the erase below invalidates the iterator.
    VFXEntry* entry = it->entry;
    entry->Restart();
    entry->ResetState();
    pool.free.erase(it);
    // Counted as handed out again, so no flush deletes it while it is used.
    pool.handedOut.push_back(entry);
    return entry;
  }
  VFXEntry* entry = Create(pool.typeName);
  if (!entry) return nullptr;
  if (!entry->Load(path)) {
    // The effect is in neither pool list yet, so nothing else would delete it.
    delete entry;
    return nullptr;
  }
  pool.handedOut.push_back(entry);
  return entry;
}

bool VFXEntry::Load(const std::string& filePath) {
  // Runs before the script is tried, so a failed load leaves the effect empty rather than with its
  // old content.
  Clear();
  std::string whyNot;
  const script::OwnedLuaState state = script::LoadDataScript(filePath, &whyNot);
  if (!state) {
    LOG(MSG_ERROR) << "\t Error loading VFX system " << GetEntryType() << " file from " << filePath << " ("
                   << (whyNot.empty() ? "no script state" : whyNot) << ")";
    return false;
  }
  // Set before ReadData, since the snow layer puts the path in its flake count message.
  path = filePath;
  // A field of the wrong kind keeps its default and is told, naming the file.
  script::FieldTypeLog watch(filePath);
  return ReadData(state.get());
}

bool VFXEntry::Save(const std::string& filePath) {
  WriteLua writer;
  if (!writer.Open(filePath)) return false;
  const bool ok = WriteData(writer);
  // The writer is closed whether or not WriteData succeeded.
  writer.Close();
  return ok;
}

int32_t VFXEntry::GetCurrentFrame() const {
  if (frameTime <= 0.0f) return 0;
  return static_cast<int32_t>(std::ceil(time / frameTime));
}

}  // namespace cutscene
