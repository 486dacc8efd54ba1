/*
 * Simulates a picture spread over a grid of point masses joined by springs and draws it as a
 * textured mesh. Load reads the description, has Init build nodes and springs, pins nodes, adds
 * the forces and may let the body run ahead. Update cuts frame time into fixed steps, and Render
 * draws the node positions the last step left. The order of loading matters: Init clears the
 * forces, and SetClamping does nothing before Init has succeeded. Springs and grid hold raw
 * pointers into the node list, so a new grid size has to go through Init.
 */
#include "vfx/sfx_softbody.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/log.h"
#include "core/math_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/state_cache.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "vfx/sfx_softbody_cache.h"
#include "vfx/sfx_softbody_force.h"

namespace vfx {

namespace {

struct ClampingName {
  const char* name;
  uint32_t flags;
};

constexpr ClampingName kClampings[] = {
    {"flag_left", 5}, {"flag_right", 10}, {"flag_top", 3}, {"left", 21},
    {"right", 42},    {"top", 67},        {"bottom", 140}, {"banner", 15},
};

// Bodies pre-simulate at load: a file asking for minutes of it must not
// stall the frame that loads it.
constexpr float kMaxStartTime = 60.0f;

float ScreenW() { return static_cast<float>(util::ScreenMetrics::Instance().width); }
float ScreenH() { return static_cast<float>(util::ScreenMetrics::Instance().height); }

// Step and ResetRunaway start from an inverted box (low 9999.9, high -9999.9), so the first point
// sets both corners. Init starts from a box at (0, 0), so its bounds take in that point too.
void Widen(math::Vec2& low, math::Vec2& high, const math::Vec2& p) {
  low.x = std::min(low.x, p.x);
  low.y = std::min(low.y, p.y);
  high.x = std::max(high.x, p.x);
  high.y = std::max(high.y, p.y);
}

// Lua lists count from 1. An entry that is no table, or for which Create returns nothing, is
// skipped and the rest still load.
void ReadForces(const script::LuaObject& list, SFXSoftbody* body, std::vector<std::unique_ptr<SFXSoftbodyForce>>& out) {
  const int n = list.GetLength();
  for (int i = 1; i <= n; ++i) {
    const script::LuaObject table = list[i];
    if (!table.IsTable()) continue;
    std::unique_ptr<SFXSoftbodyForce> force =
        SFXSoftbodyForce::Create(script::ReadString(table, "Type", "invalid"), body);
    if (!force) continue;
    force->Load(table);
    out.push_back(std::move(force));
  }
}

}  // namespace

bool IsNaN(float value) { return std::isnan(static_cast<double>(value)); }

SFXSoftbody::SFXSoftbody(bool isFixed) : fixed(isFixed) {}

SFXSoftbody::~SFXSoftbody() = default;

// Names match in any letter case. An unknown name returns 0 with known set to false, which lets
// the caller leave the pins alone.
uint32_t SFXSoftbody::ClampingFlags(const std::string& name, bool* known) {
  for (const ClampingName& entry : kClampings)
    if (strcasecmp(entry.name, name.c_str()) == 0) {
      if (known) *known = true;
      return entry.flags;
    }
  if (known) *known = false;
  return 0;
}

// The match is exact, and any other name, "rigid" among them, gets the full set of springs with
// the corner braces.
uint32_t SFXSoftbody::TypeFlags(const std::string& typeName) {
  if (typeName == "cloth") return kSpringsStructural | kSpringsShear;
  if (typeName == "paper") return kSpringsStructural | kSpringsShear | kSpringsBend;
  return kSpringsStructural | kSpringsShear | kSpringsBend | kSpringsCorners;
}

// --- Loading --------------------------------------------------------------------

bool SFXSoftbody::Load(const std::string& path, int32_t useCache) {
  script::StateCache& states = script::StateCache::Instance();
  script::LuaState* state = states.Acquire(path);
  if (!state) return false;
  // Releases the state on each way out of Load. It is declared before the Lua objects read from
  // that state, so they are destroyed first.
  struct Holder {
    script::StateCache& states;
    script::LuaState* state;
    ~Holder() { states.Release(state); }
  } holder{states, state};

  const script::LuaObject table = script::GetGlobal(state, "Softbody");
  if (!table.IsTable()) return false;
  fileName = path;
  const std::string image = script::ReadString(table, "Image", "");
  const std::string type = script::ReadString(table, "Type", "rigid");
  const std::string clamping = script::ReadString(table, "Clamping", "");
  const math::Vec2 limits = script::ReadVec2(table, "SpringTension", {0.0f, 0.0f});
  const int32_t width = script::ReadInt(table, "Width", 0);
  const int32_t height = script::ReadInt(table, "Height", 0);
  const float newTilt = script::ReadFloat(table, "Tilt", 0.0f);
  const float newMass = script::ReadFloat(table, "Mass", 1.0f);
  const float strength = script::ReadFloat(table, "SpringStrength", 3.0f);
  const float newGravity = script::ReadFloat(table, "Gravity", 1.0f);
  const float newFriction = script::ReadFloat(table, "Friction", 0.2f);
  const bool canOverlap = script::ReadBool(table, "CanOverlap", true);
  const bool floor = script::ReadBool(table, "HasFloor", false);
  // Written as "not above 0" so that a NaN is refused too.
  if (image.empty() || type.empty() || width <= 0 || height <= 0 || !(newMass > 0.0f) || !(strength > 0.0f) ||
      !(newFriction > 0.0f))
    return false;
  // Multiplied in 64 bits, since 70000 x 70000 doesn't fit in 32. Render addresses its vertices
  // with 16-bit indices, which is why the grid has to stay small.
  if (static_cast<int64_t>(width) * height > kMaxNodes) {
    LOG(MSG_BADDATA) << "Soft body " << path << ": a grid of " << width << " x " << height << " nodes is more than "
                     << kMaxNodes << " can be drawn";
    return false;
  }

  // The lower limit ends up in 0.0001..1 and the upper in 1..2; a file without the field gets
  // 0.0001 and 1. Step divides by both, so neither may be 0.
  tension = {std::clamp(limits.x, 0.0001f, 1.0f), std::clamp(limits.y, 1.0f, 2.0f)};
  gravity = newGravity;
  friction = newFriction;
  hasFloor = floor;
  noOverlap = !canOverlap;
  // Has to come before Init, whose rest positions use the sine and cosine stored here.
  SetTilt(newTilt, false);
  Init(image, width, height, TypeFlags(type), newMass, strength);
  bool known = false;
  const uint32_t pins = ClampingFlags(clamping, &known);
  if (!clamping.empty() && known) SetClamping(pins, false);

  const script::LuaObject forceList = script::GetField(table, "Forces");
  if (forceList.IsTable()) {
    // A "Forces" list wins; the single "Force" table is looked at when there is no list.
    ReadForces(forceList, this, forces);
  } else {
    const script::LuaObject single = script::GetField(table, "Force");
    if (single.IsTable()) {
      if (std::unique_ptr<SFXSoftbodyForce> force =
              SFXSoftbodyForce::Create(script::ReadString(single, "Type", "invalid"), this)) {
        force->Load(single);
        forces.push_back(std::move(force));
      }
    }
  }
  const script::LuaObject clickList = script::GetField(table, "ClickForces");
  if (clickList.IsTable()) ReadForces(clickList, this, clickForces);

  startTime = script::ReadVec2(table, "StartTime", {0.0f, 0.0f});
  // Comes last because pins and forces shape the run ahead. When the cache supplies the body the
  // simulation is skipped; otherwise the simulated body is handed to the cache.
  if (!useCache || !SFXSoftbodyCache::Apply(path, this)) {
    const float t = std::min(num::Random::Global().RangeFloat(startTime.x, startTime.y), kMaxStartTime);
    if (t > 0.001f) PreSimulate(t);
    if (useCache) SFXSoftbodyCache::Store(path, this);
  }
  return true;
}

// Returns the seconds handed to Update, or 0 for a body that isn't initialised and for a time that
// is not above 0, NaN included.
float SFXSoftbody::PreSimulate(float t) {
  if (!initialised || !(t > 0.0f)) return 0.0f;
  // The time is the file's; the work is the time's steps over the whole
  // body, and it is the work that stalls the frame that loads the body.
  const int64_t perStep = static_cast<int64_t>(nodes.size() + springs.size());
  const int64_t steps = static_cast<int64_t>(std::min(t, kMaxStartTime) / kStep);
  // Work is counted in node and spring updates: a 10 x 10 cloth has 100 nodes and 342 springs, so
  // each step costs 442.
  if (perStep > 0 && steps * perStep > kMaxStartWork) {
    const int64_t allowed = kMaxStartWork / perStep;
    const float ran = static_cast<float>(allowed) * kStep;
    char asked[32], given[32];
    std::snprintf(asked, sizeof(asked), "%g", static_cast<double>(t));
    std::snprintf(given, sizeof(given), "%.3g", static_cast<double>(ran));
    LOG(MSG_BADDATA) << "Soft body " << fileName << ": \"StartTime\" " << asked << " s over " << nodes.size()
                     << " nodes and " << springs.size() << " springs is more than the " << kMaxStartWork
                     << " updates a load may take; it runs ahead " << given << " s";
    // The extra half step keeps rounding from losing the last allowed step: Update runs the whole
    // steps and keeps the half as its leftover.
    t = ran + 0.5f * kStep;
  }
  Update(t);
  return t;
}

// Springs and grid point into the nodes, so they are emptied together. The clamping flags, tilt,
// image name and sizes stay, and SetTilt relies on that to rebuild the same body.
void SFXSoftbody::Clear() {
  nodes.clear();
  springs.clear();
  grid.clear();
  forces.clear();
  clickForces.clear();
  restPositions.clear();
  clickClock.remaining = -1.0f;
  initialised = false;
  warm = 1.0f;
}

// The present distance becomes the rest length, so both nodes must already stand at rest.
void SFXSoftbody::AddSpring(Node* p, Node* q, float strength) {
  springs.push_back({p, q, (p->position - q->position).Length(), strength});
}

// Clears first, so after a failure the body is empty and not initialised, and Update and Render
// return at once.
bool SFXSoftbody::Init(const std::string& image, int32_t newColumns, int32_t newRows, uint32_t flags, float newMass,
                       float newSpringStrength) {
  Clear();
  imageName = image;
  sprite.Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  sprite.pos = {0.0f, 0.0f};
  sprite.size = {1.0f, 1.0f};
  if (!sprite.HasImage() || newColumns <= 0 || newRows <= 0 ||
      static_cast<int64_t>(newColumns) * newRows > kMaxNodes)
    return false;
  imageSize = {0.0f, 0.0f};
  sprite.GetImageSize(imageSize, 1.0f);
  typeFlags = flags;
  mass = newMass;
  springStrength = newSpringStrength;
  columns = newColumns;
  rows = newRows;
  boundsMin = boundsMax = {0.0f, 0.0f};

  // Springs point into the node list: it is never resized after this.
  nodes.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  grid.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), nullptr);
  // Row by row, so a node's place in the list equals its grid index, column + row x columns. The
  // first and last nodes are therefore opposite corners, which GetSpan uses, and restPositions
  // follows the same order.
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      const math::Vec2 rest = RestPosition(c, r);
      restPositions.push_back(rest);
      Node node;
      node.column = c;
      node.row = r;
      node.origin = node.position = fixed ? rest : pos + rest;
      node.mass = mass;
      nodes.push_back(node);
      grid[static_cast<size_t>(c + r * columns)] = &nodes.back();
    }

  const float s = springStrength;
  // Each node links to nodes above it or to its left, the upper right one included, so these sets
  // join a pair once. GetNode returns null beyond the edge, and such links are left out.
  for (int32_t c = 0; c < columns; ++c)
    for (int32_t r = 0; r < rows; ++r) {
      Node* n = GetNode(c, r);
      auto link = [&](int32_t oc, int32_t orow, float strength) {
        if (Node* other = GetNode(oc, orow)) AddSpring(n, other, strength);
      };
      if (flags & kSpringsStructural) {
        link(c - 1, r, s);
        link(c, r - 1, s);
      }
      if (flags & kSpringsShear) {
        link(c - 1, r - 1, s);
        link(c + 1, r - 1, s);
      }
      // Reaches over one node at double strength, which resists folding.
      if (flags & kSpringsBend) {
        link(c - 2, r, 2.0f * s);
        link(c, r - 2, 2.0f * s);
        link(c - 2, r - 2, 2.0f * s);
      }
      Widen(boundsMin, boundsMax, n->position);
    }
  // Braces between the four corners hold the overall shape, the top edge and one diagonal three
  // times as strongly as the others. In a single row or column some corners are the same node; a
  // spring from a node to itself has length 0, and Step skips it.
  if (flags & kSpringsCorners) {
    Node* topLeft = GetNode(0, 0);
    Node* topRight = GetNode(columns - 1, 0);
    Node* bottomLeft = GetNode(0, rows - 1);
    Node* bottomRight = GetNode(columns - 1, rows - 1);
    AddSpring(bottomLeft, topLeft, 2.0f * s);
    AddSpring(bottomRight, topLeft, 2.0f * s);
    AddSpring(bottomRight, bottomLeft, 2.0f * s);
    AddSpring(bottomRight, topRight, 2.0f * s);
    AddSpring(topRight, topLeft, 6.0f * s);
    AddSpring(topRight, bottomLeft, 6.0f * s);
  }
  initialised = true;
  return true;
}

// A free body has its place in the middle of the picture's width and seven tenths down its height,
// matching GetOrigin. A fixed body is laid out from its top left corner.
math::Vec2 SFXSoftbody::RestPosition(int32_t c, int32_t r) const {
  const float w = imageSize.x, h = imageSize.y;
  const float fc = static_cast<float>(c), fr = static_cast<float>(r);
  if (!fixed)
    return {fc * w / static_cast<float>(columns) - 0.5f * w, fr * h / static_cast<float>(rows) - 0.7f * h};
  // The outer nodes lie on the picture's edges: a width of 0.4 over 5 columns gives 0, 0.1, 0.2,
  // 0.3 and 0.4. A single column would divide by 0 and is put at 0.
  const float x = columns < 2 ? 0.0f : fc * w / static_cast<float>(columns - 1);
  const float y = rows < 2 ? 0.0f : fr * h / static_cast<float>(rows - 1);
  // A tilt of up to 0.005 degrees counts as none. Beyond that the point is turned about the
  // picture's centre; the stored sine belongs to the size of the tilt, so its sign picks the
  // direction below.
  if (std::fabs(tilt) <= 0.005f) return {x, y};
  const float dx = x - w / 2.0f, dy = y - h / 2.0f;
  const float s = tiltSin, k = tiltCos, a = ScreenH() / ScreenW();
  if (tilt > 0.0f) return {w / 2.0f + a * (k * dx - s * dy), h / 2.0f + s * dx + k * dy};
  return {w / 2.0f + a * (k * dx + s * dy), h / 2.0f - s * dx + k * dy};
}

// Refreshes the table without moving a node; Step takes its floor height from it.
void SFXSoftbody::ComputeRestPositions() {
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c)
      restPositions[static_cast<size_t>(c + r * columns)] = RestPosition(c, r);
}

// With rebuild the whole body is made anew, pinned and run ahead again. Without it a fixed body
// gets new rest positions and its nodes stay where they are.
void SFXSoftbody::SetTilt(float degrees, bool rebuild) {
  tilt = degrees;
  tiltSin = std::sin(std::fabs(degrees) * 0.01745f);
  tiltCos = std::cos(std::fabs(degrees) * 0.01745f);
  if (rebuild) {
    // Init clears the forces; the rebuilt body keeps them.
    std::vector<std::unique_ptr<SFXSoftbodyForce>> keptForces = std::move(forces);
    std::vector<std::unique_ptr<SFXSoftbodyForce>> keptClicks = std::move(clickForces);
    Init(imageName, columns, rows, typeFlags, mass, springStrength);
    forces = std::move(keptForces);
    clickForces = std::move(keptClicks);
    // Forced because the flags haven't changed while Init has made new, unpinned nodes; without
    // the force the call would return early.
    SetClamping(clampFlags, true);
    if (startTime.LengthSquared() > 1e-7f) {
      const float t = std::min(num::Random::Global().RangeFloat(startTime.x, startTime.y), kMaxStartTime);
      if (t > 0.0f) PreSimulate(t);
    }
  } else if (initialised && fixed && !restPositions.empty()) {
    ComputeRestPositions();
  }
}

// The same flags again do nothing unless forced. New flags replace the old pins, since each node
// is released first.
void SFXSoftbody::SetClamping(uint32_t flags, bool force) {
  if (!initialised || (!force && flags == clampFlags)) return;
  clampFlags = flags;
  for (Node& node : nodes) node.pinned = false;
  auto pin = [&](int32_t c, int32_t r) {
    if (Node* n = GetNode(c, r)) n->pinned = true;
  };
  const int32_t lastC = columns - 1, lastR = rows - 1;
  if (flags & kPinTopLeft) pin(0, 0);
  if (flags & kPinTopRight) pin(lastC, 0);
  if (flags & kPinBottomLeft) pin(0, lastR);
  if (flags & kPinBottomRight) pin(lastC, lastR);
  // The edges leave out their ends: corners have flags of their own, so an edge flag alone leaves
  // its corners free.
  for (int32_t r = 1; r < lastR; ++r) {
    if (flags & kPinLeft) pin(0, r);
    if (flags & kPinRight) pin(lastC, r);
  }
  for (int32_t c = 1; c < lastC; ++c) {
    if (flags & kPinTop) pin(c, 0);
    if (flags & kPinBottom) pin(c, lastR);
  }
}

// Opens a window of one second in which Step applies the click forces; another click during it
// starts the second anew.
void SFXSoftbody::StartClickForces() {
  if (clickForces.empty()) return;
  clickClock.start = clickClock.remaining = 1.0f;
}

// --- Queries --------------------------------------------------------------------

SoftbodyNode* SFXSoftbody::GetNode(int32_t column, int32_t row) {
  // Null outside the grid is part of the contract: Init and ConstrainNode ask for neighbours
  // without checking the border first.
  if (column < 0 || row < 0 || column >= columns || row >= rows) return nullptr;
  const size_t i = static_cast<size_t>(column + row * columns);
  return i < grid.size() ? grid[i] : nullptr;
}

const SoftbodyNode* SFXSoftbody::GetNode(int32_t column, int32_t row) const {
  return const_cast<SFXSoftbody*>(this)->GetNode(column, row);
}

math::Vec2 SFXSoftbody::GetOrigin() const {
  if (fixed) return pos;
  return pos + math::Vec2(-0.5f * imageSize.x, -0.7f * imageSize.y);
}

void SFXSoftbody::GetBounds(math::Vec2& minimum, math::Vec2& maximum) const {
  // The same scale and place as in ToScreen, so the box fits the drawn body.
  const math::Vec2 k(scale * scaleXY.x, scale * scaleXY.y);
  minimum = {boundsMin.x * k.x + pos.x, boundsMin.y * k.y + pos.y};
  maximum = {boundsMax.x * k.x + pos.x, boundsMax.y * k.y + pos.y};
}

math::Vec2 SFXSoftbody::GetFirstNodeOffset() const {
  if (nodes.empty()) return {0.0f, 0.0f};
  return {nodes.front().position.x * scale * scaleXY.x, nodes.front().position.y * scale * scaleXY.y};
}

// Not multiplied by the scale, unlike GetFirstNodeOffset.
math::Vec2 SFXSoftbody::GetSpan() const {
  if (nodes.empty()) return {0.0f, 0.0f};
  return nodes.back().position - nodes.front().position;
}

// The box rejects most distant points cheaply; then the quad between the four corner nodes
// decides. Cloth bulging past the straight lines between the corners doesn't count, and neither
// does a single row or column.
bool SFXSoftbody::Contains(const math::Vec2& point) const {
  math::Vec2 low, high;
  GetBounds(low, high);
  if (point.x < low.x || point.y < low.y || point.x > high.x || point.y > high.y) return false;
  if (columns < 2 || rows < 2) return false;
  const math::Vec2 k(scale * scaleXY.x, scale * scaleXY.y);
  auto corner = [&](int32_t c, int32_t r) {
    const Node* n = GetNode(c, r);
    return math::Vec2(n->position.x * k.x + pos.x, n->position.y * k.y + pos.y);
  };
  const math::Vec2 quad[4] = {corner(0, 0), corner(columns - 1, 0), corner(columns - 1, rows - 1),
                              corner(0, rows - 1)};
  return math::PointInQuad(quad, point);
}

// --- Simulation -----------------------------------------------------------------

void SFXSoftbody::Update(float dt) {
  if (!initialised) return;
  // Time short of a whole step is carried to the next call. If the step were 0.01 s, a leftover of
  // 0.004 and a frame of 0.018 would give two steps and leave 0.002.
  float t = leftover + dt;
  while (t >= kStep) {
    t -= kStep;
    if (!Step()) {
      // Drawn from where the step took it, the body would fill the screen
      // with its flying triangles (or show nothing): it starts again at rest.
      ResetRunaway();
      break;
    }
  }
  // After a runaway the steps still due are dropped, so the next frame doesn't have to catch up on
  // them.
  leftover = t >= kStep ? 0.0f : t;
}

// The message comes once per body, but each runaway halves the springs again: strength 8 becomes
// 4, then 2, until the body holds. The springStrength field keeps its value, so a rebuild through
// SetTilt starts from full strength.
void SFXSoftbody::ResetRunaway() {
  if (runaways_++ == 0) {
    char strength[32];
    std::snprintf(strength, sizeof(strength), "%g", static_cast<double>(springStrength));
    LOG(MSG_BADDATA) << "Soft body " << fileName << ": its nodes ran away to no finite place (its springs, "
                     << "\"SpringStrength\" " << strength << ", are too strong for its step); it is put "
                     << "back to its rest shape with its springs at half strength";
  }
  for (Node& node : nodes) {
    node.position = node.origin;
    node.velocity = {0.0f, 0.0f};
  }
  for (Spring& spring : springs) spring.strength *= 0.5f;
  boundsMin = {9999.9f, 9999.9f};
  boundsMax = {-9999.9f, -9999.9f};
  for (const Node& node : nodes) Widen(boundsMin, boundsMax, node.position);
  // Forces start over together with the nodes.
  for (auto& force : forces) force->Reset();
  for (auto& force : clickForces) force->Reset();
}

// Forces tick and may act on the springs, springs change the velocities, forces act on the nodes,
// and after that the positions move. False means that a free node went out of range or became NaN;
// Update then has to reset the body.
bool SFXSoftbody::Step() {
  constexpr float h = kStep;
  const bool clicking = clickClock.remaining >= 0.0f;
  for (auto& force : forces) {
    force->Tick(h);
    force->ApplyToSprings(h, springs);
  }
  if (clicking)
    for (auto& force : clickForces) {
      force->Tick(h);
      force->ApplyToSprings(h, springs);
    }

  const bool limited = tension.x * tension.x + tension.y * tension.y > 1e-7f;
  for (Spring& spring : springs) {
    Node& p = *spring.nodeP;
    Node& q = *spring.nodeQ;
    if (p.pinned && q.pinned) continue;
    const math::Vec2 d = p.position - q.position;
    const float length = d.Length();
    // Ends this close give no usable direction, and dividing by the length would throw them apart.
    if (length <= 0.0001f) continue;
    // Positive when stretched, which pulls the ends together, and negative when squeezed. Rest
    // length 0.1, length 0.12 and strength 3 give 0.03, the speed each end of mass 1 gains. The
    // step time is not a factor, so the strength is tied to the length of a step.
    float u = (length - spring.restLength) * spring.strength * 0.5f;
    if (limited && spring.restLength > 0.0f) {
      // Past the limits the spring changes its character. Squeezed to 0.4 with a limit of 0.8, it
      // pushes with 0.5 x 0.33 = 0.165 of its force; stretched to 1.5 with a limit of 1.2, it
      // pulls with 1.25 x 3 = 3.75 times its force.
      const float ratio = length / spring.restLength;
      if (ratio < tension.x) u = u * (ratio / tension.x) * 0.33f;
      else if (ratio > tension.y) u = u * (ratio / tension.y) * 3.0f;
    }
    // Dividing by the length here makes the vector d below a pure direction.
    const float f = u * warm / length;
    if (!p.pinned) p.velocity -= d * (f / p.mass);
    if (!q.pinned) q.velocity += d * (f / q.mass);
  }

  for (auto& force : forces) force->ApplyToNodes(h, nodes);
  if (clickClock.remaining >= 0.0f) {
    clickClock.Tick(h);
    // In the step that ends the window the click forces act one last time and are then reset for
    // the next click.
    const bool ended = clickClock.remaining < 0.0f;
    for (auto& force : clickForces) {
      force->ApplyToNodes(h, nodes);
      if (ended) force->Reset();
    }
  }

  if (!nodes.empty()) {
    boundsMin = {9999.9f, 9999.9f};
    boundsMax = {-9999.9f, -9999.9f};
    // Friction is the time in seconds in which speed falls to about 37 percent, so a larger value
    // lets the body swing longer. A friction of 0 stops the nodes after each step, and the clamp
    // keeps a negative one from adding speed.
    float k = std::exp(-h / friction);
    k = IsNaN(k) ? 0.0f : std::clamp(k, 0.0f, 1.0f);
    float floorY = 0.0f;
    if (hasFloor) {
      // The floor is the rest height of the first node in the bottom row.
      const size_t i = static_cast<size_t>((rows - 1) * columns);
      floorY = i < restPositions.size() ? restPositions[i].y : 0.0f;
      if (!fixed) floorY += pos.y;
    }
    const float g = warm * gravity * h;
    bool held = true;
    for (Node& node : nodes) {
      // Pinned nodes keep their place and skip the range test, but still count for the bounds.
      if (!node.pinned) {
        node.velocity.y += g;
        node.position.x += h * node.velocity.x;
        node.position.y += h * node.velocity.y;
        if (hasFloor && node.position.y > floorY) node.position.y = floorY;
        node.velocity.x *= k;
        node.velocity.y *= k;
        if (noOverlap) ConstrainNode(node);
        // Written so that a NaN fails it too.
        held = held && std::fabs(node.position.x) < kRunawayDistance && std::fabs(node.position.y) < kRunawayDistance;
      }
      Widen(boundsMin, boundsMax, node.position);
    }
    if (!held) return false;
  }
  // After Relax springs and gravity start at a hundredth of their strength and grow by 0.1 percent
  // a step, reaching full strength after about 4600 steps.
  if (warm < 1.0f) warm = std::min(1.0f, warm * 1.001f);
  return true;
}

// Keeps a node at least two pixels of screen width inside its neighbours, so rows and columns
// can't change order. Step walks the nodes row by row, so the upper and left neighbours have
// already moved in this step. Where both limits clash, the lower and right ones win because they
// come later.
void SFXSoftbody::ConstrainNode(Node& node) {
  const float m = 2.0f / ScreenW();
  if (const Node* above = GetNode(node.column, node.row - 1)) node.position.y = std::max(node.position.y, above->position.y + m);
  if (const Node* below = GetNode(node.column, node.row + 1)) node.position.y = std::min(node.position.y, below->position.y - m);
  if (const Node* left = GetNode(node.column - 1, node.row)) node.position.x = std::max(node.position.x, left->position.x + m);
  if (const Node* right = GetNode(node.column + 1, node.row)) node.position.x = std::min(node.position.x, right->position.x - m);
}

// Lays the body out from its pins without simulating it. Velocities and forces are cleared and the
// warm factor starts low, so the springs don't jerk the new layout.
void SFXSoftbody::Relax() {
  warm = 0.01f;
  for (Node& node : nodes) node.velocity = {0.0f, 0.0f};
  for (auto& force : forces) force->Reset();
  for (auto& force : clickForces) force->Reset();

  // One flag a node: a body of thousands of nodes looks its nodes up in
  // every pass.
  std::vector<char> placedFlags(nodes.size(), 0);
  bool anyPlaced = false;
  auto isPlaced = [&](const Node* n) { return placedFlags[static_cast<size_t>(n - nodes.data())] != 0; };
  auto place = [&](const Node* n) {
    placedFlags[static_cast<size_t>(n - nodes.data())] = 1;
    anyPlaced = true;
  };
  for (Spring& spring : springs) {
    Node& p = *spring.nodeP;
    Node& q = *spring.nodeQ;
    // This first loop wants exactly one pinned end and moves the free one along the spring to its
    // rest length. A node tied to several pins ends where its last such spring puts it.
    if (p.pinned == q.pinned) continue;
    const math::Vec2 d = q.position - p.position;
    const float length = d.Length();
    if (length <= 0.0f) continue;
    const math::Vec2 n = d / length;
    if (q.pinned) {
      p.position = q.position - n * spring.restLength;
      place(&p);
    } else {
      q.position = p.position + n * spring.restLength;
      place(&q);
    }
  }
  // Without a pin there is nothing to lay the body out from, and the nodes stay put.
  if (!anyPlaced) return;

  // Each pass places the free nodes joined to placed or pinned ones; a
  // body whose springs reach every node settles in as many passes as its
  // longest chain from a pin.
  const size_t passLimit = nodes.size() + 1;
  for (size_t pass = 0; pass < passLimit; ++pass) {
    int32_t count = 0;
    bool settled = false;
    for (Spring& spring : springs) {
      Node& p = *spring.nodeP;
      Node& q = *spring.nodeQ;
      if (p.pinned && q.pinned) continue;
      const math::Vec2 d = q.position - p.position;
      const float length = d.Length();
      if (length <= 0.0f) continue;
      const math::Vec2 n = d / length;
      // A free end not yet placed is set from wherever the other end stands now; the other end is
      // placed when this one is already settled.
      if (!p.pinned && !isPlaced(&p)) {
        p.position = q.position - n * spring.restLength;
        place(&p);
        ++count;
      } else if (q.pinned || isPlaced(&q)) {
        settled = true;
      } else {
        q.position = p.position + n * spring.restLength;
        place(&q);
        ++count;
      }
    }
    // A node is placed at most once, so a pass soon finds nothing left to place and the loop ends;
    // the pass limit is a backstop.
    if (!settled || count < 1) break;
  }
}

// --- Drawing --------------------------------------------------------------------

math::Vec2 SFXSoftbody::ToScreen(const math::Vec2& p, const math::Vec2& offset, float zoom) const {
  // The result is in fractions of the screen, which Render turns into pixels. With place 0.5, view
  // 0.2, node 0.1, scale 2 and zoom 1.5 it is (0.3 + 0.2) x 1.5 = 0.75.
  return {((pos.x - offset.x) + p.x * scale * scaleXY.x) * zoom, ((pos.y - offset.y) + p.y * scale * scaleXY.y) * zoom};
}

void SFXSoftbody::Render(const math::Vec2& offset, float zoom) {
  // Reset before the early returns, so a body that isn't drawn reports 0 triangles.
  drawnTriangles_ = 0;
  Graphics* g = Graphics::Instance();
  if (!initialised || !g || nodes.empty()) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
  math::Vec2 uv1, uv2;
  sprite.GetUVRect(uv1, uv2);
  ScreenVertex* out = GetScratchVertices();
  uint16_t* indices = GetScratchIndices();
  auto put = [&](ScreenVertex& v, const math::Vec2& p, float u, float tv) {
    const math::Vec2 s = ToScreen(p, offset, zoom);
    v = {s.x * w + static_cast<float>(m.offsetX), s.y * h + static_cast<float>(m.offsetY), 0.0f, 1.0f, colour, u, tv};
  };
  int32_t vertexCount = 0, indexCount = 0;
  const auto n = static_cast<int32_t>(nodes.size());
  if (columns == 1 || rows == 1) {
    // A chain: a ribbon as wide as the image across it.
    const bool horizontal = rows == 1;
    const float half = 0.5f * (horizontal ? imageSize.y : imageSize.x);
    for (int32_t i = 0; i < n; ++i) {
      const Node& a = nodes[static_cast<size_t>(i)];
      const Node& b = nodes[static_cast<size_t>((i + 1) % n)];
      math::Vec2 dir((b.position.x - a.position.x) * scaleXY.x, (b.position.y - a.position.y) * scaleXY.y);
      const float length = dir.Length();
      math::Vec2 side = length > 0.0f ? math::Vec2(dir.y / length, -dir.x / length) * half : math::Vec2();
      const float along = static_cast<float>(i) / static_cast<float>(n);
      ScreenVertex* v = out + 2 * i;
      if (horizontal) {
        const float u = uv1.x + (uv2.x - uv1.x) * along;
        put(v[0], a.position + side, u, uv1.y);
        put(v[1], a.position - side, u, uv2.y);
      } else {
        const float tv = uv1.y + (uv2.y - uv1.y) * along;
        put(v[0], a.position + side, uv1.x, tv);
        put(v[1], a.position - side, uv2.x, tv);
      }
    }
    vertexCount = 2 * n;
    for (int32_t i = 0; i + 1 < n; ++i) {
      // Two vertices a node, two triangles a link: link 1 uses the vertices 2, 3, 5 and 2, 5, 4.
      const auto b = static_cast<uint16_t>(2 * i);
      for (uint16_t k : {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 3), b, static_cast<uint16_t>(b + 3),
                         static_cast<uint16_t>(b + 2)})
        indices[indexCount++] = k;
    }
  } else {
    // Swapping the left and right texture edges mirrors the picture and leaves the nodes alone.
    if (mirrored) std::swap(uv1.x, uv2.x);
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c) {
        // This branch has at least two columns and two rows, so neither divisor is 0.
        const float u = uv1.x + (uv2.x - uv1.x) * static_cast<float>(c) / static_cast<float>(columns - 1);
        const float tv = uv1.y + (uv2.y - uv1.y) * static_cast<float>(r) / static_cast<float>(rows - 1);
        put(out[vertexCount++], GetNode(c, r)->position, u, tv);
      }
    // From the bottom row up: where the body folds over itself, the upper rows are drawn later and
    // cover the lower ones.
    for (int32_t r = rows - 2; r >= 0; --r)
      for (int32_t c = 0; c + 1 < columns; ++c) {
        // With 4 columns the cell at column 1, row 2 has the corners 9, 10, 13 and 14.
        const auto tl = static_cast<uint16_t>(c + r * columns);
        const auto tr = static_cast<uint16_t>(tl + 1);
        const auto bl = static_cast<uint16_t>(tl + columns);
        const auto br = static_cast<uint16_t>(bl + 1);
        const uint16_t triangles[2][3] = {{tl, br, bl}, {tl, tr, br}};
        for (const auto& t : triangles) {
          uint16_t a = t[0], b = t[1], c2 = t[2];
          // A fold turns a triangle over and makes this area negative; swapping two corners gives
          // all triangles the same winding. Bodies without overlap skip the test, as ConstrainNode
          // keeps their nodes in order.
          if (!noOverlap) {
            const ScreenVertex &va = out[a], &vb = out[b], &vc = out[c2];
            const float area = (vc.y - vb.y) * (vb.x - va.x) - (vc.x - vb.x) * (vb.y - va.y);
            if (area < 0.0f) std::swap(b, c2);
          }
          indices[indexCount++] = a;
          indices[indexCount++] = b;
          indices[indexCount++] = c2;
        }
      }
  }
  // A single node makes no triangle.
  if (indexCount == 0) return;
  if (additive) g->SetAdditiveBlending(true);
  sprite.BindTexture();
  g->DrawIndexedArray(out, vertexCount, indices, indexCount, Graphics::kTriangleList);
  if (additive) g->SetAdditiveBlending(false);
  drawnTriangles_ = indexCount / 3;
}

// Draws nodes as red strokes, springs as green lines and the bounds as a half-transparent blue
// box. All go through ToScreen, so they lie over the picture that Render draws.
void SFXSoftbody::DebugDraw(const math::Vec2& offset, float zoom) {
  if (!initialised) return;
  dd::DdMan& dd = dd::DdMan::Instance();
  const math::Vec2 tick(5.0f * scale / ScreenW(), 5.0f * scale / ScreenH());
  for (const Node& node : nodes) {
    const math::Vec2 p = ToScreen(node.position, offset, zoom);
    dd.AddLine2D(p - tick, p + tick, 0xFFFF0000u);
  }
  for (const Spring& spring : springs)
    dd.AddLine2D(ToScreen(spring.nodeP->position, offset, zoom), ToScreen(spring.nodeQ->position, offset, zoom),
                 0xFF00FF00u);
  dd.AddBox2D(ToScreen(boundsMin, offset, zoom), ToScreen(boundsMax, offset, zoom), 0x800000FFu);
}

}  // namespace vfx
