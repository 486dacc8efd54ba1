#pragma once
// Loose images laid over a board's background: each has a position, an
// optional drift that wraps around the screen and a layer that orders them.
// A board that can carry them derives from TransientAddon, which holds a set
// of them with one full-screen background image. The board reads and writes
// the set with its own file (the global tables "Transient" and
// "Transient_Background"), ticks it every frame (without drift while its
// editor is open) and draws it right after its own background image.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/scripthelper.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

class WriteLua;

namespace backdrop {

class TransientSet;

class TransientDecal {
 public:
  explicit TransientDecal(TransientSet* owner);
  virtual ~TransientDecal();
  TransientDecal(const TransientDecal&) = delete;
  TransientDecal& operator=(const TransientDecal&) = delete;

  // Drifts (when move is set and it has a direction), wrapping around the
  // screen; answers what the sprite's animation tick answers.
  virtual bool Tick(float dt, bool move);
  virtual void Render();

  // Loads the image (at its own size) and places the decal.
  void Init(const math::Vec2& newDirection, const math::Vec2& newPosition, const std::string& newImageName);
  // The point on an opaque pixel of the image.
  bool HitTest(const math::Vec2& point);

  ui::UISprite sprite;
  math::Vec2 position;
  // Where it was placed: what is saved, whatever the drift did since.
  math::Vec2 startPosition;
  math::Vec2 direction;
  int32_t layer = 0;
  TransientSet* set;
  std::string imageName;
};

class TransientSet {
 public:
  TransientSet();
  virtual ~TransientSet();
  TransientSet(const TransientSet&) = delete;
  TransientSet& operator=(const TransientSet&) = delete;

  // Reloads every image (after the renderer lost its textures).
  virtual void ReloadImages();
  // Ticks the background's and every decal's animation; decals drift only
  // when move is set.
  virtual void Tick(float dt, bool move);
  // The two drawing steps: the background image, then the decals in layer
  // order.
  virtual void RenderBackground();
  virtual void RenderDecals();

  TransientDecal* Add(const math::Vec2& direction, const math::Vec2& position, const std::string& imageName,
                      int32_t layer);
  // In front of the first decal of a higher layer, else at the end.
  void Insert(TransientDecal* decal);
  // The topmost decal whose image is opaque at the point, or null.
  TransientDecal* HitTest(const math::Vec2& point);
  // Takes the decal out of the set and deletes it.
  void Remove(TransientDecal* decal);
  void SetBackground(const std::string& imageName);
  void Render();
  // True when the file's state held the table "Transient".
  bool Read(script::LuaState* state);
  void Write(WriteLua& writer);

  const std::vector<std::unique_ptr<TransientDecal>>& GetDecals() const { return decals_; }

  ui::UISprite background;

 private:
  std::vector<std::unique_ptr<TransientDecal>> decals_;
};

// The part of a board that carries transient decals. A board starts without
// a set; every operation does nothing (or answers null) until one is given.
class TransientAddon {
 public:
  TransientAddon() = default;
  virtual ~TransientAddon();
  TransientAddon(const TransientAddon&) = delete;
  TransientAddon& operator=(const TransientAddon&) = delete;

  TransientDecal* AddTransient(int32_t layer, const std::string& imageName, const math::Vec2& position,
                               const math::Vec2& direction);
  TransientDecal* HitTestTransient(const math::Vec2& point);
  void RemoveTransient(TransientDecal* decal);

  std::unique_ptr<TransientSet> transients;
};

}  // namespace backdrop
