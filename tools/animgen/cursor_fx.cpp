#include "tools/animgen/cursor_fx.h"

#include <string>

#include "anim/part2d_group.h"
#include "anim/part2d_system.h"

namespace animgen {

namespace {

// One group of small additive drops or sparks; rate 0 makes a burst group
// that only spawns when told to.
part2d::Part2DGroup& Group(part2d::Part2DSystem& system, const std::string& image, int32_t capacity, float rate) {
  part2d::Part2DGroup& g = *system.AddGroup();
  g.SetImage(image);
  g.SetCapacity(capacity);
  g.additive = true;
  g.lockRect = true;
  g.genRate = rate;
  return g;
}

// Sea spray: pale blue-white drops that drift, fall and fade.
void Spray(part2d::Part2DGroup& g, float size, float speed, float life) {
  g.fuzzyBirth = {0.004f, 0.004f};
  g.sizeFromMin = {size * 0.7f, size * 0.7f};
  g.sizeFromMax = {size, size};
  g.sizeToMin = {size * 0.2f, size * 0.2f};
  g.sizeToMax = {size * 0.35f, size * 0.35f};
  g.lifespan = {life * 0.6f, life};
  g.minSpeed = {-speed, -speed};
  g.maxSpeed = {speed, speed * 0.3f};
  g.colourKeys = {{0.85f, 0.95f, 1.0f, 0.9f}, {0.55f, 0.8f, 1.0f, 0.6f}, {0.3f, 0.55f, 0.9f, 0.0f}};
}

// Gold sparkles.
void Sparkle(part2d::Part2DGroup& g, float size, float speed, float life) {
  g.fuzzyBirth = {0.006f, 0.006f};
  g.sizeFromMin = {size * 0.6f, size * 0.6f};
  g.sizeFromMax = {size, size};
  g.sizeToMin = {0.001f, 0.001f};
  g.sizeToMax = {0.002f, 0.002f};
  g.lifespan = {life * 0.5f, life};
  g.minSpeed = {-speed, -speed};
  g.maxSpeed = {speed, speed};
  g.colourKeys = {{1.0f, 0.95f, 0.6f, 1.0f}, {1.0f, 0.75f, 0.25f, 0.8f}, {0.9f, 0.5f, 0.1f, 0.0f}};
}

bool Save(part2d::Part2DSystem& system, const std::filesystem::path& path) { return system.Save(path.string()); }

}  // namespace

bool WriteCursorEffects(const std::filesystem::path& data) {
  const std::filesystem::path fx = data / "effects";
  const std::string drop = "effects/spark.png";
  bool ok = true;
  {
    part2d::Part2DSystem s;
    Spray(Group(s, drop, 30, 0.12f), 0.006f, 0.01f, 0.8f);
    ok = ok && Save(s, fx / "spray_idle.p2d");
  }
  {
    part2d::Part2DSystem s;
    Spray(Group(s, drop, 80, 0.015f), 0.009f, 0.03f, 0.7f);
    ok = ok && Save(s, fx / "spray_trail.p2d");
  }
  {
    part2d::Part2DSystem s;
    Spray(Group(s, drop, 100, 0.01f), 0.012f, 0.05f, 0.9f);
    ok = ok && Save(s, fx / "spray_drag.p2d");
  }
  {
    part2d::Part2DSystem s;
    Spray(Group(s, drop, 60, 0.0f), 0.012f, 0.12f, 0.6f);
    ok = ok && Save(s, fx / "spray_burst.p2d");
  }
  {
    part2d::Part2DSystem s;
    part2d::Part2DGroup& g = Group(s, drop, 40, 0.0f);
    Spray(g, 0.01f, 0.04f, 0.7f);
    g.minSpeed = {-0.03f, 0.05f};
    g.maxSpeed = {0.03f, 0.12f};
    ok = ok && Save(s, fx / "spray_fall.p2d");
  }
  {
    part2d::Part2DSystem s;
    Sparkle(Group(s, "effects/spark.png", 60, 0.02f), 0.012f, 0.02f, 0.6f);
    ok = ok && Save(s, fx / "hand_sparkle.p2d");
  }
  {
    part2d::Part2DSystem s;
    Sparkle(Group(s, "effects/spark.png", 40, 0.0f), 0.016f, 0.1f, 0.5f);
    ok = ok && Save(s, fx / "hand_burst.p2d");
  }
  {
    // The found item's outline sparkle: many short-lived sparks, emitted
    // point by point along the picture's edge.
    part2d::Part2DSystem s;
    Sparkle(Group(s, "effects/spark.png", 200, 0.004f), 0.01f, 0.015f, 0.5f);
    ok = ok && Save(s, fx / "fx_found_edge.p2d");
  }
  {
    // The glints of the wells' boards: short sparks spawned along a line.
    part2d::Part2DSystem s;
    Sparkle(Group(s, "effects/spark.png", 120, 0.0f), 0.01f, 0.02f, 0.4f);
    ok = ok && Save(s, fx / "ufx_glint_001.p2d");
  }
  return ok;
}

bool WriteSkipHint(const std::filesystem::path& data) {
  // Eighty sparks, twenty an edge, drifting a little off the button and
  // fading over a second and a half.
  part2d::Part2DSystem s;
  part2d::Part2DGroup& g = Group(s, "effects/spark.png", 80, 0.0f);
  Sparkle(g, 0.014f, 0.01f, 1.5f);
  g.fuzzyBirth = {0.002f, 0.002f};
  return Save(s, data / "effects" / "fx_hint.p2d");
}

bool WriteSketchTraceEffects(const std::filesystem::path& data) {
  const std::filesystem::path fx = data / "effects";
  const std::string drop = "effects/spark.png";
  bool ok = true;
  {
    // Graphite dust falling off the pencil while it draws.
    part2d::Part2DSystem s;
    part2d::Part2DGroup& g = Group(s, drop, 40, 0.03f);
    Spray(g, 0.005f, 0.01f, 0.5f);
    g.additive = false;
    g.colourKeys = {{0.45f, 0.43f, 0.4f, 0.8f}, {0.35f, 0.33f, 0.3f, 0.0f}};
    ok = ok && Save(s, fx / "sketch_trace_draw.p2d");
  }
  {
    part2d::Part2DSystem s;
    Sparkle(Group(s, drop, 60, 0.0f), 0.012f, 0.06f, 0.8f);
    ok = ok && Save(s, fx / "sketch_trace_draw_correct.p2d");
  }
  {
    part2d::Part2DSystem s;
    part2d::Part2DGroup& g = Group(s, drop, 40, 0.0f);
    Spray(g, 0.01f, 0.05f, 0.6f);
    g.colourKeys = {{1.0f, 0.4f, 0.3f, 0.9f}, {0.8f, 0.2f, 0.1f, 0.0f}};
    ok = ok && Save(s, fx / "sketch_trace_draw_wrong.p2d");
  }
  {
    part2d::Part2DSystem s;
    Sparkle(Group(s, drop, 40, 0.0f), 0.01f, 0.01f, 1.2f);
    ok = ok && Save(s, fx / "sketch_trace_draw_hint.p2d");
  }
  return ok;
}

}  // namespace animgen
