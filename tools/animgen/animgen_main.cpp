// animgen DATA_FOLDER   writes the sample game's animated pieces, shown over
// the loading frame:
//   effects/sparkle.p2d  sparks rising above the lamp, leaving glowing puffs
//                        where some of them die (saved by the particle
//                        system's own writer)
//   effects/spark.png    16 x 16 soft white dot, the sprite of both groups
//   vanim/flag.va1       a flag on a pole waving in 20 frames (Lua table text
//                        by the engine's Lua writer)
//   vanim/flag.png       64 x 32, three bands; vanim/pole.png 8 x 64
//   anim/walker.sbp      a figure walking in place, 30 frames of six bones
//   anim/limb.png, anim/torso.png, anim/head.png  its bone pictures
//   backgrounds/main_menu.lua  the main menu's background scene: drifting
//                        clouds, a ground with a scrolling stream, a glow
//                        round the sparks, a bobbing lantern, a turning star,
//                        the sparks and the flag (saved by the background
//                        scene's own writer)
//   backgrounds/*.png    the scene's decal pictures and the menu's sky
//   anim/keeper.sbp      the lighthouse keeper walking, 30 frames of six
//                        bones; anim/keeper_talk.sbp standing and talking,
//                        with a mouth bone (keeper_talk_lipsync) showing
//                        the mouth pictures anim/keeper_mouth1..4.png
//   anim/keeper_*.png    his coat, head and limbs
//   effects/glow_fade.png  eight frames of a warm glow fading out
//   backgrounds/study_fireplace.lua  the study's fireplace scene, with
//                        rooms/study/fireplace.png and its flames
//                        effects/hearth_fire.p2d (study_fire.cpp)
//   anim/cat_sit.sbp     the garden's grey cat sitting, seen from the side,
//                        breathing and swishing its tail; its origin is the
//                        top of its back, so it hangs below its place
//   anim/cat_*.png       its body, head, legs and tail
//   anim/butterfly_{blue,yellow}_{fly,rest}.png  butterflies flapping (four
//                        frames side by side) and resting (two)
//   effects/spray_*.p2d, hand_*.p2d  the cursor's trails (sea spray behind the
//                        pointer, sparkles behind the hand) and
//   effects/fx_found_edge.p2d  the found item's outline sparkle, and
//   effects/fx_hint.p2d  the sparks round a minigame's skip button once it
//                        may be used (cursor_fx.cpp)
//   effects/bossfight_*.p2d, cutscenes/{serpent,keeper,lantern}_*.lua  the sea
//                        serpent's fight: its bursts and the scenes of the
//                        serpent, the keeper and his lantern (bossfight_fx.cpp)
// Every picture's sides are powers of two, as the texture loader asks. The
// results are committed under data/; run the tool again only to change them.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_anim_elements.h"
#include "anim/bg_decal.h"
#include "anim/bg_scene.h"
#include "anim/biped_data.h"
#include "anim/part2d_force.h"
#include "anim/part2d_system.h"
#include "anim/vanim_data.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "tools/png_file.h"
#include "tools/animgen/bossfight_fx.h"
#include "tools/animgen/cursor_fx.h"
#include "tools/animgen/study_fire.h"

namespace {

namespace fs = std::filesystem;

constexpr float kTwoPi = 6.2831853f;

// A disc of the colour fading out towards its rim, transparent outside.
std::vector<uint32_t> Dot(uint32_t size, uint32_t rgb, bool soft) {
  std::vector<uint32_t> p(size * size);
  const float c = static_cast<float>(size) * 0.5f;
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - c) / c, dy = (static_cast<float>(y) + 0.5f - c) / c;
      const float r = std::sqrt(dx * dx + dy * dy);
      float a = soft ? 1.0f - r : (r < 0.92f ? 1.0f : 0.0f);
      a = a < 0.0f ? 0.0f : a;
      p[y * size + x] = (static_cast<uint32_t>(a * 255.0f) << 24) | rgb;
    }
  return p;
}

// A rounded bar with a darker rim.
std::vector<uint32_t> Bar(uint32_t w, uint32_t h, uint32_t rgb, uint32_t rim) {
  std::vector<uint32_t> p(w * h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const bool edge = x == 0 || x + 1 == w || y == 0 || y + 1 == h;
      const bool corner = (x == 0 || x + 1 == w) && (y == 0 || y + 1 == h);
      p[y * w + x] = corner ? 0u : (0xFF000000u | (edge ? rim : rgb));
    }
  return p;
}

std::vector<uint32_t> Flag() {
  std::vector<uint32_t> p(64 * 32);
  for (uint32_t y = 0; y < 32; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      uint32_t c = y < 11 ? 0xFF2A7F8Cu : (y < 21 ? 0xFFF4F1E8u : 0xFFF2C14Eu);
      const float dx = static_cast<float>(x) - 16.0f, dy = static_cast<float>(y) - 16.0f;
      if (dx * dx + dy * dy < 36.0f) c = 0xFFC0392Bu;  // an emblem on the middle band
      p[y * 64 + x] = c;
    }
  return p;
}

bool WriteSparkle(const fs::path& path) {
  part2d::Part2DSystem system;
  part2d::Part2DGroup& sparks = *system.AddGroup();
  sparks.SetImage("effects/spark.png");
  sparks.SetCapacity(120);
  sparks.additive = true;
  sparks.lockRect = true;
  sparks.fuzzyBirth = {0.03f, 0.005f};
  sparks.sizeFromMin = {0.008f, 0.008f};
  sparks.sizeFromMax = {0.014f, 0.014f};
  sparks.sizeToMin = {0.002f, 0.002f};
  sparks.sizeToMax = {0.004f, 0.004f};
  sparks.lifespan = {0.8f, 1.6f};
  sparks.minSpeed = {-0.03f, -0.14f};
  sparks.maxSpeed = {0.03f, -0.07f};
  sparks.genRate = 0.02f;
  sparks.colourKeys = {{1.0f, 0.9f, 0.5f, 1.0f}, {1.0f, 0.55f, 0.2f, 0.85f}, {0.8f, 0.2f, 0.1f, 0.0f}};
  auto* lift = static_cast<part2d::P2DForceLinear*>(part2d::P2DForce::Create(sparks, "linear"));
  lift->force = {0.0f, 0.04f};
  auto* weave = static_cast<part2d::P2DForcePath*>(part2d::P2DForce::Create(sparks, "path"));
  // The weave turns the motion every update: small, or the sparks circle.
  weave->speed = 12.0f;
  weave->amplitude = 0.03f;
  weave->closePath = true;

  part2d::Part2DGroup& puffs = *system.AddGroup();
  puffs.SetImage("effects/spark.png");
  puffs.SetCapacity(40);
  puffs.additive = true;
  puffs.lockRect = true;
  puffs.isSecondary = true;
  puffs.sizeFromMin = puffs.sizeFromMax = {0.01f, 0.01f};
  puffs.sizeToMin = {0.025f, 0.025f};
  puffs.sizeToMax = {0.035f, 0.035f};
  puffs.lifespan = {0.4f, 0.7f};
  puffs.minSpeed = {-0.01f, -0.02f};
  puffs.maxSpeed = {0.01f, -0.01f};
  puffs.genRate = 0.0f;
  puffs.colourKeys = {{0.6f, 0.8f, 1.0f, 0.6f}, {0.3f, 0.5f, 1.0f, 0.0f}};

  // A third of the dying sparks leave a puff in the second group.
  sparks.SetDeathRule(std::make_unique<part2d::PartDie>(&system, 1, 30));
  return system.Save(path.string());
}

bool WriteFlag(const fs::path& path) {
  constexpr int kFrames = 20, kColumns = 7, kRows = 4;
  WriteLua w;
  if (!w.Open(path.string())) return false;
  w.BeginTable("VA1Objects");
  // The pole: a bar from the ground up, the same in every frame.
  w.BeginTable("");
  w.WriteString("Name", "pole");
  w.WriteString("Type", "mesh");
  w.WriteInt("IndexC", 6);
  w.WriteInt("VertC", 4);
  w.BeginTable("Indices");
  w.PrintLine("1, 2, 3, 1, 3, 4,");
  w.EndTable(true);
  w.BeginTable("Frames");
  for (int f = 0; f < kFrames; ++f) {
    w.BeginTable("");
    w.WriteString("Tex", "vanim/pole.png");
    w.WriteFloat("Sort", 0.0f);
    w.BeginTable("Vertices");
    w.PrintLine("{ Pos = { -3, -200 }, UV = { 0, 0 } },");
    w.PrintLine("{ Pos = { 3, -200 }, UV = { 1, 0 } },");
    w.PrintLine("{ Pos = { 3, 0 }, UV = { 1, 1 } },");
    w.PrintLine("{ Pos = { -3, 0 }, UV = { 0, 1 } },");
    w.EndTable(true);
    w.EndTable(true);
  }
  w.EndTable(true);
  w.EndTable(true);
  // The cloth: a grid whose free end waves more than the end at the pole.
  w.BeginTable("");
  w.WriteString("Name", "cloth");
  w.WriteString("Type", "mesh");
  w.WriteString("Prop", "wind");
  w.WriteInt("IndexC", (kColumns - 1) * (kRows - 1) * 6);
  w.WriteInt("VertC", kColumns * kRows);
  w.BeginTable("Indices");
  for (int r = 0; r + 1 < kRows; ++r)
    for (int c = 0; c + 1 < kColumns; ++c) {
      const int a = r * kColumns + c + 1, b = a + 1, d = a + kColumns, e = d + 1;
      w.PrintLine("%d, %d, %d, %d, %d, %d,", a, b, e, a, e, d);
    }
  w.EndTable(true);
  w.BeginTable("Frames");
  for (int f = 0; f < kFrames; ++f) {
    const float phase = kTwoPi * static_cast<float>(f) / kFrames;
    w.BeginTable("");
    w.WriteString("Tex", "vanim/flag.png");
    w.WriteFloat("Sort", 1.0f);
    w.BeginTable("Vertices");
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        const float along = static_cast<float>(c) / (kColumns - 1);
        const float x = 3.0f + 120.0f * along - 6.0f * along * (1.0f - std::cos(phase - along * 3.0f)) * 0.5f;
        const float y = -196.0f + 30.0f * static_cast<float>(r) + 9.0f * along * std::sin(phase - along * 3.0f);
        w.PrintLine("{ Pos = { %.1f, %.1f }, UV = { %.4f, %.4f } },", static_cast<double>(x),
                    static_cast<double>(y), static_cast<double>(along),
                    static_cast<double>(static_cast<float>(r) / (kRows - 1)));
      }
    w.EndTable(true);
    w.EndTable(true);
  }
  w.EndTable(true);
  w.EndTable(true);
  w.EndTable(false);
  w.Close();
  return true;
}

struct WalkBone {
  const char* name;
  const char* image;
  float height;
  int sort;
  float x, y;       // pivot in pixels, the origin at the feet
  float rest;       // degrees: 0 up, 180 down
  float swing;      // degrees of swing over the stride
  float phase;      // 0 or pi: which side leads
};

bool WriteBones(const fs::path& path, const WalkBone* bones, size_t count);

bool WriteWalker(const fs::path& path) {
  const WalkBone bones[] = {
      {"arm_back", "anim/limb.png", 64, 0, 0, -120, 180, 20, 3.14159265f},
      {"leg_back", "anim/limb.png", 64, 1, 0, -64, 180, 25, 0.0f},
      {"torso", "anim/torso.png", 64, 2, 0, -64, 0, 2, 0.0f},
      {"head", "anim/head.png", 32, 3, 0, -128, 0, 3, 0.0f},
      {"leg_front", "anim/limb.png", 64, 4, 0, -64, 180, 25, 3.14159265f},
      {"arm_front", "anim/limb.png", 64, 5, 0, -120, 180, 20, 0.0f},
  };
  return WriteBones(path, bones, sizeof(bones) / sizeof(bones[0]));
}

// The keeper walking, and standing while he talks: arms and head move a
// little, the legs hardly; the mouth bone sits on the face.
bool WriteKeeper(const fs::path& folder) {
  const WalkBone walk[] = {
      {"arm_back", "anim/keeper_limb.png", 64, 0, 0, -120, 180, 22, 3.14159265f},
      {"leg_back", "anim/keeper_leg.png", 64, 1, 0, -64, 180, 25, 0.0f},
      {"torso", "anim/keeper_coat.png", 64, 2, 0, -64, 0, 2, 0.0f},
      {"head", "anim/keeper_head.png", 32, 3, 0, -128, 0, 3, 0.0f},
      {"leg_front", "anim/keeper_leg.png", 64, 4, 0, -64, 180, 25, 3.14159265f},
      {"arm_front", "anim/keeper_limb.png", 64, 5, 0, -120, 180, 22, 0.0f},
  };
  const WalkBone talk[] = {
      {"arm_back", "anim/keeper_limb.png", 64, 0, 0, -120, 170, 6, 3.14159265f},
      {"leg_back", "anim/keeper_leg.png", 64, 1, 0, -64, 176, 1, 0.0f},
      {"torso", "anim/keeper_coat.png", 64, 2, 0, -64, 0, 1, 0.0f},
      {"head", "anim/keeper_head.png", 32, 3, 0, -128, 0, 4, 0.0f},
      {"leg_front", "anim/keeper_leg.png", 64, 4, 0, -64, 184, 1, 3.14159265f},
      {"arm_front", "anim/keeper_limb.png", 64, 5, 0, -120, 200, 14, 0.0f},
      {"keeper_talk_lipsync", "keeper_mouth4", 6, 6, 0, -142, 0, 0, 0.0f},
  };
  return WriteBones(folder / "keeper.sbp", walk, sizeof(walk) / sizeof(walk[0])) &&
         WriteBones(folder / "keeper_talk.sbp", talk, sizeof(talk) / sizeof(talk[0]));
}

// Mouth picture n of 4: a dark opening that grows with n.
std::vector<uint32_t> Mouth(int n) {
  std::vector<uint32_t> p(16 * 8, 0u);
  const float open = 0.6f + 0.9f * static_cast<float>(n - 1);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - 8.0f) / 6.0f;
      const float dy = (static_cast<float>(y) + 0.5f - 4.0f) / open;
      if (dx * dx + dy * dy <= 1.0f) p[static_cast<size_t>(y * 16 + x)] = 0xFF5A1E1Eu;
    }
  return p;
}

// Eight 64 x 64 frames side by side of a warm glow, each fainter.
std::vector<uint32_t> GlowFade() {
  std::vector<uint32_t> p(512 * 64, 0u);
  for (int f = 0; f < 8; ++f) {
    const std::vector<uint32_t> dot = Dot(64, 0x00FFD27Fu, true);
    const float keep = 1.0f - static_cast<float>(f) / 8.0f;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const uint32_t c = dot[static_cast<size_t>(y * 64 + x)];
        const uint32_t a = static_cast<uint32_t>(static_cast<float>(c >> 24) * keep);
        p[static_cast<size_t>(y * 512 + f * 64 + x)] = (a << 24) | (c & 0x00FFFFFFu);
      }
  }
  return p;
}

bool WriteKeeperPictures(const fs::path& data) {
  bool ok = tools::WritePng(data / "anim" / "keeper_limb.png", Bar(8, 64, 0x2C3E50u, 0x1B2631u), 8, 64) &&
            tools::WritePng(data / "anim" / "keeper_leg.png", Bar(8, 64, 0x5D4037u, 0x3E2723u), 8, 64) &&
            tools::WritePng(data / "anim" / "keeper_coat.png", Bar(16, 64, 0x1F4E79u, 0x12304Au), 16, 64) &&
            tools::WritePng(data / "anim" / "keeper_head.png", Dot(32, 0x00E8B890u, false), 32, 32) &&
            tools::WritePng(data / "effects" / "glow_fade.png", GlowFade(), 512, 64);
  for (int n = 1; n <= 4 && ok; ++n)
    ok = tools::WritePng(data / "anim" / ("keeper_mouth" + std::to_string(n) + ".png"), Mouth(n), 16, 8);
  return ok;
}

bool WriteBones(const fs::path& path, const WalkBone* bones, size_t count) {
  constexpr int kFrames = 30;
  WriteLua w;
  if (!w.Open(path.string())) return false;
  w.BeginTable("AnimationData");
  for (size_t i = 0; i < count; ++i) {
    const WalkBone& b = bones[i];
    w.BeginTable("");
    w.WriteString("Name", b.name);
    w.WriteFloat("Height", b.height);
    w.WriteString("DefaultImg", b.image);
    w.WriteInt("DefaultsortL", b.sort);
    w.WriteInt("DefaultsortR", b.sort);
    w.BeginTable("Frames");
    for (int k = 0; k < kFrames; ++k) {
      const float phase = kTwoPi * static_cast<float>(k) / kFrames;
      // The body rises a little as each leg passes under it.
      const float bob = -3.0f * std::fabs(std::sin(phase));
      float rotation = b.rest + b.swing * std::sin(phase + b.phase);
      if (std::string(b.name) == "torso" || std::string(b.name) == "head")
        rotation = b.rest + b.swing * std::sin(2.0f * phase);
      if (rotation < 0.0f) rotation += 360.0f;
      w.PrintLine("{ Pos = { %.2f, %.2f }, Rot = %.3f },", static_cast<double>(b.x),
                  static_cast<double>(b.y + bob), static_cast<double>(rotation));
    }
    w.EndTable(true);
    w.EndTable(true);
  }
  w.EndTable(false);
  w.Close();
  return true;
}


// --- The main menu's background scene ---------------------------------------

uint32_t Argb(float a, uint32_t rgb) {
  a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
  return (static_cast<uint32_t>(a * 255.0f) << 24) | (rgb & 0xFFFFFFu);
}

// Two rows of grass over plain earth.
std::vector<uint32_t> Ground() {
  std::vector<uint32_t> p(64 * 16);
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 64; ++x) p[y * 64 + x] = y < 2 ? 0xFF4E8C3Au : 0xFF6B4A2Bu;
  return p;
}

// Light wave crests over blue water; the crests repeat across the width, so
// the texture scrolls without a seam.
std::vector<uint32_t> Water() {
  std::vector<uint32_t> p(64 * 16);
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      const float crest = 8.0f + 3.0f * std::sin(kTwoPi * static_cast<float>(x) / 32.0f);
      const bool light = std::fabs(static_cast<float>(y) - crest) < 1.0f;
      p[y * 64 + x] = light ? 0xFF85C1E9u : 0xFF2E86C1u;
    }
  return p;
}

// A white ellipse fading out towards its rim.
std::vector<uint32_t> Cloud() {
  std::vector<uint32_t> p(64 * 32);
  for (uint32_t y = 0; y < 32; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - 32.0f) / 32.0f, dy = (static_cast<float>(y) + 0.5f - 16.0f) / 16.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      p[y * 64 + x] = Argb((1.0f - r) * 2.0f, 0xF4F6F7u);
    }
  return p;
}

// A warm light, strongest at its centre.
std::vector<uint32_t> Glow() {
  std::vector<uint32_t> p(64 * 64);
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - 32.0f) / 32.0f, dy = (static_cast<float>(y) + 0.5f - 32.0f) / 32.0f;
      const float f = 1.0f - std::sqrt(dx * dx + dy * dy);
      p[y * 64 + x] = Argb(f > 0.0f ? f * f : 0.0f, 0xFFE9A0u);
    }
  return p;
}

// A lantern on a string: the string in the top quarter, then an orange body
// with a yellow light inside.
std::vector<uint32_t> Lantern() {
  std::vector<uint32_t> p(32 * 64, 0u);
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 32; ++x) {
      if (y < 16) {
        if (x == 15 || x == 16) p[y * 32 + x] = 0xFF3B2F2Fu;
        continue;
      }
      const float dx = (static_cast<float>(x) + 0.5f - 16.0f) / 14.0f, dy = (static_cast<float>(y) + 0.5f - 40.0f) / 22.0f;
      const float r = dx * dx + dy * dy;
      if (r < 0.3f) p[y * 32 + x] = 0xFFF9E79Fu;
      else if (r < 1.0f) p[y * 32 + x] = 0xFFE67E22u;
    }
  return p;
}

// A five-pointed star, one point up.
std::vector<uint32_t> Star() {
  std::vector<uint32_t> p(64 * 64, 0u);
  const float sector = kTwoPi / 5.0f;
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 32.0f, dy = static_cast<float>(y) + 0.5f - 32.0f;
      const float r = std::sqrt(dx * dx + dy * dy) / 30.0f;
      float a = std::atan2(dx, -dy);
      if (a < 0.0f) a += kTwoPi;
      // 1 on a point's axis, 0 halfway between two points.
      const float along = std::fabs(std::fmod(a, sector) / sector * 2.0f - 1.0f);
      const float toPoint = 1.0f - along;
      const float edge = 0.42f + 0.58f * toPoint * toPoint;
      if (r < edge) p[y * 64 + x] = 0xFFF7DC6Fu;
    }
  return p;
}

// The night sky the main menu puts behind the scene: the loading frame's
// colour, so nothing changes colour when the menu takes over.
std::vector<uint32_t> Sky() { return std::vector<uint32_t>(8 * 8, 0xFF1C3A5Eu); }

bool WriteScenePictures(const fs::path& folder) {
  return tools::WritePng(folder / "sky.png", Sky(), 8, 8) && tools::WritePng(folder / "ground.png", Ground(), 64, 16) && tools::WritePng(folder / "water.png", Water(), 64, 16) &&
         tools::WritePng(folder / "cloud.png", Cloud(), 64, 32) && tools::WritePng(folder / "glow.png", Glow(), 64, 64) &&
         tools::WritePng(folder / "lantern.png", Lantern(), 32, 64) && tools::WritePng(folder / "star.png", Star(), 64, 64);
}

// Pixels of the design screen as screen fractions.
math::Vec2 Px(float x, float y) { return {x / 1366.0f, y / 768.0f}; }

// Where the flag's pole stands, as over the loading frame before the scene
// existed.
constexpr math::Vec2 kFlagBase(0.13f, 0.62f);

bool WriteMainMenuScene(const fs::path& data) {
  const fs::path scenePath = fs::absolute(data / "backgrounds" / "main_menu.lua");
  const fs::path flagPath = fs::absolute(data / "vanim" / "flag.va1");
  // The animation sets write their packs into the working folder on first
  // use: a scratch folder keeps them out of the data.
  const fs::path saved = fs::current_path();
  std::string scratch = (fs::temp_directory_path() / "animgen-XXXXXX").string();
  if (!mkdtemp(scratch.data())) return false;
  fs::current_path(scratch);
  bones::VAnimSet::Instance().ReadScript(flagPath.string());

  background::BGScene scene;
  // No tiles: the loading frame underneath is the scene's ground colour.
  scene.ClearTiles();
  auto place = [&](background::BGElement* e, const char* id, const math::Vec2& pos, float sort) {
    e->id = id;
    e->position = e->reentry = pos;
    e->sort = sort;
    e->TakeInitialState();
    scene.AddElement(e);
  };
  auto decal = [&](const char* type, const char* id, const char* image, const math::Vec2& pos,
                   const math::Vec2& size, const math::Vec2& dir, float sort) {
    auto* d = static_cast<background::BGDecal*>(background::CreateElement(type, &scene));
    d->SetImage(image);
    d->size = size;
    d->direction = dir;
    d->sizeGiven = true;
    place(d, id, pos, sort);
    return d;
  };
  // Every element sorts below zero: the scene's back pass draws under the
  // panels, so that no animation covers the menu or a popup.
  decal("pandecal", "cloud_a", "backgrounds/cloud.png", Px(300, 24), Px(160, 60), {0.012f, 0.0f}, -3.0f);
  decal("pandecal", "cloud_b", "backgrounds/cloud.png", Px(900, 40), Px(128, 48), {0.008f, 0.0f}, -2.0f);
  decal("decal", "ground", "backgrounds/ground.png", Px(0, 657), Px(1366, 111), {0.0f, 0.0f}, -1.0f);
  decal("uvdecal", "stream", "backgrounds/water.png", Px(380, 700), Px(420, 36), {0.1f, 0.0f}, -0.5f);
  decal("glowdecal", "glow", "backgrounds/glow.png", Px(623, 170), Px(120, 120), {0.0f, 0.0f}, -0.45f)->additive = true;
  decal("bobdecal", "lantern", "backgrounds/lantern.png", Px(420, 300), Px(48, 96), {0.0f, 0.15f}, -0.4f);
  decal("rotdecal", "star", "backgrounds/star.png", Px(1180, 60), Px(96, 96), {0.1f, 0.0f}, -0.35f);

  auto* flag = new background::BGVAnim(&scene);
  flag->SetAnimation("flag");
  flag->instance.unmirrored = true;
  math::Vec2 low, high;
  flag->instance.GetBounds(low, high);
  place(flag, "flag", kFlagBase + low, -0.3f);

  auto* sparks = new background::BGPartSys(&scene);
  sparks->SetPartSys("effects/sparkle.p2d");
  sparks->size = Px(16, 16);
  // Sparks are already rising on the first frame shown.
  sparks->SetStartTime(1.0f);
  place(sparks, "sparks", Px(675, 222), -0.25f);

  fs::create_directories(scenePath.parent_path());
  scene.Save(scenePath.string());
  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return fs::exists(scenePath);
}

// --- The garden's cat and butterflies ----------------------------------------

// A cat's head seen from the side: a grey disc with two ears, a green eye
// and a pink nose toward the right.
std::vector<uint32_t> CatHead() {
  std::vector<uint32_t> p(32 * 32, 0u);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      const float dx = fx - 16.0f, dy = fy - 19.0f;
      const bool face = dx * dx + dy * dy < 144.0f;
      // Two ears: triangles standing on the top of the head.
      const bool earA = fy >= 2.0f && fy < 10.0f && std::fabs(fx - 10.0f) < (fy - 2.0f) * 0.5f;
      const bool earB = fy >= 2.0f && fy < 10.0f && std::fabs(fx - 21.0f) < (fy - 2.0f) * 0.5f;
      if (!(face || earA || earB)) continue;
      uint32_t c = 0xFF8E8E8Eu;
      const float ex = fx - 21.0f, ey = fy - 17.0f;
      if (ex * ex + ey * ey < 5.0f) c = 0xFF4CAF50u;
      const float nx = fx - 27.0f, ny = fy - 21.0f;
      if (nx * nx + ny * ny < 3.0f) c = 0xFFE8A0A8u;
      if (face && dx * dx + dy * dy > 121.0f) c = 0xFF5A5A5Au;
      p[static_cast<size_t>(y * 32 + x)] = c;
    }
  return p;
}

bool WriteCat(const fs::path& data) {
  const fs::path a = data / "anim";
  if (!(tools::WritePng(a / "cat_body.png", Bar(32, 64, 0x8E8E8Eu, 0x5A5A5Au), 32, 64) &&
        tools::WritePng(a / "cat_leg.png", Bar(8, 32, 0x7F7F7Fu, 0x4F4F4Fu), 8, 32) &&
        tools::WritePng(a / "cat_leg_far.png", Bar(8, 32, 0x6A6A6Au, 0x454545u), 8, 32) &&
        tools::WritePng(a / "cat_tail.png", Bar(8, 32, 0x8E8E8Eu, 0x5A5A5Au), 8, 32) &&
        tools::WritePng(a / "cat_head.png", CatHead(), 32, 32)))
    return false;
  // Facing right; 270 points right, 180 down, 0 up. The tail swishes, the
  // head nods a little, the body breathes.
  const WalkBone sit[] = {
      {"leg_back_far", "anim/cat_leg_far.png", 32, 0, -20, 44, 180, 0, 0.0f},
      {"leg_front_far", "anim/cat_leg_far.png", 32, 0, 18, 44, 180, 0, 0.0f},
      {"tail", "anim/cat_tail.png", 32, 1, -30, 34, 35, 18, 0.0f},
      {"torso", "anim/cat_body.png", 64, 2, -32, 38, 270, 1, 0.0f},
      {"leg_back_near", "anim/cat_leg.png", 32, 3, -26, 46, 180, 0, 0.0f},
      {"leg_front_near", "anim/cat_leg.png", 32, 3, 24, 46, 180, 0, 0.0f},
      {"head", "anim/cat_head.png", 32, 4, 36, 40, 0, 3, 0.0f},
  };
  return WriteBones(a / "cat_sit.sbp", sit, sizeof(sit) / sizeof(sit[0]));
}

// frames frames of a butterfly side by side, 32 x 32 each: a dark body
// and two wings whose span follows the flap.
std::vector<uint32_t> Butterfly(int frames, const float* spans, uint32_t wing, uint32_t spot) {
  const int w = 32 * frames;
  std::vector<uint32_t> p(static_cast<size_t>(w * 32), 0u);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const float fx = static_cast<float>(x) + 0.5f - 16.0f, fy = static_cast<float>(y) + 0.5f - 16.0f;
        uint32_t c = 0u;
        const float span = spans[f] * 14.0f + 0.5f;
        // Upper wings larger than the lower ones.
        const float ux = std::fabs(fx) / span, uy = (fy + 4.0f) / 8.0f;
        const float lx = std::fabs(fx) / (span * 0.7f), ly = (fy - 6.0f) / 6.0f;
        const float upper = ux * ux + uy * uy, lower = lx * lx + ly * ly;
        if (upper < 1.0f || lower < 1.0f) c = 0xFF000000u | wing;
        if (upper < 0.2f && std::fabs(fx) > 1.0f) c = 0xFF000000u | spot;
        if (std::fabs(fx) < 1.2f && std::fabs(fy) < 10.0f) c = 0xFF2B1D14u;
        p[static_cast<size_t>(y * w + f * 32 + x)] = c;
      }
  return p;
}

bool WriteButterflies(const fs::path& data) {
  const float fly[] = {1.0f, 0.55f, 0.15f, 0.55f};
  const float rest[] = {1.0f, 0.85f};
  const struct {
    const char* name;
    uint32_t wing, spot;
  } kinds[] = {{"blue", 0x3A7BD5u, 0xBFE3FFu}, {"yellow", 0xF4D03Fu, 0xE67E22u}};
  for (const auto& k : kinds) {
    const std::string base = std::string("butterfly_") + k.name;
    if (!tools::WritePng(data / "anim" / (base + "_fly.png"), Butterfly(4, fly, k.wing, k.spot), 128, 32) ||
        !tools::WritePng(data / "anim" / (base + "_rest.png"), Butterfly(2, rest, k.wing, k.spot), 64, 32))
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: animgen DATA_FOLDER\n");
    return 2;
  }
  for (int level = 0; level < 8; ++level) util::Log::Instance().SetLevelOutputs(level, 0);
  // The effects are authored for the game's design screen.
  util::ScreenMetrics::Instance().Update(1366, 768);
  const fs::path data = argv[1];
  fs::create_directories(data / "effects");
  fs::create_directories(data / "vanim");
  fs::create_directories(data / "anim");
  const bool ok = tools::WritePng(data / "effects" / "spark.png", Dot(16, 0x00FFFFFFu, true), 16, 16) &&
                  tools::WritePng(data / "vanim" / "flag.png", Flag(), 64, 32) &&
                  tools::WritePng(data / "vanim" / "pole.png", Bar(8, 64, 0x7A5230u, 0x4A3020u), 8, 64) &&
                  tools::WritePng(data / "anim" / "limb.png", Bar(8, 64, 0xBDC3C7u, 0x5D6D7Eu), 8, 64) &&
                  tools::WritePng(data / "anim" / "torso.png", Bar(16, 64, 0xC0392Bu, 0x7B241Cu), 16, 64) &&
                  tools::WritePng(data / "anim" / "head.png", Dot(32, 0x00F0C8A0u, false), 32, 32) &&
                  WriteSparkle(data / "effects" / "sparkle.p2d") && WriteFlag(data / "vanim" / "flag.va1") &&
                  WriteWalker(data / "anim" / "walker.sbp") && WriteKeeper(data / "anim") &&
                  WriteKeeperPictures(data) && WriteScenePictures(data / "backgrounds") && WriteMainMenuScene(data) &&
                  animgen::WriteStudyFire(data) && WriteCat(data) && WriteButterflies(data) &&
                  animgen::WriteCursorEffects(data) && animgen::WriteSkipHint(data) &&
                  animgen::WriteSketchTraceEffects(data) && animgen::WriteBossfightEffects(data);
  if (!ok) {
    std::fprintf(stderr, "animgen: cannot write the animations below %s\n", argv[1]);
    return 1;
  }
  return 0;
}
