/*
 * Edits the seeds of a tangram grid and their displacements through handles that mirror them.
 * OnLoaded builds the handles from the grid; Tick finds the hovered one and moves the dragged one,
 * and Apply writes a handle's position back. The hovered and dragged pointers, like each handle's
 * parent, lead into handles_, so they must be cleared or replaced whenever the handles they point
 * to are removed.
 */
#include "hom/tools/hom_tangram_grid_editor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game_script.h"
#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "editor/editor_brush.h"
#include "gfx/dd_man.h"
#include "hom/minigame/tangram/hom_tanagram_element_base.h"
#include "hom/minigame/tangram/hom_tanagram_grid.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

constexpr int32_t kGridKeyDelete = 46;
constexpr int32_t kGridKeyOne = '1';
constexpr int32_t kGridKeyTwo = '2';
constexpr int32_t kGridKeyE = 'E';
constexpr int32_t kGridKeyComma = 188;
constexpr int32_t kGridKeyPeriod = 190;
constexpr uint32_t kGridArrows[4] = {37, 39, 38, 40};  // Left, Right, Up, Down

}  // namespace

TngGridEditor::TngGridEditor(editor::EditorMain* parent, TngGrid* grid) : EditorPlugin(parent, grid), grid_(grid) {
  SetHelpText(kHelp);
  SetLevelName(kLevelName);
  SetInitialFolder(kFolder);
  SetDefaultExtension("lua");
  // Builds the handles for the grid as it stands. Called from a constructor, this runs this
  // class's version, even for a derived editor.
  OnLoaded();
}

TngGridEditor::~TngGridEditor() {
  dragged_ = hovered_ = nullptr;
  handles_.clear();
  // Detaches only if the grid still names this editor, so another one attached to it since is left
  // alone.
  if (grid_ && grid_->editor == this) grid_->DetachEditor();
}

math::Vec2 TngGridEditor::PointerPosition() const { return input::Mouse::Instance().GetPosition(0); }

float TngGridEditor::AngleOf(const TNG_GRID_ELEMENT* base) const {
  // Also guards the division. With a rotation count of 8, a rotation of 2 gives -90 degrees.
  if (!base || !grid_ || grid_->rotationCount <= 0) return 0.0f;
  // Turned as the lattice draws the shape, so a handle lies over its cell.
  return -static_cast<float>(base->rotation) * 360.0f / static_cast<float>(grid_->rotationCount);
}

// The seed's own handle is the one with a negative element. The pointer stays good when handles_
// grows, since the vector holds owners and the handles themselves don't move.
TngGridEditor::Handle* TngGridEditor::BaseHandle(const TNG_GRID_ELEMENT* base) const {
  for (const auto& handle : handles_)
    if (handle->base == base && handle->element < 0) return handle.get();
  return nullptr;
}

// A seed's handle must be added before those of its displacements, or they find no parent and
// Apply skips them. Returns null for a missing seed or one without a shape.
TngGridEditor::Handle* TngGridEditor::AddHandle(TNG_GRID_ELEMENT* base, int32_t element) {
  if (!base || !base->base) return nullptr;
  auto handle = std::make_unique<Handle>();
  handle->base = base;
  handle->element = element;
  const ui::UISprite& picture = base->base->sprites[TngElementBase::kMainSprite];
  handle->sprite.CopyFrom(picture);
  handle->sprite.size = picture.size;
  // HitHandle uses the mask to test the picture's shape and not just its bounds.
  if (handle->sprite.HasImage()) handle->sprite.BuildMask();
  handle->sprite.angle = AngleOf(base);
  handle->pos = base->pos;
  if (element >= 0) {
    handle->parent = BaseHandle(base);
    handle->pos = handle->pos + grid_->GetDisplacement(base, element);
  }
  handles_.push_back(std::move(handle));
  return handles_.back().get();
}

void TngGridEditor::OnLoaded() {
  // The old handles point to seeds that may be gone after a load, so they are dropped before the
  // grid is walked.
  dragged_ = hovered_ = nullptr;
  handles_.clear();
  if (!grid_) return;
  for (TNG_GRID_ELEMENT* base : grid_->elements) {
    AddHandle(base, -1);
    for (size_t k = 0; k < base->displacements.size(); ++k) AddHandle(base, static_cast<int32_t>(k));
  }
}

void TngGridEditor::OnClose() {
  if (grid_ && grid_->editor == this) grid_->DetachEditor();
}

bool TngGridEditor::HitHandle(Handle& handle, const math::Vec2& point) const {
  ui::UISprite& sprite = handle.sprite;
  // Render leaves the sprite at a position relative to the view, so the handle's real position is
  // put back before the test.
  sprite.pos = handle.pos;
  return sprite.HasImage() && sprite.mask ? sprite.HitTest(point, true, 0.0f) : sprite.HitTestBounds(point, true, 0.0f);
}

// Without alignment, or for a seed, the pointer itself is the target. With the parent at (0, 0), a
// pointer at (0.10, 0.03) lands on the row at (0.10, 0), one at (0.10, 0.08) on the diagonal at
// (0.10, 0.10), and one at (0.05, 0.10) on the column at (0, 0.10).
math::Vec2 TngGridEditor::DragTarget(const Handle& handle, const math::Vec2& pointer, bool aligned) const {
  if (!aligned || !handle.parent) return pointer;
  const math::Vec2 p = handle.parent->pos;
  const float dx = std::fabs(p.x - pointer.x);
  const float dy = std::fabs(p.y - pointer.y);
  math::Vec2 out = pointer;
  // An exact diagonal stays on the diagonal, not on the column.
  if (2.0f * dy < dx) out.y = p.y;
  else if (dy <= dx) out.y = p.y + (pointer.x - p.x);
  else out.x = p.x;
  return out;
}

void TngGridEditor::Apply(Handle& handle) {
  if (!grid_) return;
  if (handle.element >= 0) {
    if (!handle.parent) return;
    // The grid keeps displacements relative to the seed: a seed at (0.2, 0.1) and a handle at
    // (0.5, 0.3) store (0.3, 0.2).
    const math::Vec2 d = handle.pos - handle.parent->pos;
    grid_->SetDisplacement(handle.base, d.x, d.y, handle.element);
    return;
  }
  grid_->SetGridElementPosition(handle.base, handle.pos);
  // The stored displacements don't change when the seed moves, so only the positions of their
  // handles are worked out again.
  for (const auto& other : handles_)
    if (other->base == handle.base && other->element >= 0)
      other->pos = handle.pos + grid_->GetDisplacement(handle.base, other->element);
}

void TngGridEditor::Turn(TNG_GRID_ELEMENT* base) {
  // A turn belongs to the seed, so the handles of its displacements take the same angle.
  for (const auto& handle : handles_)
    if (handle->base == base) handle->sprite.angle = AngleOf(base);
}

void TngGridEditor::Tick(float dt) {
  (void)dt;
  // A drag moves only the handle; the grid gets the position on release, through OnMouseUp.
  // Clearing the hover meanwhile keeps the keys that act on the hovered handle from touching it.
  if (dragged_) {
    const bool aligned = dragged_->element >= 0 && editor::IsCtrlDown();
    dragged_->pos = DragTarget(*dragged_, PointerPosition(), aligned);
    hovered_ = nullptr;
    return;
  }
  const math::Vec2 pointer = PointerPosition();
  hovered_ = nullptr;
  // Where handles overlap, the earliest in the list is hovered.
  for (const auto& handle : handles_) {
    if (!HitHandle(*handle, pointer)) continue;
    hovered_ = handle.get();
    break;
  }
  if (!hovered_) return;
  const input::Keyboard& keys = input::Keyboard::Instance();
  const math::Vec2 moves[4] = {{-kStep, 0.0f}, {kStep, 0.0f}, {0.0f, -kStep}, {0.0f, kStep}};
  for (int i = 0; i < 4; ++i) {
    if (!keys.IsKeyDown(kGridArrows[i])) continue;
    hovered_->pos = hovered_->pos + moves[i];
    // Unlike a drag, an arrow step is written to the grid at once. Only the first held arrow
    // counts in each tick.
    Apply(*hovered_);
    break;
  }
}

int32_t TngGridEditor::ShownRotationCount() const {
  if (hovered_ && hovered_->base && hovered_->base->base) return hovered_->base->base->rotationCount;
  return grid_ ? grid_->rotationCount : 0;
}

void TngGridEditor::Render(const math::Vec2& view, float scale) {
  if (grid_) grid_->DrawCells(view, 0.0f);
  EditorMain::Render(view, scale);
  FontManager::Printf({0.0f, 0.0f}, "Rotation count : %i\n", ShownRotationCount());
  dd::DdMan& debug = dd::DdMan::Instance();
  const math::Vec2 reach{kBoxReach, kBoxReach};
  for (const auto& handle : handles_) {
    // Only the sprite is shifted by the view; the handle keeps its own position, which the hit
    // test and Apply rely on.
    const math::Vec2 at = handle->pos - view;
    handle->sprite.pos = at;
    if (handle->sprite.HasImage()) handle->sprite.DrawRotated();
    if (handle->element >= 0) {
      if (handle->parent) debug.AddLine2D(at, handle->parent->pos - view, kLinkColour);
      debug.AddBox2D(at - reach, at + reach, kElementBoxColour);
    } else {
      debug.AddBox2D(at - reach, at + reach, kBaseBoxColour);
    }
  }
}

bool TngGridEditor::OnMouseDown(int32_t button, const math::Vec2& point) {
  EditorMain::OnMouseDown(button, point);
  // Takes the handle hovered at the last tick, whichever button is pressed. A second button
  // pressed during a drag doesn't change the dragged handle.
  if (!dragged_) dragged_ = hovered_;
  return true;
}

bool TngGridEditor::OnMouseUp(int32_t button, const math::Vec2& point) {
  EditorMain::OnMouseUp(button, point);
  if (!dragged_) return true;
  // Must come before the pointer is cleared, as this is where the dragged position enters the
  // grid.
  Apply(*dragged_);
  dragged_ = nullptr;
  return true;
}

bool TngGridEditor::OnMouseWheel(int32_t delta) {
  EditorMain::OnMouseWheel(delta);
  if (!grid_) return true;
  const int32_t s = delta > 0 ? 1 : -1;
  if (!hovered_ || !hovered_->base || !hovered_->base->base) {
    grid_->SetRotationCount(grid_->rotationCount + s);
    // The angles depend on the grid's rotation count, so each handle is turned again.
    for (const auto& handle : handles_) handle->sprite.angle = AngleOf(handle->base);
    return true;
  }
  TngElementBase* shape = hovered_->base->base;
  const int32_t count = grid_->rotationCount;
  int32_t b = shape->rotationCount + s;
  if (b <= 0 || b > count) return true;
  // Only divisors of the grid's count; the count itself and 1 end the walk.
  while (b > 0 && b <= count && count % b != 0) b += s;
  if (b > 0 && b <= count) shape->SetRotationCount(b);
  return true;
}

// Removes one displacement, or a seed with all its handles. The hover is cleared first, because
// the handle it points to may be destroyed here.
void TngGridEditor::DeleteHovered() {
  Handle* doomed = hovered_;
  hovered_ = nullptr;
  if (!doomed || !grid_) return;
  if (dragged_ == doomed) dragged_ = nullptr;
  TNG_GRID_ELEMENT* base = doomed->base;
  if (doomed->element >= 0) {
    Handle* seed = doomed->parent;
    // Removing one displacement changes the indices of others, so all are cleared and the
    // remaining ones entered again from their handles. If index 1 of 0, 1 and 2 goes, the handle
    // of 2 is entered first, then that of 0, and each takes the index SetDisplacement returns.
    grid_->ClearDisplacements(base);
    for (auto it = handles_.rbegin(); it != handles_.rend(); ++it) {
      Handle& other = **it;
      if (&other == doomed || other.base != base || other.element < 0) continue;
      const math::Vec2 d = seed ? other.pos - seed->pos : math::Vec2(0.0f, 0.0f);
      other.element = grid_->SetDisplacement(base, d.x, d.y, -1);
    }
    handles_.erase(std::remove_if(handles_.begin(), handles_.end(),
                                  [doomed](const std::unique_ptr<Handle>& h) { return h.get() == doomed; }),
                   handles_.end());
    return;
  }
  // The grid refuses a seed whose shape the figure or a piece still uses:
  // its handles then stay with it.
  if (!grid_->RemoveGridElement(base)) return;
  // The drag may hold any handle of this seed, all of which are about to go. From here on base is
  // only compared, not followed.
  if (dragged_ && dragged_->base == base) dragged_ = nullptr;
  handles_.erase(std::remove_if(handles_.begin(), handles_.end(),
                                [base](const std::unique_ptr<Handle>& h) { return h->base == base; }),
                 handles_.end());
}

void TngGridEditor::AddBaseFromDialog() {
  const std::string path = ::LoadFileDialog("png", "Select image", kFolder);
  if (path.size() < 4 || !grid_) return;
  const std::string name = ShortGridPath(path);
  ui::UISprite picture;
  picture.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  // A picture that failed to load stops here, before the grid gets a seed for it.
  if (!picture.HasImage()) return;
  picture.GetImageSize(picture.size, 1.0f);
  picture.name = name;
  AddHandle(grid_->AddGridElement(picture, 0), -1);
}

bool TngGridEditor::OnKeyDown(int32_t key) {
  const bool taken = EditorMain::OnKeyDown(key);
  if (!grid_) return taken;
  switch (key) {
    case kGridKeyDelete:
      if (editor::IsCtrlDown()) {
        // The handles point to the grid's elements, so they go before the grid is cleared.
        hovered_ = dragged_ = nullptr;
        handles_.clear();
        grid_->Clear();
        return true;
      }
      DeleteHovered();
      return true;
    case kGridKeyOne:
      AddBaseFromDialog();
      return true;
    case kGridKeyTwo:
      // The inner call runs first, so the displacement already exists when AddHandle asks the grid
      // for its offset.
      if (hovered_) AddHandle(hovered_->base, grid_->SetDisplacement(hovered_->base, kCloneOffset, kCloneOffset, -1));
      return true;
    case kGridKeyE:
      // No member is used after this call, so the return holds even if closing destroys the
      // plug-in.
      if (GetParent()) GetParent()->ClosePlugin(false);
      return true;
    case kGridKeyComma:
    case kGridKeyPeriod:
      if (!hovered_) return true;
      grid_->RotateGridElement(hovered_->base, key == kGridKeyComma ? -1 : 1);
      // Follows the grid's change, because the new angle is worked out from the seed's stored
      // rotation.
      Turn(hovered_->base);
      return true;
    default: return taken;
  }
}

}  // namespace hom
