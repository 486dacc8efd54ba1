/*
 * Answers questions about items and their states by passing each on to the object itself, and
 * accepts null throughout. A null item or state gives an empty name, a null pointer or false, and
 * commands on it do nothing. The switches for hints, sparkles and glowing also save the item's
 * state.
 */
#include "hom/play/item/hom_item_answers.h"

#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/item/hom_item_state.h"

namespace hom {

std::string HOMItemAnswers::ItemName(const HOMItem* item) { return item ? item->Name : std::string(); }

// The record still belongs to the item's side; the caller only borrows it.
const ItemInfo* HOMItemAnswers::ItemRecordOf(const HOMItem* item) { return item ? item->Info : nullptr; }

HOMRoom* HOMItemAnswers::ItemRoom(const HOMItem* item) { return item ? item->Room : nullptr; }

HOMItemState* HOMItemAnswers::ItemStateMachine(const HOMItem* item) { return item ? item->State : nullptr; }

// A deleted item counts as hidden, whatever IsVisible would say.
bool HOMItemAnswers::IsItemVisible(const HOMItem* item) { return item && !item->Deleted && item->IsVisible(); }

void HOMItemAnswers::RunItemActions(HOMItem* item, const std::string& actions) {
  if (item) item->RunActions(actions);
}

void HOMItemAnswers::SetItemActive(HOMItem* item, bool on) {
  if (item) item->SetActive(on);
}

void HOMItemAnswers::EnableItemHinting(HOMItem* item, bool on) {
  if (!item) return;
  item->Hint = on;
  // Saved after the flag is set, so that the saved state can carry the new value.
  item->SaveState();
}

void HOMItemAnswers::EnableItemSparkling(HOMItem* item, bool on) {
  if (!item) return;
  item->Sparkle = on;
  item->SaveState();
}

void HOMItemAnswers::EnableItemGlowing(HOMItem* item, bool on) {
  if (!item) return;
  item->Glowing = on;
  item->SaveState();
}

void HOMItemAnswers::SetItemGlowOff(HOMItem* item) {
  if (!item) return;
  // Unlike EnableItemGlowing, this neither sets the Glowing flag nor calls SaveState here.
  item->SetGlow(false, false, true, std::string());
}

std::string HOMItemAnswers::StateName(const HOMItemState* state) {
  return state ? state->GetStateName() : std::string();
}

bool HOMItemAnswers::IsStateCorrect(const HOMItemState* state) { return state && state->IsCorrect(); }

bool HOMItemAnswers::IsInCorrectVolume(const HOMItemState* state) {
  return state && state->IsInCorrectVolume(true);
}

bool HOMItemAnswers::IsInVolume(const HOMItemState* state, int32_t volume) {
  return state && state->IsInVolume(volume);
}

// The caller owns the new record and hands it back through Delete.
HOMItemSaveData* HOMItemAnswers::NewItemSaveData() { return new HOMItemSaveData; }

void HOMItemAnswers::Delete(HOMItemSaveData* data) { delete data; }

// No record counts as success and writes nothing. Read likewise consumes nothing for null, so both
// sides must agree on whether a record exists.
bool HOMItemAnswers::Write(HOMItemSaveData* data, util::AbstractFile& file) { return !data || data->Write(file); }

bool HOMItemAnswers::Read(HOMItemSaveData* data, vfs::FileBuffer& buffer) { return !data || data->Read(buffer); }

}  // namespace hom
