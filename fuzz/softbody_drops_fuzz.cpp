// Feeds arbitrary text to the readers of soft-body files (".sbd": Lua
// defining "Softbody"), of the soft-body cache file ("SoftbodyCache") and of
// the drop keys (a table "Drops", as "infos/vfx_drops.lua" and scenes hold
// them), then runs what they made as their users do: the body simulated on
// a recording renderer (so that its picture, "fuzz.png", loads and its
// grid is built), its forces ticked and applied to a few nodes, the cache
// applied to and stored from a body, the drops updated, written and read
// back. Nothing may crash or hang; a body's nodes stay within reach of its
// origin (a step that ran away puts it back to rest), and the drops keep
// their period and pool within their bounds, whatever the file says.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/write_lua.h"
#include "fuzz/scratch_folder.h"
#include "gfx/dx9_graphics.h"
#include "gfx/graphics_host.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/recording_device.h"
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

// A renderer on the recording device, made once: pictures load and bodies
// build their grids as in the game.
bool OpenRenderer() {
  static gfx::GraphicsHost host;
  Graphics::SetHost(&host);
  auto* graphics = new Dx9Graphics(platform::gfx::CreateRecordingSystem());
  Graphics::SetInstance(graphics);
  graphics->RegisterImageFormats();
  if (!graphics->Init() || !graphics->OpenDisplay(640, 480, false)) return false;
  graphics->ResetRenderStates();
  return true;
}

// The picture the seeds' bodies hang on.
bool WritePicture() {
  const std::vector<uint32_t> pixels(16 * 16, 0xFFC03030u);
  std::vector<uint8_t> png;
  return platform::gfx::EncodePng(pixels.data(), 16, 16, 16 * 4, true, &png) &&
         fuzz_scratch::WriteFile("fuzz.png", png.data(), png.size());
}

// A body's nodes stay within reach of its origin: a step that runs away
// puts them back to rest.
void CheckBody(const vfx::SFXSoftbody& body) {
  for (const vfx::SoftbodyNode& node : body.nodes) {
    const math::Vec2 d = node.position - (body.IsFixed() ? math::Vec2() : body.pos);
    if (!(std::fabs(d.x) <= 2.0f * vfx::SFXSoftbody::kRunawayDistance &&
          std::fabs(d.y) <= 2.0f * vfx::SFXSoftbody::kRunawayDistance))
      __builtin_trap();
  }
}

void CheckDrops(const vfx::VFXDrops& drops) {
  if (drops.GetPool().size() > static_cast<size_t>(vfx::VFXDrops::kMaxDrops)) __builtin_trap();
  if (drops.GetActiveCount() > vfx::VFXDrops::kMaxDrops) __builtin_trap();
  if (drops.period > 0.0f && drops.period < vfx::VFXDrops::kMinPeriod) __builtin_trap();
}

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
    return chdir(Folder().c_str()) == 0 && OpenRenderer() && WritePicture();
  }();
  if (!ready || !fuzz_scratch::WriteFile("fuzz.sbd", data, size)) return 0;

  vfx::SFXSoftbody body(true);
  body.Load("fuzz.sbd", 1);
  CheckBody(body);
  body.Update(0.1f);
  CheckBody(body);
  body.Relax();
  body.StartClickForces();
  body.Update(1.5f);
  CheckBody(body);
  body.SetTilt(body.tilt + 10.0f, true);
  CheckBody(body);
  body.Render({0.0f, 0.0f}, 1.0f);

  script::LuaState* state = script::CreateLuaState(false);
  if (state && script::LoadScriptFile(state, "fuzz.sbd")) {
    const script::LuaObject file = script::GetGlobal(state, "Softbody");
    RunForces(script::GetField(file, "Forces"), body);
    RunForces(script::GetField(file, "ClickForces"), body);
    const script::LuaObject drops = script::GetGlobal(state, "Drops");
    if (drops.IsTable()) {
      vfx::VFXDrops effect;
      effect.Read(drops, "fuzz.sbd");
      CheckDrops(effect);
      for (float dt : {0.016f, 0.5f, 2.0f, 0.0f, 30.0f}) {
        effect.Update(dt);
        CheckDrops(effect);
      }
      effect.Render({0.0f, 0.0f}, 1.0f);
      WriteLua writer;
      writer.OpenMemory();
      effect.Write(writer);
      vfx::VFXDrops copy;
      copy.CopyFrom(effect);
      copy.Update(1.0f);
      CheckDrops(copy);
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
