/*
 * Hands out ready particle systems by file name, cloning them from a loaded template instead of
 * reading the file again. Acquire finds or creates the entry, refills its pool when that has run
 * empty and gives the front system away; Release finds the entry again through the system's own
 * name. The emitter at the end works apart from the cache: it counts time against its interval and
 * spawns straight into the groups of the system it points to.
 */
#include "anim/part2d_cache.h"

#include "base/log.h"
#include "core/random.h"

namespace part2d {

namespace {
bool g_cacheAlive = false;
}  // namespace

Part2DCache& Part2DCache::Instance() {
  static Part2DCache cache;
  return cache;
}

bool Part2DCache::IsAlive() { return g_cacheAlive; }

Part2DCache::Part2DCache() { g_cacheAlive = true; }

Part2DCache::~Part2DCache() {
  Flush();
  g_cacheAlive = false;
}

void Part2DCache::Flush() {
  for (PART_CACHE* entry : entries_) entry->pool.clear();
  entries_.DeleteAll();
}

Part2DCache::PART_CACHE* Part2DCache::CreateEntry(const std::string& fileName, uint32_t minimum) {
  auto* entry = new PART_CACHE();
  entry->valid = entry->Load(fileName);
  if (entry->valid) {
    entry->minimum = minimum;
    FillPool(minimum, entry);
  } else {
    LOG(MSG_WARNING) << "Attempt to cache invalid part2d file " << fileName << " ! ";
  }
  entries_.Insert(fileName, entry);
  return entry;
}

void Part2DCache::FillPool(uint32_t count, PART_CACHE* entry) {
  // The larger of the two counts wins: with a minimum of 5, a request for 1 into an empty pool
  // makes 5 clones, with a minimum of 0 it makes 1.
  const uint32_t target = count > entry->minimum ? count : entry->minimum;
  while (entry->pool.size() < target) entry->pool.emplace_back(entry->Clone());
}

Part2DSystem* Part2DCache::Acquire(const std::string& fileName, uint32_t minimum, bool preloadOnly) {
  PART_CACHE* entry = entries_.Find(fileName);
  if (!entry) entry = CreateEntry(fileName, minimum);
  if (!entry->valid) return nullptr;
  // Must precede the refill, which reads the entry's minimum. A pool that still holds systems is
  // not topped up now.
  if (minimum > 0) entry->minimum = minimum;
  if (entry->pool.empty()) FillPool(1, entry);
  if (preloadOnly) return nullptr;
  Part2DSystem* system = entry->pool.front().release();
  entry->pool.erase(entry->pool.begin());
  return system;
}

void Part2DCache::Release(Part2DSystem* system) {
  if (!system) return;
  PART_CACHE* entry = entries_.Find(system->GetName());
  if (!entry || !entry->valid) {
    // Also the end of a system acquired before a Flush, unless a valid entry for its name exists
    // again by now.
    delete system;
    return;
  }
  system->Reset();
  system->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  for (int32_t i = 0; i < system->GetGroupCount(); ++i) system->GetGroup(i)->genTime = 0.0f;
  entry->pool.emplace_back(system);
}

bool Part2DEmitter::EmitOnce() {
  const math::Vec2 at = system->position;
  bool born = false;
  for (int32_t g = 0; g < system->GetGroupCount(); ++g) {
    Part2DGroup* group = system->GetGroup(g);
    int32_t attempts = 1;
    if (mode == kBurst) {
      // Ends the catch-up loop in Update: with an interval of 0.1 and 0.35 due, the burst leaves 0
      // instead of 0.25.
      genTime = 0.0f;
      attempts = group->GetCapacity() - group->GetLiveCount();
    }
    for (int32_t i = 0; i < attempts; ++i) {
      num::Random& random = num::Random::Global();
      const float x = random.RangeFloat(minOffset.x, maxOffset.x);
      const float y = random.RangeFloat(minOffset.y, maxOffset.y);
      if (group->SpawnParticle(at + math::Vec2(x, y))) born = true;
    }
  }
  return born;
}

void Part2DEmitter::Update(float dt) {
  genTime += dt;
  if (interval < 0.0f || !system) return;
  if (interval == 0.0f) {
    // Every interval would be due at once: one emission per update instead.
    if (genTime > 0.0f) {
      genTime = 0.0f;
      EmitOnce();
    }
    return;
  }
  while (genTime > interval) {
    // Without a burst, 0.35 of time at an interval of 0.1 gives three emissions and keeps about
    // 0.05.
    genTime -= interval;
    if (!EmitOnce() && genTime > interval) {
      // Every group is full (or there is none): nothing dies before the next
      // update, so the intervals still due would give no particle either.
      genTime = DropWholeIntervals(genTime, interval);
      break;
    }
  }
}

}  // namespace part2d
