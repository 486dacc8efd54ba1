/*
 * Fills a scene from a Lua table, keeps it up to date, draws it around a movable view and writes
 * it back. Reading clears the old contents and takes the grid and authored size first, then paths,
 * elements and waypoints. Elements live in a back and a front list, each kept in Sort order, which
 * decides both what is drawn on top and what a click finds first. Both render passes store their
 * scale, and the next update uses it to clamp the view and to decide which elements tick. An
 * optional editor, made on a key press, gets the input and draws over the front pass.
 */
#include "anim/bg_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "anim/bg_element.h"
#include "anim/bg_scene_cache.h"
#include "app/game_application.h"
#include "base/log.h"
#include "core/path_util.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace background {

namespace {

// Null until SetEditorMaker is called. Without a maker the editor key is still consumed in
// developer mode, but nothing opens.
SceneEditorMaker gEditorMaker = nullptr;
// Copied into each scene's unclamped flag when the scene is constructed, so a change reaches only
// the scenes made after it.
bool gTouchScrolling = false;

// A file asking for more cells than this is refused: the array would take
// gigabytes, and no screen shows more than a few hundred tiles.
constexpr int64_t kMaxCells = 65536;
constexpr uint32_t kWaypointColour = 0xFFFF0000u;
constexpr uint32_t kPathColour = 0xFFFFFFFFu;
constexpr float kPathPickRadius = 0.0125f;
constexpr float kEdgeZone = 0.02f;
constexpr float kEdgeSpeed = 0.8f;
constexpr int32_t kHighestFreeWaypoint = 254;

float ScreenW() { return static_cast<float>(util::ScreenMetrics::Instance().width); }
float ScreenH() { return static_cast<float>(util::ScreenMetrics::Instance().height); }

// Without an application object this is false, so the editor key is then treated like any other
// key.
bool DeveloperMode() {
  GameApp* app = GameApp::Instance();
  return app && app->IsCheatMode();
}

// The element list an element belongs to by its Sort.
void SortBySort(std::vector<std::unique_ptr<BGElement>>& list) {
  // Stability matters: elements with equal Sort keep the order in which they were added, and so
  // their order on screen. The comparison needs ordinary numbers, since a NaN would break the
  // ordering the sort relies on; FaultOfElementTable turns such entries away on reading.
  std::stable_sort(list.begin(), list.end(),
                   [](const std::unique_ptr<BGElement>& a, const std::unique_ptr<BGElement>& b) {
                     return a->sort < b->sort;
                   });
}

// Searches a list from its last entry down for a pickable element holding
// the point.
int FindPickable(const std::vector<std::unique_ptr<BGElement>>& list, const math::Vec2& point) {
  // The last entry is drawn last and so lies on top, which is why it is tried first. The index is
  // signed so that an empty list starts at -1 and skips the loop.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    if (list[static_cast<size_t>(i)]->pickable && list[static_cast<size_t>(i)]->Contains(point)) return i;
  return -1;
}

// A coordinate of a path node in "%f" form; the values "%f" would write as
// inf or nan are not Lua, so they are written as the divisions that make them.
std::string NodeNumber(float value) {
  // Large enough for any finite float: the longest has a sign, 39 digits, a point and 6 decimals,
  // 47 characters and the terminator.
  char text[64];
  const double d = value;
  if (std::isnan(d)) return "0/0";
  if (std::isinf(d)) return d > 0 ? "1/0" : "-1/0";
  std::snprintf(text, sizeof(text), "%f", d);
  return text;
}

// The integer part of a float, held inside [lo, hi] before it is converted.
int32_t ClampedTrunc(double value, int32_t lo, int32_t hi) {
  // Written as a negated comparison so that NaN also ends here and gives lo. Converting NaN or an
  // out-of-range value to an integer would be undefined. With limits 0 and 10, 3.9 gives 3, 1e20
  // gives 10 and NaN gives 0.
  if (!(value > static_cast<double>(lo))) return lo;
  if (value > static_cast<double>(hi)) return hi;
  return static_cast<int32_t>(std::trunc(value));
}

}  // namespace

// --- Free functions -------------------------------------------------------------

math::Vec2 ScaleAssetVec(const math::Vec2& v) {
  // The factors first: with the asset size equal to the screen's they are
  // exactly 1 and a value read comes out as it was written.
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float kx = m.assetWidth / ScreenW();
  const float ky = m.assetHeight / ScreenH();
  return {v.x * kx, v.y * ky};
}

namespace {

// Whether the scene was authored for another screen size, and the factors.
bool OrigFactors(const BGScene& scene, float& kx, float& ky) {
  const float w = ScreenW(), h = ScreenH();
  // A size of 0 means that the file gave none, and it does not count as a difference. On a false
  // result kx and ky are left as they were, so the callers return their input unconverted.
  const bool other = (scene.origWidth > 0 && static_cast<float>(scene.origWidth) != w) ||
                     (scene.origHeight > 0 && static_cast<float>(scene.origHeight) != h);
  if (!other) return false;
  kx = static_cast<float>(scene.origWidth) / w;
  ky = static_cast<float>(scene.origHeight) / h;
  return true;
}

}  // namespace

// Keeps the size in pixels the same. For a scene made at 800 wide and shown at 1600, kx is 0.5, so
// a width of 0.2 (160 pixels) becomes 0.1, still 160 pixels.
math::Vec2 ScaleOrigSize(const BGScene& scene, const math::Vec2& size) {
  float kx = 1.0f, ky = 1.0f;
  if (!OrigFactors(scene, kx, ky)) return size;
  return {size.x * kx, size.y * ky};
}

math::Vec2 ScaleOrigPos(const math::Vec2& rawSize, const BGScene& scene, const math::Vec2& rawPos,
                        const math::Vec2& size) {
  float kx = 1.0f, ky = 1.0f;
  // Unconverted, the centre and back again would only add rounding.
  if (!OrigFactors(scene, kx, ky)) return rawPos;
  // The centre is scaled about the middle of the screen, 0.5, which stays fixed. With kx 0.5, a
  // raw position of 0.2 and a raw size of 0.2, the centre 0.3 becomes 0.15 + 0.25 = 0.4; less half
  // the converted size of 0.1, the result is 0.35. The size passed in must therefore be the
  // converted one.
  math::Vec2 c = rawPos + rawSize / 2.0f;
  c.x = c.x * kx + (1.0f - kx) * 0.5f;
  c.y = c.y * ky + (1.0f - ky) * 0.5f;
  return c - size / 2.0f;
}

// --- Scene ----------------------------------------------------------------------

BGScene::BGScene()
    : gridStep(32.0f / ScreenW(), 32.0f / ScreenH()),
      unclamped(gTouchScrolling),
      tileSize_(512.0f / ScreenW(), 512.0f / ScreenH()) {
  // Makes the factors of ScaleAssetVec exactly 1 until something sets another asset size. The
  // setting is shared, so constructing any scene, including the one CopyRegion makes, changes it
  // for all.
  util::ScreenMetrics::Instance().SetAssetSize(ScreenW(), ScreenH());
}

// The editor was made with a reference to this scene, so it goes first, while the lists it can
// reach still exist.
BGScene::~BGScene() {
  editor_.reset();
  // Elements go in the order ClearContents deletes them.
  while (!front_.empty()) front_.pop_back();
  while (!back_.empty()) back_.pop_back();
}

void BGScene::SetEditorMaker(SceneEditorMaker maker) { gEditorMaker = maker; }

void BGScene::SetTouchScrolling(bool on) { gTouchScrolling = on; }

// When the script cannot be loaded, the old contents stay and only the name changes, since
// ReadTables is never reached. A script that loads but sets no BGScene table still returns true,
// with the elements, paths and waypoints cleared.
bool BGScene::Load(const std::string& path) {
  name_ = path;
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, path)) {
    LOG(MSG_ERROR) << "Unable to load Background " << path << "!";
    script::CloseLuaState(state);
    return false;
  }
  // The state must stay open until this returns, because the table handles used in reading refer
  // to it. They are locals and temporaries of the two read methods, so they are gone before the
  // close below.
  ReadFromState(state);
  script::CloseLuaState(state);
  return true;
}

bool BGScene::ReadFromState(script::LuaState* state) {
  ReadTables(script::GetGlobal(state, "BGScene"));
  return true;
}

bool BGScene::Save(const std::string& path) {
  // Elements write the settings a reset returns to, and an element on the brush takes its current
  // ones as those when it is let go. Dropping the brush first gets the edit in progress into the
  // file.
  if (editor_) editor_->DropBrush();
  WriteLua writer;
  writer.Open(path);
  writer.BeginTable("BGScene");
  WriteTables(writer);
  writer.EndTable(false);
  writer.Close();
  return true;
}

void BGScene::ReadTables(const script::LuaObject& table) {
  ClearContents();
  if (!table.IsTable()) return;

  const script::LuaObject info = table["Info"];
  if (info.IsTable()) {
    backgroundImage_ = script::ReadString(info, "BackgroundImg", "");
    // These bounds last only in a scene that gets no grid: SetGrid replaces them with the area its
    // tiles cover.
    boundsMin = script::ReadVec2(info, "Min", {0.0f, 0.0f});
    boundsMax = script::ReadVec2(info, "Max", {1.0f, 1.0f});
    const math::Vec2 size = script::ReadVec2(info, "TileSize", tileSize_);
    const int32_t width = script::ReadInt(info, "Width", gridWidth_);
    const int32_t height = script::ReadInt(info, "Height", gridHeight_);
    // Set before any element is made, because ScaleOrigSize and ScaleOrigPos take their factors
    // from the scene.
    origWidth = script::ReadInt(info, "OrigWidth", 0);
    origHeight = script::ReadInt(info, "OrigHeight", 0);
    if (width > 0 && height > 0) {
      SetGrid(width, height, size, 0, 0);
      const script::LuaObject cells = table["BackgroundTiles"];
      // The test of tiles_ matters: a grid refused as too large leaves gridWidth_ at 0, and the
      // default column and row below would divide by it.
      if (cells.IsTable() && tiles_) {
        const int count = cells.CountEntries();
        for (int k = 1; k <= count; ++k) {
          const script::LuaObject cell = cells[k];
          if (!cell.IsTable()) continue;
          // Lua lists count from 1, so a cell without coordinates is placed by its index, row by
          // row. In a grid 4 wide, entry 6 gives column 5 % 4 = 1 and row 5 / 4 = 1.
          const int32_t column = script::ReadInt(cell, "x", (k - 1) % gridWidth_);
          const int32_t row = script::ReadInt(cell, "y", (k - 1) / gridWidth_);
          SetTile(column, row, script::ReadString(cell, "Img", ""), script::ReadInt(cell, "Rot", 0));
        }
      }
    }
  }
  // Comes after the tiles and replaces them: a named background image leaves a single tile, or
  // none when the picture cannot be loaded.
  if (!backgroundImage_.empty()) SetBackgroundImage(backgroundImage_);

  const script::LuaObject paths = table["Paths"];
  if (paths.IsTable()) {
    const int count = paths.CountEntries();
    for (int k = 1; k <= count; ++k) {
      const script::LuaObject entry = paths[k];
      if (!entry.IsTable()) continue;
      const int32_t id = script::ReadInt(entry, "ID", -1);
      const script::LuaObject nodes = entry["Nodes"];
      if (!nodes.IsTable()) continue;
      math::Spline2D spline(BGPath::kNodeLimit);
      const int nodeCount = nodes.CountEntries();
      for (int n = 1; n <= nodeCount; ++n)
        spline.AddNode(ScaleAssetVec(script::LuaObjectToVec2(nodes[n], {0.0f, 0.0f})));
      AddPath(id, spline);
    }
  }
  SortPaths();
  // The list is sorted by ID, so its last entry has the highest. After reading paths 3 and 7, the
  // next path added with ID -1 becomes 8.
  lastPathId_ = paths_.empty() ? 0 : paths_.back()->id;

  const script::LuaObject elements = table["Background"];
  if (elements.IsTable()) {
    const int count = elements.CountEntries();
    for (int k = 1; k <= count; ++k) {
      const script::LuaObject entry = elements[k];
      // A broken element is named and left out; the rest of the scene
      // still shows.
      if (const std::string fault = FaultOfElementTable(entry); !fault.empty()) {
        const std::string id = entry.IsTable() ? script::GetField(entry, "ID").ToString() : std::string();
        LOG(MSG_BADDATA) << "Background " << name_ << ", element " << k << (id.empty() ? "" : " ('" + id + "')")
                         << ": " << fault << "; the element is left out";
        continue;
      }
      // AddElement takes ownership and ignores null, but the check here also covers a kind that
      // passes the fault test and still cannot be made.
      if (BGElement* element = CreateElementFromTable(this, entry)) AddElement(element);
    }
  }

  const script::LuaObject waypoints = table["Waypoints"];
  if (waypoints.IsTable()) {
    const int count = waypoints.CountEntries();
    for (int k = 1; k <= count; ++k) {
      const script::LuaObject entry = waypoints[k];
      if (!entry.IsTable()) continue;
      // An entry without an ID passes -1, which makes AddWaypoint choose a free number.
      AddWaypoint(ScaleAssetVec(script::ReadVec2(entry, "Pos", {0.0f, 0.0f})), script::ReadInt(entry, "ID", -1));
    }
  }
  SortWaypoints();
}

void BGScene::WriteTables(WriteLua& writer) {
  writer.BeginTable("Info");
  WriteTextField(writer, "BackgroundImg", backgroundImage_);
  writer.WriteVec2("Min", boundsMin);
  writer.WriteVec2("Max", boundsMax);
  // The size of the grid held: a scene without tiles keeps the size of its
  // last grid, which read back would make a grid of empty cells.
  writer.WriteInt("Width", tiles_ ? gridWidth_ : 0);
  writer.WriteInt("Height", tiles_ ? gridHeight_ : 0);
  writer.WriteVec2("TileSize", tileSize_);
  // Everything held is already converted to the current screen.
  writer.WriteUInt("OrigWidth", util::ScreenMetrics::Instance().width);
  writer.WriteUInt("OrigHeight", util::ScreenMetrics::Instance().height);
  writer.EndTable(true);

  writer.BeginTable("Background");
  // The order of the two lists in the file is free, since AddElement sorts each entry into its
  // list by Sort when it is read. The order within a list counts for elements with equal Sort,
  // which the stable sort leaves in file order.
  for (const auto* list : {&front_, &back_})
    for (const auto& element : *list) {
      writer.BeginTable("");
      element->Write(writer);
      writer.EndTable(true);
    }
  writer.EndTable(true);

  writer.BeginTable("Paths");
  for (const auto& path : paths_) {
    writer.BeginTable("");
    writer.WriteInt("ID", path->id);
    writer.BeginTable("Nodes");
    for (int32_t n = 0; n < path->spline.GetNodeCount(); ++n) {
      const math::Spline2D::Node* node = path->spline.GetNode(n);
      writer.Printf("{%s,%s},\n", NodeNumber(node->x).c_str(), NodeNumber(node->y).c_str());
    }
    writer.EndTable(true);
    writer.EndTable(true);
  }
  writer.EndTable(true);

  if (tiles_) {
    writer.BeginTable("BackgroundTiles");
    // The product fits in 32 bits because SetGrid holds no more than kMaxCells cells.
    const int32_t count = gridWidth_ * gridHeight_;
    for (int32_t i = 0; i < count; ++i) {
      const BGTile& cell = tiles_[static_cast<size_t>(i)];
      writer.BeginTable("");
      WriteTextField(writer, "Img", cell.imageName);
      writer.WriteInt("x", cell.column);
      writer.WriteInt("y", cell.row);
      writer.WriteInt("Rot", cell.rotation);
      writer.EndTable(true);
    }
    writer.EndTable(true);
  }

  if (!waypoints_.empty()) {
    writer.BeginTable("Waypoints");
    for (const auto& waypoint : waypoints_) {
      writer.BeginTable("");
      writer.WriteVec2("Pos", waypoint->position);
      writer.WriteInt("ID", waypoint->id);
      writer.EndTable(true);
    }
    writer.EndTable(true);
  }
}

void BGScene::Reset() {
  CloseEditor();
  if (tiles_)
    for (int32_t i = 0; i < gridWidth_ * gridHeight_; ++i) tiles_[static_cast<size_t>(i)].sprite.time = 0.0f;
  ResetElements();
}

void BGScene::ResetElements() {
  for (const auto& element : front_) element->RestoreInitial();
  for (const auto& element : back_) element->RestoreInitial();
}

void BGScene::ClearContents() {
  // The brush may be holding an element, so it lets go before the elements are deleted.
  if (editor_) editor_->DropBrush();
  // Runs while the elements still exist, so that each can let go of its images. The tile array
  // itself stays, and ReadTables uses its dimensions as defaults when the file gives none.
  ReleaseImages();
  while (!front_.empty()) front_.pop_back();
  while (!back_.empty()) back_.pop_back();
  paths_.clear();
  waypoints_.clear();
}

void BGScene::ReleaseImages() {
  if (tiles_)
    for (int32_t i = 0; i < gridWidth_ * gridHeight_; ++i) tiles_[static_cast<size_t>(i)].sprite.Release();
  for (const auto& element : back_) element->ReleaseImages();
  for (const auto& element : front_) element->ReleaseImages();
}

// --- Tiles ----------------------------------------------------------------------

BGTile* BGScene::GetTile(int32_t column, int32_t row) const {
  // Null covers both a scene without tiles and any cell outside the grid. SetGrid relies on this
  // when its offsets point beyond the old grid.
  if (!tiles_ || column < 0 || row < 0 || column >= gridWidth_ || row >= gridHeight_) return nullptr;
  return &tiles_[static_cast<size_t>(column + row * gridWidth_)];
}

// Resizes or shifts the grid, keeping the tiles that overlap: new cell (i, j) takes the old cell
// (offsetColumn + i, offsetRow + j). An offset column of 1 drops the first column, and -1 puts an
// empty one before it. The bounds are reset to the new area, so a caller wanting others must set
// them afterwards.
void BGScene::SetGrid(int32_t width, int32_t height, const math::Vec2& newTileSize, int32_t offsetColumn,
                      int32_t offsetRow) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  // Multiplied in 64 bits, because a file may ask for 65536 x 65536, whose product of 2^32 would
  // overflow 32 bits and could slip under the limit.
  if (static_cast<int64_t>(width) * height > kMaxCells) {
    LOG(MSG_BADDATA) << "Background " << name_ << ": a grid of " << width << " x " << height
                     << " tiles is too large; the scene has no tiles";
    width = height = 0;
  }
  // The new array is built beside the old one, since GetTile below still reads the old tiles and
  // dimensions. The members change only once everything is copied.
  std::unique_ptr<BGTile[]> cells;
  if (width > 0 && height > 0) cells.reset(new BGTile[static_cast<size_t>(width) * static_cast<size_t>(height)]);
  for (int32_t j = 0; j < height; ++j)
    for (int32_t i = 0; i < width; ++i) {
      BGTile& cell = cells[static_cast<size_t>(i + j * width)];
      cell.column = i;
      cell.row = j;
      const BGTile* old = GetTile(offsetColumn + i, offsetRow + j);
      if (!old) continue;
      cell.rotation = old->rotation;
      cell.sprite.orientation = static_cast<uint32_t>(old->rotation);
      cell.imageName = old->imageName;
      if (old->sprite.HasImage()) cell.sprite.Load(old->imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    }
  tiles_ = std::move(cells);
  gridWidth_ = width;
  gridHeight_ = height;
  tileSize_ = newTileSize;
  boundsMin = {0.0f, 0.0f};
  boundsMax = {static_cast<float>(width) * tileSize_.x, static_cast<float>(height) * tileSize_.y};
}

void BGScene::SetTile(int32_t column, int32_t row, const std::string& imageName, int32_t rotation) {
  BGTile* cell = GetTile(column, row);
  if (!cell) return;
  std::string name = imageName;
  // A name with a dot is taken as a file name. If the sprite set has a sprite with that file's
  // title, the sprite is used and its title becomes the stored name, which is also what gets
  // saved.
  if (name.find('.') != std::string::npos) {
    const std::string title = util::GetFileTitle(name);
    if (ui::SpriteSet::Instance().Find(title)) name = title;
  }
  cell->imageName = name;
  cell->sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  cell->rotation = rotation;
  cell->sprite.orientation = static_cast<uint32_t>(rotation);
  // Neighbouring tiles would bleed into each other's edges when filtered:
  // an own image shows one texel less on each side.
  if (cell->sprite.ownsImage && cell->sprite.image) {
    const float px = static_cast<float>(cell->sprite.image->GetWidth());
    const float py = static_cast<float>(cell->sprite.image->GetHeight());
    if (px > 0.0f && py > 0.0f) {
      // For an image 64 texels wide, u runs from 1/64 = 0.015625 to 0.984375.
      cell->sprite.uv1 = {1.0f / px, 1.0f / py};
      cell->sprite.uv2 = {1.0f - 1.0f / px, 1.0f - 1.0f / py};
    }
  }
}

void BGScene::SetBackgroundImage(const std::string& imageName) {
  // Dropped first so that SetGrid finds no old cells to carry over. If the image cannot be loaded,
  // the scene is left without tiles while the old dimensions remain, so loops over the cells must
  // test tiles_ and not the dimensions.
  tiles_.reset();
  ui::UISprite probe;
  probe.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!probe.HasImage()) return;
  math::Vec2 size;
  probe.GetImageSize(size, 1.0f);
  SetGrid(1, 1, size, 0, 0);
  SetTile(0, 0, imageName, 0);
}

// The bounds are left alone, so ClampView keeps the range of the former grid.
void BGScene::ClearTiles() {
  gridWidth_ = 0;
  gridHeight_ = 0;
  tiles_.reset();
}

void BGScene::ReloadImages() {
  if (tiles_)
    for (int32_t i = 0; i < gridWidth_ * gridHeight_; ++i) tiles_[static_cast<size_t>(i)].sprite.ReloadImage();
  for (const auto& element : back_) element->ReloadImages();
  for (const auto& element : front_) element->ReloadImages();
}

// --- Elements -------------------------------------------------------------------

void BGScene::AddElement(BGElement* element) {
  if (!element) return;
  // The scene owns the element from here on. A Sort of -1 goes to the back list and 0 to the
  // front. Changing sort later does not move an element to the other list; it has to be removed
  // and added again.
  auto& list = element->sort < 0.0f ? back_ : front_;
  list.emplace_back(element);
  SortBySort(list);
}

bool BGScene::RemoveElement(BGElement* element) {
  for (auto* list : {&front_, &back_})
    for (auto it = list->rbegin(); it != list->rend(); ++it)
      if (it->get() == element) {
        // Ownership goes back to the caller, who must delete the element or add it again; without
        // the release, the erase would destroy it. RemoveElementAt, in contrast, deletes what it
        // finds.
        it->release();
        // A reverse iterator's base is one place past its element, so the base of the next one is
        // the forward position of this element.
        list->erase(std::next(it).base());
        return true;
      }
  return false;
}

bool BGScene::RemoveElementAt(const math::Vec2& point) {
  for (auto* list : {&front_, &back_}) {
    const int i = FindPickable(*list, point);
    if (i >= 0) {
      list->erase(list->begin() + i);
      return true;
    }
  }
  return false;
}

BGElement* BGScene::FindElementAt(const math::Vec2& point) const {
  const math::Vec2 p = point - view;
  // The front list is drawn over the back one, so its elements are found first.
  for (const auto* list : {&front_, &back_}) {
    const int i = FindPickable(*list, p);
    if (i >= 0) return (*list)[static_cast<size_t>(i)].get();
  }
  return nullptr;
}

void BGScene::ClickAt(const math::Vec2& point) {
  if (BGElement* element = FindElementAt(point)) element->OnClick(point);
}

// The caller owns the new scene. It holds clones of the elements lying wholly inside the region
// and has no tiles, paths or waypoints. An element whose type cannot be made again is skipped.
BGScene* BGScene::CopyRegion(const math::Vec2& cornerA, const math::Vec2& cornerB) const {
  auto* copy = new BGScene();
  copy->ClearTiles();
  for (const auto* list : {&front_, &back_})
    for (const auto& element : *list) {
      if (!element->IsInRegion(cornerA, cornerB)) continue;
      BGElement* clone = element->Clone();
      if (!clone) continue;
      clone->scene = copy;
      // Positions become relative to the corner: an element at 0.5 in a region starting at 0.4
      // lands at 0.1. The re-entry point is set to match, since the cloned one belongs to the old
      // place.
      clone->position = clone->position - cornerA;
      clone->reentry = clone->position;
      copy->AddElement(clone);
    }
  return copy;
}

// --- Paths and waypoints --------------------------------------------------------

bool BGScene::AddPath(int32_t id, const math::Spline2D& spline) {
  if (id == -1) id = ++lastPathId_;
  auto path = std::make_unique<BGPath>(this);
  path->id = id;
  for (int32_t n = 0; n < spline.GetNodeCount(); ++n) path->spline.AddNode(spline.GetNode(n)->Pos());
  paths_.push_back(std::move(path));
  SortPaths();
  return true;
}

BGPath* BGScene::FindPathAt(const math::Vec2& point) const {
  // The paths are in ID order, so where several lie within reach the one with the lowest ID is
  // returned.
  for (const auto& path : paths_)
    if (path->spline.HitTest(point, kPathPickRadius, nullptr)) return path.get();
  return nullptr;
}

bool BGScene::RemovePathAt(const math::Vec2& point) {
  BGPath* path = FindPathAt(point);
  if (!path) return false;
  paths_.erase(std::find_if(paths_.begin(), paths_.end(), [&](const auto& p) { return p.get() == path; }));
  return true;
}

BGWaypoint* BGScene::AddWaypoint(const math::Vec2& position, int32_t id) {
  if (id < 0) {
    // Used when all numbers from 1 to 254 are taken: the new waypoint then shares 254. The stable
    // sort keeps the older one ahead, so FindWaypoint goes on returning that one.
    id = kHighestFreeWaypoint;
    for (int32_t candidate = 1; candidate <= kHighestFreeWaypoint; ++candidate)
      if (!FindWaypoint(candidate)) {
        id = candidate;
        break;
      }
  }
  auto waypoint = std::make_unique<BGWaypoint>();
  waypoint->position = position;
  waypoint->id = id;
  BGWaypoint* added = waypoint.get();
  waypoints_.push_back(std::move(waypoint));
  SortWaypoints();
  return added;
}

BGWaypoint* BGScene::FindWaypoint(int32_t id) const {
  for (const auto& waypoint : waypoints_)
    if (waypoint->id == id) return waypoint.get();
  return nullptr;
}

std::unique_ptr<BGWaypoint> BGScene::RemoveWaypointAt(const math::Vec2& point) {
  // Both the point and the waypoints are in scene space: the view plays no part.
  const float rx = 3.0f / ScreenW(), ry = 3.0f / ScreenH();
  for (auto it = waypoints_.begin(); it != waypoints_.end(); ++it) {
    const math::Vec2 d = (*it)->position - point;
    if (std::fabs(d.x) <= rx && std::fabs(d.y) <= ry) {
      // Moved out before the erase, which would otherwise destroy the waypoint. The caller now
      // owns it and can put it back or drop it.
      std::unique_ptr<BGWaypoint> taken = std::move(*it);
      waypoints_.erase(it);
      return taken;
    }
  }
  return nullptr;
}

void BGScene::SortPaths() {
  std::stable_sort(paths_.begin(), paths_.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
}

void BGScene::SortWaypoints() {
  std::stable_sort(waypoints_.begin(), waypoints_.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
}

// --- View, update and drawing ---------------------------------------------------

void BGScene::ClampView(const math::Vec2& position) {
  if (unclamped) {
    view = position;
    return;
  }
  const float s = renderScale;
  // The view spans 1 / s of the scene. With a right bound of 2, the view's left edge may go up to
  // 1 at scale 1 and up to 1.5 at scale 2. If the scene is narrower than the view, the limit
  // becomes boundsMin and the view stays there. renderScale must not be 0.
  const float upperX = std::max(boundsMin.x, boundsMax.x - 1.0f / s);
  const float upperY = std::max(boundsMin.y, boundsMax.y - 1.0f / s);
  float x = position.x, y = position.y;
  if (x < boundsMin.x) x = boundsMin.x;
  if (x > upperX) x = upperX;
  if (y < boundsMin.y) y = boundsMin.y;
  if (y > upperY) y = upperY;
  view = {x, y};
}

void BGScene::Update(float dt) {
  // The scale or the bounds may have changed since the view was last set, so it is clamped again
  // before visibility is tested against it.
  ClampView(view);
  if (tiles_)
    for (int32_t i = 0; i < gridWidth_ * gridHeight_; ++i) tiles_[static_cast<size_t>(i)].sprite.Tick(dt);
  // Elements out of view do not tick, so their motion and animation stand still until they are
  // visible again. A Tick must not add or remove elements of this scene, as that would invalidate
  // the iterators of this loop.
  for (const auto* list : {&back_, &front_})
    for (const auto& element : *list)
      if (element->IsVisible(view, renderScale)) element->Tick(dt);
  if (editor_) editor_->Tick(dt);
}

void BGScene::DrawList(const std::vector<std::unique_ptr<BGElement>>& list) {
  for (const auto& element : list)
    if (element->IsVisible(view, renderScale)) element->Render(view, renderScale);
}

void BGScene::RenderBackground(float scale) {
  renderScale = scale;
  const float tw = tileSize_.x, th = tileSize_.y;
  if (tiles_ && tw > 0.0f && th > 0.0f && scale > 0.0f) {
    Graphics* g = Graphics::Instance();
    // Tiles are opaque: drawing them without blending saves fill rate.
    if (g) g->SetRenderStateKind(Graphics::kAlphaBlend, 0);
    // No column or row index can exceed kMaxCells, so clamping here loses no tile, and the sums
    // below stay far from overflow.
    constexpr int32_t kReach = static_cast<int32_t>(kMaxCells);
    const int32_t c0 = ClampedTrunc(static_cast<double>(view.x) / tw, -kReach, kReach);
    const int32_t r0 = ClampedTrunc(static_cast<double>(view.y) / th, -kReach, kReach);
    const int32_t nc = 1 + ClampedTrunc(1.0 / (static_cast<double>(scale) * tw), 0, kReach);
    const int32_t nr = 1 + ClampedTrunc(1.0 / (static_cast<double>(scale) * th), 0, kReach);
    // The range is wider than the screen because truncation goes towards zero and the view may
    // start inside a tile; the test in the loop picks the tiles really seen. With tiles 0.5 wide,
    // scale 1 and view.x 1.25, c0 is 2 and nc is 3, so columns 0 to 6 are tried and 2, 3 and 4 are
    // drawn.
    const int32_t cFirst = std::max(0, c0 - nc), cLast = std::min(gridWidth_ - 1, c0 + nc + 1);
    const int32_t rFirst = std::max(0, r0 - nr), rLast = std::min(gridHeight_ - 1, r0 + nr + 1);
    const math::Vec2 drawn(tw * scale, th * scale);
    for (int32_t c = cFirst; c <= cLast; ++c)
      for (int32_t r = rFirst; r <= rLast; ++r) {
        const float x = (static_cast<float>(c) * tw - view.x) * scale;
        const float y = (static_cast<float>(r) * th - view.y) * scale;
        if (x < 1.0f && y < 1.0f && x + drawn.x > 0.0f && y + drawn.y > 0.0f) {
          ui::UISprite& sprite = tiles_[static_cast<size_t>(c + r * gridWidth_)].sprite;
          sprite.SetRect({x, y}, drawn, 0.0f, sprite.colour);
          sprite.Draw();
        }
      }
    // Blending must be on again before the back elements are drawn, since decals may be
    // transparent.
    if (g) g->SetRenderStateKind(Graphics::kAlphaBlend, 1);
  }
  DrawList(back_);
}

void BGScene::RenderForeground(float scale) {
  renderScale = scale;
  // While the editor's picker is showing, the front elements are not drawn.
  if (!editor_ || !editor_->IsPickerVisible()) DrawList(front_);
  if (editor_) {
    editor_->Render(view, scale);
    if (editor_->IsOverlayShown()) DrawDebug(view, scale);
  }
}

void BGScene::DrawDebug(const math::Vec2& viewPosition, float scale) {
  for (const auto& element : front_) element->DebugDraw(viewPosition, scale);
  for (const auto& element : back_) element->DebugDraw(viewPosition, scale);
  dd::DdMan& dd = dd::DdMan::Instance();
  for (const auto& path : paths_) {
    dd.AddSpline2(&path->spline, 0.0f, kPathColour, true, viewPosition, scale);
    // A path without nodes has no first node to put a label at.
    if (const math::Spline2D::Node* first = path->spline.GetNode(0))
      FontManager::PrintfColor(first->Pos() - viewPosition, kPathColour, "PATH_%i", path->id);
  }
  const math::Vec2 r(3.0f / ScreenW(), 3.0f / ScreenH());
  for (const auto& waypoint : waypoints_) {
    const math::Vec2 c = (waypoint->position - viewPosition) * scale;
    dd.AddBox2D(c - r, c + r, kWaypointColour);
    if (waypoint->id >= 0) FontManager::PrintfColor(c, kPathColour, "WP_%i", waypoint->id);
  }
}

// Each axis is tested on its own, so a pointer in a corner scrolls diagonally. With dt 0.5 the
// view moves by 0.4 before clamping. The result is true whether or not the view moved.
bool BGScene::EdgeScroll(const math::Vec2& pointer, float dt) {
  math::Vec2 next = view;
  bool moved = false;
  if (pointer.x < kEdgeZone) next.x -= kEdgeSpeed * dt, moved = true;
  else if (pointer.x > 1.0f - kEdgeZone) next.x += kEdgeSpeed * dt, moved = true;
  if (pointer.y < kEdgeZone) next.y -= kEdgeSpeed * dt, moved = true;
  else if (pointer.y > 1.0f - kEdgeZone) next.y += kEdgeSpeed * dt, moved = true;
  if (moved) ClampView(next);
  return true;
}

// --- Editor and input -----------------------------------------------------------

void BGScene::CloseEditor() { editor_.reset(); }

bool BGScene::OnMouseRepeat(int32_t button, const math::Vec2& point) {
  // A pointer over the interface counts as handled, so the editor does not act on clicks meant for
  // a control. The press and release handlers do the same; moves and the wheel go to the editor
  // without this test.
  if (ui::UIManager::Instance().IsPointerOverUI(point, true)) return true;
  return editor_ ? editor_->OnMouseRepeat(button, point) : false;
}

bool BGScene::OnMouseDown(int32_t button, const math::Vec2& point) {
  if (ui::UIManager::Instance().IsPointerOverUI(point, true)) return true;
  return editor_ ? editor_->OnMouseDown(button, point) : false;
}

bool BGScene::OnMouseUp(int32_t button, const math::Vec2& point) {
  if (ui::UIManager::Instance().IsPointerOverUI(point, true)) return true;
  return editor_ ? editor_->OnMouseUp(button, point) : false;
}

bool BGScene::OnMouseMove(const math::Vec2& from, const math::Vec2& to) {
  if (!editor_) return false;
  editor_->OnMouseMove(from, to);
  return true;
}

bool BGScene::OnMouseWheel(int32_t delta) { return editor_ ? editor_->OnMouseWheel(delta) : false; }

bool BGScene::OnKeyRepeat(int32_t key) { return editor_ ? editor_->OnKeyRepeat(key) : false; }

bool BGScene::OnKeyDown(int32_t key) {
  bool toggled = false;
  if (key == editorKey && DeveloperMode()) {
    toggled = true;
    if (editor_) {
      editor_.reset();
    } else if (gEditorMaker) {
      editor_ = gEditorMaker(*this);
      // Lets the custom kinds add their brushes to each newly made editor, as a closed editor is
      // destroyed and keeps none.
      if (editor_) CustomComponentFactory::Instance().RegisterBrushes(*editor_);
    }
  }
  // An editor opened by this very key press receives the key too. It is called before toggled is
  // looked at, so the short circuit cannot skip it, and the toggle counts as handled even if the
  // editor ignores the key.
  if (editor_) return editor_->OnKeyDown(key) || toggled;
  return toggled;
}

}  // namespace background
