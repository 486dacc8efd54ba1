// The minigame overlay on the sample data, headless (SDL_VIDEODRIVER=
// offscreen, Mesa's software OpenGL), in two comparisons.
//
// Playing: the study's compartment close-up ("study_compartment_cu", a
// minigame of the framework's own "closeup" kind, its room
// "cu_study_compartment" covering the middle of the screen) open in a
// minigame overlay over the study, ticked and drawn every frame through an
// in-game state standing in the study (its tick, the study drawn and
// darkened around the close-up, the overlay and its holder drawing the
// close-up's room over it), beside two in-game states, one in the study and
// one whose own room is the close-up's, drawing their rooms one over the
// other in one frame. The goal is the overlay within 1.1x of the two
// states.
//
// Opening: the frame an overlay opens in: the minigame animation made and
// started (the close-up's room captured into the animation's picture
// through the overlay and its holder) and drawn as one quad, beside raw
// OpenGL 3.3 drawing the same pictures into a texture of a framebuffer and
// that texture as one quad. The goal is the animation within 1.1x of raw
// OpenGL.
//
// Both sides of a comparison draw in turns of blocks. Run on two cores:
// LP_NUM_THREADS=0 (set when not given) and, for the process, taskset -c
// 0,1.
//
// Usage: bench_minigame_overlay [blocks=20] [frames a block=10]

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_overlay_anim.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_item_calls.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/state/hom_game_state.h"
#include "platform/gfx/image/image_file.h"
#include "res/resman.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
const char* const kMinigame = "study_compartment_cu";
// Its room, and the study's item that opens it (where the opening grows from).
const char* const kMinigameRoom = "cu_study_compartment";
const char* const kTrigger = "study_compartment";

using Side = bench::GlSide;

struct Quad {
  GLuint texture;
  bench::RawVertex v[6];
};

struct Bench {
  Dx9Graphics* graphics = nullptr;
  void (*finish)() = nullptr;
  Side renderer, raw;
  bench::RoomChangingState* study = nullptr;
  bench::RoomChangingState* plainStudy = nullptr;
  bench::RoomChangingState* closeUp = nullptr;
  hom::HOMMinigameOverlay* overlay = nullptr;
  bench::RawGl* gl = nullptr;
  std::vector<Quad> quads;
  GLuint framebuffer = 0, picture = 0;
  int frame = 0;
};

Bench* g_bench = nullptr;

// One frame of the states, each ticked and drawn in turn over the last.
void DrawStates(std::initializer_list<bench::RoomChangingState*> states) {
  Bench& b = *g_bench;
  for (bench::RoomChangingState* state : states) state->Tick(kStep);
  Dx9Graphics& g = *b.graphics;
  g.BeginScene();
  g.ResetRenderStates();
  g.Clear(0xFF000000u, 0.0f, 0, 1, false, false);
  for (bench::RoomChangingState* state : states) {
    state->RenderScene();
    state->RenderOverlay();
  }
  g.EndScene();
  g.Present();
  b.finish();
}

// The study with the close-up open over it.
void OverlayFrame() {
  Bench& b = *g_bench;
  b.renderer.Use();
  b.overlay->drawn = true;
  DrawStates({b.study});
}

// The study and the close-up's room, each a state's own room; the overlay
// takes no part.
void RoomsFrame() {
  Bench& b = *g_bench;
  b.renderer.Use();
  b.overlay->drawn = false;
  DrawStates({b.plainStudy, b.closeUp});
}

// The opening frame: the animation made, started, its first tick (the
// capture) and drawn, a quarter of the way from the trigger to the screen.
void OpeningFrame() {
  Bench& b = *g_bench;
  b.renderer.Use();
  Dx9Graphics& g = *b.graphics;
  hom::HOMMinigameOverlayAnim anim(b.overlay, true);
  anim.parameter = std::string("item[") + kTrigger + "]";
  anim.Start();
  anim.Tick(0.0f);
  // Drawn a quarter of the way; the frame's own tick would capture again
  // while the room changes.
  anim.countdown.remaining = anim.countdown.start * 0.75f;
  g.BeginScene();
  g.ResetRenderStates();
  g.Clear(0xFF000000u, 0.0f, 0, 1, false, false);
  anim.Render({0.0f, 0.0f}, {1.0f, 1.0f});
  g.EndScene();
  g.Present();
  b.finish();
}

// The same with raw OpenGL: the close-up's pictures into the framebuffer's
// texture, the texture as one quad of the same size (placed near the
// middle; only its size matters to the rasteriser).
void RawOpeningFrame() {
  Bench& b = *g_bench;
  b.raw.Use();
  bench::RawGl& gl = *b.gl;
  gl.BindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
  gl.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  for (const Quad& q : b.quads) gl.Draw(q.texture, GL_TRIANGLES, q.v, 6);
  gl.BeginFrame(0.0f, 0.0f, 0.0f);
  const float w = bench::kWidth * 0.25f, h = bench::kHeight * 0.25f;
  const float cx = bench::kWidth * (0.54f * 0.75f + 0.5f * 0.25f), cy = bench::kHeight * (0.66f * 0.75f + 0.5f * 0.25f);
  const float x0 = cx - w * 0.5f, y0 = cy - h * 0.5f, x1 = x0 + w, y1 = y0 + h;
  const uint32_t c = 0x40FFFFFFu;
  const bench::RawVertex quad[6] = {{x0, y1, 0, 1, c, 0, 0}, {x0, y0, 0, 1, c, 0, 1}, {x1, y1, 0, 1, c, 1, 0},
                                    {x1, y0, 0, 1, c, 1, 1}, {x1, y1, 0, 1, c, 1, 0}, {x0, y0, 0, 1, c, 0, 1}};
  gl.Draw(b.picture, GL_TRIANGLES, quad, 6);
  gl.EndFrame();
}

// A picture of the data folder as a texture of the raw side; 0 when it
// cannot be read.
GLuint LoadTexture(bench::RawGl& gl, const std::string& path, std::map<std::string, GLuint>& textures) {
  if (auto it = textures.find(path); it != textures.end()) return it->second;
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::gfx::ImageRecord image;
  if (bytes.empty() || !platform::gfx::DecodeImage(bytes.data(), bytes.size(), &image) || image.levels.empty())
    return 0;
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
  for (uint32_t y = 0; y < image.height; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * image.width], &image.levels[0].bytes[y * image.levels[0].pitch],
                image.width * 4);
  return textures[path] = gl.MakeTexture(static_cast<int>(image.width), static_cast<int>(image.height), pixels);
}

bool SetUpRaw(Bench& b, std::string& why) {
  hom::RoomScene scene;
  if (!hom::LoadRoomScene(std::string("rooms/") + kMinigameRoom + ".lua", scene, false)) {
    why = "the close-up's scene did not load";
    return false;
  }
  if (!b.gl->Open(bench::kWidth, bench::kHeight, why)) return false;
  b.raw.Take();
  bench::RawGl& gl = *b.gl;
  std::map<std::string, GLuint> textures;
  for (const hom::RoomSceneLayer& layer : scene.layers) {
    if (layer.image.empty()) continue;
    const GLuint texture = LoadTexture(gl, "rooms/" + layer.image, textures);
    if (!texture) {
      why = "cannot read rooms/" + layer.image;
      return false;
    }
    const float x0 = static_cast<float>(layer.x) - 0.5f, y0 = static_cast<float>(layer.y) - 0.5f;
    const float x1 = x0 + static_cast<float>(layer.width), y1 = y0 + static_cast<float>(layer.height);
    const float u = static_cast<float>(layer.width) / static_cast<float>(layer.imageWidth);
    const float v = static_cast<float>(layer.height) / static_cast<float>(layer.imageHeight);
    const uint32_t c = 0xFFFFFFFFu;
    b.quads.push_back({texture,
                       {{x0, y1, 0, 1, c, 0, v},
                        {x0, y0, 0, 1, c, 0, 0},
                        {x1, y1, 0, 1, c, u, v},
                        {x1, y0, 0, 1, c, u, 0},
                        {x1, y1, 0, 1, c, u, v},
                        {x0, y0, 0, 1, c, 0, 0}}});
  }
  // The picture the room is drawn into, the size of the screen.
  gl.GenTextures(1, &b.picture);
  gl.BindTexture(GL_TEXTURE_2D, b.picture);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bench::kWidth, bench::kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.GenFramebuffers(1, &b.framebuffer);
  gl.BindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.picture, 0);
  return true;
}

// The overlay over the study's room, opened and added to the popup
// manager, its opening animation run out.
bool OpenOverlay(Bench& b) {
  auto* overlay = new hom::HOMMinigameOverlay(b.study->GetRoom(), false);
  if (!overlay->OpenMinigame(kMinigame, false)) {
    delete overlay;
    return false;
  }
  HOMPopupManager::Instance().AddOverlay(overlay, true, std::string(), std::string(), std::string());
  b.overlay = overlay;
  for (int i = 0; i < 60; ++i) OverlayFrame();
  return overlay->opened && !overlay->IsAnimating();
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  if (!bench::StartOnSampleRooms()) return 1;
  hom::MinigameData::Instance()->Load();
  Bench b;
  g_bench = &b;
  std::string why;
  b.graphics = bench::OpenRenderer(why);
  if (!b.graphics) {
    std::fprintf(stderr, "renderer: %s\n", why.c_str());
    return 1;
  }
  b.renderer.Take();
  b.finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  hom::RoomItemCalls calls;
  hom::HOMItemRoomCalls::Install(&calls);
  hom::RegisterMinigameOverlayAnims();
  bench::RawGl gl;
  b.gl = &gl;
  int result = 0;
  {
    bench::RoomChangingState study, plainStudy, closeUp;
    b.study = &study;
    b.plainStudy = &plainStudy;
    b.closeUp = &closeUp;
    closeUp.SetEntryRoom(kMinigameRoom);
    closeUp.Enter();
    plainStudy.SetEntryRoom("study");
    plainStudy.Enter();
    study.SetEntryRoom("study");
    study.Enter();
    if (!study.GetRoom() || !plainStudy.GetRoom() || !closeUp.GetRoom()) {
      std::fprintf(stderr, "the study or the close-up's room did not load\n");
      result = 1;
    } else if (!OpenOverlay(b)) {
      std::fprintf(stderr, "the close-up did not open over the study\n");
      result = 1;
    } else if (!SetUpRaw(b, why)) {
      std::fprintf(stderr, "raw OpenGL: %s\n", why.c_str());
      result = 1;
    } else {
      for (int i = 0; i < 5; ++i) RoomsFrame();
      hom::HOMMinigameBase* minigame = b.overlay->GetHolder()->GetMinigame();
      std::printf("playing: %s (%s kind, %zu items, %s) in its overlay over the study, %dx%d\n", kMinigame,
                  b.overlay->GetHolder()->GetData()->type.c_str(), b.overlay->GetHolder()->GetRoom()->GetItems().Size(),
                  minigame && minigame->IsFullScreen() ? "covering the screen" : "the study seen around it",
                  bench::kWidth, bench::kHeight);
      const bench::PairTimes playing = bench::RunInterleaved(&OverlayFrame, &RoomsFrame, blocks, frames);
      const bool playingMet = bench::ReportPair("overlay", "two states", "overlay / two states", 1.1, playing);
      std::printf("opening: the close-up's room captured into the animation's picture and drawn as a quad\n");
      for (int i = 0; i < 3; ++i) OpeningFrame();
      const bench::PairTimes opening = bench::RunInterleaved(&OpeningFrame, &RawOpeningFrame, blocks, frames);
      const bool openingMet = bench::ReportPair("animation", "raw OpenGL", "animation / raw OpenGL", bench::kDrawingGoal, opening);
      std::printf("goals: playing %s, opening %s\n", playingMet ? "MET" : "NOT MET", openingMet ? "MET" : "NOT MET");
    }
    b.renderer.Use();
    HOMPopupManager::Destroy();
    study.Exit();
    plainStudy.Exit();
    closeUp.Exit();
  }
  hom::HOMRoomCache::Instance().DeleteFreeRooms();
  hom::HOMItemRoomCalls::Uninstall(&calls);
  res::ResMan::Instance().Clear();
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  util::SetDataFiles(nullptr);
  SDL_Quit();
  return result;
}
