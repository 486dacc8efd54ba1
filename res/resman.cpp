/*
 * Keeps loaded resources by name and creators by extension. Get answers from the first set or goes
 * on to Load, which picks a creator, lets the new object read and build itself in Init and stores
 * it only on success, so an extension must be registered before a name that uses it. The release
 * methods keep the entries, while DropAll and Clear also empty the set.
 */
#include "res/resman.h"

#include <algorithm>
#include <vector>

#include "base/hash.h"
#include "base/log.h"

namespace res {

namespace {

// Stands outside the instance, so IsAlive neither creates the manager nor touches it after its
// destruction.
bool g_alive = false;

uint32_t NoFrames() { return 0; }
ResMan::FrameCounterFn g_frameCounter = &NoFrames;

}  // namespace

ResMan& ResMan::Instance() {
  static ResMan instance;
  return instance;
}

bool ResMan::IsAlive() { return g_alive; }

// Null puts NoFrames back, so there is always a function to call.
void ResMan::SetFrameCounter(FrameCounterFn counter) { g_frameCounter = counter ? counter : &NoFrames; }

uint32_t ResMan::GetFrameCounter() { return g_frameCounter(); }

ResMan::ResMan() { g_alive = true; }

ResMan::~ResMan() {
  // Falls before Clear, so a resource destructor that asks IsAlive already gets false.
  g_alive = false;
  Clear();
}

// Use counts are not asked: pointers handed out earlier dangle afterwards.
void ResMan::Clear() {
  resources_.DeleteAll();
  dropped_.clear();
  creators_.DeleteAll();
}

void ResMan::DropAll() {
  std::vector<TZKResourceFile*> inUse;
  ForEach([&inUse](TZKResourceFile& r) {
    if (r.GetUseCount() <= 0) r.Release();
    else inUse.push_back(&r);
  });
  for (TZKResourceFile* r : inUse) r->Release();
  std::vector<std::pair<std::string, TZKResourceFile*>> all;
  // Copied out first, since removing entries during the walk would disturb the iteration.
  for (auto it = resources_.begin(); it != resources_.end(); ++it) all.emplace_back(it.Name(), *it);
  for (const auto& [name, resource] : all) {
    resources_.Remove(name, false);
    // The count is read after all releases, so a resource whose last user let go during them is
    // deleted, while one with count 1 moves to dropped_. Get then loads a second object for that
    // name.
    if (resource->GetUseCount() > 0) dropped_.emplace_back(resource);
    else delete resource;
  }
}

// The extension comes without its dot, as Load looks it up. Registering it again swaps the
// function in place; resources already loaded stay as they are.
void ResMan::RegisterExtension(const std::string& extension, CreateFn create) {
  if (ResourceCreator* present = creators_.Find(extension)) {
    LOG(MSG_WARNING) << "Double register extension " << extension << " in resource manager";
    present->create = create;
    return;
  }
  auto* creator = new ResourceCreator;
  creator->extension = extension;
  creator->create = create;
  creators_.Insert(extension, creator);
  LOG(MSG_INIT) << "Register extension " << extension << " in resource manager";
}

// Adds no use itself; a holder calls AddUse to be counted. A found entry is returned in whatever
// state it is, even released, while a name that failed to load has no entry and is tried again
// next time.
TZKResourceFile* ResMan::Get(const std::string& name) {
  if (TZKResourceFile* loaded = resources_.Find(name)) return loaded;
  return Load(name);
}

bool ResMan::IsReady(const std::string& name) const {
  const TZKResourceFile* loaded = resources_.Find(name);
  return loaded && loaded->GetState() == TZKResourceFile::kReady;
}

TZKResourceFile* ResMan::Load(const std::string& name) {
  const size_t dot = name.rfind('.');
  // Only the text after the last dot counts: "a.b.png" gives "png".
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  const ResourceCreator* creator = dot == std::string::npos ? nullptr : creators_.Find(extension);
  if (!creator || !creator->create) {
    LOG(MSG_ERROR) << "Unable to find loader function for resource " << name;
    return nullptr;
  }
  // Owns the object until it is stored, so the early returns below delete it.
  std::unique_ptr<TZKResourceFile> resource(creator->create());
  if (!resource) {
    LOG(MSG_ERROR) << "Unable to find create resource " << name;
    return nullptr;
  }
  if (!resource->Init(name)) {
    if (!QuietMissingFiles::Active()) LOG(MSG_ERROR) << "Error loading resource " << name;
    return nullptr;
  }
  // A name loaded already (Load called directly) keeps its first resource,
  // which its users may hold.
  if (TZKResourceFile* present = resources_.Find(name)) return present;
  TZKResourceFile* loaded = resource.release();
  resources_.Insert(name, loaded);
  return loaded;
}

void ResMan::ReleaseResource(const std::string& name) {
  if (TZKResourceFile* resource = resources_.Find(name)) resource->Release();
}

void ResMan::ReleaseAll() {
  ForEach([](TZKResourceFile& r) { r.Release(); });
}

// Calls OnFileLoaded rather than Reload, so resources rebuild from the bytes they hold instead of
// loading their files again.
void ResMan::ReloadAll() {
  ForEach([](TZKResourceFile& r) {
    r.Release();
    r.OnFileLoaded();
  });
}

void ResMan::ReleaseUnused(bool force) {
  ForEach([force](TZKResourceFile& r) {
    if (r.GetKind() == TZKResourceFile::kKindSurface && (force || r.GetUseCount() <= 0)) r.Release();
  });
}

void ResMan::ReleaseIdle(uint32_t frames) {
  const uint32_t now = GetFrameCounter();
  ForEach([&](TZKResourceFile& r) {
    // With last use at frame 100 and frames 60, release comes at frame 161, not at 160. Use counts
    // do not matter, and while the counter gives 0 nothing is released.
    if (r.GetLastUsedFrame() + frames < now) r.Release();
  });
}

void ResMan::LogStates() {
  int counts[6] = {};
  ForEach([&](TZKResourceFile& r) {
    if (r.GetKind() != TZKResourceFile::kKindSurface) return;
    LOG(MSG_COMMENT) << "    " << r.GetName() << "  [" << r.GetUseCount() << "]  "
                     << TZKResourceFile::StateName(r.GetState());
    // SetState takes any number, so the index is checked against the six slots, kNew to kFailed.
    if (r.GetState() >= 0 && r.GetState() < 6) ++counts[r.GetState()];
  });
  LOG(MSG_COMMENT) << " ";
  LOG(MSG_COMMENT) << "    TOTAL RESOURCE STATES : ";
  for (int s = 0; s < 6; ++s)
    LOG(MSG_COMMENT) << "       - " << TZKResourceFile::StateName(s) << " : " << counts[s];
}

ResMan::TextureTotals ResMan::DumpTextureMemory(bool log) {
  struct Counted {
    const TZKResourceFile* resource;
    TextureMemory memory;
  };
  TextureTotals totals;
  std::vector<Counted> counted;
  uint32_t compressedCount = 0, uncompressedCount = 0, palettisedCount = 0;
  uint64_t compressed = 0, uncompressed = 0, palettised = 0, bytes = 0;
  ForEach([&](TZKResourceFile& r) {
    if (r.GetKind() != TZKResourceFile::kKindSurface || r.GetState() != TZKResourceFile::kReady) return;
    TextureMemory m;
    // A surface that reports nothing leaves zeros in m and is still counted.
    r.GetTextureMemory(m);
    counted.push_back({&r, m});
    bytes += m.total;
    compressed += m.compressed;
    uncompressed += m.uncompressed;
    palettised += m.palettised;
    if (m.compressed) ++compressedCount;
    if (m.uncompressed) ++uncompressedCount;
    if (m.palettised) ++palettisedCount;
  });
  totals.bytes = static_cast<uint32_t>(bytes);
  totals.surfaces = static_cast<uint32_t>(counted.size());
  totals.compressedKb = static_cast<uint32_t>(compressed / 1024);
  totals.uncompressedKb = static_cast<uint32_t>(uncompressed / 1024);
  totals.palettisedKb = static_cast<uint32_t>(palettised / 1024);
  if (log) {
    const uint32_t totalKb = totals.bytes / 1024;
    LOG(MSG_WARNING) << "==================== TEX MEM DUMP ===================================";
    LOG(MSG_WARNING) << " Total surfaces " << resources_.Count();
    LOG(MSG_WARNING) << " Total memory " << totalKb << " kb (" << totalKb / 1024 << " MB";
    LOG(MSG_WARNING) << " Compressed textures [" << compressedCount << "]:" << totals.compressedKb << " kb ("
                     << totals.compressedKb / 1024 << " MB";
    LOG(MSG_WARNING) << " Uncompressed textures [" << uncompressedCount << "]:" << totals.uncompressedKb << " kb ("
                     << totals.uncompressedKb / 1024 << " MB";
    LOG(MSG_WARNING) << " Pallettized textures [" << palettisedCount << "]:" << totals.palettisedKb << " kb ("
                     << totals.palettisedKb / 1024 << " MB";
    // Smallest first, so the largest textures end the log; equal sizes keep the order of the set.
    std::stable_sort(counted.begin(), counted.end(),
                     [](const Counted& a, const Counted& b) { return a.memory.total < b.memory.total; });
    for (const Counted& c : counted)
      LOG(MSG_WARNING) << "IMG " << c.resource->GetName() << "[" << c.memory.width << "x" << c.memory.height
                       << "], " << c.memory.total / 1024 << "kb";
  }
  return totals;
}

}  // namespace res
