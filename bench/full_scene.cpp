// The full in-game scene on the sample data, headless (SDL_VIDEODRIVER=
// offscreen, Mesa's software OpenGL): the hall (its 1366 x 768 background
// and the further layers) as the current room of an in-game state, the
// in-game panel ("ui/game_screen.ui") in the UI manager with the game's
// in-game interface over it (entered and ticked every frame) and a particle
// element of flames rising over the hall, ticked and drawn every frame
// through the state (its tick, scene, UI and overlay). Beside it, in the
// same run and in turns of blocks, a raw OpenGL 3.3 loop draws the same
// pictures at the same places: one streamed quad and one draw a layer, back
// to front, then the live particles as one batch of quads of their size
// (a layer without a picture, the candle's particle stream, is left out of
// the raw side and named).
// Prints both frame times, frames a second and the ratio; the goals are at
// least 60 frames a second and the state within 1.1x of raw OpenGL.
//
// Then the sample game's record store with a profile standing in the hall
// (its room and item states saved) is saved again and again; the goal is
// every save, the slowest included, under 10 ms.
//
// Run on two cores: LP_NUM_THREADS=0 (set when not given) and, for the
// process, taskset -c 0,1.
//
// Usage: bench_full_scene [blocks=20] [frames a block=10] [saves=30]

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/part2d_force.h"
#include "anim/part2d_system.h"
#include "bench/raw_gl.h"
#include "bench/raw_room.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "core/data_files.h"
#include "core/random.h"
#include "game/app/pz2_game_rms.h"
#include "game/ui/pz2_game_ui.h"
#include "hom/core/hom_keyword_data.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/room_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_item_calls.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/state/hom_game_state.h"
#include "res/resman.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kParticles = 400;
const char* const kFlame = "rooms/hall/flame.png";

using Side = bench::GlSide;

// The flames: a particle element whose group rises from the hall's candles.
void MakeFlames(part2d::Part2DSystem& system) {
  part2d::Part2DGroup& g = *system.AddGroup();
  g.SetImage(kFlame);
  g.SetCapacity(kParticles);
  g.sizeFromMin = {0.006f, 0.01f};
  g.sizeFromMax = {0.012f, 0.02f};
  g.sizeToMin = g.sizeToMax = {0.002f, 0.004f};
  g.lifespan = {1e6f, 1e6f};
  g.minSpeed = {-0.02f, -0.08f};
  g.maxSpeed = {0.02f, -0.02f};
  g.colourKeys = {{1.0f, 0.9f, 0.5f, 1.0f}, {1.0f, 0.4f, 0.1f, 0.6f}};
  g.BuildColorTable();
  auto* barrier = static_cast<part2d::P2DForceBarrier*>(part2d::P2DForce::Create(g, "barrier"));
  barrier->left = 0.1f;
  barrier->right = 0.9f;
  barrier->top = 0.05f;
  barrier->bottom = 0.95f;
  barrier->force = 0.9f;
  system.SpawnInRect({0.2f, 0.3f}, {0.8f, 0.9f}, false);
}

// The game screen's room change, with the flames as its per-frame
// content.
class SceneState : public bench::RoomChangingState {
 public:
  void TickContent(float dt, bool) override { flames.Update(dt); }
  part2d::Part2DSystem flames;
};

struct Scene {
  Dx9Graphics* graphics = nullptr;
  void (*finish)() = nullptr;
  Side renderer, raw;
  SceneState* state = nullptr;
  bench::RawGl* gl = nullptr;
  std::vector<bench::RawQuad> quads;
  GLuint flameTexture = 0;
  std::vector<bench::RawVertex> flameVertices;
};

Scene* g_scene = nullptr;
pz2::PZ2GameUI* g_hud = nullptr;

void SceneFrame() {
  Scene& s = *g_scene;
  s.renderer.Use();
  s.state->Tick(kStep);
  if (g_hud) g_hud->Tick(kStep);
  ui::UIManager& ui = ui::UIManager::Instance();
  ui.Tick(kStep);
  Dx9Graphics& g = *s.graphics;
  g.BeginScene();
  g.ResetRenderStates();
  g.Clear(0xFF000000u, 0.0f, 0, 1, false, false);
  s.state->RenderScene();
  s.state->flames.Render({0.0f, 0.0f}, 1.0f);
  ui.Render({0.0f, 0.0f}, 1.0f);
  s.state->RenderOverlay();
  g.EndScene();
  g.Present();
  s.finish();
}

void RawFrame() {
  Scene& s = *g_scene;
  s.raw.Use();
  bench::RawGl& gl = *s.gl;
  gl.BeginFrame(0.0f, 0.0f, 0.0f);
  for (const bench::RawQuad& q : s.quads) gl.Draw(q.texture, GL_TRIANGLES, q.v, 6);
  // The live particles where the state's element has them now.
  s.flameVertices.clear();
  const part2d::Part2DGroup& g = *s.state->flames.GetGroup(0);
  const part2d::Particle* p = g.GetParticles();
  for (int32_t i = 0; i < g.GetCapacity(); ++i) {
    if (!p[i].alive) continue;
    const float x0 = (p[i].position.x - p[i].size.x * 0.5f) * bench::kWidth;
    const float y0 = (p[i].position.y - p[i].size.y * 0.5f) * bench::kHeight;
    const float x1 = x0 + p[i].size.x * bench::kWidth, y1 = y0 + p[i].size.y * bench::kHeight;
    const uint32_t c = 0xC0FFA040u;
    const bench::RawVertex quad[6] = {{x0, y1, 0, 1, c, 0, 1}, {x0, y0, 0, 1, c, 0, 0}, {x1, y1, 0, 1, c, 1, 1},
                                      {x1, y0, 0, 1, c, 1, 0}, {x1, y1, 0, 1, c, 1, 1}, {x0, y0, 0, 1, c, 0, 0}};
    s.flameVertices.insert(s.flameVertices.end(), std::begin(quad), std::end(quad));
  }
  if (!s.flameVertices.empty())
    gl.Draw(s.flameTexture, GL_TRIANGLES, s.flameVertices.data(), s.flameVertices.size());
  gl.EndFrame();
}

bool SetUpRaw(Scene& s, std::vector<std::string>& skipped, std::string& why) {
  if (!s.gl->Open(bench::kWidth, bench::kHeight, why)) return false;
  s.raw.Take();
  std::map<std::string, GLuint> textures;
  if (!bench::LoadRawRoom(*s.gl, "hall", textures, s.quads, skipped, why)) return false;
  s.flameTexture = bench::RawTexture(*s.gl, kFlame, textures);
  if (!s.flameTexture) {
    why = std::string("cannot read ") + kFlame;
    return false;
  }
  return true;
}

// The record store's saves, in milliseconds, with a profile standing in the
// hall the state has loaded.
std::vector<double> TimeSaves(int saves, std::string& why) {
  std::vector<double> times;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("pz2_bench_save_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    PZ2GameRMS store(folder.string() + "/", "bench");
    store.Load();
    if (!store.AddProfile("Bench", "english", "")) {
      why = "no profile could be made";
    } else {
      store.SetKeywordList("door_unlocked,candles_lit[2]", false, nullptr, false);
      if (hom::HOMProfileData::Instance().GetProfile(0))
        hom::HOMProfileData::Instance().GetProfile(0)->SetCurrentRoom("hall", false);
      for (int i = 0; i < saves; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!store.Save()) {
          why = "the save failed";
          break;
        }
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
    }
  }
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  const int saves = argc > 3 ? std::atoi(argv[3]) : 30;
  if (!bench::StartOnSampleRooms()) return 1;
  HOMKeywordData::Instance().Load();
  Scene scene;
  g_scene = &scene;
  std::string why;
  scene.graphics = bench::OpenRenderer(why);
  if (!scene.graphics) {
    std::fprintf(stderr, "renderer: %s\n", why.c_str());
    return 1;
  }
  scene.renderer.Take();
  scene.finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  Graphics::SetFontFactory(&DX9FreetypeFont::Create);
  if (Font* font = FontManager::Instance().GetOrCreateFont("SmallFont", "DejaVuSans", 0, 14, 500, false, 0))
    FontManager::Instance().SetDefaultFont(font);
  hom::RoomItemCalls calls;
  hom::HOMItemRoomCalls::Install(&calls);
  bench::RawGl gl;
  scene.gl = &gl;
  int result = 0;
  std::vector<std::string> skipped;
  {
    SceneState state;
    scene.state = &state;
    num::Random::Global().Seed(42);
    MakeFlames(state.flames);
    ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel("ui/game_screen.ui");
    auto hud = std::make_unique<pz2::PZ2GameUI>();
    state.SetEntryRoom("hall");
    state.Enter();
    hud->OnEnter();
    g_hud = hud.get();
    if (!state.GetRoom() || !panel || !state.flames.GetGroup(0)->HasSprite()) {
      std::fprintf(stderr, "the hall, the in-game panel or the flames did not load\n");
      result = 1;
    } else if (!SetUpRaw(scene, skipped, why)) {
      std::fprintf(stderr, "raw OpenGL: %s\n", why.c_str());
      result = 1;
    } else {
      for (int i = 0; i < 5; ++i) SceneFrame();
      const size_t items = state.GetRoom()->GetItems().Size();
      const bench::PairTimes times = bench::RunInterleaved(&SceneFrame, &RawFrame, blocks, frames);
      const double sceneMs = 1000.0 * times.wall.TotalA() / blocks, rawMs = 1000.0 * times.wall.TotalB() / blocks;
      std::printf("the hall as the in-game state's room: %zu items, the in-game panel, %d flame particles, %dx%d\n",
                  items, state.flames.GetGroup(0)->GetLiveCount(), bench::kWidth, bench::kHeight);
      bench::SaySkipped("hall", skipped);
      std::printf("%d blocks of %d frames a side, taken in turns\n", blocks, frames);
      std::printf("in-game state : %.3f ms a frame, %.1f frames/s (goal at least 60) %s\n", sceneMs, 1000.0 / sceneMs,
                  1000.0 / sceneMs >= 60.0 ? "MET" : "NOT MET");
      std::printf("raw OpenGL    : %.3f ms a frame, %.1f frames/s\n", rawMs, 1000.0 / rawMs);
      bench::PrintVerdict("state / raw OpenGL", times.wall, bench::kDrawingGoal);
      scene.renderer.Use();
      std::vector<double> saveTimes = TimeSaves(saves, why);
      if (saveTimes.empty()) {
        std::fprintf(stderr, "record store: %s\n", why.c_str());
        result = 1;
      } else {
        // The first save makes the file; the rest replace it.
        const double first = saveTimes.front();
        std::vector<double> rest(saveTimes.begin() + 1, saveTimes.end());
        std::sort(rest.begin(), rest.end());
        const double median = rest.empty() ? first : rest[rest.size() / 2];
        std::printf("profile save  : first %.3f ms, then median %.3f ms, slowest %.3f ms of %zu (goal under 10 ms) %s\n",
                    first, median, rest.empty() ? first : rest.back(), rest.size(),
                    std::max(first, rest.empty() ? first : rest.back()) < 10.0 ? "MET" : "NOT MET");
      }
    }
    scene.renderer.Use();
    g_hud = nullptr;
    hud.reset();
    state.Exit();
    ui::UIManager::Instance().DeleteAllPanels();
  }
  HOMPopupManager::Destroy();
  hom::HOMRoomCache::Instance().DeleteFreeRooms();
  hom::HOMItemRoomCalls::Uninstall(&calls);
  res::ResMan::Instance().Clear();
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  util::SetDataFiles(nullptr);
  SDL_Quit();
  return result;
}
