#include "puzzle/puzzle.h"

#include <cmath>
#include <memory>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/write_lua.h"
#include "puzzle/puzzle_editor.h"

namespace puzzle {

namespace {

template <class T>
T* FindById(const SceneItemList<T>& list, int32_t id) {
  for (size_t i = list.items.size(); i-- > 0;)
    if (list.items[i] && list.items[i]->ID == id) return list.items[i];
  return nullptr;
}

template <class T>
int32_t SmallestFreeId(const SceneItemList<T>& list) {
  const int32_t count = static_cast<int32_t>(list.items.size());
  for (int32_t id = 0; id < count; ++id)
    if (!FindById(list, id)) return id;
  return count;
}

// Each entry of the global table that is a table, in order.
template <class Fn>
void ForEachRecord(const script::LuaObject& table, Fn&& fn) {
  if (!table.IsTable()) return;
  const int32_t count = table.GetLength();
  for (int32_t i = 1; i <= count; ++i) {
    const script::LuaObject entry = table[i];
    if (entry.IsTable()) fn(entry);
  }
}

template <class T>
void WriteSection(WriteLua& writer, const char* name, const SceneItemList<T>& list) {
  writer.BeginTable(name);
  for (T* element : list.items)
    if (element) element->Write(writer);
  writer.EndTable(false);
}

}  // namespace

Puzzle::~Puzzle() {
  if (ownsEditor_) {
    delete editor;
  } else if (PuzzleEditor* hosted = editor) {
    // Its host deletes it later: it must not reach back into this board.
    ForgetEditor();
    hosted->SetBoard(nullptr);
    if (hosted->GetTarget() == this) hosted->SetTarget(nullptr);
  }
  Clear();
}

bool Puzzle::Save(const std::string& path) {
  WriteLua writer;
  if (!writer.Open(path)) return false;
  WriteSection(writer, "Volumes", volumes);
  WriteSection(writer, "Paths", paths);
  WriteSection(writer, "Objects", objects);
  writer.Close();
  return true;
}

bool Puzzle::Load(const std::string& path) {
  const script::OwnedLuaState state = script::LoadDataScript(path);
  if (!state) {
    LOG(MSG_ERROR) << "\t Error loading Puzzle system object " << path;
    return false;
  }
  // Objects name volumes and paths by ID, so those come first.
  ForEachRecord(script::GetGlobal(state.get(), "Volumes"), [this](const script::LuaObject& record) {
    auto* volume = new PuzzleVolume(this);
    volume->Read(record);
    volumes.Add(volume);
  });
  ForEachRecord(script::GetGlobal(state.get(), "Paths"), [this, &path](const script::LuaObject& record) {
    auto* track = new PuzzlePath(this);
    track->Read(record);
    // Asked of its length, not of its samples: a path's samples are made
    // when a slider first needs them.
    const float samples = std::ceil(track->spline.GetLength() / track->spline.GetSampleSpacing());
    if (track->spline.GetNodeCount() >= 2 && !(samples <= 1.0e6f))
      LOG(MSG_BADDATA) << "Puzzle board " << path << ": path " << track->ID
                       << " is too long to sample (more than a million samples); its sliders stay at its start";
    paths.Add(track);
  });
  ForEachRecord(script::GetGlobal(state.get(), "Objects"), [this](const script::LuaObject& record) {
    PuzObjBase* object = PuzzleObjFactory::Instance().Create(script::ReadString(record, "Type", ""), this);
    if (!object) return;
    object->Read(record);
    objects.Add(object);
  });
  return true;
}

bool Puzzle::Clear() {
  held = nullptr;
  volumes.Clear();
  objects.Clear();
  paths.Clear();
  return true;
}

void Puzzle::Tick(float dt) {
  objects.TickAll(dt);
  // A held object that dies is let go first, so no deleted object stays held.
  if (held && held->IsDead() && held->CanRemove()) held = nullptr;
  objects.RemoveDead();
  volumes.TickAll(dt);
  // The objects let go of a dead volume or path once more before it goes:
  // one may have taken it after it died (a record read after a volume
  // without boxes, naming it).
  for (PuzzleVolume* volume : volumes.items)
    if (volume && volume->IsDead() && volume->CanRemove()) NotifyVolumeRemoved(volume);
  volumes.RemoveDead();
  paths.TickAll(dt);
  for (PuzzlePath* path : paths.items)
    if (path && path->IsDead() && path->CanRemove()) NotifyPathRemoved(path);
  paths.RemoveDead();
  RaiseHeld();
  // A plug-in is ticked by its host shell.
  if (!editor || editor->GetParent()) return;
  editor->Tick(dt);
  // An editor without a parent has nobody else to close it.
  if (ownsEditor_ && editor->IsCloseRequested()) {
    PuzzleEditor* closing = editor;
    ForgetEditor();
    closing->OnClose();
    delete closing;
  }
}

// The held object goes to the end of the list, drawn on top and hit first;
// the object it replaces there shows its plain picture again.
void Puzzle::RaiseHeld() {
  if (!held || held == objects.Last()) return;
  for (size_t i = 0; i < objects.items.size(); ++i) {
    if (objects.items[i] != held) continue;
    if (PuzObjBase* top = objects.Last()) top->Deselect();
    held->Select();
    objects.Remove(held, false);
    objects.Add(held);
    return;
  }
}

void Puzzle::Draw(const math::Vec2& offset, float scale) {
  viewOffset = offset;
  viewScale = scale;
  objects.DrawVisible(offset, scale);
  volumes.DrawAll(offset, scale);
  paths.DrawAll(offset, scale);
  if (editor && !editor->GetParent()) editor->Render(offset, scale);
}

void Puzzle::DrawDebug(const math::Vec2& offset, float scale) {
  objects.DrawDebugAll(offset, scale);
  volumes.DrawDebugAll(offset, scale);
  paths.DrawDebugAll(offset, scale);
}

void Puzzle::OnMouseDown(int32_t /*source*/, const math::Vec2& point) {
  if (editor) return;
  held = objects.HitTest(ToPuzzle(point), -1);
}

void Puzzle::OnMouseUp(int32_t /*source*/, const math::Vec2& /*point*/) {
  if (editor) return;
  held = nullptr;
}

void Puzzle::OnKey(int32_t key) {
  if (editor || key != kEditorKey) return;
  OpenEditor();
  ownsEditor_ = true;
}

void Puzzle::OpenEditor(editor::EditorMain* parent) {
  if (editor) return;
  ownsEditor_ = false;
  editor = new PuzzleEditor(parent, this);
  held = nullptr;
}

bool Puzzle::IsSolved() {
  for (PuzObjBase* object : objects.items)
    if (object && !object->IsCorrect()) return false;
  return true;
}

bool Puzzle::SolveAll() {
  bool solved = true;
  for (PuzObjBase* object : objects.items) {
    if (!object || object->IsCorrect()) continue;
    if (solved) solved = object->Solve();
  }
  return solved;
}

bool Puzzle::SolveOne() {
  for (PuzObjBase* object : objects.items)
    if (object && !object->IsCorrect()) return object->Solve();
  return false;
}

PuzObjBase* Puzzle::HintStep(math::Vec2& where) {
  for (PuzObjBase* object : objects.items)
    if (object && !object->IsCorrect()) return object->HintTarget(where) ? object : nullptr;
  return nullptr;
}

void Puzzle::NotifyVolumeRemoved(PuzzleVolume* volume) {
  for (PuzObjBase* object : objects.items)
    if (object) object->UnassignVolume(volume);
}

void Puzzle::NotifyPathRemoved(PuzzlePath* path) {
  for (PuzObjBase* object : objects.items)
    if (object) object->OnPathRemoved(path);
}

PuzzleVolume* Puzzle::VolumeAt(const math::Vec2& point) const {
  if (!volumes.enabled) return nullptr;
  for (PuzzleVolume* volume : volumes.items)
    if (volume && volume->ContainsPoint(point)) return volume;
  return nullptr;
}

PuzzlePath* Puzzle::PathAt(const math::Vec2& point) const {
  if (!paths.enabled) return nullptr;
  for (PuzzlePath* path : paths.items)
    if (path && path->IsNear(point)) return path;
  return nullptr;
}

PuzObjBase* Puzzle::FindObject(int32_t id) const { return FindById(objects, id); }
PuzzleVolume* Puzzle::FindVolume(int32_t id) const { return FindById(volumes, id); }
PuzzlePath* Puzzle::FindPath(int32_t id) const { return FindById(paths, id); }
int32_t Puzzle::NextObjectId() const { return SmallestFreeId(objects); }
int32_t Puzzle::NextVolumeId() const { return SmallestFreeId(volumes); }
int32_t Puzzle::NextPathId() const { return SmallestFreeId(paths); }

}  // namespace puzzle
