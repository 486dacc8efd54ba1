/*
 * Hosts a puzzle board inside a room item. Init or SetImage loads the board from a script, and
 * each tick compares the polled button and pointer with those of the last tick to feed the board
 * presses, moves and releases. The board holds the pieces and decides whether it is solved; this
 * item adds visibility, pause, sounds and the answer to the room's hit tests.
 */
#include "hom/play/item/hom_item_puzzle.h"

#include "app/input_mouse.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/play/item/hom_item_room.h"
#include "puzzle/puzzle.h"

namespace hom {

namespace {
// The pointer whose left button the board follows.
constexpr int32_t kPointer = 0;
}  // namespace

HOMItemPuzzle::HOMItemPuzzle(HOMRoom* owner) : HOMItem(owner) {}

HOMItemPuzzle::~HOMItemPuzzle() = default;

puzzle::Puzzle* HOMItemPuzzle::MakeBoard() { return new puzzle::Puzzle; }

void HOMItemPuzzle::PlayReleaseSound(int32_t event) { PlaySoundEvent(event, false); }

void HOMItemPuzzle::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                         int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  // During a room test no board is made here, which is why the other methods check for a missing
  // one.
  if (ItemRooms().RoomTestRunning()) return;
  SetImage(!param.empty() ? param : !image.empty() ? image : name);
}

void HOMItemPuzzle::SetImage(const std::string& name) {
  // The board is made on first use and reused for later puzzles.
  if (!board_) board_.reset(MakeBoard());
  // The board's Load appends to what it holds.
  board_->Clear();
  board_->Load("puzzle/" + name + ".lua");
  // Forgets the old press, so a button still held counts as a new press on the next board.
  pressed = false;
}

void HOMItemPuzzle::ClearPuzzle() {
  if (board_) board_->Clear();
  pressed = false;
}

bool HOMItemPuzzle::IsPuzzleSolved() const { return board_ && board_->IsSolved(); }

bool HOMItemPuzzle::IsHoldingPiece() const { return board_ && board_->held != nullptr; }

void HOMItemPuzzle::Tick(float dt) {
  HOMItem::Tick(dt);
  // A hidden item returns before the pointer is read, so pressed and lastMouse keep their values
  // until it shows again.
  if (!board_ || !IsVisible()) return;
  input::Mouse& mouse = input::Mouse::Instance();
  const math::Vec2 position = mouse.GetPosition(kPointer);
  const bool down = mouse.GetPointer(kPointer).buttons[0].down;
  // An inactive item lets go of its piece at every tick.
  if (!Active) {
    if (pressed) board_->OnMouseUp(kPointer, position);
    pressed = false;
    lastMouse = position;
  }
  bool released = false;
  // An unchanged button can only mean a move, and the board hears of it only if the pointer really
  // moved.
  if (down == pressed) {
    if ((position - lastMouse).LengthSquared() > 0.0f) {
      board_->OnMouseMove(lastMouse, position);
      lastMouse = position;
    }
  } else {
    if (down)
      board_->OnMouseDown(kPointer, position);
    else
      board_->OnMouseUp(kPointer, position);
    pressed = down;
    lastMouse = position;
    released = !down;
  }
  // Pausing stops the board's own ticking; presses, moves and releases above still reach it.
  if (!Paused) board_->Tick(dt);
  // Asked after the board's tick, so the sound reflects what the release and that tick led to.
  if (released) PlayReleaseSound(board_->IsSolved() ? kItemSoundCorrect : kItemSoundWrong);
}

void HOMItemPuzzle::Draw(const math::Vec2& /*drawPos*/, const math::Vec2& offset, float zoom) {
  if (board_) board_->Draw(offset, zoom);
}

void HOMItemPuzzle::DrawDebug(const math::Vec2& offset, float zoom, bool /*full*/) {
  if (board_) board_->DrawDebug(offset, zoom);
}

bool HOMItemPuzzle::HitTest(const math::Vec2& point) {
  // A hidden board takes no clicks: the room asks every item it holds.
  if (!board_ || !IsVisible()) return false;
  // While a piece is held the board claims every point, even where no piece lies.
  if (board_->held) return true;
  // Pieces are tested in the board's own coordinates, so the room point is converted first.
  const math::Vec2 at = board_->ToPuzzle(point);
  const std::vector<puzzle::PuzObjBase*>& pieces = board_->objects.items;
  // Counts down with the test before the decrement, so the unsigned index ends at 0 and an empty
  // board skips the loop.
  for (size_t i = pieces.size(); i-- > 0;) {
    puzzle::PuzObjBase* piece = pieces[i];
    if (piece && piece->IsActiveAndClickable() && piece->HitTest(at)) return true;
  }
  return false;
}

}  // namespace hom
