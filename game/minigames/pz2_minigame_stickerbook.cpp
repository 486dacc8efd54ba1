#include "game/minigames/pz2_minigame_stickerbook.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "base/log.h"
#include "core/string_util.h"
#include "game/minigames/pz2_stickerbook_ui.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_sprite.h"

namespace pz2 {

namespace {

void PlayThroughAudio(const std::string& name) { hom::HOMAudioManager::Instance().PlaySound(name, 1.0f); }

void Play(const char* name) {
  if (PZ2MinigameStickerbook::SoundSink sink = PZ2MinigameStickerbook::Sounds()) sink(name);
}

}  // namespace

PZ2MinigameStickerbook::SoundSink& PZ2MinigameStickerbook::Sounds() {
  static SoundSink sink = &PlayThroughAudio;
  return sink;
}

int32_t& PZ2MinigameStickerbook::CloneCounter() {
  static int32_t counter = 0;
  return counter;
}

std::string PZ2MinigameStickerbook::NextCloneName(const std::string& sticker) {
  int32_t& counter = CloneCounter();
  const int32_t number = counter;
  // A page that ran out of numbers starts again from 0 rather than
  // overflowing into negative names.
  counter = counter == INT32_MAX ? 0 : counter + 1;
  return sticker + kCloneTag + std::to_string(number);
}

int64_t PZ2MinigameStickerbook::CloneNumber(const std::string& name) {
  const size_t at = name.rfind(kCloneTag);
  if (at == std::string::npos) return -1;
  const char* first = name.data() + at + std::char_traits<char>::length(kCloneTag);
  const char* last = name.data() + name.size();
  if (first == last) return -1;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || value < 0) return -1;
  return value;
}

PZ2MinigameStickerbook::PZ2MinigameStickerbook(hom::HOMRoom* owner) : HOMMinigameJigsaw(owner) {}

PZ2MinigameStickerbook::~PZ2MinigameStickerbook() {
  dragged = nullptr;
  catalogue.clear();
}

PZ2MinigameStickerBookUI* PZ2MinigameStickerbook::BookUI() const { return dynamic_cast<PZ2MinigameStickerBookUI*>(ui); }

bool PZ2MinigameStickerbook::IsPointerOverBook(int32_t pointer) {
  PZ2MinigameStickerBookUI* book = BookUI();
  return book && book->IsPointerOverThumbnails(pointer);
}

// ---- data

void PZ2MinigameStickerbook::SetInfo(const hom::MinigameInfo* record) {
  // The minigame base's, not the jigsaw's: the book neither shuffles nor
  // restores an arrangement of its own.
  HOMMinigameBase::SetInfo(record);
  if (!record) return;
  LookUpItemList();
  CreateRules();
  if (!record->layout.empty()) LoadLayout(record->layout);
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  if (room) dragSession = hom::DragSessionRegistry::Instance().StartSession(room, false);
  if (!itemList) return;
  if (LoadState(record)) {
    fresh = false;
    return;
  }
  ReadCustomData();
  for (const auto& owned : itemList->entries)
    if (room && !room->FindItem(owned->item)) AddStickerByImage(owned->item);
}

PZ2MinigameStickerbook::JIGSAW_PIECE* PZ2MinigameStickerbook::AddStickerByImage(const std::string& name) {
  ui::UISprite sprite;
  sprite.LoadImage(name);
  if (!sprite.HasImage()) {
    LOG(MSG_WARNING) << "Cannot find sprite with name " << name << " in sticker book!!!";
    return nullptr;
  }
  math::Vec2 size(0.0f, 0.0f);
  sprite.GetImageSize(size, 1.0f);
  return AddSticker(name, math::Vec2(0.0f, 0.0f), size, name);
}

PZ2MinigameStickerbook::JIGSAW_PIECE* PZ2MinigameStickerbook::AddSticker(const std::string& name,
                                                                         const math::Vec2& position,
                                                                         const math::Vec2& size,
                                                                         const std::string& image) {
  if (!room) return nullptr;
  std::unique_ptr<JIGSAW_PIECE> piece(NewPiece());
  std::string itemName;
  std::string kind;
  std::string param;
  hom::HOMItem* item = hom::HOMItemFactory::Instance().CreateItem(name, room, itemName, kind, param);
  if (!item) return nullptr;
  --nextLayer;
  // Its layer is kept with its place, so that a page opened again draws its
  // stickers in the order they were put down.
  item->LayerSaved = true;
  // A picture named by its sprite entry rather than by a file reaches a
  // sprite item through its parameter, as a scene's "[sprite:entry]"
  // layer's does; as an image it would be looked for as a file of the
  // room's folder.
  const size_t dot = image.rfind('.');
  const bool namesFile = dot != std::string::npos && (image.rfind('/') == std::string::npos || image.rfind('/') < dot);
  if (param.empty() && !image.empty() && !namesFile) param = image;
  item->InitFromFractions(itemName.empty() ? name : itemName, image, position, size, nextLayer, param);
  // A copy's saved record, applied by Init, may give it a layer further in
  // front than the counter has reached.
  nextLayer = std::min(nextLayer, item->Layer);
  room->GetItems().Add(item);
  item->SetActive(true);
  piece->item = item;
  piece->entry = nullptr;
  piece->layer = item->Layer;
  piece->startPos = piece->homePos = item->GetWorldPosition(true);
  pieces.push_back(std::move(piece));
  return pieces.back().get();
}

PZ2MinigameStickerbook::JIGSAW_PIECE* PZ2MinigameStickerbook::CloneSticker(JIGSAW_PIECE* piece) {
  if (!piece || !piece->item) {
    LOG(MSG_WARNING) << "Sticker book minigame: the clicked item not exists!";
    return nullptr;
  }
  hom::HOMItem* item = piece->item;
  JIGSAW_PIECE* copy = AddSticker(NextCloneName(item->Name), item->GetWorldPosition(true), item->Size, item->Image);
  TakeRecordOf(copy, item);
  return copy;
}

void PZ2MinigameStickerbook::TakeRecordOf(JIGSAW_PIECE* copy, const hom::HOMItem* sticker) {
  // A copy's name is in no items table: it answers the pointer, as only
  // items with a record do, and sounds as its sticker does, with that
  // sticker's record.
  if (copy && copy->item && !copy->item->Info && sticker) copy->item->Info = sticker->Info;
}

// ---- the life cycle

void PZ2MinigameStickerbook::Start() {
  HOMMinigameJigsaw::Start();
  for (size_t i = 0; i < pieces.size(); ++i) {
    hom::HOMItem* item = pieces[i]->item;
    if (!item) {
      LOG(MSG_WARNING) << "Missing minigame item with index=" << i << " in sticker book!!!";
      continue;
    }
    // The book's own stickers are only patterns: they neither show on the
    // page nor take the pointer.
    if (item->Active) item->SetActive(false);
    if (item->IsVisible()) item->SetVisible(false);
  }
  catalogue.clear();
  for (const auto& piece : pieces) catalogue.push_back(piece.get());
  PZ2MinigameStickerBookUI* book = BookUI();
  if (!book) {
    LOG(MSG_WARNING) << "A big trouble: minigame ui object for sticker book not found!!!";
  } else {
    book->Activate();
    for (size_t i = 0; i < catalogue.size(); ++i) {
      if (!catalogue[i]->item) {
        LOG(MSG_WARNING) << "Missing minigame item with index=" << i << " in sticker book!!!";
        continue;
      }
      book->AddSticker(catalogue[i]->item->Name);
    }
  }
  RestoreClones();
}

void PZ2MinigameStickerbook::Stop() {
  dragged = nullptr;
  catalogue.clear();
  HOMMinigameJigsaw::Stop();
}

void PZ2MinigameStickerbook::RestoreClones() {
  if (!room) return;
  hom::HOMItemSaveData* save = hom::HOMItemSaveData::Instance();
  if (!save) return;
  const std::string roomName = hom::ItemRooms().RoomName(room);
  const std::string prefix = roomName.empty() ? std::string() : roomName + "_";
  struct Saved {
    std::string name;
    JIGSAW_PIECE* sticker;
    int32_t layer;
  };
  std::vector<Saved> found;
  int64_t highest = -1;
  for (const hom::ItemSave* record : save->GetRecords()) {
    if (!record || record->key.size() <= prefix.size() ||
        !util::EqualsNoCase(record->key.substr(0, prefix.size()), prefix))
      continue;
    const std::string name = record->key.substr(prefix.size());
    const int64_t number = CloneNumber(name);
    if (number < 0) continue;
    highest = std::max(highest, number);
    if (record->deleted) continue;
    // A room kept in the cache since the page was last open still holds
    // its copies: they only need to be pieces again.
    if (hom::HOMItem* kept = room->FindItem(name)) {
      if (FindPiece(kept)) continue;
      std::unique_ptr<JIGSAW_PIECE> piece(NewPiece());
      piece->item = kept;
      piece->layer = kept->Layer;
      piece->startPos = piece->homePos = kept->GetWorldPosition(true);
      nextLayer = std::min(nextLayer, kept->Layer);
      pieces.push_back(std::move(piece));
      continue;
    }
    const std::string sticker = name.substr(0, name.rfind(kCloneTag));
    JIGSAW_PIECE* pattern = nullptr;
    for (JIGSAW_PIECE* piece : catalogue)
      if (piece->item && util::EqualsNoCase(piece->item->Name, sticker)) pattern = piece;
    if (!pattern) {
      LOG(MSG_BADDATA) << "Sticker book minigame: the saved sticker " << name << " has no sticker " << sticker
                       << " in the book";
      continue;
    }
    found.push_back({name, pattern, record->layer});
  }
  // Those at the back first, so that the counter leaves the front ones in
  // front.
  std::stable_sort(found.begin(), found.end(), [](const Saved& a, const Saved& b) { return a.layer > b.layer; });
  for (const Saved& saved : found) {
    hom::HOMItem* pattern = saved.sticker->item;
    JIGSAW_PIECE* copy = AddSticker(saved.name, pattern->GetWorldPosition(true), pattern->Size, pattern->Image);
    TakeRecordOf(copy, pattern);
    if (copy && copy->item) {
      copy->item->SetVisible(true);
      copy->item->SetActive(true);
    }
  }
  if (highest >= 0 && CloneCounter() <= highest)
    CloneCounter() = highest >= INT32_MAX ? 0 : static_cast<int32_t>(highest + 1);
  if (!found.empty()) SortRoomItems();
}

// ---- the player's hand

void PZ2MinigameStickerbook::DragFromBook(const std::string& name, const math::Vec2& at) {
  JIGSAW_PIECE* copy = nullptr;
  for (JIGSAW_PIECE* piece : catalogue)
    if (piece->item && util::EqualsNoCase(piece->item->Name, name)) {
      copy = CloneSticker(piece);
      break;
    }
  if (!copy || !copy->item) {
    LOG(MSG_WARNING) << "Sticker book minigame: cannot create a clone for item " << name;
    return;
  }
  hom::HOMItem* item = copy->item;
  item->SetActive(true);
  item->SetVisible(true);
  const math::Vec2 pointer = hom::ItemRooms().ToRoomPoint(room, at);
  const math::Vec2 offset = StickerCentre(item) - item->GetWorldPosition(true);
  item->SetPosition(pointer - offset, true);
  copy->startPos = item->GetWorldPosition(true);
  SetHeldPiece(copy, 0);
  dragged = copy;
  hom::DragSessionRegistry::Instance().BeginDrag(dragSession, item, -offset.x, -offset.y, 0);
  item->SetGlow(true, false, false, std::string());
  Play(kSoundDragFrom);
}

math::Vec2 PZ2MinigameStickerbook::StickerCentre(hom::HOMItem* item) {
  if (!item) return math::Vec2(0.0f, 0.0f);
  if (item->GetTypeName() != "sprite") return item->GetCenter(true);
  auto* sprite = dynamic_cast<hom::HOMItemSprite*>(item);
  if (!sprite || !sprite->sprite.HasImage()) {
    LOG(MSG_BADDATA) << "Item " << item->Name << " does not have a valid sprite loaded in sticker book!!";
    return item->GetCenter(true);
  }
  math::Vec2 size(0.0f, 0.0f);
  sprite->sprite.GetImageSize(size, 1.0f);
  return item->GetWorldPosition(true) + size * 0.5f * item->Scale;
}

bool PZ2MinigameStickerbook::CanPickPiece(JIGSAW_PIECE* piece) {
  if (IsPointerOverBook(0)) return false;
  if (dragged && piece != dragged) return false;
  return HOMMinigameJigsaw::CanPickPiece(piece);
}

void PZ2MinigameStickerbook::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  if (!over) Win();
}

void PZ2MinigameStickerbook::Tick(float dt) {
  const bool idle = !dragged && !IsHoldingPiece();
  HOMMinigameJigsaw::Tick(dt);
  if (idle && IsHoldingPiece()) Play(kSoundPickUp);
}

void PZ2MinigameStickerbook::DropPiece(JIGSAW_PIECE* piece, int32_t pointer) {
  if (!piece || !piece->item) return;
  piece->layer = --nextLayer;
  dragged = nullptr;
  math::Vec2 min(0.0f, 0.0f);
  math::Vec2 max(1.0f, 1.0f);
  GetArea(min, max);
  const math::Vec2 centre = StickerCentre(piece->item);
  const bool outside = centre.x < min.x || centre.x > max.x || centre.y < min.y || centre.y > max.y;
  if (IsPointerOverBook(pointer) || outside) {
    hom::HOMItem* item = piece->item;
    item->SetGlow(false, false, false, std::string());
    // Thrown away for good: the save data must not bring it back.
    if (hom::HOMItemSaveData* save = hom::HOMItemSaveData::Instance()) save->ForgetItem(item);
    RemovePiece(piece);
    // The room keeps it among its removed items until it is let go: a frame
    // may still point at it.
    if (room) room->GetRemovedItems().Add(item);
    UpdateUI();
    Play(kSoundDelete);
    return;
  }
  Play(kSoundRelease);
  HOMMinigameJigsaw::DropPiece(piece, pointer);
}

}  // namespace pz2
