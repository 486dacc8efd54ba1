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
// Every picture's sides are powers of two, as the texture loader asks. The
// results are committed under data/; run the tool again only to change them.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anim/part2d_force.h"
#include "anim/part2d_system.h"
#include "core/log.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "platform/gfx/image/image_file.h"

namespace {

namespace fs = std::filesystem;

constexpr float kTwoPi = 6.2831853f;

bool WritePng(const fs::path& path, const std::vector<uint32_t>& pixels, uint32_t w, uint32_t h) {
  std::vector<uint8_t> png;
  if (!platform::gfx::EncodePng(pixels.data(), w, h, w * 4, true, &png)) return false;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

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

bool WriteWalker(const fs::path& path) {
  constexpr int kFrames = 30;
  struct Bone {
    const char* name;
    const char* image;
    float height;
    int sort;
    float x, y;       // pivot in pixels, the origin at the feet
    float rest;       // degrees: 0 up, 180 down
    float swing;      // degrees of swing over the stride
    float phase;      // 0 or pi: which side leads
  } bones[] = {
      {"arm_back", "anim/limb.png", 64, 0, 0, -120, 180, 20, 3.14159265f},
      {"leg_back", "anim/limb.png", 64, 1, 0, -64, 180, 25, 0.0f},
      {"torso", "anim/torso.png", 64, 2, 0, -64, 0, 2, 0.0f},
      {"head", "anim/head.png", 32, 3, 0, -128, 0, 3, 0.0f},
      {"leg_front", "anim/limb.png", 64, 4, 0, -64, 180, 25, 3.14159265f},
      {"arm_front", "anim/limb.png", 64, 5, 0, -120, 180, 20, 0.0f},
  };
  WriteLua w;
  if (!w.Open(path.string())) return false;
  w.BeginTable("AnimationData");
  for (const Bone& b : bones) {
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
  const bool ok = WritePng(data / "effects" / "spark.png", Dot(16, 0x00FFFFFFu, true), 16, 16) &&
                  WritePng(data / "vanim" / "flag.png", Flag(), 64, 32) &&
                  WritePng(data / "vanim" / "pole.png", Bar(8, 64, 0x7A5230u, 0x4A3020u), 8, 64) &&
                  WritePng(data / "anim" / "limb.png", Bar(8, 64, 0xBDC3C7u, 0x5D6D7Eu), 8, 64) &&
                  WritePng(data / "anim" / "torso.png", Bar(16, 64, 0xC0392Bu, 0x7B241Cu), 16, 64) &&
                  WritePng(data / "anim" / "head.png", Dot(32, 0x00F0C8A0u, false), 32, 32) &&
                  WriteSparkle(data / "effects" / "sparkle.p2d") && WriteFlag(data / "vanim" / "flag.va1") &&
                  WriteWalker(data / "anim" / "walker.sbp");
  if (!ok) {
    std::fprintf(stderr, "animgen: cannot write the animations below %s\n", argv[1]);
    return 1;
  }
  return 0;
}
