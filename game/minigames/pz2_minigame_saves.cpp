/*
 * Registers two kinds of minigame save record and implements the body of the combination switch
 * one. On saving, CaptureFrom copies the names and states of the pieces into Entries and WriteBody
 * puts them into the file; on loading, ReadBody fills Entries and ApplyTo sets the states on the
 * pieces with the same names. Because names link the two sides, the order of the pieces may differ
 * between saving and loading.
 */
#include "game/minigames/pz2_minigame_saves.h"

#include "base/log.h"
#include "hom/minigame/combi/hom_minigame_combi.h"
#include "hom/minigame/combi/hom_minigame_combi_switch.h"
#include "res/chunk.h"

hom::AbstractMinigameSave* PZ2SubsetSaveData::Create(hom::MinigameSaveType* type, hom::MinigameBodyReader reader,
                                                     hom::MinigameBodyWriter writer) {
  return new PZ2SubsetSaveData(type, reader, writer);
}

// Reading and writing are the subset kind's own functions; only Create differs, so that the record
// made is of this class.
void PZ2SubsetSaveData::RegisterType() {
  hom::HOMMinigameSaveData::Instance().RegisterType("pz_pickycustomer", &Create, &hom::HOSubsetSaveData::ReadBody,
                                                    &hom::HOSubsetSaveData::WriteBody, false);
}

// ================================================== combination switch

hom::AbstractMinigameSave* PZ2CombiswitchSaveData::Create(hom::MinigameSaveType* type,
                                                          hom::MinigameBodyReader reader,
                                                          hom::MinigameBodyWriter writer) {
  return new PZ2CombiswitchSaveData(type, reader, writer);
}

void PZ2CombiswitchSaveData::RegisterType() {
  hom::HOMMinigameSaveData::Instance().RegisterType("combi_switch", &Create, &ReadBody, &WriteBody, false);
}

bool PZ2CombiswitchSaveData::WriteBody(util::AbstractFile& file, hom::AbstractMinigameSave* record) {
  // A record of another kind, or null, fails the cast and is refused before anything is written.
  auto* data = dynamic_cast<PZ2CombiswitchSaveData*>(record);
  if (!data || !res::WriteI32(file, static_cast<int32_t>(data->Entries.size()))) return false;
  for (const Entry& entry : data->Entries)
    if (!hom::HOMMinigameSaveData::WriteName(file, entry.name) || !res::WriteI32(file, entry.state)) return false;
  return true;
}

bool PZ2CombiswitchSaveData::ReadBody(vfs::FileBuffer& buffer, hom::AbstractMinigameSave* record) {
  auto* data = dynamic_cast<PZ2CombiswitchSaveData*>(record);
  if (!data) return false;
  // Moving to the end keeps a reader from going on in the middle of a broken entry.
  const auto fail = [&buffer] {
    buffer.SetPosition(buffer.GetSize());
    return false;
  };
  int32_t count = 0;
  if (!res::ReadI32(buffer, count)) return fail();
  // Refused before Entries is cleared, so a negative count leaves the earlier entries in place.
  if (count < 0) return fail();
  data->Entries.clear();
  // Every entry takes its bytes or ends the read, so the count read from the
  // file bounds nothing but itself.
  for (int32_t i = 0; i < count; ++i) {
    // Added only when both name and state were read. A count of 5 with data for two entries leaves
    // those two and answers false.
    Entry entry;
    if (!hom::HOMMinigameSaveData::ReadName(buffer, entry.name)) return fail();
    if (!res::ReadI32(buffer, entry.state)) return fail();
    data->Entries.push_back(std::move(entry));
  }
  return true;
}

bool PZ2CombiswitchSaveData::CaptureFrom(hom::HOMMinigameBase* minigame) {
  auto* combi = dynamic_cast<hom::HOMMinigameCombi*>(minigame);
  if (!combi) return false;
  Entries.clear();
  const auto capture = [this](const hom::HOMMinigameCombi::COMBI_ITEM& piece) {
    // A piece without a name could not be found again by ApplyTo, so it is not saved.
    if (piece.name.empty()) return;
    // Its field could not hold it with its zero byte: the piece starts
    // afresh after a restart rather than the whole record failing.
    if (piece.name.size() > hom::HOMMinigameSaveData::kMaxName) {
      LOG(MSG_BADDATA) << "Combination switch piece " << piece.name.substr(0, 32) << "... of " << piece.name.size()
                       << " bytes has a name too long to save its state!!";
      return;
    }
    Entries.push_back({piece.name, piece.current});
  };
  // Pieces come first and triggers after them, all in one list with nothing to mark which is
  // which; ApplyTo tells them apart by name.
  for (const auto& piece : combi->pieces) capture(*piece);
  // The switch's triggers keep their turns too: its hint and its solve count
  // the presses still to make from them.
  if (auto* switched = dynamic_cast<hom::HOMMinigameCombiSwitch*>(combi))
    for (const auto& trigger : switched->triggers) capture(trigger);
  return true;
}

bool PZ2CombiswitchSaveData::ApplyTo(hom::HOMMinigameBase* minigame) {
  auto* combi = dynamic_cast<hom::HOMMinigameCombi*>(minigame);
  if (!combi) return false;
  // Built afresh so that a piece without a saved entry has the state SetupPieces gives it, not one
  // left from earlier play.
  combi->pieces.clear();
  combi->SetupPieces();
  auto* switched = dynamic_cast<hom::HOMMinigameCombiSwitch*>(combi);
  const auto fits = [](const Entry& entry, const hom::HOMMinigameCombi::COMBI_ITEM& piece) {
    // With 4 variations the states 0 to 3 pass, while -1 and 4 are logged and refused. A piece
    // with no positive variation count has no upper bound to check.
    if (entry.state >= 0 && (piece.variations <= 0 || entry.state < piece.variations)) return true;
    LOG(MSG_BADDATA) << "Saved state " << entry.state << " of combination switch piece " << entry.name
                     << " is outside its " << piece.variations << " states!!";
    return false;
  };
  for (const Entry& entry : Entries) {
    bool found = false;
    for (const auto& piece : combi->pieces) {
      if (piece->name != entry.name) continue;
      // Set before the range check, so an entry with a bad state still counts as matched and is
      // not tried on the triggers.
      found = true;
      if (fits(entry, *piece)) {
        piece->current = entry.state;
        combi->ShowPieceState(*piece);
      }
      break;
    }
    // Triggers are searched only for names that no piece has, and only when the minigame is a
    // combination switch.
    if (found || !switched) continue;
    for (auto& trigger : switched->triggers) {
      if (trigger.name != entry.name) continue;
      if (fits(entry, trigger)) {
        trigger.current = entry.state;
        switched->ShowTrigger(trigger);
      }
      break;
    }
  }
  // Entries that match nothing or are out of range do not make the restore fail; those pieces keep
  // the state they had after setup.
  return true;
}
