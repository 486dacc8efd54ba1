/*
 * Runs the tangram board: it reads a figure file into a grid, a layout set and a list of pieces,
 * then scatters, drags, turns and fits the pieces until the figure is covered. SetInfo makes a
 * trial read of the file, and Start reads it again for the round before scrambling. From there
 * Tick polls the pointer and moves at most one piece at a time between hovered and dragged, while
 * PlacePiece sets the placed flag that SetLayers and the hints read. A turn or glide that the item
 * animation accepts is finished later by its events, which come back through PieceMoved and
 * PieceTurned. The editor functions at the end work on the same pieces, layoutSet and
 * editorSelection, so code that deletes a set must also drop the raw pointers to it.
 */
#include "hom/minigame/tangram/hom_minigame_tanagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "anim/bg_scene.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "app/game_script.h"
#include "core/path_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_editor.h"
#include "hom/minigame/hom_minigame_editor_makers.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/minigame/tangram/hom_tanagram_grid.h"
#include "hom/minigame/tangram/hom_tanagram_layout.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// Asked of the interaction manager both by the hover and pick-up part of Tick and by OnItemClick,
// so one lock stops both ways in.
constexpr int32_t kLockClass = 6;

// Pads the number to three digits: "boat" with 2 gives "boat_002", and 1000 would keep its four
// digits. Sixteen characters hold the underscore, the longest 32-bit number with its sign, and the
// terminator.
std::string Numbered(const std::string& name, int32_t round) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "_%.3d", round);
  return name + suffix;
}

}  // namespace

// ================================================================ the table

TangramData::TangramData() : DesignTable("infos/tangram.lua", "TangramData") {
  // Called from the constructor, this resolves to this class's own Load.
  Load();
  CloseState();
}

TangramData* TangramData::Instance() { return InstanceOf<TangramData>(); }

void TangramData::Load() {
  // The old records go first, so a repeated load replaces the table instead of adding to it.
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* record = new TangramInfo;
    record->Name = ReadText(e, "Name");
    record->File = ReadText(e, "File");
    record->BGScene = ReadText(e, "BGScene");
    record->Layer = script::ReadInt(e, "Layer", -1);
    record->OverlayImageSet = ReadText(e, "OverlayImageSet");
    record->ColorImageSet = ReadText(e, "ColorImageSet");
    Accept(record->Name, record);
  });
}

// ================================================================= the kind

HOMMinigameTangram::HOMMinigameTangram(HOMRoom* owner) : HOMMinigameBase(owner) {
  familyCode = kFamilyTangram;
  // Scales with the screen: with an inverse width of 0.001 the threshold is 0.004. Tick compares
  // squares, so it needs no root.
  dragThreshold = 4.0f * util::ScreenMetrics::Instance().inverseWidth;
}

HOMMinigameTangram::~HOMMinigameTangram() {
  // The animation outlives this part of the minigame.
  for (const char* key : {kMoveDoneEvent, kTurnDoneEvent})
    if (HOMMinigameItemAnim::ItemEvent* done = AnimEvent(key)) done->Unsubscribe(this);
  bgScene.reset();
  // Must come before the grid goes: Clear still touches the grid's cells, and the sets it deletes
  // were built with a pointer to that grid.
  Clear();
  grid.reset();
}

// Prepares the minigame from its record; a null record reaches the base and nothing else. The
// animation has to be set before its events are looked up, because AnimEvent searches itemAnim.
void HOMMinigameTangram::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!record) return;
  LookUpItemList();
  CreateRules();
  if (!room) return;
  // The default of -1 leaves the effects off when the parameter is absent; a value above zero
  // turns them on.
  enableFx = GetParamFloat("EnableFX", -1.0f) > 0.0f;
  if (!record->itemAnim.empty()) {
    SetItemAnim(record->itemAnim);
    // A piece the animation has put down or turned is placed then.
    if (HOMMinigameItemAnim::ItemEvent* moved = AnimEvent(kMoveDoneEvent)) moved->Subscribe(this, &PieceMoved, 0);
    if (HOMMinigameItemAnim::ItemEvent* turned = AnimEvent(kTurnDoneEvent)) turned->Subscribe(this, &PieceTurned, 0);
  }
  // Find may give null. BuildFileName then returns an empty path, Load refuses it, and the message
  // below blames CustomData rather than the file.
  tangram = TangramData::Instance()->Find(record->customData);
  LoadBackgroundScene(tangram ? tangram->BGScene : std::string());
  // A figure that cannot be read would open as an empty board that only a
  // skip ends: the player stays in the room instead. A developer may still
  // open it, to lay a new figure in the editor.
  if (holder && holder->developerOpen) return;
  const std::string path = BuildFileName(GetRound());
  // Only a trial: it shows whether the figure can be read before the player is let in. Start loads
  // it again through LoadRoundData.
  if (!Load(path)) {
    LOG(MSG_BADDATA) << "Minigame " << GetName() << ": "
                     << (tangram ? "its tangram file " + path + " " + loadFault
                                 : "CustomData '" + record->customData + "' names no tangram of infos/tangram.lua")
                     << "; the minigame cannot be played";
    setupFailed = true;
  }
  // Throws away the pieces and layout of the trial read; the grid object stays.
  ClearPieces(true);
}

void HOMMinigameTangram::LoadBackgroundScene(const std::string& name) {
  // The old scene goes even when the new name is empty, so a figure without a background does not
  // keep the previous one. The render methods skip a null scene.
  bgScene.reset();
  if (name.empty()) return;
  bgScene = std::make_unique<background::BGScene>();
  bgScene->Load(name);
}

void HOMMinigameTangram::Start() {
  CreateEndEffect(false);
  LoadRoundData();
  // Needs both the pieces and the waypoint layout that LoadRoundData has just read. When the start
  // is not fresh, the pieces stay where the file put them.
  if (fresh) ScramblePieces();
  HOMMinigameBase::Start();
}

// The first round uses the bare name: File "boat" gives "tangram/boat.lua" for round 1 and
// "tangram/boat_003.lua" for round 3. Without a tangram record the path is empty, which Load
// rejects.
std::string HOMMinigameTangram::BuildFileName(int32_t r) const {
  if (!tangram) return std::string();
  return "tangram/" + (r > 1 ? Numbered(tangram->File, r) : tangram->File) + ".lua";
}

void HOMMinigameTangram::LoadRoundData() {
  const int32_t r = GetRound();
  if (info && !info->layout.empty()) LoadLayout(r > 1 ? Numbered(info->layout, r) : info->layout);
  // Deletes the layout set as well, so Load builds a new one. Load's own clearing would only empty
  // the existing set.
  ClearPieces(true);
  if (Load(BuildFileName(r))) {
    // The images go into the grid's element bases, so they can be loaded only after Load has
    // filled the grid.
    LoadElementImages();
    SetLayers();
  } else {
    LOG(MSG_BADDATA) << "Cannot load layout.";
  }
}

// Matches images to element bases by position in the two lists. Surplus names are ignored, and a
// base beyond the end of a list gets no image from it.
void HOMMinigameTangram::LoadElementImages() {
  if (!tangram || !grid) return;
  std::vector<std::string> overlays, colours;
  util::Tokenize(overlays, tangram->OverlayImageSet, ",|", true);
  util::Tokenize(colours, tangram->ColorImageSet, ",|", true);
  // Empty names are dropped before the matching, so "a||b" gives "a" to base 0 and "b" to base 1.
  overlays.erase(std::remove(overlays.begin(), overlays.end(), std::string()), overlays.end());
  colours.erase(std::remove(colours.begin(), colours.end(), std::string()), colours.end());
  for (size_t i = 0; i < grid->elementBases.size(); ++i) {
    TngElementBase* base = grid->elementBases[i];
    if (!base) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      continue;
    }
    if (i < overlays.size()) base->LoadImage(TngElementBase::kOverlaySprite, overlays[i]);
    // Each colour set has twelve images, "_001" to "_012", loaded into slots 0 to 11. The count
    // must agree with the modulo 12 in RefreshPieces, which hands out colourIndex.
    if (i < colours.size())
      for (int32_t c = 0; c < 12; ++c) base->LoadImage(c, Numbered(colours[i], c + 1));
  }
}

// Deletes the pieces and either the whole layout set or just its elements. Keeping the set object
// lets Load refill it while an editorSelection pointing at it stays valid.
void HOMMinigameTangram::ClearPieces(bool deleteLayout) {
  if (layoutSet) {
    if (deleteLayout) {
      if (editorSelection == layoutSet) editorSelection = nullptr;
      delete layoutSet;
      layoutSet = nullptr;
    } else {
      for (TNG_ELEMENT* element : layoutSet->elements) delete element;
      layoutSet->elements.clear();
    }
  }
  for (TngPiece* piece : pieces) {
    if (editorSelection == piece) editorSelection = nullptr;
    delete piece;
  }
  pieces.clear();
  // Both may point at a piece just deleted, and Tick would follow them on its next call.
  dragged = nullptr;
  hovered = nullptr;
}

// Replaces the board with the file's figure. The old pieces go before anything is checked, so a
// failed load leaves no pieces rather than the previous ones. Every return after a successful
// Acquire must release the state first.
bool HOMMinigameTangram::Load(const std::string& path) {
  EnsureGrid();
  ClearPieces(false);
  loadedFile = path;
  // The reason is written ahead of each test, so an early return already carries the right text
  // for SetInfo's message.
  loadFault = "is not named";
  if (path.empty()) return false;
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.Acquire(path);
  loadFault = "does not run";
  if (!state) return false;
  const script::LuaObject table = state->GetGlobal("Tangram");
  const std::string gridFile = table.IsTable() ? script::ReadString(table, "Grid", {}) : std::string();
  const script::LuaObject layoutEntry = table.IsTable() ? table.GetByName("Layout") : script::LuaObject();
  const script::LuaObject pieceList = table.IsTable() ? table.GetByName("Pieces") : script::LuaObject();
  const bool complete = !gridFile.empty() && layoutEntry.IsTable() && pieceList.IsTable();
  if (!complete || !grid->Load(gridFile)) {
    // Tests in the order in which the parts depend on each other, so the message names the first
    // thing missing and blames the grid file only when the rest is there.
    loadFault = !table.IsTable()  ? "has no Tangram table"
                : gridFile.empty() ? "names no Grid"
                : !complete        ? "lacks its Layout or Pieces"
                                   : "names the grid " + gridFile + ", which does not load";
    cache.Release(state);
    return false;
  }
  loadFault.clear();
  // The cells are needed just for editing; play goes without them.
  if (IsEditing()) grid->BuildCells();
  if (!layoutSet) layoutSet = new TngLayout(room, grid.get());
  layoutSet->Read(layoutEntry);
  layoutSet->Name = GetName() + "_layout";
  const int count = pieceList.CountEntries();
  // Lua lists count from 1. Entries that are not tables are skipped.
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = pieceList.GetByIndex(i);
    if (!entry.IsTable()) continue;
    auto* piece = new TngPiece(room, grid.get());
    piece->Read(entry);
    // Takes the entry's place in the file, so the second entry of "fish" becomes "fish_piece002"
    // even if the first was skipped.
    if (piece->Name.empty()) {
      char name[32];
      std::snprintf(name, sizeof name, "_piece%.3d", i);
      piece->Name = GetName() + name;
    }
    piece->Image = piece->GetImageName();
    piece->Visible = true;
    piece->SetActive(true);
    pieces.push_back(piece);
  }
  // Runs before the rebuild so that pieces without elements are gone by then. The rebuild computes
  // the layout's bounds once more, since it adds elements.
  RefreshPieces();
  RebuildLayoutElements();
  if (IsEditing()) layoutSet->SetShowGrid(true);
  cache.Release(state);
  return true;
}

// Makes the figure the union of the elements of its pieces. It only adds, so elements already in
// the set are left there.
void HOMMinigameTangram::RebuildLayoutElements() {
  if (!layoutSet) {
    layoutSet = new TngLayout(room, grid.get());
    layoutSet->Name = GetName() + "_layout";
    layoutSet->SetShowGrid(IsEditing());
  }
  for (TngPiece* piece : pieces)
    for (TNG_ELEMENT* element : piece->elements) layoutSet->AddElement(*element);
  layoutSet->ComputeBounds();
}

// Brings the list back in order after pieces gained or lost elements: empty ones are deleted, then
// colours, bounds and layers are set anew. Pointers to pieces held by a caller may be dead
// afterwards.
void HOMMinigameTangram::RefreshPieces() {
  if (!layoutSet) return;
  for (auto it = pieces.begin(); it != pieces.end();) {
    if ((*it)->elements.empty()) {
      // The three raw pointers are cleared before the delete, as a piece may be selected, hovered
      // or dragged when it loses its last element.
      if (editorSelection == *it) editorSelection = nullptr;
      if (hovered == *it) hovered = nullptr;
      if (dragged == *it) dragged = nullptr;
      delete *it;
      it = pieces.erase(it);
    } else {
      ++it;
    }
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Colours follow list order and repeat after twelve, so the thirteenth piece has index 0
    // again. Deleting a piece shifts the colours of those behind it.
    pieces[i]->colourIndex = static_cast<int32_t>(i % 12);
    pieces[i]->ComputeBounds();
  }
  SetLayers();
  layoutSet->ComputeBounds();
  if (IsEditing() && !editorSelection) editorSelection = layoutSet;
}

// Sorts the board into four bands: the held or hovered piece at -4, loose pieces at -3, placed
// ones at -2 and the figure at -1. Nothing watches dragged, hovered or placed, so a change to them
// shows only after the next call.
void HOMMinigameTangram::SetLayers() {
  if (!room || !layoutSet) return;
  for (TngPiece* piece : pieces)
    piece->SetLayer(piece == dragged || piece == hovered ? -4 : piece->placed ? -2 : -3, true);
  layoutSet->SetLayer(-1, true);
  room->SortItemsByLayer(true);
}

// Gives each piece a random turn and a random waypoint. With too few waypoints it stops part way:
// with 5 pieces and 3 waypoints the first 3 are scattered and the last 2 keep the file's position.
void HOMMinigameTangram::ScramblePieces() {
  if (!layout) {
    LOG(MSG_BADDATA) << "Can't randomize tangram pieces if there is no valid layout!";
    return;
  }
  std::vector<WaypointInfo*> waypoints;
  if (layout->GetWaypoints(waypoints, -1, nullptr) == 0) {
    LOG(MSG_BADDATA) << "No valid waypoints found to randomize tangram pieces in layout "
                     << (info ? info->layout : std::string()) << "!";
    return;
  }
  num::Random& random = num::Random::Global();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (waypoints.empty()) {
      LOG(MSG_BADDATA) << "Not enough waypoints in layout " << (info ? info->layout : std::string())
                       << ", need at least " << pieces.size();
      return;
    }
    TngPiece* piece = pieces[i];
    // The remainder gives a step from 0 to the rotation count less one, so a piece may also come
    // out unturned. The count must not be zero.
    piece->SetRotationStep(static_cast<int32_t>(random.Next() % static_cast<uint32_t>(piece->GetRotationCount())));
    const size_t pick = random.Next() % waypoints.size();
    const WaypointInfo* waypoint = waypoints[pick];
    piece->SetPosition(AlignToWaypoint(waypoint->Alignment, waypoint->GetPosition(), piece->Size), true);
    // A used waypoint leaves the list, so two pieces never draw the same one.
    waypoints.erase(waypoints.begin() + static_cast<std::ptrdiff_t>(pick));
  }
}

bool HOMMinigameTangram::PointerDown() {
  return input::Mouse::Instance().GetPointer(0).buttons[0].down;
}

math::Vec2 HOMMinigameTangram::PointerPosition() { return input::Mouse::Instance().GetPosition(0); }

TngPiece* HOMMinigameTangram::PieceUnder(const math::Vec2& point) {
  // Only the item that the room's hit test returns is considered: a piece covered by another item
  // is not found.
  HOMItem* under = room ? room->HitTestItems(point) : nullptr;
  for (TngPiece* piece : pieces)
    if (piece == under) return piece;
  return nullptr;
}

// Handles one frame of input. Editing, a running end effect and a finished game each return early;
// then a held piece is followed, and only with none held are hovering and picking up looked at.
void HOMMinigameTangram::Tick(float dt) {
  HOMMinigameBase::Tick(dt);
  if (grid) grid->Tick(dt);
  if (IsEditing()) return;
  const bool down = PointerDown();
  if (IsEndEffectRunning(false)) {
    if (down) FinishEndEffect(false);
    return;
  }
  if (over) return;
  const math::Vec2 p = PointerPosition();
  if (dragged) {
    TngPiece* piece = dragged;
    if (!dragMoved) {
      const math::Vec2 d = p - dragStart;
      // Once set, this stays set until the next pick-up, so a piece dragged away and brought back
      // to its start is dropped, not turned.
      if (d.x * d.x + d.y * d.y > dragThreshold * dragThreshold) dragMoved = true;
    }
    // A piece still turning under the pointer takes the pointer along.
    if (IsItemBusy(piece, 1)) {
      // Both anchors follow the pointer during the turn, so the piece does not jump to it when the
      // turn ends.
      dragStart = p;
      dragOffset = p - piece->Position;
    } else {
      piece->SetPosition(p - dragOffset, true);
    }
    // Checked after the piece has followed the pointer, so it is dropped at the point of release.
    if (!down) {
      if (!dragMoved) {
        // A release where the press was is a click: the piece turns a step,
        // through the animation when it takes the turn (placed once it ends).
        const float step = 360.0f / static_cast<float>(piece->GetRotationCount());
        const float angle = piece->Rotation;
        // Stepping forward is just a way to learn the next step; SetAngle then restores the old
        // angle for the animation to start from. With four rotations, step 1 leads to target 2 and
        // a turn from 90 to 180 degrees.
        piece->RotateStep();
        const int32_t target = piece->rotationStep;
        piece->SetAngle(angle);
        const bool turning = itemAnim && itemAnim->RotateItem(piece, step * static_cast<float>(target - 1),
                                                               step * static_cast<float>(target), p, 0, nullptr);
        // An animation not yet started turns at once and tells no one.
        if (!turning || !IsItemBusy(piece, 1)) {
          piece->SetRotationStep(target);
          PlacePiece(piece);
        }
      } else {
        PlacePiece(piece);
      }
      // Cleared before SetLayers, or the dropped piece would stay in the band of the held one.
      dragged = nullptr;
      SetLayers();
      UpdateUI();
      return;
    }
    if (dragMoved) ClampItemToArea(piece);
    return;
  }
  // Comes after the drag branch, so a lock that begins during a drag stops new pick-ups but still
  // lets the held piece be moved and dropped.
  if (!room || HOMInteractionManager::Instance().IsLocked(kLockClass)) return;
  TngPiece* candidate = PieceUnder(p);
  if (candidate != hovered) {
    if (hovered) hovered->SetGlow(false, false, false, std::string());
    if (candidate) candidate->SetGlow(true, false, false, std::string());
    hovered = candidate;
  }
  if (down && hovered) {
    TngPiece* piece = hovered;
    dragged = piece;
    dragStart = p;
    dragOffset = p - piece->Position;
    dragMoved = false;
    // A placed piece is unlinked from the layout before it moves; PlacePiece tries to fit it again
    // on release.
    if (piece->placed && layoutSet) {
      layoutSet->Unlink(piece);
      if (enableFx) PlayItemEffect("_ondetach", piece, piece->pos);
    }
    piece->placed = false;
    hovered = nullptr;
    SetLayers();
    UpdateUI();
    OnItemSelected(piece);
  }
}

// Tries to fit the piece onto the figure. While an animation still holds it the test is skipped
// and placed keeps its value; the end event calls here again.
void HOMMinigameTangram::PlacePiece(TngPiece* piece) {
  if (!piece || !layoutSet) return;
  if (!IsItemBusy(piece, 3)) piece->placed = layoutSet->TryPlace(piece);
  if (enableFx) PlayItemEffect("_onlink", piece, piece->pos);
  ClampItemToArea(piece);
}

// Unlinks first, so the fit is tested afresh at the new position. If a turn is still running,
// PlacePiece leaves the test to the turn's own event.
void HOMMinigameTangram::OnPieceMoveDone(TngPiece* piece) {
  if (!piece || !layoutSet) return;
  layoutSet->Unlink(piece);
  PlacePiece(piece);
}

// Turns the final angle back into a step: with eight rotations, 134.9 degrees gives 2.998, which
// rounds to 3 where cutting off would give 2.
void HOMMinigameTangram::OnPieceTurnDone(TngPiece* piece) {
  if (!piece || !layoutSet) return;
  // Rounded: a turn ends a hair short of its angle as often as on it.
  piece->SetRotationStep(
      static_cast<int32_t>(std::lround(piece->Rotation * static_cast<float>(piece->GetRotationCount()) / 360.0f)));
  layoutSet->Unlink(piece);
  PlacePiece(piece);
}

// Gives null without an animation, for an unknown key and for an event of another type, so callers
// test the result.
HOMMinigameItemAnim::ItemEvent* HOMMinigameTangram::AnimEvent(const char* key) const {
  if (!itemAnim) return nullptr;
  return dynamic_cast<HOMMinigameItemAnim::ItemEvent*>(itemAnim->GetEvent(key));
}

// The owner is the pointer given to Subscribe. The item is looked up among the current pieces, so
// events for other items do nothing. The loop runs on after a match, so the handler must not add
// or remove pieces.
void HOMMinigameTangram::PieceMoved(HOMMinigameItemAnim*, HOMItem* item, void* owner, intptr_t) {
  auto* self = static_cast<HOMMinigameTangram*>(owner);
  for (TngPiece* piece : self->pieces)
    if (piece == item) self->OnPieceMoveDone(piece);
}

void HOMMinigameTangram::PieceTurned(HOMMinigameItemAnim*, HOMItem* item, void* owner, intptr_t) {
  auto* self = static_cast<HOMMinigameTangram*>(owner);
  for (TngPiece* piece : self->pieces)
    if (piece == item) self->OnPieceTurnDone(piece);
}

int32_t HOMMinigameTangram::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kLockClass)) return 0;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return 3;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return 3;
  if (rules) {
    if (!rules->AllowItemClick(item)) return 3;
    if (rules->HandleItemClick(item)) return 1;
  }
  // Tick already deals with the press on this piece by polling the mouse, so the click is reported
  // as taken and nothing more is done.
  if (item && (item == hovered || item == dragged)) return 1;
  return 0;
}

bool HOMMinigameTangram::IsFigureFilled() { return layoutSet && layoutSet->IsCovered(); }

// Reaches the end over several calls: one finds the figure filled and calls Win, a later one
// starts the end effect once nothing is busy, and after that the effect itself decides the result.
bool HOMMinigameTangram::CheckFinished() {
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (!over) {
    // A held piece holds back the win until it is dropped.
    if (!dragged && IsFigureFilled()) Win();
    if (!over) return false;
  }
  if (IsBusy()) return false;
  StartWonEnd();
  return false;
}

// Sends one piece to its solved place. If glide or turn is animated, the event handlers do the
// fitting; if neither is, the piece is placed here at once.
void HOMMinigameTangram::PutHome(TngPiece* piece) {
  if (!piece || !layoutSet) return;
  layoutSet->Unlink(piece);
  piece->placed = false;
  // Glides and turns home through the animation where it takes them (the
  // turn about its own middle, so that it does not swing off the glide);
  // the animation's end places the piece.
  const math::Vec2 corner = piece->home - piece->Size * 0.5f;
  bool moved = itemAnim && itemAnim->MoveItem(piece, corner.x, corner.y, nullptr, nullptr);
  // An animation not yet started moves at once and tells no one.
  moved = moved && IsItemBusy(piece, 3);
  if (!moved) piece->SetPosition(corner, true);
  if (itemAnim && piece->rotationStep != 0 &&
      itemAnim->RotateItem(piece, piece->Rotation, 0.0f, piece->GetCenter(true), 0, nullptr) &&
      IsItemBusy(piece, 1))
    return;
  // Reached when no turn is running. A glide may still be under way, and then OnPieceMoveDone does
  // the placing.
  piece->SetRotationStep(0);
  if (!moved) piece->placed = layoutSet->TryPlace(piece);
}

void HOMMinigameTangram::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return;
  }
  if (!layoutSet) return;
  // Otherwise Tick would pull the piece back to the pointer on the next frame.
  dragged = nullptr;
  // A pass of its own, so that every piece has left the figure before the first one is fitted at
  // home.
  for (TngPiece* piece : pieces) layoutSet->Unlink(piece);
  for (TngPiece* piece : pieces) PutHome(piece);
  SetLayers();
}

// Offers loose pieces and also placed ones that sit away from home. With an average cell size of
// 0.08 the reach is 0.04: a placed piece 0.05 away is offered, one 0.03 away is not.
std::vector<TngPiece*> HOMMinigameTangram::HintCandidates() const {
  std::vector<TngPiece*> out;
  const float reach = grid ? grid->averageSize * 0.5f : 0.0f;
  for (TngPiece* piece : pieces) {
    const math::Vec2 d = piece->pos - piece->home;
    if (!piece->placed || std::sqrt(d.x * d.x + d.y * d.y) > reach) out.push_back(piece);
  }
  return out;
}

int32_t HOMMinigameTangram::GiveHint(int32_t kind) {
  (void)kind;
  if (dragged) return 3;
  const std::vector<TngPiece*> candidates = HintCandidates();
  // Also keeps the remainder below from dividing by zero.
  if (candidates.empty()) return 0;
  PutHome(candidates[num::Random::Global().Next() % candidates.size()]);
  SetLayers();
  return 2;
}

void HOMMinigameTangram::UpdateUI() {
  if (ui) ui->Refresh();
}

void HOMMinigameTangram::RenderBack(const math::Vec2& origin, float value) {
  HOMMinigameBase::RenderBack(origin, value);
  if (bgScene) {
    bgScene->ClampView(origin);
    bgScene->RenderBackground(1.0f);
  }
}

void HOMMinigameTangram::RenderMain(const math::Vec2& origin, float value) {
  // Drawn before the base draws its part, so the overlap marks come first; the scene's foreground
  // follows last, over both.
  if (layoutSet) layoutSet->DrawOverlaps(origin, 0.0f);
  HOMMinigameBase::RenderMain(origin, value);
  if (bgScene) bgScene->RenderForeground(1.0f);
}

void HOMMinigameTangram::SetHover(TngPiece* piece, bool on) {
  if (!piece) return;
  piece->selected = on;
  piece->SetGlow(on, false, false, std::string());
}

void HOMMinigameTangram::NotifyWon() {
  // The glow is taken off while the pointer to the piece is still known.
  if (hovered) SetHover(hovered, false);
  hovered = nullptr;
  HOMMinigameBase::NotifyWon();
}

void HOMMinigameTangram::ClampAllItems() {
  for (TngPiece* piece : pieces) ClampItemToArea(piece);
}

// Writes the same three keys that Load requires: Grid, Layout and Pieces. The check for missing
// parts comes before the file is opened, so a refused save leaves an existing file untouched.
bool HOMMinigameTangram::Save(const std::string& path) {
  if (!layoutSet || pieces.empty() || !grid) return false;
  ::WriteLua writer;
  if (!writer.Open(path)) {
    LOG(MSG_ERROR) << "Unable to open file!";
    return false;
  }
  writer.BeginTable("Tangram");
  writer.WriteString("Grid", grid->path);
  writer.BeginTable("Layout");
  layoutSet->Write(writer);
  writer.EndTable(true);
  writer.BeginTable("Pieces");
  for (TngPiece* piece : pieces) {
    // Pieces are written without a name because Load reads them back by index.
    writer.BeginTable("");
    piece->Write(writer);
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(false);
  writer.Close();
  // Refreshes the cached script, so that the next Load of this path sees what was just written.
  script::StateCache::Instance().Reload(path);
  return true;
}

// Empties the board, including the grid's content, but keeps the grid object for reuse.
// ClearPieces, by contrast, leaves the grid's content alone.
bool HOMMinigameTangram::Clear() {
  // The edited set is the layout or one of the pieces: unlit before they go.
  if (editorSelection) editorSelection->highlighted = false;
  editorSelection = nullptr;
  delete layoutSet;
  layoutSet = nullptr;
  for (TngPiece* piece : pieces) delete piece;
  pieces.clear();
  hovered = dragged = nullptr;
  dragMoved = false;
  if (grid) {
    for (TNG_CELL_REF* ref : grid->cellRefs) ref->selected = false;
    grid->Clear();
  }
  return true;
}

// ---------------------------------------------------------------- editing

TngGrid& HOMMinigameTangram::EnsureGrid() {
  if (!grid) {
    grid = std::make_unique<TngGrid>();
    // Lets the grid ask whether an element base is still used. The callback holds this minigame's
    // pointer, which is sound because the minigame owns the grid.
    grid->baseInUse = [this](const TngElementBase* base) { return UsesBase(base); };
  }
  return *grid;
}

bool HOMMinigameTangram::UsesBase(const TngElementBase* base) const {
  // Accepts a null set, since there may be no layout, and skips null elements.
  const auto uses = [base](const TngElementSet* set) {
    return set && std::any_of(set->elements.begin(), set->elements.end(),
                              [base](const TNG_ELEMENT* element) { return element && element->base == base; });
  };
  return uses(layoutSet) || std::any_of(pieces.begin(), pieces.end(), uses);
}

void HOMMinigameTangram::OpenEditor(bool open) {
  if (!open) {
    if (editor) editor->RequestClose();
    return;
  }
  if (editor) return;
  editor = HOMMinigameEditorMakers::Get().MakeTangramEditor(this);
  if (!editor) return;
  dragged = nullptr;
  // The editor is opened before the file is read again, because Load and RefreshPieces ask
  // IsEditing to decide on cells, the shown grid and a first selection.
  editor->Open();
  // The pieces go back to where the file has them, unscrambled.
  if (!loadedFile.empty()) Load(loadedFile);
  if (layoutSet) {
    layoutSet->Visible = true;
    layoutSet->SetShowGrid(true);
  }
  RefreshPieces();
}

void HOMMinigameTangram::OnEditorClosed() {
  if (hovered) hovered->highlighted = false;
  hovered = nullptr;
  DeselectAllCells();
  closing = true;
}

bool HOMMinigameTangram::SelectGridFile() {
  const std::string answer = ::LoadFileDialog("lua", "Select grid", "tangram");
  // A cancelled dialog gives an empty answer, and a name shorter than ".lua" cannot be a grid file
  // either.
  if (answer.size() < 4) return false;
  const std::string name = util::GetFileName(answer);
  // Reduces the answer to its last folder and file name: "/data/tangram/boat.lua" becomes
  // "tangram/boat.lua". Trailing separators have to go first, or the cut would leave an empty
  // folder name.
  std::string folder = util::GetDirectory(answer);
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  if (const size_t cut = folder.find_last_of("/\\"); cut != std::string::npos) folder = folder.substr(cut + 1);
  // Appended in place: GCC 12 warns (-Wrestrict, wrongly) on assigning a
  // literal to a string it has just cut.
  std::string path = folder.empty() ? std::string(".") : folder;
  path += '/';
  path += name;
  // The board is emptied before the new grid is read, so a grid that fails to load does not bring
  // the old pieces back.
  Clear();
  return EnsureGrid().Load(path);
}

void HOMMinigameTangram::CollectSelectedCells(std::vector<TNG_ELEMENT*>& out) const {
  if (grid) grid->CollectSelectedCells(out);
}

void HOMMinigameTangram::DeselectAllCells() {
  // An exclusive pick at a point meant to lie off the cells, so the old selection goes and no new
  // cell joins it.
  if (grid) grid->ToggleCellAt({-1.0f, -1.0f}, true);
}

void HOMMinigameTangram::ClearGrid() {
  DeselectAllCells();
  if (grid) grid->Clear();
}

void HOMMinigameTangram::SelectCellsAt(const math::Vec2& point, bool exclusive) {
  if (grid) grid->ToggleCellAt(point, exclusive);
  for (TngPiece* piece : pieces) piece->ToggleElementsAt(point, exclusive);
}

// Moves the highlight along with the selection. Passing the set already selected changes nothing;
// with no pieces, a null step leaves the current selection in place.
void HOMMinigameTangram::CycleEditorSelection(TngElementSet* set) {
  if (set && set == editorSelection) return;
  if (editorSelection) editorSelection->highlighted = false;
  if (set) {
    editorSelection = set;
  } else if (!editorSelection) {
    editorSelection = layoutSet;
  } else if (!pieces.empty()) {
    const auto at = std::find(pieces.begin(), pieces.end(), editorSelection);
    if (editorSelection == layoutSet) editorSelection = pieces.front();
    else if (at == pieces.end() || at + 1 == pieces.end()) editorSelection = layoutSet;
    else editorSelection = *(at + 1);
  }
  if (editorSelection) editorSelection->highlighted = true;
}

void HOMMinigameTangram::RemoveElements(const std::vector<TNG_ELEMENT*>& templates) {
  if (!layoutSet) return;
  for (const TNG_ELEMENT* element : templates) {
    if (!element) continue;
    layoutSet->RemoveMatching(*element);
    for (TngPiece* piece : pieces) piece->RemoveMatching(*element);
  }
  // Pieces that have lost their last element are deleted here, after the loops over the list are
  // done.
  RefreshPieces();
}

// Takes each element away from the pieces that have it before adding it to the new one. The new
// piece joins the list only after the loop, so it is never stripped itself.
void HOMMinigameTangram::CreatePieceFromElements(const std::vector<TNG_ELEMENT*>& templates) {
  if (templates.empty() || !layoutSet) return;
  auto* piece = new TngPiece(room, grid.get());
  for (const TNG_ELEMENT* element : templates) {
    if (!element) continue;
    for (TngPiece* other : pieces) other->RemoveMatching(*element);
    piece->AddElement(*element);
    layoutSet->AddElement(*element);
  }
  char name[32];
  // Counts from the pieces present before this one is added: with three on the board the new one
  // ends in "_piece004".
  std::snprintf(name, sizeof name, "_piece%.3d", static_cast<int>(pieces.size()) + 1);
  piece->Name = GetName() + name;
  pieces.push_back(piece);
  CycleEditorSelection(piece);
  // Deletes the pieces emptied above. If the templates were all null, the new piece is empty too
  // and goes with them, and its selection is dropped.
  RefreshPieces();
}

}  // namespace hom
