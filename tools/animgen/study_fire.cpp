// The study's fireplace: a background scene the study shows as one of its
// layers ("$study_fireplace"), with the stone surround, a glow of embers and
// the flames as a particle system, all placed in the study's design pixels.

#include "tools/animgen/study_fire.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "anim/bg_anim_elements.h"
#include "anim/bg_decal.h"
#include "anim/bg_scene.h"
#include "anim/part2d_force.h"
#include "anim/part2d_system.h"
#include "tools/png_file.h"

namespace animgen {

namespace {

namespace fs = std::filesystem;

// 256 x 128: a mantel shelf over a stone surround of staggered blocks, with
// an arched dark opening and a hearth stone at its foot.
std::vector<uint32_t> Fireplace() {
  constexpr uint32_t w = 256, h = 128;
  std::vector<uint32_t> p(w * h);
  const float cx = 128.0f;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      uint32_t c;
      if (y < 14) {
        c = y < 2 || y > 11 ? 0xFF3E2716u : 0xFF6B4429u;  // the mantel
      } else if (y >= 118) {
        c = y == 118 ? 0xFF4A4038u : 0xFF7A6E62u;  // the hearth stone
      } else {
        // The opening: straight sides and a round top.
        const float dx = std::fabs(fx - cx);
        const bool inSides = dx < 70.0f && fy > 60.0f;
        const float ry = (fy - 60.0f) / 36.0f, rx = dx / 70.0f;
        const bool inArch = fy <= 60.0f && fy > 24.0f && rx * rx + ry * ry < 1.0f;
        if (inSides || inArch) {
          // Soot, darker towards the back and the top.
          const float depth = std::fmin(1.0f, (fy - 24.0f) / 94.0f);
          const auto r = static_cast<uint32_t>(20.0f + 22.0f * depth);
          c = 0xFF000000u | (r << 16) | ((r * 3 / 4) << 8) | (r / 2);
        } else {
          // Blocks 32 x 16 with a line of mortar, every other row shifted.
          const uint32_t row = (y - 14) / 16;
          const uint32_t shifted = x + (row % 2 ? 16 : 0);
          const bool mortar = (y - 14) % 16 == 0 || shifted % 32 == 0;
          const uint32_t shade = ((shifted / 32) * 7 + row * 13) % 5;
          c = mortar ? 0xFF5C544Cu : 0xFF000000u | ((0x8A - shade * 6) << 16) | ((0x7E - shade * 6) << 8) | (0x70 - shade * 5);
        }
      }
      p[y * w + x] = c;
    }
  return p;
}

// Flames rising from a bed of embers: big warm particles that shrink and
// redden as they rise, with a few sparks going higher.
bool WriteFire(const fs::path& path) {
  part2d::Part2DSystem system;
  part2d::Part2DGroup& flames = *system.AddGroup();
  flames.SetImage("effects/spark.png");
  flames.SetCapacity(160);
  flames.additive = true;
  flames.lockRect = true;
  flames.fuzzyBirth = {0.004f, 0.002f};
  flames.sizeFromMin = {0.03f, 0.05f};
  flames.sizeFromMax = {0.045f, 0.07f};
  flames.sizeToMin = {0.008f, 0.012f};
  flames.sizeToMax = {0.014f, 0.02f};
  flames.lifespan = {0.5f, 0.9f};
  flames.minSpeed = {-0.012f, -0.11f};
  flames.maxSpeed = {0.012f, -0.06f};
  flames.genRate = 0.006f;
  flames.colourKeys = {{1.0f, 0.85f, 0.35f, 0.9f}, {1.0f, 0.5f, 0.12f, 0.75f}, {0.7f, 0.15f, 0.05f, 0.0f}};
  auto* draw = static_cast<part2d::P2DForceLinear*>(part2d::P2DForce::Create(flames, "linear"));
  draw->force = {0.0f, -0.03f};  // the chimney's pull

  part2d::Part2DGroup& sparks = *system.AddGroup();
  sparks.SetImage("effects/spark.png");
  sparks.SetCapacity(30);
  sparks.additive = true;
  sparks.lockRect = true;
  sparks.sizeFromMin = sparks.sizeFromMax = {0.006f, 0.006f};
  sparks.sizeToMin = sparks.sizeToMax = {0.002f, 0.002f};
  sparks.lifespan = {0.8f, 1.3f};
  sparks.minSpeed = {-0.02f, -0.16f};
  sparks.maxSpeed = {0.02f, -0.1f};
  sparks.genRate = 0.08f;
  sparks.colourKeys = {{1.0f, 0.9f, 0.5f, 1.0f}, {1.0f, 0.4f, 0.1f, 0.0f}};
  return system.Save(path.string());
}

// Pixels of the study's design screen as screen fractions.
math::Vec2 Px(float x, float y) { return {x / 1366.0f, y / 768.0f}; }

}  // namespace

bool WriteStudyFire(const fs::path& data) {
  if (!tools::WritePng(data / "rooms" / "study" / "fireplace.png", Fireplace(), 256, 128)) return false;
  if (!WriteFire(data / "effects" / "hearth_fire.p2d")) return false;

  background::BGScene scene;
  scene.ClearTiles();
  auto place = [&](background::BGElement* e, const char* id, const math::Vec2& pos, float sort) {
    e->id = id;
    e->position = e->reentry = pos;
    e->sort = sort;
    e->TakeInitialState();
    scene.AddElement(e);
  };
  auto decal = [&](const char* type, const char* id, const char* image, const math::Vec2& pos,
                   const math::Vec2& size, float sort) {
    auto* d = static_cast<background::BGDecal*>(background::CreateElement(type, &scene));
    d->SetImage(image);
    d->size = size;
    d->sizeGiven = true;
    place(d, id, pos, sort);
    return d;
  };
  // The fireplace stands under the window, behind the chest and the lamp.
  decal("decal", "surround", "rooms/study/fireplace.png", Px(930, 372), Px(200, 134), -1.0f);
  decal("glowdecal", "embers", "backgrounds/glow.png", Px(960, 410), Px(140, 100), -0.5f)->additive = true;
  auto* fire = new background::BGPartSys(&scene);
  fire->SetPartSys("effects/hearth_fire.p2d");
  fire->size = Px(80, 10);
  // Burning already when the player walks in.
  fire->SetStartTime(1.0f);
  place(fire, "flames", Px(990, 478), -0.3f);

  const fs::path scenePath = fs::absolute(data / "backgrounds" / "study_fireplace.lua");
  fs::create_directories(scenePath.parent_path());
  scene.Save(scenePath.string());
  return fs::exists(scenePath);
}

}  // namespace animgen
