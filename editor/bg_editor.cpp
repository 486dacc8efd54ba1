/*
 * Edits a background scene in place through interchangeable brushes. The editor registers the
 * brushes by name and key, turns the brush with the arrow keys and, while no brush is active,
 * deletes whatever is right-clicked. The brushes here reach the scene through SceneOf and write
 * straight into it: one numbers waypoints, one saves the region between two corners as a prefab,
 * and one paints tiles or, in its other mode, resizes the grid. Install hands Open to BGScene as
 * the maker of its editor. The editor holds the scene by reference, so the scene must outlive it.
 */
#include "editor/bg_editor.h"

#include <cmath>
#include <cstdio>

#include "anim/bg_element.h"
#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "app/game_script.h"
#include "app/input_keyboard.h"
#include "core/screen_metrics.h"
#include "editor/bg_element_brushes.h"
#include "editor/spline_brush.h"
#include "editor/ui_selection.h"
#include "editor/vfx_drop_brush.h"
#include "gfx/dd_man.h"
#include "ui/ui_manager.h"
#include "vfx/bg_drop_fx.h"

namespace background {

namespace {

BGEditor* gCurrent = nullptr;

constexpr uint32_t kWaypointColour = 0xFFFF0000u;

// Three pixels as a fraction of the screen, so the marker keeps its size at any zoom: on a screen
// 1200 wide the x half size is 3 / 1200 = 0.0025.
math::Vec2 WaypointHalfSize() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return {3.0f / static_cast<float>(m.width), 3.0f / static_cast<float>(m.height)};
}

editor::EditorBrush* MakeSpline(editor::EditorMain& owner) { return new editor::SplineBrush(owner); }
editor::EditorBrush* MakeWaypoint(editor::EditorMain& owner) { return new WayPointBrush(&owner); }
editor::EditorBrush* MakePrefab(editor::EditorMain& owner) { return new PrefabSaveBrush(&owner); }
// The drops kind's own brush, as the visual effects plugged it in (none
// until they do).
editor::EditorBrush* MakeDrops(editor::EditorMain& owner) {
  // Looked up each time a brush is made, not at registration, so a creator plugged in after this
  // editor was built is still found.
  const CustomComponentFactory::CreateComponentData* drops = CustomComponentFactory::Instance().Find("VFXDrop");
  return drops && drops->brushCreator ? drops->brushCreator(owner) : nullptr;
}

}  // namespace

// Null when the brush belongs to some other kind of editor, so callers must test the result.
BGScene* SceneOf(const editor::EditorBrush& brush) {
  auto* editor = dynamic_cast<BGEditor*>(brush.editor);
  return editor ? &editor->GetScene() : nullptr;
}

BGEditor::BGEditor(BGScene& scene)
    : SceneShell(&scene), scene_(scene), gridOrigin_(scene.gridOrigin), gridStep_(scene.gridStep) {
  SetHelpText(kHelp);
  SetLevelName("background");
  // The scene's own grid is the snapping grid.
  SetSnapOrigin(gridOrigin_);
  // A scene with a zero or negative step on either axis leaves the shell's own step in place.
  if (gridStep_.x > 0.0f && gridStep_.y > 0.0f) SetPixelStep(gridStep_);
  EditorMain::RegisterBrush("Spline", '5', &MakeSpline);
  EditorMain::RegisterBrush("Waypoint", 'W', &MakeWaypoint);
  EditorMain::RegisterBrush("Prefab", kF7, &MakePrefab);
  EditorMain::RegisterBrush("Decal", '1', &DecalBrush::Make);
  EditorMain::RegisterBrush("Background", '2', &BackgroundBrush::Create);
  EditorMain::RegisterBrush("Part2D", '3', &PartBrush::Make);
  EditorMain::RegisterBrush("Biped", '4', &BipedBrush::Make);
  EditorMain::RegisterBrush("Softbody", '6', &SoftbodyBrush::Make);
  EditorMain::RegisterBrush("Drops", '7', &MakeDrops);
  EditorMain::RegisterBrush("VAnim", '8', &VAnimBrush::Make);
  gCurrent = this;
}

BGEditor::~BGEditor() {
  // Brushes take their attached elements out of the scene while it and this
  // editor are still whole.
  SetBrush(nullptr);
  DeletePicker();
  if (ui::UIManagerAlive) ui::UIManager::Instance().SetInputEnabled(true);
  // A newer editor may have taken over as the current one, and it must not be cleared by the older
  // one going away.
  if (gCurrent == this) gCurrent = nullptr;
}

BGEditor* BGEditor::Current() { return gCurrent; }

void BGEditor::Install() {
  BGScene::SetEditorMaker(&BGEditor::Open);
  vfx::SetDropBrushMaker(&editor::VFXDropBrush::Create);
}

std::unique_ptr<SceneEditor> BGEditor::Open(BGScene& scene) { return std::make_unique<BGEditor>(scene); }

// The base class sees the key first, but Left and Right go on to the active brush even if it took
// them. Element brushes get the turn through OnRotateKey, the others through OnLeftRight.
bool BGEditor::OnKeyDown(int32_t key) {
  const bool taken = EditorMain::OnKeyDown(key);
  if (key != editor::keys::kLeft && key != editor::keys::kRight) return taken;
  editor::EditorBrush* brush = GetBrush();
  if (!brush) return taken;
  const int32_t degrees = key == editor::keys::kLeft ? -90 : 90;
  if (auto* element = dynamic_cast<ElementBrush*>(brush)) element->OnRotateKey(degrees);
  else brush->OnLeftRight(degrees);
  return true;
}

// Numbering continues from the last path id, so a finished spline is added as a new path.
void BGEditor::OnSplineFinished(const math::Spline2D& spline) { scene_.AddPath(scene_.GetLastPathId() + 1, spline); }

bool BGEditor::OnRightClick(const math::Vec2& point) {
  if (GetBrush()) return false;
  // A zero scale counts as 1 to keep the division below defined.
  const float scale = GetViewScale() != 0.0f ? GetViewScale() : 1.0f;
  // Undoes the view transform used for drawing: point 0.5 at scale 2 with offset 1 gives 0.5 / 2 +
  // 1 = 1.25 in the world.
  const math::Vec2 at = point / scale + GetViewOffset();
  // One click removes at most one thing: an element goes before a waypoint, and a waypoint before
  // a path.
  if (scene_.RemoveElementAt(at)) return true;
  if (scene_.RemoveWaypointAt(at)) return true;
  return scene_.RemovePathAt(at);
}

// ---------------------------------------------------------------- waypoints

void WayPointBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  const math::Vec2 c = (GetMouseWorldPos() - viewOffset) * viewScale;
  const math::Vec2 r = WaypointHalfSize();
  dd::DdMan::Instance().AddBox2D(c - r, c + r, kWaypointColour);
}

void WayPointBrush::OnRelease() {
  BGScene* scene = SceneOf(*this);
  if (!scene) return;
  // Takes the lowest free number, so gaps left by removed waypoints are filled first: with 1, 2
  // and 4 in use the new one is 3. When all numbers up to kHighestNumber are taken, nothing is
  // added.
  for (int32_t id = 1; id <= kHighestNumber; ++id)
    if (!scene->FindWaypoint(id)) {
      scene->AddWaypoint(GetMouseWorldPos(), id);
      return;
    }
}

// Returns true whether or not a waypoint was under the pointer.
bool WayPointBrush::OnRightClick(const math::Vec2& /*pointer*/) {
  if (BGScene* scene = SceneOf(*this)) scene->RemoveWaypointAt(GetMouseWorldPos());
  return true;
}

// ---------------------------------------------------------------- prefabs

void PrefabSaveBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  dd::DdMan& dd = dd::DdMan::Instance();
  const auto screen = [&](const math::Vec2& p) { return (p - viewOffset) * viewScale; };
  // Until the first corner is fixed, a small box follows the pointer; afterwards the box stretches
  // from that corner to the pointer. The small box is sized in world units, so it grows and
  // shrinks with the zoom.
  if (!firstPlaced) {
    firstCorner = GetMouseWorldPos();
    const math::Vec2 r(0.015f, 0.02f);
    dd.AddBox2D(screen(firstCorner - r), screen(firstCorner + r), kColour);
    return;
  }
  secondCorner = GetMouseWorldPos();
  dd.AddBox2D(screen(secondCorner), screen(firstCorner), kColour);
}

void PrefabSaveBrush::OnRelease() {
  // The first release only fixes a corner; the second one asks for a file and saves.
  if (!firstPlaced) {
    firstCorner = GetMouseWorldPos();
    firstPlaced = true;
    return;
  }
  secondCorner = GetMouseWorldPos();
  const std::string path = ::SaveFileDialog("lua", "Save Prefab File", "");
  // A path this short counts as no choice. The brush stays unfinished with its first corner kept,
  // so the next release picks the second corner again.
  if (path.size() <= 3) return;
  if (BGScene* scene = SceneOf(*this)) {
    // The copied region belongs to this function and is freed once it has been saved.
    std::unique_ptr<BGScene> prefab(scene->CopyRegion(secondCorner, firstCorner));
    if (prefab) prefab->Save(path);
  }
  finished = true;
}

// ---------------------------------------------------------------- tiles

BackgroundBrush::BackgroundBrush(editor::EditorMain* owner) : EditorBrush(owner) {
  preview.LoadImage(name);
  // Called to write the help text; while painting it also moves the mode on by one.
  OnCtrl();
}

editor::EditorBrush* BackgroundBrush::Create(editor::EditorMain& owner) {
  auto* brush = new BackgroundBrush(&owner);
  if (editor::UISpriteSet* picker = owner.OpenSpriteSelect(brush, "Backgrounds")) {
    picker->FillFromFiles("backgrounds/*.tga", true);
    for (const char* pattern : {"backgrounds/*.jpg", "backgrounds/*.png", "ui_img/*.jpg", "img/*.jpg", "tiles/*.jpg"})
      picker->FillFromFiles(pattern, false);
    picker->Show(true);
  }
  return brush;
}

void BackgroundBrush::SetImage(const std::string& imageName) {
  name = imageName;
  preview.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  // The current rotation carries over to the newly chosen image.
  preview.orientation = static_cast<uint32_t>(rotation);
}

void BackgroundBrush::OnPicked(const std::string& pickedName) {
  BGScene* scene = SceneOf(*this);
  // In a scene without tiles the picked image becomes the background at once, with no click on the
  // scene needed.
  if (scene && !scene->HasTiles()) {
    scene->ClearTiles();
    scene->SetBackgroundImage(pickedName);
  }
  SetImage(pickedName);
}

// Finds the grid cell under the pointer and its world corner. False means there is no usable cell,
// but the outputs differ: they are left untouched without a scene, with an empty tile size or for
// a far pointer, and are filled in when the cell merely lies outside the grid.
bool BackgroundBrush::TileUnderPointer(int32_t& column, int32_t& row, math::Vec2& corner) {
  BGScene* scene = SceneOf(*this);
  if (!scene) return false;
  const math::Vec2 at = GetMouseWorldPos();
  const math::Vec2 tile = scene->GetTileSize();
  if (tile.x <= 0.0f || tile.y <= 0.0f) return false;
  // With tiles 0.25 wide, a pointer at x = 0.6 gives 2.4, so column 2 with its corner at 0.5. The
  // range test that follows is written as a negated "less than" so that NaN is refused too.
  const float fx = std::trunc(at.x / tile.x), fy = std::trunc(at.y / tile.y);
  // A pointer far outside the grid must not overflow the conversion.
  if (!(std::fabs(fx) < 1e6f && std::fabs(fy) < 1e6f)) return false;
  column = static_cast<int32_t>(fx);
  row = static_cast<int32_t>(fy);
  corner = {static_cast<float>(column) * tile.x, static_cast<float>(row) * tile.y};
  return column >= 0 && column < scene->GetGridWidth() && row >= 0 && row < scene->GetGridHeight();
}

void BackgroundBrush::Render(const math::Vec2& viewOffset, float viewScale) {
  int32_t column = 0, row = 0;
  math::Vec2 corner;
  const bool valid = TileUnderPointer(column, row, corner);
  math::Vec2 size;
  preview.GetImageSize(size, viewScale);
  const math::Vec2 at = (corner - viewOffset) * viewScale;
  // Opacity shows what a click would do: full over a valid cell, half when painting outside the
  // grid, and a quarter while resizing. It goes in the top byte over white, so 128 gives
  // 0x80FFFFFF.
  const uint32_t alpha = painting ? (valid ? 255u : 128u) : 64u;
  preview.SetRect(at, size, 0.0f, (alpha << 24) | 0x00FFFFFFu);
  preview.orientation = static_cast<uint32_t>(rotation);
  preview.Draw();
  dd::DdMan::Instance().AddBox2D(at, at + size, valid ? 0xFFFFFFFFu : 0x80FF0000u);
  DrawHelp();
}

void BackgroundBrush::OnRelease() {
  if (!painting) return;
  BGScene* scene = SceneOf(*this);
  if (!scene) return;
  // Without a tile grid the image fills the background as a whole, and mode and rotation play no
  // part.
  if (!scene->HasTiles()) {
    scene->SetBackgroundImage(name);
    return;
  }
  int32_t column = 0, row = 0;
  math::Vec2 corner;
  TileUnderPointer(column, row, corner);
  const int32_t w = scene->GetGridWidth(), h = scene->GetGridHeight();
  switch (mode) {
    case kSingleTile: scene->SetTile(column, row, name, rotation); break;
    case kColumn:
      for (int32_t j = 0; j < h; ++j) scene->SetTile(column, j, name, rotation);
      break;
    case kRow:
      for (int32_t i = 0; i < w; ++i) scene->SetTile(i, row, name, rotation);
      break;
    default:
      for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i) scene->SetTile(i, j, name, rotation);
      break;
  }
}

// With tiles it clears the cell under the pointer and returns false; only a scene without tiles
// gets true.
bool BackgroundBrush::OnRightClick(const math::Vec2& /*pointer*/) {
  BGScene* scene = SceneOf(*this);
  if (!scene) return false;
  if (scene->HasTiles()) {
    int32_t column = 0, row = 0;
    math::Vec2 corner;
    if (TileUnderPointer(column, row, corner)) scene->SetTile(column, row, "", 0);
    return false;
  }
  return true;
}

void BackgroundBrush::OnCtrl() {
  if (!painting) return;
  // Wraps from 3 back to 0. The names below are indexed by the mode, so they must stay in the
  // order of its values.
  mode = (mode + 1) % 4;
  static const char* const kModes[] = {" SINGLE TILE", " ENTIRE COLUMN", " ENTIRE ROW", " ALL TILES"};
  helpText = std::string("Toggle [CTRL] to change placement mode. Currently ") + kModes[mode];
}

void BackgroundBrush::OnWheel(int32_t steps) {
  if (!painting || steps == 0) return;
  // Adding 3 modulo 4 is one step back without going negative: 0 becomes 3 and 1 becomes 0. Only
  // the sign of steps counts, so a fast spin still turns by one.
  rotation = (rotation + (steps > 0 ? 1 : 3)) % 4;
  preview.orientation = static_cast<uint32_t>(rotation);
}

bool BackgroundBrush::OnKey(int32_t key) {
  if (key == 'M') {
    painting = !painting;
    // OnCtrl restores the painting help text and, as it does on every call, advances the mode.
    if (painting) OnCtrl();
    else helpText = kResizeHelp;
    return true;
  }
  BGScene* scene = SceneOf(*this);
  // The arrow keys resize the grid only outside painting mode and only when there is a grid to
  // resize.
  if (painting || !scene || !scene->HasTiles()) return false;
  // The modifiers as the shell reads them: the platform's, or the hub's.
  constexpr uint32_t kAlt = 18;
  const bool ctrl = editor::IsCtrlDown(), shift = editor::IsShiftDown();
  const bool alt = input::IsAltDown() || input::Keyboard::Instance().IsKeyDown(kAlt);
  const int32_t w = scene->GetGridWidth(), h = scene->GetGridHeight();
  const math::Vec2 tile = scene->GetTileSize();
  // Ctrl wins over the other modifiers and adds a column or row. Removal stops at one column or
  // row, yet the key still counts as handled there; an arrow without a fitting modifier is not.
  // Left and Up pass SetGrid an offset of -1 when adding and 1 when removing, while Right and Down
  // pass zero.
  switch (key) {
    case editor::keys::kLeft:
      if (ctrl) scene->SetGrid(w + 1, h, tile, -1, 0);
      else if (shift) {
        if (w > 1) scene->SetGrid(w - 1, h, tile, 1, 0);
      } else return false;
      return true;
    case editor::keys::kRight:
      if (ctrl) scene->SetGrid(w + 1, h, tile, 0, 0);
      else if (alt) {
        if (w > 1) scene->SetGrid(w - 1, h, tile, 0, 0);
      } else return false;
      return true;
    case editor::keys::kUp:
      if (ctrl) scene->SetGrid(w, h + 1, tile, 0, -1);
      else if (shift) {
        if (h > 1) scene->SetGrid(w, h - 1, tile, 0, 1);
      } else return false;
      return true;
    case editor::keys::kDown:
      if (ctrl) scene->SetGrid(w, h + 1, tile, 0, 0);
      else if (shift) {
        if (h > 1) scene->SetGrid(w, h - 1, tile, 0, 0);
      } else return false;
      return true;
    default: return false;
  }
}

}  // namespace background
