#pragma once
// A physics puzzle board: loose objects that the player drags, turns and
// slides (pivots, spinners, pickups, swaps, sliders), the volumes they
// settle into and the paths sliders run along, read from and written to a
// Lua file of three global tables, Volumes, Paths and Objects. The board is
// never a minigame itself: a room item or a minigame owns it, forwards the
// left button's presses and releases, ticks it and draws it every frame,
// and asks whether it is solved.
//
// Positions are in puzzle space. The owner draws through a view: a puzzle
// point p lies at (p - offset) x scale on screen, and a screen point s at
// s / scale + offset. The board keeps the view of its last Draw for input.
//
// Board files are data: they run without the standard libraries and under
// the instruction budget of data scripts.

#include <cstdint>
#include <string>

#include "anim/game_base.h"
#include "core/vec.h"
#include "puzzle/puzzle_object.h"
#include "puzzle/puzzle_volume.h"
#include "puzzle/scene_item_list.h"

namespace editor {
class EditorMain;
}

namespace puzzle {

class PuzzleEditor;

class Puzzle : public editor::GameBase {
 public:
  // F4 opens the editor.
  static constexpr int32_t kEditorKey = 115;

  Puzzle() = default;
  // Clears the board; an open editor belongs to whoever opened it (the
  // board itself when F4 did).
  ~Puzzle() override;
  Puzzle(const Puzzle&) = delete;
  Puzzle& operator=(const Puzzle&) = delete;

  // Writes Volumes, Paths and Objects; false when the file cannot be opened.
  bool Save(const std::string& path) override;
  // Appends the file's volumes, paths and objects to what the board holds
  // (a reload clears first); false, logged, when the file does not run.
  bool Load(const std::string& path) override;
  // Deletes every volume, then every object, then every path.
  bool Clear() override;
  std::string GetTypeName() const override { return "puzzle"; }

  virtual void Tick(float dt);
  virtual void Draw(const math::Vec2& offset, float scale);
  virtual void DrawDebug(const math::Vec2& offset, float scale);
  // The pressed object (the topmost hit) becomes the held one; the board's
  // next Tick raises it to the top.
  virtual void OnMouseDown(int32_t source, const math::Vec2& point);
  virtual void OnMouseUp(int32_t source, const math::Vec2& point);
  virtual void OnMouseMove(const math::Vec2& /*from*/, const math::Vec2& /*to*/) {}
  virtual void OnKey(int32_t key);

  // Opens an editor on the board, whoever asks; the one who opens it owns it
  // and calls ForgetEditor before deleting it. An editor with a parent is a
  // plug-in of that shell, which ticks and draws it: the board then leaves
  // it alone but for standing still while it is open.
  void OpenEditor(editor::EditorMain* parent = nullptr);
  void ForgetEditor() {
    editor = nullptr;
    ownsEditor_ = false;
  }

  // Every object is correct (an empty board is).
  bool IsSolved();
  // Solves the incorrect objects in order until one cannot be solved.
  bool SolveAll();
  // Solves the first incorrect object; false when every one is correct.
  bool SolveOne();
  // The first incorrect object and where it should go (puzzle space), for
  // a hint that leaves the move to the player; null when every object is
  // correct or the first incorrect one has nowhere to go.
  PuzObjBase* HintStep(math::Vec2& where);

  // A volume or path died: the objects let go of it.
  void NotifyVolumeRemoved(PuzzleVolume* volume);
  void NotifyPathRemoved(PuzzlePath* path);

  // The first volume holding the point; the first path passing near it.
  PuzzleVolume* VolumeAt(const math::Vec2& point) const;
  PuzzlePath* PathAt(const math::Vec2& point) const;

  // The last element with the ID, or null.
  PuzObjBase* FindObject(int32_t id) const;
  PuzzleVolume* FindVolume(int32_t id) const;
  PuzzlePath* FindPath(int32_t id) const;
  // The smallest ID from 0 up that no element of the list uses.
  int32_t NextObjectId() const;
  int32_t NextVolumeId() const;
  int32_t NextPathId() const;

  // A screen point in puzzle space through the last view, and back.
  math::Vec2 ToPuzzle(const math::Vec2& screen) const { return screen / viewScale + viewOffset; }
  math::Vec2 ToScreen(const math::Vec2& point) const { return (point - viewOffset) * viewScale; }

  SceneItemList<PuzObjBase> objects;
  SceneItemList<PuzzleVolume> volumes;
  SceneItemList<PuzzlePath> paths;
  // The object pressed on, or null; not owned.
  PuzObjBase* held = nullptr;
  math::Vec2 viewOffset{0.0f, 0.0f};
  // Until the first Draw, screen and puzzle space are one.
  float viewScale = 1.0f;
  // The open editor, or null; not owned.
  PuzzleEditor* editor = nullptr;

 private:
  void RaiseHeld();
  // The editor F4 opened is the board's own: its close request deletes it.
  bool ownsEditor_ = false;
};

}  // namespace puzzle
