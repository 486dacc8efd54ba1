// Feeds arbitrary text to the readers of soft-body files (".sbd": Lua
// defining "Softbody"), of the soft-body cache file ("SoftbodyCache") and of
// the drop keys (a table "Drops", as "infos/vfx_drops.lua" and scenes hold
// them), then runs what they made as their users do: the forces of the file
// ticked and applied to a few nodes, the cache applied to and stored from a
// body, the drops updated, written and read back. Nothing may crash or hang.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "fuzz/scratch_folder.h"
#include "vfx/sfx_softbody.h"
#include "vfx/sfx_softbody_cache.h"
#include "vfx/sfx_softbody_force.h"
#include "vfx/vfx_drops.h"

namespace {

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

const std::string& Folder() { return fuzz_scratch::Folder("pz2-softbodyfuzz"); }

// The forces of every table of the list, run over a small grid of nodes.
void RunForces(const script::LuaObject& list, vfx::SFXSoftbody& body) {
  if (!list.IsTable()) return;
  std::vector<vfx::SoftbodyNode> nodes(6);
  nodes[0].pinned = true;
  for (int i = 1; i <= 8; ++i) {
    const script::LuaObject table = list[i];
    if (!table.IsTable()) continue;
    auto force = vfx::SFXSoftbodyForce::Create(script::ReadString(table, "Type", ""), &body);
    if (!force) continue;
    force->Load(table);
    for (float dt : {0.004f, 0.5f, 0.0f, 30.0f}) {
      force->Tick(dt);
      force->ApplyToNodes(dt, nodes);
    }
    num::ParamSet state;
    force->SaveState(state);
    force->LoadState(state);
    WriteLua writer;
    writer.OpenMemory();
    force->Save(writer);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SilenceLog();
    util::ScreenMetrics::Instance().Update(640, 480);
    return chdir(Folder().c_str()) == 0;
  }();
  if (!ready || !fuzz_scratch::WriteFile("fuzz.sbd", data, size)) return 0;

  vfx::SFXSoftbody body(true);
  body.Load("fuzz.sbd", 1);
  body.Update(0.1f);
  body.Relax();
  body.StartClickForces();
  body.Update(1.5f);

  script::LuaState* state = script::CreateLuaState(false);
  if (state && script::LoadScriptFile(state, "fuzz.sbd")) {
    const script::LuaObject file = script::GetGlobal(state, "Softbody");
    RunForces(script::GetField(file, "Forces"), body);
    RunForces(script::GetField(file, "ClickForces"), body);
    const script::LuaObject drops = script::GetGlobal(state, "Drops");
    if (drops.IsTable()) {
      vfx::VFXDrops effect;
      effect.Read(drops);
      for (float dt : {0.016f, 0.5f, 2.0f, 0.0f}) effect.Update(dt);
      WriteLua writer;
      writer.OpenMemory();
      effect.Write(writer);
      vfx::VFXDrops copy;
      copy.CopyFrom(effect);
      copy.Update(1.0f);
      effect.DeactivateAll();
    }
  }
  script::CloseLuaState(state);

  vfx::SFXSoftbodyCache::LoadFile("fuzz.sbd");
  vfx::SFXSoftbody other(false);
  vfx::SFXSoftbodyCache::Apply("fuzz.sbd", &other);
  vfx::SFXSoftbodyCache::Store("fuzz.sbd", &body);
  vfx::SFXSoftbodyCache::Clear();
  return 0;
}
