#pragma once
// One animated object of a background scene: an image decal (still, moving,
// spinning, bobbing, glowing or scrolling its texture), a particle system, a
// vertex or biped animation, a soft body, or a kind registered by name. The
// scene makes elements from the entries of its file's "Background" table,
// keeps them in its back or front list by the sign of their Sort, ticks the
// ones in view and draws them in its two passes.
//
// Positions and sizes are fractions of the virtual screen in scene
// coordinates; an element at scene position p is drawn at
// (p - view) x scale.

#include <cstdint>
#include <string>

#include "core/scripthelper.h"
#include "core/vec.h"

class WriteLua;

namespace background {

class BGScene;

// Kind codes; the type names of 0 to 9 are those of KindName.
enum ElementKind : int32_t {
  kKindPartSys = 0,
  kKindDecal = 1,
  kKindUVDecal = 2,
  kKindBobDecal = 3,
  kKindRotDecal = 4,
  kKindGlowDecal = 5,
  kKindPanDecal = 6,
  kKindBiped = 7,
  kKindVAnim = 8,
  kKindSoftbody = 9,
  kKindCustom = 11,
  kKindNone = 12,
};

class BGElement {
 public:
  // Placement as read from the file, restored by a reset of the scene.
  struct InitialState {
    math::Vec2 position;
    math::Vec2 size;
    math::Vec2 direction;
    math::Vec2 reentry;
    float sort = 0.0f;
    float rotation = 0.0f;
  };

  explicit BGElement(BGScene* owner);
  virtual ~BGElement();
  BGElement(const BGElement&) = delete;
  BGElement& operator=(const BGElement&) = delete;

  virtual void Render(const math::Vec2& view, float scale) = 0;
  // A red box around the element and its ID.
  virtual void DebugDraw(const math::Vec2& view, float scale);
  virtual void Tick(float dt);
  // The keys every kind has: Size, Pos, Dir, Sort, Rotation and ID.
  virtual void Read(const script::LuaObject& table);
  // The authored settings (those a reset returns to), never where the
  // element's animation has taken it since: a scene saved after it ran
  // starts again as it was made.
  virtual void Write(WriteLua& writer);
  // Both half extents become half the larger side.
  virtual void UpdateExtent();
  virtual void ReloadImages();
  // The scene lets its images go: an element that keeps state tied to its
  // pictures (the drops stop falling) lets go of it too. Nothing by
  // default.
  virtual void ReleaseImages();
  virtual void OnReset();
  virtual void OnClick(const math::Vec2& point);
  virtual bool UsesResource(const std::string& text) const;
  virtual std::string GetResourceName() const;
  // Position, direction, sort, rotation and the initial state.
  virtual void CopyFrom(const BGElement& other);

  // The centre on screen at the view and scale.
  math::Vec2 ScreenCentre(const math::Vec2& view, float scale) const;
  // The box around the centre touches the screen widened by 0.05 each way.
  bool IsVisible(const math::Vec2& view, float scale) const;
  // The rectangle holds the point, edges included; a negative size extends
  // it the other way.
  bool Contains(const math::Vec2& point) const;
  // position <= cornerA and cornerB <= position + size on both axes.
  bool IsInRegion(const math::Vec2& cornerA, const math::Vec2& cornerB) const;
  // Moves by the direction and, once out of view, re-enters from the far
  // side of the screen.
  void MoveWrapped(float dt);
  // Back to the placement read from the file, then OnReset.
  void RestoreInitial();
  // Takes the settings held now as the ones a reset returns to and a save
  // writes: the file's on reading, the editor's when its brush lets the
  // element go.
  virtual void TakeInitialState();
  // The kind's type name for the built-in kinds, the registered one else.
  std::string GetTypeName() const;
  // A new element of the same type for the same scene with this one's
  // settings; null when the type cannot be made.
  BGElement* Clone() const;

  std::string id;
  std::string typeName;
  int32_t kind = kKindNone;
  BGScene* scene;
  math::Vec2 position;
  math::Vec2 size;
  math::Vec2 direction;
  math::Vec2 reentry;
  math::Vec2 halfExtents;
  float sort = 0.0f;
  float rotation = 0.0f;
  bool pickable = true;
  InitialState initial;
  bool hasInitial = false;
};

// The kind code of a type name (without regard to case), 12 when it is
// none of the built-in kinds.
int32_t KindFromName(const std::string& name);
// The type name of a kind code, "unknown" outside 0 to 9.
const char* KindName(int32_t kind);
// A new element of the type for the scene: a built-in kind, or one made by
// the custom kind registry; null when the type is neither.
BGElement* CreateElement(const std::string& typeName, BGScene* scene);
// The element of a "Background" entry, read; null for an entry that is not
// a table, has no "Type" or names no kind that can be made.
BGElement* CreateElementFromTable(BGScene* scene, const script::LuaObject& table);

// What is wrong with a "Background" entry that parses, or empty when it
// can be read: not a table, no or an unknown "Type", a "Pos", "Size" or
// "Dir" that is not a pair of finite numbers, a "Sort", "Rotation" or
// "Alpha" that is not a finite number, or a decal picture that is in no
// data file. The text names the field ("Pos is a string ('left'), not a
// pair of numbers").
std::string FaultOfElementTable(const script::LuaObject& table);

// A text field whose value reads back as it was written: the Lua writer
// turns backslashes into slashes (right for paths), which would change names
// and IDs, so every byte that is not plain text is escaped here instead.
void WriteTextField(WriteLua& writer, const char* name, const std::string& value);

}  // namespace background
