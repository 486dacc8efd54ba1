// The day-to-day operations of the record store: adding, checking, selecting
// and deleting player profiles, their names and values, and the store-wide
// settings. They change the header and slots in memory only; callers save.

#include <cstring>

#include "base/log.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "res/game_rms.h"

namespace {

using util::EqualsNoCase;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test comes first, so a text shorter than the prefix is simply no match.
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsBlankName(std::string_view name) {
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    // The cast to unsigned matters for 0xFF, which would be negative where char is signed and
    // never match.
    if (u != ' ' && u != '\t' && u != '\n' && u != '\v' && u != '\f' && u != '\r' && u != 0xFF) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- profiles

bool GameRMS::IsValidName(const std::string& name) {
  // The order of the tests picks the error reported: IsBlankName is also true for an empty name,
  // so that case has to be caught first.
  if (name.empty()) {
    SetError(kErrorNameEmpty);
    return false;
  }
  // The limit counts bytes, not characters; an accented letter in UTF-8 takes two or more.
  if (name.size() >= kFieldSize - 1) {
    SetError(kErrorNameTooLong);
    return false;
  }
  if (IsBlankName(name)) {
    SetError(kErrorNameAllSpace);
    return false;
  }
  // Outer blanks and case do not make a name new: "Anna " is a duplicate of a stored "ANNA".
  const std::string_view trimmed = util::TrimView(name);
  for (int i = 0; i < GetProfileCount(); ++i) {
    if (EqualsNoCase(trimmed, GetProfileNameAt(i))) {
      SetError(kErrorNameDuplicate);
      return false;
    }
  }
  return true;
}

bool GameRMS::IsValidNameW(std::u16string_view name) { return IsValidName(util::ToUtf8(name)); }

bool GameRMS::AddProfile(const std::string& name, const std::string& language, const std::string& text) {
  // A negative stored count is taken as 0, so the new index is never below the array.
  const int count = header_.profileCount < 0 ? 0 : header_.profileCount;
  if (count >= kMaxProfiles) {
    LOG(MSG_WARNING) << "Unable to add a profile.. delete one first!";
    return false;
  }
  // Refused before anything changes, so the current profile stays current.
  if (name.size() >= kFieldSize || text.size() >= kFieldSize) return false;

  const int index = count;
  // Set before the clearing calls, so code they reach that asks for the current index already gets
  // the new slot.
  header_.currentProfile = index;
  ProfileSlot& slot = slots_[index];
  std::memset(&slot, 0, sizeof(slot));
  for (GameRMSChunk* chunk : chunks_) chunk->ClearProfile(index);
  ClearProfile(index);

  const std::string& cheat = CheatProfileName();
  // An empty prefix would match every name, hence the test for an empty cheat name.
  const bool isCheat = !cheat.empty() && StartsWithNoCase(name, cheat);
  if (isCheat) slot.flags |= kProfileCheat;
  else slot.flags &= ~kProfileCheat;

  res::SetFieldText(slot.name, kFieldSize, name);
  res::SetFieldText(slot.language, kFieldSize, language);
  res::SetFieldText(slot.text, kFieldSize, text);

  // The name of a cheat profile holds the access code: it never goes to the log.
  LOG(MSG_COMMENT) << "Adding profile " << (isCheat ? std::string("********") : name) << " [ " << language
                   << "] to index " << index;
  header_.profileCount = count + 1;
  // The count is raised first, so the new index is already in range here. A false answer comes
  // after the profile was added and does not take it back.
  return OnProfileChosen(index);
}

void GameRMS::SelectProfile(int index) {
  if (index < 0 || index >= GetProfileCount()) {
    LOG(MSG_WARNING) << "Invalid profile ID " << index;
    return;
  }
  // The index changes before the notifications, so a chunk that asks for the current profile sees
  // the new one. Chunks are told before the store's own handler.
  header_.currentProfile = index;
  for (GameRMSChunk* chunk : chunks_) chunk->OnProfileSelected(index);
  OnProfileSelected(index);
  LOG(MSG_COMMENT) << "Setting profile " << index;
}

void GameRMS::DeleteProfile(int index) {
  const int count = GetProfileCount();
  if (index < 0 || index >= count) {
    LOG(MSG_WARNING) << "Invalid profile ID " << index;
    return;
  }
  // With 4 profiles, deleting 1 copies slot 2 to 1 and slot 3 to 2, and then slot 3 is zeroed.
  for (int i = index; i + 1 < count; ++i) std::memcpy(&slots_[i], &slots_[i + 1], sizeof(ProfileSlot));
  // The slot that falls outside the profiles keeps nothing of the one that
  // was deleted or moved down.
  std::memset(&slots_[count - 1], 0, sizeof(ProfileSlot));
  // Chunks get the index as it was before the move and must shift their own slot data the same
  // way, or it would belong to the wrong player.
  for (GameRMSChunk* chunk : chunks_) chunk->OnProfileDeleted(index);
  OnProfileDeleted(index);
  header_.profileCount = count - 1;
  LOG(MSG_COMMENT) << "Deleting profile " << index << ", " << header_.profileCount << " profiles left";
  // Keeps the same player selected: with 2 current, deleting 1 makes it 1. Deleting the current
  // profile selects the one before it, or -1 (none) when it was index 0.
  if (header_.currentProfile >= index) header_.currentProfile -= 1;
}

GameRMS::ProfileSlot* GameRMS::GetCurrentProfile() {
  const int current = header_.currentProfile;
  // The count comes from the header, so it is not trusted to stay within the slots_ array. The
  // result points into slots_, so after DeleteProfile it may show another player.
  if (!loaded_ || current < 0 || current >= GetProfileCount() || current >= kMaxProfiles) return nullptr;
  return &slots_[current];
}

std::string GameRMS::GetProfileName() {
  const ProfileSlot* slot = GetCurrentProfile();
  return slot ? std::string(res::FieldText(slot->name, kFieldSize)) : std::string();
}

std::string GameRMS::GetProfileNameAt(int index) {
  if (index < 0 || index >= GetProfileCount() || index >= kMaxProfiles) return std::string();
  return std::string(res::FieldText(slots_[index].name, kFieldSize));
}

// Compares the name as given, without the trimming that IsValidName does.
bool GameRMS::ProfileNameExists(std::string_view name) {
  for (int i = 0; i < GetProfileCount() && i < kMaxProfiles; ++i)
    if (EqualsNoCase(name, res::FieldText(slots_[i].name, kFieldSize))) return true;
  return false;
}

bool GameRMS::ProfileNameExistsW(std::u16string_view name) { return ProfileNameExists(util::ToUtf8(name)); }

bool GameRMS::IsCheatProfile() {
  const ProfileSlot* slot = GetCurrentProfile();
  return slot && (slot->flags & kProfileCheat) != 0;
}

bool GameRMS::SetCheatFlag(bool on) {
  // A refused flag and a missing profile both end as null and share the exit below.
  ProfileSlot* slot = AllowCheatFlag() ? GetCurrentProfile() : nullptr;
  if (!slot) return false;
  if (on) slot->flags |= kProfileCheat;
  else slot->flags &= ~kProfileCheat;
  return true;
}

int32_t GameRMS::GetProfileValue(int index) {
  const ProfileSlot* slot = GetCurrentProfile();
  // The cast turns -1 into 4294967295, so one comparison rejects both ends. The 0 returned then
  // looks the same as a stored 0.
  if (!slot || static_cast<uint32_t>(index) >= kProfileValueCount) return 0;
  return slot->values[index];
}

void GameRMS::SetProfileValue(int index, int32_t value) {
  ProfileSlot* slot = GetCurrentProfile();
  if (!slot || static_cast<uint32_t>(index) >= kProfileValueCount) return;
  slot->values[index] = value;
}

// ---------------------------------------------------------------- settings

void GameRMS::SetHeaderFlag(uint32_t bit, bool on) {
  if (on) header_.flags |= bit;
  else header_.flags &= ~bit;
}

bool GameRMS::IsFullscreen() {
  if (SettingsPerProfile())
    if (const ProfileSlot* slot = GetCurrentProfile()) return (slot->flags & kProfileFullscreen) != 0;
  // Also the answer when settings are per profile but no profile is current.
  return (header_.flags & kFlagFullscreen) != 0;
}

void GameRMS::SetFullscreen(bool on) {
  // The header is updated in either mode, so it holds the last choice for times when no profile is
  // current.
  SetHeaderFlag(kFlagFullscreen, on);
  if (SettingsPerProfile()) {
    if (ProfileSlot* slot = GetCurrentProfile()) {
      if (on) slot->flags |= kProfileFullscreen;
      else slot->flags &= ~kProfileFullscreen;
    }
  }
}

std::string GameRMS::GetLanguage() const { return std::string(res::FieldText(header_.language, kFieldSize)); }

void GameRMS::SetLanguage(const std::string& name) {
  res::SetFieldText(header_.language, kFieldSize, name);
  // Told after the header has changed, so a hook that calls GetLanguage reads the new setting.
  GetHooks().LanguageChanged(name);
}
