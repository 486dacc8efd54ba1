/*
 * Keeps the framework's share of the save beside the engine store GameRMS: profile records,
 * keywords, strings and the save blocks that subsystems plug in by kind. Profile events reach
 * these stores by slot index, so their slots must stay in step. Saves come in two forms:
 * unchunked, where the global record carries all the blocks, and chunked, where profile records,
 * tutorial, strings, triggers and checkpoints go into a sequence written per profile. The readers
 * take the blocks in the order the writers put them, and a kind without a block is passed over.
 */
#include "hom/core/hom_game_rms.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/game_application.h"
#include "base/log.h"
#include "gameflow/game_settings.h"
#include "hom/core/hom_action_hooks.h"
#include "hom/core/hom_chunk_view.h"
#include "hom/core/hom_data_hooks.h"
#include "hom/core/hom_overlay_hooks.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_room_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "res/chunk.h"

using hom::HOMProfileData;

namespace {

// Set by the first constructor and not cleared again. Until then Instance answers null without
// asking GameRMS.
bool gFrameworkStoreMade = false;

// Built on the first call, so a block can be set before a store is made. Entries start as null,
// which means no block of that kind, and nothing here deletes them: whoever sets a block keeps it.
std::array<HOMSaveBlock*, HOMGameRMS::kSaveBlockKinds>& Blocks() {
  static std::array<HOMSaveBlock*, HOMGameRMS::kSaveBlockKinds> blocks{};
  return blocks;
}

// Indexes without a range check, for the fixed kinds named in this code. Kinds that come from
// callers go through GetSaveBlock.
HOMSaveBlock* Block(HOMGameRMS::SaveBlockKind kind) { return Blocks()[kind]; }

// Chunks waiting for a store: the constructor registers what is listed at that moment. The
// pointers are not owned here.
std::vector<GameRMSChunk*>& FrameworkChunks() {
  static std::vector<GameRMSChunk*> chunks;
  return chunks;
}

// A block of all slots written in place; nothing without a block.
bool SaveAllOf(HOMGameRMS::SaveBlockKind kind, util::AbstractFile& file) {
  HOMSaveBlock* block = Block(kind);
  return !block || block->SaveAll(file);
}

bool LoadAllOf(HOMGameRMS::SaveBlockKind kind, vfs::FileBuffer& buffer) {
  HOMSaveBlock* block = Block(kind);
  return !block || block->LoadAll(buffer);
}

// A chunk whose content a writer fills; each failure has its own message.
template <class Write>
bool WriteChunk(util::AbstractFile& file, const char* openFails, const char* contentFails, const char* closeFails,
                Write&& write) {
  // The content is written between Begin and End, and the first failure returns at once. End is
  // therefore not called after failed content, and the caller has to treat the file as not
  // written.
  ChunkWriter writer(file);
  if (!writer.Begin()) {
    LOG(MSG_ERROR) << openFails;
    return false;
  }
  if (!write()) {
    LOG(MSG_ERROR) << contentFails;
    return false;
  }
  if (!writer.End()) {
    LOG(MSG_ERROR) << closeFails;
    return false;
  }
  return true;
}

// The messages of one chunk of a profile's sequence.
struct ProfileChunk {
  const char* name;
  // These three messages serve WriteProfileChunks, the three after them ReadProfileChunk.
  const char* openFails;
  const char* contentFails;
  const char* closeFails;
  const char* headFails;
  // Logged when the content fails inside a chunk, and the read goes on behind it. The next message
  // is for content without a chunk, where the read ends because no end is known to jump to.
  const char* skipping;
  const char* cannotSkip;
};

// The initialisers are matched to the fields by position. As the fields are all plain strings, a
// changed field order would compile and log the wrong messages.
constexpr ProfileChunk kKeywordsChunk = {
    "keywords",
    "Error marking chunk header for keywords!!",
    "Error saving Keywords!",
    "Error writing chunk header for keywords!!",
    "Error reading chunk header for keywords!!",
    "Error reading keywords, skipping chunk!!",
    "Error reading keywords, failed to skip chunk!!"};
constexpr ProfileChunk kTutorialChunk = {
    "tutorial",
    "Error marking chunk header for tutorial!!",
    "Error saving Tutorial Data!",
    "Error writing chunk header for tutorial!!",
    "Error reading chunk header for tutorial!!",
    "Error reading tutorial savedata, skipping chunk!!",
    "Error reading tutorial savedata, failed to skip chunk!!"};
constexpr ProfileChunk kAchievementsChunk = {
    "achievements",
    "Error marking chunk header for achievements!!",
    "Error saving Achievements!",
    "Error writing chunk header for achievements!!",
    "Error reading chunk header for achievements!!",
    "Error reading achievements, skipping chunk!!",
    "Error reading achievements, failed to skip chunk!!"};
constexpr ProfileChunk kStringDataChunk = {
    "stringdata",
    "Error marking chunk header for stringdata!!",
    "Error saving string data!",
    "Error writing chunk header for string data!!",
    "Error reading chunk header for stringdata!!",
    "Error reading stringdata, skipping chunk!!",
    "Error reading stringdata, failed to skip chunk!!"};
constexpr ProfileChunk kTriggersChunk = {
    "action triggers",
    "Error marking chunk header for action triggers!!",
    "Error saving action trigger data!",
    "Error writing chunk header for action triggers!!",
    "Error reading chunk header for action triggers!!",
    "Error reading action triggers, skipping chunk!!",
    "Error reading action triggers, failed to skip chunk!!"};
constexpr ProfileChunk kCheckpointsChunk = {
    "checkpoints",
    "Error marking chunk header for checkpoints!!",
    "Error saving checkpoint data!",
    "Error writing chunk header for checkpoints!!",
    "Error reading chunk header for checkpoints!!",
    "Error reading checkpoints, skipping chunk!!",
    "Error reading checkpoints, failed to skip chunk!!"};

// Reads one chunk of a profile's sequence: a damaged or missing head ends the
// read; content that fails is skipped with its message.
template <class Read>
bool ReadProfileChunk(vfs::FileBuffer& buffer, const ProfileChunk& chunk, Read&& read) {
  hom::ChunkSpan span;
  const int head = hom::NextChunk(buffer, span);
  if (head < 0) {
    LOG(MSG_ERROR) << chunk.headFails;
    return false;
  }
  if (head == 0) {
    // No chunk: the content is read from what follows, and a failure
    // leaves nothing to skip.
    if (read(buffer)) return true;
    LOG(MSG_ERROR) << chunk.cannotSkip;
    return false;
  }
  vfs::FileBuffer view;
  hom::ViewChunk(buffer, span, view);
  // A failure costs this one block: it is logged, and the function still returns true. With a
  // chunk ending at 140, the next one is read from 140 whether this reader stopped at 120, failed
  // or read it all.
  if (!read(view)) LOG(MSG_ERROR) << chunk.skipping;
  buffer.SetPosition(span.end);
  return true;
}

void ShowNameError(const char* textKey) {
  // The popup gets a function without a store pointer. When it closes, the store is looked up
  // anew, so one that has been replaced meanwhile is not touched.
  hom::HOMOverlayHooks::Get().ShowMessage("NAME_ERROR", textKey, "OK_TXT", &HOMGameRMS::FocusProfileNameBoxOfStore);
}

}  // namespace

HOMGameRMS::HOMGameRMS(const std::string& saveFolder, const std::string& saveFileName)
    : GameRMS(saveFolder, saveFileName) {
  gFrameworkStoreMade = true;
  // Chunks collected before this store existed are registered now.
  for (GameRMSChunk* chunk : FrameworkChunks()) RegisterChunk(chunk);
  // The framework's blocks (keywords, string data) follow the process's
  // store for its form and its current profile: a store made while there is
  // none is that store until the application names its own.
  if (!GameRMS::Instance()) SetInstance(this);
}

HOMGameRMS::~HOMGameRMS() = default;

HOMGameRMS* HOMGameRMS::Instance() {
  // The process's store may be a plain GameRMS, and the cast then gives null. Callers have to test
  // the result.
  return gFrameworkStoreMade ? dynamic_cast<HOMGameRMS*>(GameRMS::Instance()) : nullptr;
}

void HOMGameRMS::SetSaveBlock(SaveBlockKind kind, HOMSaveBlock* block) {
  // A null block takes the kind out again, and a kind out of range is ignored. A block must be
  // taken out before it is deleted, since the store calls it through this pointer.
  if (kind >= 0 && kind < kSaveBlockKinds) Blocks()[kind] = block;
}

HOMSaveBlock* HOMGameRMS::GetSaveBlock(SaveBlockKind kind) {
  return kind >= 0 && kind < kSaveBlockKinds ? Blocks()[kind] : nullptr;
}

void HOMGameRMS::AddFrameworkChunk(GameRMSChunk* chunk) {
  std::vector<GameRMSChunk*>& chunks = FrameworkChunks();
  // Null and a chunk already listed are ignored, so that a store does not register the same chunk
  // twice from this list.
  if (chunk && std::find(chunks.begin(), chunks.end(), chunk) == chunks.end()) chunks.push_back(chunk);
}

void HOMGameRMS::RemoveFrameworkChunk(GameRMSChunk* chunk) {
  std::vector<GameRMSChunk*>& chunks = FrameworkChunks();
  // Changes the list alone: a chunk not in it is no error, and stores already made are not told
  // here.
  chunks.erase(std::remove(chunks.begin(), chunks.end(), chunk), chunks.end());
}

// ------------------------------------------------------------ name errors

void HOMGameRMS::SetError(int code) {
  switch (code) {
    case kErrorNameEmpty: ShowNameError("ERROR_NAME_EMPTY"); break;
    case kErrorNameTooLong: ShowNameError("ERROR_NAME_TOO_LONG"); break;
    case kErrorNameAllSpace: ShowNameError("ERROR_NAME_ALLSPACE"); break;
    case kErrorNameDuplicate: ShowNameError("ERROR_NAME_DUPLICATE"); break;
    default: break;
  }
}

void HOMGameRMS::FocusProfileNameBoxOfStore() {
  if (HOMGameRMS* store = Instance()) store->FocusProfileNameBox();
}

void HOMGameRMS::FocusProfileNameBox() {
  GameApp* app = GameApp::Instance();
  // Without an application, or with settings of another type, the focus stays where it is.
  if (auto* settings = app ? dynamic_cast<GameSettings*>(app->GetSettings()) : nullptr)
    settings->FocusCreateProfileBox(true);
}

bool HOMGameRMS::SetCheatFlag(bool on) {
  // Listeners hear of a change only when the engine store accepted the flag.
  if (!GameRMS::SetCheatFlag(on)) return false;
  OnProfileChanged();
  return true;
}

// ---------------------------------------------------------- profile hooks

void HOMGameRMS::ResetFrameworkProfileState() {
  // Drops what belongs to the running game rather than to a saved slot. Both callers select the
  // new profile first, so the hooks called here already find it current. The keyword level is
  // worked out after the temporary keywords are gone, so that they no longer count.
  DeleteTemporaryKeywords();
  RecomputeKeywordLevel();
  hom::HOMActionHooks::Get().ClearActionBuffers();
  hom::HOMProgressHooks::Get().ResetChapter();
  hom::HOMDataHooks::Get().ResetGlobalHint();
}

bool HOMGameRMS::OnProfileChosen(int index) {
  // The engine store must already have the profile as its current one, as the name is read from
  // there. An empty name ends the call before anything is changed.
  const std::string name = GetProfileName();
  if (name.empty()) return false;
  HOMProfileData& profiles = HOMProfileData::Instance();
  auto* profile = new hom::ProfileInfo(name);
  // The same pointer coming back means the list has taken the profile over. With another result it
  // still belongs to this method, which has to delete it.
  if (profiles.AddProfile(profile, index) != profile) delete profile;  // the list is full
  profiles.SelectProfile(index);
  ResetFrameworkProfileState();
  // A newly chosen profile begins its tutorial afresh. OnProfileSelected leaves this block alone,
  // because there the slot's progress must survive.
  if (HOMSaveBlock* tutorial = Block(kTutorialData)) tutorial->ClearSlot(index);
  if (HOMSaveBlock* checkpoints = Block(kCheckpoints)) checkpoints->SelectSlot(index);
  OnProfileChanged();
  return true;
}

// Switches to a profile that already has its record: the same steps as OnProfileChosen, but
// nothing is added and no slot is cleared.
void HOMGameRMS::OnProfileSelected(int index) {
  HOMProfileData::Instance().SelectProfile(index);
  ResetFrameworkProfileState();
  if (HOMSaveBlock* checkpoints = Block(kCheckpoints)) checkpoints->SelectSlot(index);
  OnProfileChanged();
}

void HOMGameRMS::ClearProfile(int index) {
  if (index >= 0 && index < kMaxProfiles) {
    // The engine's slot is wiped in place, while the framework's stores below are asked to clear
    // theirs.
    ProfileSlot& slot = GetSlot(index);
    for (auto& record : slot.records) {
      record[0] = 0;
      record[1] = 0;
      // The third number restarts at 10000 and not at zero, so the records cannot be wiped with
      // memset like the two arrays below.
      record[2] = 10000;
    }
    std::memset(slot.values, 0, sizeof(slot.values));
    std::memset(slot.words, 0, sizeof(slot.words));
  }
  HOMProfileData::Instance().ResetProfile(index);
  keywords_.ClearLocal(index, true);
  strings_.ClearSlot(index);
  // A new kind with data per profile has to be added here and to the same list in
  // OnProfileDeleted, or a cleared slot would keep its old data.
  for (SaveBlockKind kind : {kAchievements, kMinigameData, kActionTriggers, kTutorialData, kCheckpoints,
                             kActionSequences})
    if (HOMSaveBlock* block = Block(kind)) block->ClearSlot(index);
  hom::HOMDataHooks::Get().ResetGlobalHint();
}

// All these stores number their slots alike, so the same index is removed from each. If one kept
// its entry, an index would no longer mean the same profile everywhere.
void HOMGameRMS::OnProfileDeleted(int index) {
  HOMProfileData::Instance().RemoveProfile(index);
  keywords_.RemoveSlot(index);
  strings_.RemoveSlot(index);
  for (SaveBlockKind kind : {kAchievements, kMinigameData, kActionTriggers, kTutorialData, kCheckpoints,
                             kActionSequences})
    if (HOMSaveBlock* block = Block(kind)) block->RemoveSlot(index);
}

void HOMGameRMS::OnResetAll() {
  HOMProfileData::Instance().DeleteAll();
  keywords_.ClearAll(true);
  strings_.ClearAll();
  if (HOMSaveBlock* achievements = Block(kAchievements)) achievements->ClearAll();
  if (HOMSaveBlock* minigames = Block(kMinigameData)) minigames->ClearAll();
  // The state of the running game goes too, with the same calls as in ResetFrameworkProfileState,
  // so nothing of a deleted profile lives on in memory.
  DeleteTemporaryKeywords();
  RecomputeKeywordLevel();
  hom::HOMActionHooks::Get().ClearActionBuffers();
  if (HOMSaveBlock* triggers = Block(kActionTriggers)) triggers->ClearAll();
  hom::HOMProgressHooks::Get().ResetChapter();
  if (HOMSaveBlock* checkpoints = Block(kCheckpoints)) checkpoints->ClearAll();
  if (HOMSaveBlock* sequences = Block(kActionSequences)) sequences->ClearAll();
}

// ---------------------------------------------------------- global record

bool HOMGameRMS::SaveRecord(util::AbstractFile& file) { return WriteGlobalChunks(file); }
bool HOMGameRMS::LoadRecord(vfs::FileBuffer& buffer) { return ReadGlobalChunks(buffer); }

bool HOMGameRMS::WriteGlobalChunks(util::AbstractFile& file) {
  // In the chunked form the blocks guarded by this flag are left out here, because
  // WriteProfileChunks writes them per profile. Keywords, minigame data, achievements and action
  // sequences are written in both forms. A change of order or condition here needs the same change
  // in ReadGlobalChunks.
  const bool chunked = UseChunkedFormat();
  const auto fail = [](const char* message) {
    LOG(MSG_ERROR) << message;
    return false;
  };
  if (!chunked && !HOMProfileData::Instance().SaveAll(file)) return fail("Error saving HOMProfileData!");
  if (!keywords_.Save(file)) return fail("Error saving Keywords!");
  if (!SaveAllOf(kMinigameData, file)) return fail("Error saving Minigame Data!");
  if (!chunked && !SaveAllOf(kTutorialData, file)) return fail("Error saving Tutorial Data!");
  // Achievements and action sequences get a chunk in both forms, which lets a reader step over
  // them when their content fails. The blocks written bare have no such way out.
  if (!WriteChunk(file, "Error marking global achievements chunk!", "Error saving Achievements!",
                  "Error writing global achievements chunk data!", [&] { return SaveAllOf(kAchievements, file); }))
    return false;
  if (!chunked) {
    if (!strings_.Save(file)) return fail("Error saving string data!");
    if (!SaveAllOf(kActionTriggers, file)) return fail("Error saving action trigger data!");
    if (!SaveAllOf(kCheckpoints, file)) return fail("Error saving checkpoint data!");
  }
  return WriteChunk(file, "Error marking action sequence chunk!", "Error saving action sequence data!",
                    "Error writing action sequence chunk data!", [&] { return SaveAllOf(kActionSequences, file); });
}

bool HOMGameRMS::ReadGlobalChunks(vfs::FileBuffer& buffer) {
  // The form comes from the file being read, not from UseChunkedFormat, which decides how the next
  // save is written.
  const bool legacy = IsLegacyFile();
  const auto fail = [this](const char* message) {
    LOG(MSG_ERROR) << message;
    // Blocks read before the failure are already in place, so the store is reset rather than left
    // half loaded.
    Reset();
    return false;
  };
  if (legacy && !HOMProfileData::Instance().LoadAll(buffer)) return fail("Error loading HOMProfileData!");
  if (!keywords_.Load(buffer)) return fail("Error loading Keywords!");
  if (!LoadAllOf(kMinigameData, buffer)) return fail("Error loading Minigame Data!");
  if (legacy && !LoadAllOf(kTutorialData, buffer)) return fail("Error loading Tutorial Data!");

  // A block in a chunk: a failed read is skipped; without a chunk to skip,
  // or with a damaged head, the record cannot be read on.
  const auto chunked = [&](SaveBlockKind kind, const char* loadFails, const char* cannotSkip) -> int {
    hom::ChunkSpan span;
    const int head = hom::NextChunk(buffer, span);
    if (head < 0) return -1;
    HOMSaveBlock* block = Block(kind);
    // With no block of this kind the chunk is stepped over, and without a chunk nothing is
    // consumed. Either way the load goes on.
    if (!block) {
      if (head == 1) buffer.SetPosition(span.end);
      return 1;
    }
    // Bare content ends where its reader stops, so after a failure the start of the next block is
    // unknown and the whole load has to fail.
    if (head == 0) {
      if (block->LoadAll(buffer)) return 1;
      fail(cannotSkip);
      return 0;
    }
    vfs::FileBuffer view;
    hom::ViewChunk(buffer, span, view);
    if (!block->LoadAll(view)) LOG(MSG_ERROR) << loadFails;
    buffer.SetPosition(span.end);
    return 1;
  };

  int step = chunked(kAchievements, "Error loading Achievements!", "Failed to skip global achievements chunk!");
  // Both 0 (failed without a chunk) and -1 (damaged head) end the load.
  if (step <= 0) return false;
  // From here on the record may simply end, and a block that is not there is no error. An
  // unchunked record that stops after the string data skips triggers, checkpoints and sequences
  // and still gets its profile selected below.
  if (res::BytesLeft(buffer) > 0 && legacy) {
    if (!strings_.Load(buffer)) return fail("Error loading string data!");
    if (res::BytesLeft(buffer) > 0 && !LoadAllOf(kActionTriggers, buffer))
      return fail("Error loading action trigger data!");
  }
  if (res::BytesLeft(buffer) > 0 && legacy && !LoadAllOf(kCheckpoints, buffer))
    return fail("Error loading checkpoint data!");
  if (res::BytesLeft(buffer) > 0) {
    step = chunked(kActionSequences, "Error loading action sequence data!", "Failed to skip action sequence chunk!");
    if (step <= 0) return false;
  }

  // With 3 profiles in the framework's list and 2 in the engine store, the loop removes index 2.
  // Taking them from the end leaves the other indices as they are.
  HOMProfileData& profiles = HOMProfileData::Instance();
  // A profile the engine store skipped after its framework record was read
  // must not stay in the framework's list.
  if (!legacy)
    while (profiles.GetCount() > GetProfileCount()) profiles.RemoveProfile(profiles.GetCount() - 1);
  // The current index is the engine store's. It is applied last, when the list has its final
  // length and the checkpoints are loaded.
  profiles.SelectProfile(GetCurrentIndex());
  if (HOMSaveBlock* checkpoints = Block(kCheckpoints)) checkpoints->SelectSlot(GetCurrentIndex());
  return true;
}

// -------------------------------------------------------- profile sequence

bool HOMGameRMS::SaveProfileChunks(util::AbstractFile& file, int index) { return WriteProfileChunks(file, index); }
bool HOMGameRMS::LoadProfileChunks(vfs::FileBuffer& buffer, int index) { return ReadProfileChunks(buffer, index); }

bool HOMGameRMS::WriteProfileChunks(util::AbstractFile& file, int index) {
  // The profile record comes first and stands outside any chunk, so a reader that fails on it
  // cannot skip it and gives the profile up.
  if (!HOMProfileData::Instance().SaveProfile(file, index)) {
    LOG(MSG_ERROR) << "Error saving HOMProfileData!";
    return false;
  }
  const auto write = [&](const ProfileChunk& chunk, auto&& content) {
    return WriteChunk(file, chunk.openFails, chunk.contentFails, chunk.closeFails, content);
  };
  const auto slotOf = [&](SaveBlockKind kind) {
    // The kind and index are copied because the returned lambda is called after slotOf has ended,
    // when a reference to its parameter would dangle.
    return [&file, kind, index] {
      HOMSaveBlock* block = Block(kind);
      // A missing block still gets its chunk, with nothing in it, so the chunks after it keep
      // their place in the sequence. For checkpoints, the last one, this can be the empty chunk at
      // the end of the data that NextChunk looks for.
      return !block || block->SaveSlot(file, index);
    };
  };
  // The && chain fixes the order and stops at the first failure.
  return write(kKeywordsChunk, [&] { return keywords_.SaveLocal(file, index); }) &&
         write(kTutorialChunk, slotOf(kTutorialData)) && write(kAchievementsChunk, slotOf(kAchievements)) &&
         write(kStringDataChunk, [&] { return strings_.SaveLocal(file, index); }) &&
         write(kTriggersChunk, slotOf(kActionTriggers)) && write(kCheckpointsChunk, slotOf(kCheckpoints));
}

bool HOMGameRMS::ReadProfileChunks(vfs::FileBuffer& buffer, int index) {
  if (!HOMProfileData::Instance().LoadProfile(buffer, index)) {
    LOG(MSG_ERROR) << "Error loading HOMProfileData!";
    return false;
  }
  const auto slotOf = [index](SaveBlockKind kind) {
    return [kind, index](vfs::FileBuffer& view) {
      HOMSaveBlock* block = Block(kind);
      return !block || block->LoadSlot(view, index);
    };
  };
  // Chunks are told apart by their place alone, so this order has to match WriteProfileChunks. If
  // two were swapped, a block would be handed another block's bytes.
  return ReadProfileChunk(buffer, kKeywordsChunk,
                          [&](vfs::FileBuffer& view) { return keywords_.LoadLocal(view, index); }) &&
         ReadProfileChunk(buffer, kTutorialChunk, slotOf(kTutorialData)) &&
         ReadProfileChunk(buffer, kAchievementsChunk, slotOf(kAchievements)) &&
         ReadProfileChunk(buffer, kStringDataChunk,
                          [&](vfs::FileBuffer& view) { return strings_.LoadLocal(view, index); }) &&
         ReadProfileChunk(buffer, kTriggersChunk, slotOf(kActionTriggers)) &&
         ReadProfileChunk(buffer, kCheckpointsChunk, slotOf(kCheckpoints));
}

// ------------------------------------------------------------ profile queries

std::string HOMGameRMS::GetSubgameName() {
  // The framework's profile counts only while the engine store has a current one. The name is then
  // its active sub-game's, else the policy object's default, else "main".
  const hom::ProfileInfo* profile = GetCurrentProfile() ? HOMProfileData::Instance().GetCurrent() : nullptr;
  if (profile && profile->GetActive()) return profile->GetActive()->name;
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  return policy ? policy->GetDefaultSubgame() : std::string("main");
}

bool HOMGameRMS::IsSubgameActive(std::string_view name, bool fallback) {
  const hom::ProfileInfo* profile = GetCurrentProfile() ? HOMProfileData::Instance().GetCurrent() : nullptr;
  // The fallback answers for a missing profile and nothing else: with a profile, an unknown
  // sub-game gives false even when fallback is true.
  if (!profile) return fallback;
  std::string wanted(name);
  // An empty name asks for the default sub-game. If that is "main" while another one is active,
  // the answer is false.
  if (wanted.empty()) {
    hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
    wanted = policy ? policy->GetDefaultSubgame() : std::string("main");
  }
  const hom::SubGameInfo* subgame = profile->FindSubgame(wanted);
  // The null test is needed: with no active sub-game, an unknown name would otherwise compare null
  // with null and count as active.
  return subgame && subgame == profile->GetActive();
}

// ------------------------------------------------------------ information

void HOMGameRMS::DumpInfo() {
  LOG(MSG_COMMENT) << "RMS INFO :";
  LOG(MSG_COMMENT) << "----------";
  const int current = GetCurrentIndex();
  LOG(MSG_COMMENT) << "    Current Profile Idx : " << current;
  if (current >= 0 && current < kMaxProfiles) {
    if (GetCurrentProfile()) LOG(MSG_COMMENT) << "    Current Profile     : " << GetProfileName();
    LOG(MSG_COMMENT) << "    Game Difficulty     : " << GetDifficulty();
  }
  if (hom::ProfileInfo* profile = HOMProfileData::Instance().GetCurrent()) {
    for (hom::SubGameInfo* subgame : profile->subgames) {
      LOG(MSG_COMMENT) << "    SubGame\t\t\t : " << subgame->name;
      LOG(MSG_COMMENT) << "    Current Room        : " << subgame->currentRoom;
      LOG(MSG_COMMENT) << "    Prev Room           : " << subgame->previousRoom;
    }
    if (hom::HOMInventory* inventory = profile->GetInventory()) {
      LOG(MSG_COMMENT) << "    Inventory Items     : ";
      hom::HOMProgressHooks::Get().DumpInventory(inventory);
    }
  }
  if (!temporary_.IsEmpty()) {
    LOG(MSG_COMMENT) << "    Temporary keywords     : ";
    // Pointers are sorted in a copy, so the dump does not change the order of the keywords
    // themselves.
    std::vector<const TEMP_KEYWORD*> sorted(temporary_.begin(), temporary_.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const TEMP_KEYWORD* a, const TEMP_KEYWORD* b) {
      return std::lexicographical_compare(a->name.begin(), a->name.end(), b->name.begin(), b->name.end(),
                                          [](char x, char y) {
                                            // Letters are folded by hand for A to Z, whatever the
                                            // locale: "Key_B" is listed after "key_a". Names that
                                            // differ in case alone keep their stored order, as the
                                            // sort is stable.
                                            if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
                                            if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
                                            // Compared as unsigned, so bytes above 127 come after
                                            // the ASCII characters also where char is signed.
                                            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                          });
    });
    int number = 1;
    for (const TEMP_KEYWORD* k : sorted) {
      const char* tag = " ";
      // Tag+ marks an owner-bound keyword whose owner is visible now, Tag- one whose owner is not.
      // Other keywords get no tag.
      if (k->ownerBound) tag = hom::HOMRoomHooks::Get().IsOwnerVisible(k->owner) ? " (Tag+)" : " (Tag-)";
      LOG(MSG_COMMENT) << "        " << number++ << ") " << k->name << "[" << k->level << "]" << tag;
    }
  }
  keywords_.Dump();
  if (HOMSaveBlock* achievements = Block(kAchievements)) achievements->Dump();
}
