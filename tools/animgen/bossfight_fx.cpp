/*
 * Writes the boss fight's effect data: four particle bursts saved through Part2DSystem and ten
 * sprite scenes printed as Lua text. WriteBossfightEffects is the entry point, running the bursts
 * first and the scenes only if they all saved. Both halves carry one success flag from file to
 * file, so the first failure stops further writing but leaves the files already written in place.
 * The scenes share rest poses, so a change to one pose usually has to be made in its neighbours
 * too.
 */
#include "tools/animgen/bossfight_fx.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "anim/part2d_group.h"
#include "anim/part2d_system.h"

namespace animgen {

namespace {

// A burst group: it spawns only when the fight asks, at the points it gives.
part2d::Part2DGroup& Burst(part2d::Part2DSystem& system, int32_t capacity, float size, float speed, float life) {
  // The group belongs to the system passed in, so the returned reference must not outlive it.
  part2d::Part2DGroup& g = *system.AddGroup();
  g.SetImage("effects/spark.png");
  g.SetCapacity(capacity);
  g.additive = true;
  g.genRate = 0.0f;
  g.fuzzyBirth = {0.004f, 0.004f};
  // Each spark starts between 60 and 100 percent of the given size and shrinks to almost nothing.
  // With size 0.016 that is 0.0096 to 0.016 at birth.
  g.sizeFromMin = {size * 0.6f, size * 0.6f};
  g.sizeFromMax = {size, size};
  g.sizeToMin = {0.001f, 0.001f};
  g.sizeToMax = {0.002f, 0.002f};
  // The life passed in is the upper limit: 0.9 gives sparks lasting 0.45 to 0.9.
  g.lifespan = {life * 0.5f, life};
  // The range is symmetric about zero on both axes, so sparks spread to every side instead of
  // drifting one way.
  g.minSpeed = {-speed, -speed};
  g.maxSpeed = {speed, speed};
  return g;
}

// Every block builds its own system, so each file holds exactly one group. Once ok is false the
// later Save calls are skipped.
bool WriteBursts(const std::filesystem::path& fx) {
  bool ok = true;
  {
    // Gold sparks round the key stone as it shows a new group.
    part2d::Part2DSystem s;
    // Burst returns a reference, so the colours land in the group that s holds and must be set
    // before Save. The last key has zero alpha, which makes the sparks fade out.
    Burst(s, 80, 0.016f, 0.06f, 0.9f).colourKeys = {{1.0f, 0.95f, 0.6f, 1.0f}, {1.0f, 0.7f, 0.2f, 0.0f}};
    ok = ok && s.Save((fx / "bossfight_new_key.p2d").string());
  }
  {
    // Pale blue light off a rune of the key's group.
    part2d::Part2DSystem s;
    Burst(s, 60, 0.014f, 0.08f, 0.7f).colourKeys = {{0.8f, 0.95f, 1.0f, 1.0f}, {0.3f, 0.6f, 1.0f, 0.0f}};
    ok = ok && s.Save((fx / "bossfight_rune_correct.p2d").string());
  }
  {
    // Red cinders off a rune of another group.
    part2d::Part2DSystem s;
    Burst(s, 60, 0.014f, 0.05f, 0.6f).colourKeys = {{1.0f, 0.45f, 0.3f, 1.0f}, {0.6f, 0.1f, 0.05f, 0.0f}};
    ok = ok && s.Save((fx / "bossfight_rune_wrong.p2d").string());
  }
  {
    // Sea spray where a rune lands after a shuffle.
    part2d::Part2DSystem s;
    Burst(s, 40, 0.01f, 0.04f, 0.5f).colourKeys = {{0.85f, 0.95f, 1.0f, 0.9f}, {0.3f, 0.55f, 0.9f, 0.0f}};
    ok = ok && s.Save((fx / "bossfight_shuffle.p2d").string());
  }
  return ok;
}

// One pose on a sprite's timeline. The scenes below fill it by position, so swapping two float
// fields would still compile and silently change every scene.
struct Key {
  int frame;
  float x, y;
  float scale;
  float rotation;
  float r, g, b, a;
};

// The strings are borrowed pointers and must live until WriteScene returns; the callers here pass
// literals and constants. Keys are written in the order given, without sorting, so list them by
// rising frame.
struct Sprite {
  const char* name;
  const char* image;
  std::vector<Key> keys;
};

// A keyframed scene of sprites at 30 frames a second; its length is its
// last keyframe.
bool WriteScene(const std::filesystem::path& path, const char* about, bool looping, const std::vector<Sprite>& sprites) {
  std::ofstream out(path);
  // The text goes into a Lua line comment, so it must not contain a line break.
  out << "-- " << about << "\n-- Written by tools/animgen.\n";
  out << "VideoSettings =\n{\n   NativeWidth = 1366,\n   NativeHeight = 768,\n   Looping = "
      << (looping ? "true" : "false") << ",\n   CanSkip = false,\n}\nVideoObjects =\n{\n";
  char line[512];
  for (size_t i = 0; i < sprites.size(); ++i) {
    const Sprite& s = sprites[i];
    // The first key also supplies the object's starting position, so a sprite needs at least one
    // key.
    const Key& k0 = s.keys.front();
    // The ID is the sprite's index in the list: in keeper_attack the keeper gets 0 and the spell
    // 1. Names and image paths are written unescaped, so they must hold no quotes or backslashes,
    // and must be short enough for the formatted text to fit in line.
    std::snprintf(line, sizeof line,
                  "   {\n      Type = \"sprite\", Name = \"%s\", ID = %zu, Pos = { %.5f, %.5f }, Vis = \"sprite\",\n"
                  "      VisImage = \"%s\",\n      Timeline =\n      {\n",
                  s.name, i, static_cast<double>(k0.x), static_cast<double>(k0.y), s.image);
    out << line;
    for (const Key& k : s.keys) {
      std::snprintf(line, sizeof line,
                    "         { Frame = %d, Pos = { %.5f, %.5f }, Scale = %.3f, Rotation = %.1f, Color = { %.2f, %.2f, "
                    "%.2f, %.2f },\n           Image = \"%s\", Easing1 = \"sine[inout]\" },\n",
                    k.frame, static_cast<double>(k.x), static_cast<double>(k.y), static_cast<double>(k.scale),
                    static_cast<double>(k.rotation), static_cast<double>(k.r), static_cast<double>(k.g),
                    static_cast<double>(k.b), static_cast<double>(k.a), s.image);
      out << line;
    }
    out << "      },\n   },\n";
  }
  out << "}\n";
  // A file that could not be opened also ends here as false, since writes to a failed stream do
  // nothing.
  return static_cast<bool>(out);
}

// Where the serpent and the keeper stand (the centres of their layers in
// rooms/mg_serpent_fight.lua).
constexpr float kSerpentX = 0.18302f;
// Positions are fractions of the native screen size that WriteScene prints: 0.18302 of 1366 is
// about 250 pixels across, and 0.35156 of 768 is 270 down.
constexpr float kSerpentY = 0.35156f;
constexpr float kKeeperX = 0.84919f;
constexpr float kKeeperY = 0.72917f;
constexpr const char* kSerpent = "rooms/mg_serpent_fight/serpent.png";
constexpr const char* kKeeper = "rooms/mg_serpent_fight/keeper.png";
constexpr const char* kLantern = "rooms/mg_serpent_fight/lantern.png";
constexpr const char* kSpell = "rooms/mg_serpent_fight/spell.png";
constexpr float kSerpentScale = 1.4f;
constexpr float kKeeperScale = 1.2f;

bool WriteScenes(const std::filesystem::path& folder) {
  const float sx = kSerpentX, sy = kSerpentY, ss = kSerpentScale;
  const float kx = kKeeperX, ky = kKeeperY, ks = kKeeperScale;
  // The cast: eight seconds of swaying while the serpent's scales redden.
  std::vector<Key> cast;
  // Nine keys, one a second. Even ones sit 0.012 higher and tilt by -3, odd ones sit lower and
  // tilt by 3. Green and blue fall from 1 through 0.75 at frame 120 to 0.5 at frame 240, while red
  // stays full.
  for (int f = 0; f <= 240; f += 30) {
    const float t = static_cast<float>(f) / 240.0f;
    cast.push_back({f, sx, sy + ((f / 30) % 2 ? 0.012f : -0.012f), ss, (f / 30) % 2 ? 3.0f : -3.0f, 1.0f,
                    1.0f - 0.5f * t, 1.0f - 0.5f * t, 1.0f});
  }
  bool ok = WriteScene(folder / "serpent_idle.lua", "The sea serpent sways and casts, its scales reddening.", false,
                       {{"serpent", kSerpent, cast}});
  ok = ok && WriteScene(folder / "serpent_attack.lua", "The serpent lunges at the keeper and draws back.", false,
                        {{"serpent", kSerpent,
                          {{0, sx, sy, ss, 0, 1, 0.6f, 0.6f, 1},
                           {15, sx + 0.12f, sy + 0.05f, ss * 1.1f, 12, 1, 0.4f, 0.4f, 1},
                           {45, sx, sy, ss, 0, 1, 1, 1, 1}}}});
  // The return to rest at frame 20 separates the two lashes; without it the equal poses at frames
  // 10 and 30 would merge into one long hold.
  ok = ok && WriteScene(folder / "serpent_lash.lua",
                        "From the second round on the serpent also lashes with its tail, twice.", false,
                        {{"serpent", kSerpent,
                          {{0, sx, sy, ss, 0, 1, 0.6f, 0.6f, 1},
                           {10, sx + 0.08f, sy, ss, -18, 1, 0.3f, 0.3f, 1},
                           {20, sx, sy, ss, 0, 1, 0.6f, 0.6f, 1},
                           {30, sx + 0.08f, sy, ss, -18, 1, 0.3f, 0.3f, 1},
                           {45, sx, sy, ss, 0, 1, 1, 1, 1}}}});
  // The recoil goes left, away from the keeper, with alpha halved at frame 6 for the flash. Frame
  // 20 tilts past upright before the serpent settles.
  ok = ok && WriteScene(folder / "serpent_hit.lua", "The keeper's spell strikes the serpent: it flashes and recoils.",
                        false,
                        {{"serpent", kSerpent,
                          {{0, sx, sy, ss, 0, 1, 1, 1, 1},
                           {6, sx - 0.03f, sy - 0.02f, ss * 0.95f, -10, 1, 1, 1, 0.5f},
                           {20, sx - 0.02f, sy, ss, 6, 1, 1, 1, 1},
                           {45, sx, sy, ss, 0, 1, 1, 1, 1}}}});
  // The first and last keys are equal, so the breath can be played again without a jump.
  ok = ok && WriteScene(folder / "keeper_idle.lua", "The keeper stands his ground, breathing.", false,
                        {{"keeper", kKeeper,
                          {{0, kx, ky, ks, 0, 1, 1, 1, 1},
                           {30, kx, ky - 0.004f, ks * 1.02f, 0, 1, 1, 1, 1},
                           {60, kx, ky, ks, 0, 1, 1, 1, 1}}}});
  // The spell fades in beside the keeper until frame 10, as he leans furthest, and reaches the
  // serpent at frame 30. It then stays there, growing and fading out by frame 45, when the keeper
  // is back at rest.
  ok = ok && WriteScene(folder / "keeper_attack.lua", "The keeper casts: his spell flies across to the serpent.",
                        false,
                        {{"keeper", kKeeper,
                          {{0, kx, ky, ks, 0, 1, 1, 1, 1},
                           {10, kx - 0.02f, ky, ks, -8, 1, 1, 1, 1},
                           {45, kx, ky, ks, 0, 1, 1, 1, 1}}},
                         {"spell", kSpell,
                          {{0, kx - 0.07f, ky - 0.08f, 0.5f, 0, 1, 1, 1, 0},
                           {10, kx - 0.07f, ky - 0.08f, 1.2f, 0, 1, 1, 1, 1},
                           {30, sx, sy, 1.6f, 0, 1, 1, 1, 1},
                           {45, sx, sy, 2.4f, 0, 1, 1, 1, 0}}}});
  // The step goes right, away from the serpent, with a red tint that clears by frame 36.
  ok = ok && WriteScene(folder / "keeper_hit.lua", "The serpent's blow knocks the keeper back a step.", false,
                        {{"keeper", kKeeper,
                          {{0, kx, ky, ks, 0, 1, 1, 1, 1},
                           {8, kx + 0.03f, ky + 0.01f, ks, 10, 1, 0.6f, 0.6f, 1},
                           {36, kx, ky, ks, 0, 1, 1, 1, 1}}}});
  // The lantern the keeper aims with, low in the middle of the screen;
  // the aiming rule moves the whole scene after the pointer.
  ok = ok && WriteScene(folder / "lantern_idle.lua", "The keeper's lantern glows, ready to shoot.", true,
                        {{"lantern", kLantern,
                          {{0, 0.5f, 0.86f, 1.0f, 0, 1, 1, 1, 1},
                           {15, 0.5f, 0.86f, 1.0f, 0, 1, 1, 0.85f, 1},
                           {30, 0.5f, 0.86f, 1.0f, 0, 1, 1, 1, 1}}}});
  // Starts and ends in the pose that opens lantern_idle, so changing between the two scenes shows
  // no jump. Move both together. The dip lasts 18 frames, or 0.6 seconds.
  ok = ok && WriteScene(folder / "lantern_reload.lua",
                        "The lantern dips and dims after a shot and comes up bright again.", false,
                        {{"lantern", kLantern,
                          {{0, 0.5f, 0.86f, 1.0f, 0, 1, 1, 1, 1},
                           {6, 0.5f, 0.93f, 0.9f, -10, 0.5f, 0.5f, 0.5f, 1},
                           {18, 0.5f, 0.86f, 1.0f, 0, 1, 1, 1, 1}}}});
  return ok;
}

}  // namespace

bool WriteBossfightEffects(const std::filesystem::path& data) {
  // An output stream does not create missing folders, so this comes before the scenes. An existing
  // folder is fine; a real failure throws instead of returning false.
  std::filesystem::create_directories(data / "cutscenes");
  return WriteBursts(data / "effects") && WriteScenes(data / "cutscenes");
}

}  // namespace animgen
