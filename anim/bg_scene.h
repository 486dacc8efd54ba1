#pragma once
// A background scene: a scrollable, zoomable picture made of a grid of image
// tiles and of animated elements (decals, particle systems, soft bodies,
// vertex and biped animations, kinds registered by name), plus numbered
// paths and waypoints for editing. It is read from a Lua scene file
// (by convention under "backgrounds/") that defines the table "BGScene".
//
// A scene draws in two passes: the background pass draws the visible tiles
// and then the back list (elements whose Sort is negative); the foreground
// pass draws the front list. An owner draws the background pass, its own
// content and panels, then the foreground pass, so back elements lie under
// everything it draws and front elements above. Every frame the owner sets
// the view (ClampView), calls Update and the two passes, and forwards its
// input hooks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_scene_editor.h"
#include "anim/game_base.h"
#include "core/scripthelper.h"
#include "core/spline.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

class WriteLua;

namespace background {

class BGElement;
class BGScene;

// One cell of the tile grid.
struct BGTile {
  ui::UISprite sprite;
  std::string imageName;
  int32_t column = 0;
  int32_t row = 0;
  // The sprite's quad orientation (ui::UISprite::kOrient*): 0 plain, 1 and
  // 3 a quarter turn, 2 a half turn.
  int32_t rotation = 0;
};

class BGPath {
 public:
  static constexpr int32_t kNodeLimit = 50;
  static constexpr float kCacheTolerance = 0.001f;

  explicit BGPath(BGScene* owner) : scene(owner) {}

  BGScene* scene;
  math::SplineCache2D spline{kCacheTolerance, kNodeLimit};
  int32_t id = 0;
};

struct BGWaypoint {
  math::Vec2 position;
  int32_t id = 0;
};

class BGScene : public editor::GameBase {
 public:
  // F2: opens and closes the editor in developer mode.
  static constexpr int32_t kEditorKey = 113;
  // Elements this far outside the screen still count as in view.
  static constexpr float kViewMargin = 0.05f;

  BGScene();
  ~BGScene() override;
  BGScene(const BGScene&) = delete;
  BGScene& operator=(const BGScene&) = delete;

  // Reads the file into the scene and keeps the path as its name. A file
  // that does not run is logged and leaves the scene as it was (false).
  bool Load(const std::string& path) override;
  // Writes the scene as the table "BGScene"; true even when the file cannot
  // be opened (the writer logs that).
  bool Save(const std::string& path) override;
  // Does nothing: a scene is emptied by reading or by ClearContents.
  bool Clear() override { return true; }

  // Closes the editor, rewinds the tiles' animations and puts every element
  // back as it was read.
  virtual void Reset();
  // Input hooks of the owning screen; mouse points in screen fractions.
  virtual bool OnMouseRepeat(int32_t button, const math::Vec2& point);
  virtual bool OnMouseDown(int32_t button, const math::Vec2& point);
  virtual bool OnMouseUp(int32_t button, const math::Vec2& point);
  // From the previous pointer position to the new one; true when an editor
  // is open to take it.
  virtual bool OnMouseMove(const math::Vec2& from, const math::Vec2& to);
  virtual bool OnMouseWheel(int32_t delta);
  virtual bool OnKeyDown(int32_t key);
  virtual bool OnKeyRepeat(int32_t key);

  // Reads the table "BGScene" of a Lua state already run (a storyboard
  // keeps its scene in its own file).
  bool ReadFromState(script::LuaState* state);
  void ReadTables(const script::LuaObject& table);
  void WriteTables(WriteLua& writer);
  void ResetElements();
  // Deletes every element (each letting its images go first), path and
  // waypoint and lets the tiles' images go; the grid stays.
  void ClearContents();

  // Tiles.
  void SetGrid(int32_t width, int32_t height, const math::Vec2& newTileSize, int32_t offsetColumn,
               int32_t offsetRow);
  void SetTile(int32_t column, int32_t row, const std::string& imageName, int32_t rotation);
  void SetBackgroundImage(const std::string& imageName);
  void ClearTiles();
  void ReloadImages();
  // Lets the tiles' images go, and every element its own (ReleaseImages of
  // the elements, back list then front list).
  void ReleaseImages();

  // Elements. The scene owns an element once it is added.
  void AddElement(BGElement* element);
  // Takes the element out without deleting it; false when it is not here.
  bool RemoveElement(BGElement* element);
  bool RemoveElementAt(const math::Vec2& point);
  BGElement* FindElementAt(const math::Vec2& point) const;
  void ClickAt(const math::Vec2& point);
  // A new scene holding copies of the elements lying in the region, moved
  // so that cornerA is their origin.
  BGScene* CopyRegion(const math::Vec2& cornerA, const math::Vec2& cornerB) const;

  // Paths and waypoints.
  bool AddPath(int32_t id, const math::Spline2D& spline);
  BGPath* FindPathAt(const math::Vec2& point) const;
  bool RemovePathAt(const math::Vec2& point);
  BGWaypoint* AddWaypoint(const math::Vec2& position, int32_t id);
  BGWaypoint* FindWaypoint(int32_t id) const;
  // Takes the waypoint out and hands it to the caller; null when none.
  std::unique_ptr<BGWaypoint> RemoveWaypointAt(const math::Vec2& point);

  // View, update and drawing.
  void ClampView(const math::Vec2& position);
  void Update(float dt);
  void RenderBackground(float scale);
  void RenderForeground(float scale);
  void DrawDebug(const math::Vec2& viewPosition, float scale);
  bool EdgeScroll(const math::Vec2& pointer, float dt);

  // The editor in use, or null.
  SceneEditor* GetEditor() const { return editor_.get(); }
  void CloseEditor();

  // The editor framework's maker of scene editors (null: no editor opens).
  static void SetEditorMaker(SceneEditorMaker maker);
  // Whether scenes made from now on leave their view unclamped (touch
  // scrolling scrolls them itself); the framework sets it at start-up.
  static void SetTouchScrolling(bool on);

  const std::string& GetName() const { return name_; }
  const std::vector<std::unique_ptr<BGElement>>& GetBackList() const { return back_; }
  const std::vector<std::unique_ptr<BGElement>>& GetFrontList() const { return front_; }
  const std::vector<std::unique_ptr<BGPath>>& GetPaths() const { return paths_; }
  const std::vector<std::unique_ptr<BGWaypoint>>& GetWaypoints() const { return waypoints_; }
  bool HasTiles() const { return tiles_ != nullptr; }
  BGTile* GetTile(int32_t column, int32_t row) const;
  int32_t GetGridWidth() const { return gridWidth_; }
  int32_t GetGridHeight() const { return gridHeight_; }
  const math::Vec2& GetTileSize() const { return tileSize_; }
  const std::string& GetBackgroundImage() const { return backgroundImage_; }
  int32_t GetLastPathId() const { return lastPathId_; }

  math::Vec2 boundsMin{0.0f, 0.0f};
  math::Vec2 boundsMax{1.0f, 1.0f};
  int32_t origWidth = 0;
  int32_t origHeight = 0;
  math::Vec2 view;
  float renderScale = 1.0f;
  math::Vec2 gridOrigin;
  math::Vec2 gridStep;
  int32_t editorKey = kEditorKey;
  bool unclamped;

 private:
  void DrawList(const std::vector<std::unique_ptr<BGElement>>& list);
  void SortPaths();
  void SortWaypoints();

  math::Vec2 tileSize_;
  int32_t gridWidth_ = 9;
  int32_t gridHeight_ = 9;
  std::unique_ptr<BGTile[]> tiles_;
  std::string backgroundImage_;
  std::vector<std::unique_ptr<BGElement>> back_;
  std::vector<std::unique_ptr<BGElement>> front_;
  std::vector<std::unique_ptr<BGPath>> paths_;
  std::vector<std::unique_ptr<BGWaypoint>> waypoints_;
  std::unique_ptr<SceneEditor> editor_;
  int32_t lastPathId_ = 0;
  std::string name_;
};

// v x asset size / virtual screen size, per axis.
math::Vec2 ScaleAssetVec(const math::Vec2& v);
// A size authored for another screen size, converted to this one.
math::Vec2 ScaleOrigSize(const BGScene& scene, const math::Vec2& size);
// A position authored for another screen size, scaled about the screen's
// centre, for an element of the given raw and converted sizes.
math::Vec2 ScaleOrigPos(const math::Vec2& rawSize, const BGScene& scene, const math::Vec2& rawPos,
                        const math::Vec2& size);

}  // namespace background
