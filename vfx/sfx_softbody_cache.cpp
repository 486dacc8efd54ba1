/*
 * Moves soft-body states between a Lua table, one process-wide set of named infos, and live
 * bodies. LoadFile fills the set from a script, Store adds what a body holds now, and Apply writes
 * a kept state back onto a body. Apply and Store choose between the fixed and unfixed lists by the
 * body's own flag, so one name can serve both kinds. Nodes are matched by grid place, forces by
 * their index in the body's list.
 */
#include "vfx/sfx_softbody_cache.h"

#include <strings.h>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "vfx/sfx_softbody.h"
#include "vfx/sfx_softbody_force.h"

namespace vfx {

namespace {

// Stops at the first entry that is not a table, so a gap in the list ends it. A node lacking x or
// y reads as -1 and is skipped, but the nodes after it are still read.
void ReadNodes(const script::LuaObject& list, std::vector<SFXSoftbodyCache::NodeState>& out) {
  if (!list.IsTable()) return;
  for (int i = 1;; ++i) {
    const script::LuaObject node = list[i];
    if (!node.IsTable()) break;
    SFXSoftbodyCache::NodeState state;
    state.column = script::ReadInt(node, "x", -1);
    state.row = script::ReadInt(node, "y", -1);
    state.lastPos = script::ReadVec2(node, "LastPos", {0.0f, 0.0f});
    state.position = script::ReadVec2(node, "Pos", {0.0f, 0.0f});
    state.speed = script::ReadVec2(node, "Speed", {0.0f, 0.0f});
    if (state.column == -1 || state.row == -1) continue;
    out.push_back(state);
  }
}

// A state that is not a string reads as an empty one: a wind then keeps the
// gust it was made with.
void ReadForceStates(const script::LuaObject& list, std::vector<std::unique_ptr<num::ParamSet>>& out) {
  if (!list.IsTable()) return;
  const int n = list.GetLength();
  for (int i = 1; i <= n; ++i) {
    const script::LuaObject text = list[i];
    // Pushes one set for each index, even for a bad entry, because Apply pairs states with forces
    // by position and compares the counts.
    out.push_back(std::make_unique<num::ParamSet>(text.IsString() ? text.ToString() : std::string()));
  }
}

}  // namespace

SFXSoftbodyCache& SFXSoftbodyCache::Instance() {
  static SFXSoftbodyCache cache;
  return cache;
}

void SFXSoftbodyCache::Clear() { Instance().infos_.DeleteAll(); }

void SFXSoftbodyCache::LoadFile(const std::string& name) {
  // Emptied before anything can fail, so each early return below leaves no entries behind. States
  // kept by Store go too.
  Clear();
  const std::string path = strcasecmp(name.c_str(), kDefaultName) == 0 ? kDefaultFile : name;
  script::LuaState* state = script::CreateLuaState(false);
  // Closes the Lua state on each way out. It is declared ahead of the LuaObject locals, so those
  // are destroyed first, while the state is still open.
  struct Closer {
    script::LuaState* state;
    ~Closer() { script::CloseLuaState(state); }
  } closer{state};
  if (!state || !script::LoadScriptFile(state, path)) {
    LOG(MSG_ERROR) << "Unable to load script " << path << "!";
    LOG(MSG_ERROR) << "The soft-body cache is empty: " << path
                   << " does not run; soft bodies settle themselves as they load";
    return;
  }
  const script::LuaObject cache = script::GetGlobal(state, "SoftbodyCache");
  if (!cache.IsTable()) return;
  const int32_t width = script::ReadInt(cache, "Width", 0);
  const int32_t height = script::ReadInt(cache, "Height", 0);
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // A missing Width or Height reads as 0 and counts as a mismatch. A negative one becomes a huge
  // unsigned number and fails the comparison.
  if (width == 0 || height == 0 || static_cast<uint32_t>(width) != screen.width ||
      static_cast<uint32_t>(height) != screen.height) {
    LOG(MSG_FATAL) << "Failed to load " << path
                   << " cache for this platform (screen resolution mismatch), please run sbdtool.exe /w=### /h=### "
                      "to recreate";
    LOG(MSG_FATAL) << "The soft-body cache is empty: " << path << " was made for " << width << " x " << height
                   << ", the screen is " << screen.width << " x " << screen.height
                   << "; soft bodies settle themselves as they load";
    return;
  }
  const script::LuaObject entries = script::GetField(cache, "Entries");
  if (!entries.IsTable()) return;
  const int n = entries.GetLength();
  SFXSoftbodyCache& self = Instance();
  for (int i = 1; i <= n; ++i) {
    const script::LuaObject entry = entries[i];
    if (!entry.IsTable()) continue;
    const std::string entryName = script::ReadString(entry, "Name", "");
    if (entryName.empty()) continue;
    auto info = std::make_unique<SbdCacheInfo>();
    info->name = entryName;
    ReadNodes(script::GetField(entry, "FixedData"), info->fixedData);
    ReadNodes(script::GetField(entry, "UnfixedData"), info->unfixedData);
    ReadForceStates(script::GetField(entry, "FixedForces"), info->fixedForces);
    ReadForceStates(script::GetField(entry, "UnfixedForces"), info->unfixedForces);
    // Force states alone are not worth an entry, since Apply needs nodes.
    if (info->fixedData.empty() && info->unfixedData.empty()) continue;
    // A name already present keeps its first info.
    if (self.infos_.Contains(entryName)) continue;
    self.infos_.Insert(entryName, info.release());
  }
}

bool SFXSoftbodyCache::Apply(const std::string& name, SFXSoftbody* body) {
  if (!body) return false;
  const SbdCacheInfo* info = Instance().infos_.Find(name);
  if (!info) return false;
  // An info may hold only one kind: if only a fixed body was stored, an unfixed one finds its list
  // empty and gets false.
  const std::vector<NodeState>& data = body->fixed ? info->fixedData : info->unfixedData;
  if (data.empty()) return false;
  for (const NodeState& state : data) {
    SoftbodyNode* node = body->GetNode(state.column, state.row);
    // States outside this body's grid are passed over, and pinned nodes stay where they are.
    if (!node || node->pinned) continue;
    // Carries over the displacement from the creation point, not the absolute place. Saved at 0.26
    // with lastPos 0.20, a node whose origin is now 0.40 goes to 0.46.
    node->position = state.position - state.lastPos + node->origin;
    node->velocity = state.speed;
  }
  const auto& saved = body->fixed ? info->fixedForces : info->unfixedForces;
  // When the counts differ, the forces keep their own state, yet the nodes are already set and the
  // result is still true.
  if (!saved.empty() && saved.size() == body->forces.size())
    for (size_t i = 0; i < saved.size(); ++i) body->forces[i]->LoadState(*saved[i]);
  return true;
}

void SFXSoftbodyCache::Store(const std::string& name, SFXSoftbody* body) {
  if (!body) return;
  SFXSoftbodyCache& self = Instance();
  SbdCacheInfo* info = self.infos_.Find(name);
  if (!info) {
    info = new SbdCacheInfo;
    info->name = name;
    self.infos_.Insert(name, info);
  }
  std::vector<NodeState>& data = body->fixed ? info->fixedData : info->unfixedData;
  // The first state kept for this kind wins; the other kind's lists are not looked at.
  if (!data.empty()) return;
  for (const SoftbodyNode& node : body->nodes) {
    if (node.pinned) continue;
    // The order follows NodeState's fields: origin becomes lastPos, which Apply later subtracts.
    data.push_back({node.column, node.row, node.origin, node.position, node.velocity});
  }
  auto& states = body->fixed ? info->fixedForces : info->unfixedForces;
  // A body of only pinned nodes left states but no nodes: they go again.
  states.clear();
  for (auto& force : body->forces) {
    auto state = std::make_unique<num::ParamSet>();
    force->SaveState(*state);
    states.push_back(std::move(state));
  }
}

}  // namespace vfx
