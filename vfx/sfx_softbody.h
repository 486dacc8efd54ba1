#pragma once
// A soft body: an image hung on a grid of point masses joined by springs, as
// cloth, paper, flags, banners and ropes that sag, flutter in the wind and
// swing when clicked. It is set up from a soft-body file (".sbd", a data
// Lua script defining the table "Softbody"), moved by a fixed-step spring
// simulation with the forces of its file, optionally started from the
// settled state the soft-body cache keeps, and drawn as one textured
// triangle mesh (a strip for a one-column or one-row chain).
//
// Lengths are fractions of the virtual screen. A fixed body keeps its nodes
// relative to pos (the background element and room items make fixed
// bodies); an unfixed one keeps them absolute and hangs its image centred
// below a point 0.7 of its height above its bottom.
//
// The step runs on its caller's thread and takes no lock.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_anim_elements.h"
#include "core/counter.h"
#include "core/vec.h"

namespace vfx {

class SFXSoftbodyForce;

// True when the value is not a number.
bool IsNaN(float value);

// One point mass of the grid.
struct SoftbodyNode {
  int32_t column = 0;
  int32_t row = 0;
  // Where it was made; never moved by the simulation.
  math::Vec2 origin;
  math::Vec2 position;
  // Per second.
  math::Vec2 velocity;
  float mass = 1.0f;
  // Held in place: not integrated.
  bool pinned = false;
};

// Two nodes of the grid joined at the distance they had when it was made.
struct SoftbodySpring {
  SoftbodyNode* nodeP = nullptr;
  SoftbodyNode* nodeQ = nullptr;
  float restLength = 0.0f;
  float strength = 0.0f;
};

class SFXSoftbody : public background::SoftbodyResource {
 public:
  using Node = SoftbodyNode;
  using Spring = SoftbodySpring;

  // The simulated time of one step, whatever the frame rate.
  static constexpr float kStep = 0.004f;
  // The meshes go through the renderer's shared scratch arrays (20,000
  // vertices, 16-bit indices): a grid of more nodes than this is refused.
  static constexpr int64_t kMaxNodes = 9000;
  // The most work a load's pre-simulation ("StartTime") may do, in node and
  // spring updates (steps x (nodes + springs)): about a twentieth of a
  // second. A large body gets fewer steps than its file asks for, with a
  // log line; the sample's bodies never reach it.
  static constexpr int64_t kMaxStartWork = 4000000;
  // A node farther than this from the body's origin (in screens), or at no
  // finite place, means the step has run away: the body goes back to its
  // rest shape.
  static constexpr float kRunawayDistance = 1000.0f;

  // Spring-set flags ("Type": "cloth" 3, "paper" 7, anything else 15).
  static constexpr uint32_t kSpringsStructural = 1;
  static constexpr uint32_t kSpringsShear = 2;
  static constexpr uint32_t kSpringsBend = 4;
  static constexpr uint32_t kSpringsCorners = 8;
  // Pinning flags: the corners, then the edges between them.
  static constexpr uint32_t kPinTopLeft = 1;
  static constexpr uint32_t kPinTopRight = 2;
  static constexpr uint32_t kPinBottomLeft = 4;
  static constexpr uint32_t kPinBottomRight = 8;
  static constexpr uint32_t kPinLeft = 16;
  static constexpr uint32_t kPinRight = 32;
  static constexpr uint32_t kPinTop = 64;
  static constexpr uint32_t kPinBottom = 128;

  // fixed: the nodes stay relative to pos.
  explicit SFXSoftbody(bool isFixed);
  ~SFXSoftbody() override;
  SFXSoftbody(const SFXSoftbody&) = delete;
  SFXSoftbody& operator=(const SFXSoftbody&) = delete;

  // The pinning flags of a "Clamping" name (any letter case); 0 for a name
  // the table does not hold.
  static uint32_t ClampingFlags(const std::string& name, bool* known = nullptr);
  // The spring flags of a "Type" name.
  static uint32_t TypeFlags(const std::string& typeName);

  // Reads the soft-body file and sets the body up; false (nothing logged:
  // the owner says which body) when the file does not run, has no table
  // "Softbody" or lacks a required key. With useCache the body starts from
  // the cache's settled state, or pre-simulates and leaves its own there.
  bool Load(const std::string& path, int32_t useCache) override;
  // Builds the grid and its springs anew; the body stays uninitialised
  // when the image does not load.
  virtual bool Init(const std::string& image, int32_t newColumns, int32_t newRows, uint32_t flags, float newMass,
                    float newSpringStrength);
  // Runs as many fixed steps as the time carried over and dt fill.
  virtual void Update(float dt);
  // Lays the free nodes out at their rest distances from the pinned ones
  // and lets the body wake up gently.
  virtual void Relax();
  void Render(const math::Vec2& offset, float zoom) override;
  void DebugDraw(const math::Vec2& offset, float zoom) override;
  // The click forces act for one second (when there are any).
  virtual void StartClickForces();

  // The scene element's names for Update and StartClickForces.
  void Tick(float dt) override { Update(dt); }
  void OnClick() override { StartClickForces(); }

  void SetClamping(uint32_t flags, bool force);
  void SetTilt(float degrees, bool rebuild);
  // The point on the quadrilateral of the four corner nodes as drawn.
  bool Contains(const math::Vec2& point) const;
  math::Vec2 GetOrigin() const;
  // The node bounds as drawn.
  void GetBounds(math::Vec2& minimum, math::Vec2& maximum) const;
  math::Vec2 GetFirstNodeOffset() const;
  math::Vec2 GetSpan() const;
  // The node at the grid place; null outside the grid.
  Node* GetNode(int32_t column, int32_t row);
  const Node* GetNode(int32_t column, int32_t row) const;
  // Keeps a node two pixels clear of its grid neighbours.
  void ConstrainNode(Node& node);

  bool IsLoaded() const { return initialised; }
  bool IsFixed() const { return fixed; }
  // How many times the step ran away and the body was put back to rest.
  int32_t GetRunawayCount() const { return runaways_; }
  // Runs the body ahead by t seconds of simulated time, as loading does
  // ("StartTime"), within kMaxStartWork; the seconds it ran.
  float PreSimulate(float t);

  // What the last Render drew: triangles, and vertices.
  int32_t GetDrawnTriangles() const { return drawnTriangles_; }

  // --- The model -------------------------------------------------------------
  std::vector<Node> nodes;
  std::vector<Spring> springs;
  float springStrength = 3.0f;
  float mass = 1.0f;
  float gravity = 1.0f;
  float friction = 0.2f;
  int32_t columns = 1;
  int32_t rows = 1;
  uint32_t typeFlags = 15;
  uint32_t clampFlags = 0;
  // Nodes by column + row x columns.
  std::vector<Node*> grid;
  std::string imageName;
  float scale = 1.0f;
  math::Vec2 scaleXY{1.0f, 1.0f};
  math::Vec2 boundsMin;
  math::Vec2 boundsMax;
  // Spring-tension limits: (lowest ratio, highest ratio) before the pull is
  // weakened or stiffened.
  math::Vec2 tension;
  math::Vec2 startTime;
  bool mirrored = false;
  bool hasFloor = true;
  bool noOverlap = false;
  std::vector<std::unique_ptr<SFXSoftbodyForce>> forces;
  std::vector<std::unique_ptr<SFXSoftbodyForce>> clickForces;
  math::Counter clickClock{1.0f, -1.0f};
  // The step's response factor: 1, or lower for a while after Relax.
  float warm = 1.0f;
  std::vector<math::Vec2> restPositions;
  float tiltSin = 0.0f;
  float tiltCos = 1.0f;
  float leftover = 0.0f;
  bool initialised = false;
  bool fixed;
  // The file the body was loaded from, for the log.
  std::string fileName;

 private:
  void Clear();
  // One fixed step; false when a node ran away.
  bool Step();
  // Every node back to where it was made, at rest, the springs at half
  // their strength (a step that ran away once would run away again).
  void ResetRunaway();
  void ComputeRestPositions();
  math::Vec2 RestPosition(int32_t column, int32_t row) const;
  void AddSpring(Node* p, Node* q, float strength);
  // The node's position as drawn, in screen fractions.
  math::Vec2 ToScreen(const math::Vec2& position, const math::Vec2& offset, float zoom) const;

  int32_t drawnTriangles_ = 0;
  int32_t runaways_ = 0;
};

}  // namespace vfx
