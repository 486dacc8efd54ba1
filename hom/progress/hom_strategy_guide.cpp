/*
 * Chooses which guide entry to show for the player's current place and keeps the guide's panels,
 * the popup manager and the remembered entry in step. An Open without a panel name runs
 * ChooseEntry, which goes by checkpoints, by the linear walkthrough or by room, and the outcome is
 * opened through the engine's guide and stored as the last access. The searches share the entry
 * table and take the first fitting entry in their own walking order, so the order of the table
 * matters. The virtual settings of the class steer the choice, and the profile store answers the
 * keyword conditions.
 */
#include "hom/progress/hom_strategy_guide.h"

#include <algorithm>
#include <utility>

#include "base/log.h"
#include "core/string_util.h"
#include "dialog/checkpoint.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/chapter_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// Not owned: the constructor sets it and the destructor clears it, so the guide constructed last
// is the one Instance returns.
HOMStrategyGuide* gStrategyGuide = nullptr;

// Sub-rooms lie on their rooms a few deep; a longer chain is a loop.
constexpr int kMostLinkedRooms = 64;

// The colon is left out on purpose, since a checkpoint range "from:to" must come through the split
// as one item.
constexpr std::string_view kGuideListDelimiters = ",;|";

std::vector<std::string> GuideList(std::string_view text) {
  std::vector<std::string> out;
  util::Tokenize(out, text, kGuideListDelimiters, true);
  return out;
}

// "name[inner]": the name before the first "[" when a "]" follows it.
std::string GuideNamePart(const std::string& text, std::string* inner = nullptr) {
  // The first "[" pairs with the last "]", so "a[b[c]]" gives the name "a" and the inner text
  // "b[c]". Without a proper pair the whole text is the name and the inner text is emptied.
  const size_t open = text.find('[');
  const size_t close = text.rfind(']');
  if (open == std::string::npos || close == std::string::npos || close < open) {
    if (inner) inner->clear();
    return text;
  }
  if (inner) *inner = text.substr(open + 1, close - open - 1);
  return text.substr(0, open);
}

}  // namespace

// Reads three forms: "%c1,c2" names chapters only, "c1[r1,r2]" chapters and rooms, and "r1,r2"
// rooms only. An empty list in the result means no restriction of that sort, which is how
// MatchesLocation treats it.
HOMStrategyGuide::Location HOMStrategyGuide::ParseLocation(std::string_view info) {
  Location out;
  const std::string text = util::Trim(info);
  if (text.empty()) return out;
  if (text[0] == '%') {
    out.chapters = GuideList(std::string_view(text).substr(1));
    return out;
  }
  // For "ch1[hall,attic]" the brackets are at 3 and 14, so the chapter is the first 3 characters
  // and the rooms are the 10 between them. Text after the last "]" is ignored.
  const size_t open = text.find('[');
  const size_t close = text.rfind(']');
  if (open != std::string::npos && close != std::string::npos && close > open) {
    out.chapters = GuideList(std::string_view(text).substr(0, open));
    out.rooms = GuideList(std::string_view(text).substr(open + 1, close - open - 1));
    return out;
  }
  out.rooms = GuideList(text);
  return out;
}

HOMStrategyGuide::HOMStrategyGuide() { gStrategyGuide = this; }

HOMStrategyGuide::~HOMStrategyGuide() {
  // A guide that has been replaced by a newer one must not clear the newer one's pointer.
  if (gStrategyGuide == this) gStrategyGuide = nullptr;
}

HOMStrategyGuide* HOMStrategyGuide::Instance() { return gStrategyGuide; }

// ------------------------------------------------------------------ panels

guide::GuideUI* HOMStrategyGuide::CreatePanel(const std::string& panelName, const std::string& kind) {
  // A panel that came without a widget is handed back as it is, with no popup registered for it.
  guide::GuideUI* made = GuideManager::CreatePanel(panelName, kind);
  if (!made || !made->GetPanel()) return made;
  gameflow::UIPopup* popup = HOMPopupManager::Instance().RegisterPopup(panelName, nullptr, nullptr, nullptr, nullptr);
  // Escape closes a guide panel as its close button does: through the
  // guide, which keeps its list of open panels (and the page goes back to
  // the contents), never by hiding the popup behind its back.
  if (popup)
    if (ui::UIWidget* close = made->GetExitButton()) popup->SetCancelWidget(close, ui::UIWidget::kEventLmbRelease);
  return made;
}

// The guide's list of open panels changes only when the popup manager reports success, so a
// refused open or close leaves the list as it was.
void HOMStrategyGuide::OnPanelShown(guide::GuideUI* panel, bool shown) {
  ui::UIWidget* widget = panel ? panel->GetPanel() : nullptr;
  if (!widget) return;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  if (shown) {
    if (popups.OpenPopup(widget->GetName(), false, true)) AddOpen(panel);
  } else if (popups.ClosePopup(widget->GetName(), false)) {
    RemoveOpen(panel);
  }
}

bool HOMStrategyGuide::Open(const std::string& panelName, const std::string& entryName) {
  if (!panelName.empty()) {
    // Only the name part is kept: "intro[2]" is remembered as "intro", the form in which
    // LastAccessEntry looks it up.
    if (!entryName.empty() && util::EqualsNoCase(panelName, GetPagePanelName()))
      SetLastAccess(GuideNamePart(entryName));
    return GuideManager::Open(panelName, entryName);
  }
  if (guide::GuideEntryInfo* entry = ChooseEntry()) {
    const bool opened = GuideManager::Open(GetPagePanelName(), entry->Name);
    SetLastAccess(entry->Name);
    return opened;
  }
  return GuideManager::Open(GetTOCPanelName(), std::string());
}

// Only the panel registered under the page's name counts; an entry change in another panel leaves
// the last access alone.
void HOMStrategyGuide::OnEntryChanged(guide::GuideUI* panel) {
  auto* page = dynamic_cast<guide::GuideUIPage*>(panel);
  if (!page || page != FindPanel(GetPagePanelName()) || !page->GetEntry()) return;
  SetLastAccess(page->GetEntry()->Name);
}

void HOMStrategyGuide::OnLink(const std::string& command, const std::string& argument) {
  if (argument.empty()) return;
  if (util::EqualsNoCase(command, "set")) {
    std::string image;
    // For "tools[hammer]" the set is "tools" and the image "hammer"; without brackets the image
    // name is empty.
    const std::string name = GuideNamePart(argument, &image);
    guide::GuideImageSet* set = guide::GuideImageData::Instance().FindSet(name);
    if (!set) {
      LOG(MSG_WARNING) << "Could not find image set " << name << " !!";
      return;
    }
    Open(GetPopupPanelName(), guide::MakeSetLink(set, set->IndexOfImage(image, 0)));
  } else if (util::EqualsNoCase(command, "page")) {
    // Going through Open rather than the base class also records the entry as the last access.
    Open(GetPagePanelName(), argument);
  }
}

// ------------------------------------------------------------------ last access

std::string HOMStrategyGuide::GetLastAccess() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  const std::string key = GetStorageKey();
  std::string name;
  if (!store || key.empty()) return name;
  if (!store->GetStringData().GetString(key, kLastAccessKey, name, nullptr, nullptr, -1)) name.clear();
  return name;
}

void HOMStrategyGuide::SetLastAccess(const std::string& name) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  const std::string key = GetStorageKey();
  // An empty name is never written, so it cannot wipe the access already kept.
  if (!store || key.empty() || name.empty()) return;
  store->GetStringData().SetString(key, kLastAccessKey, name);
}

guide::GuideEntryInfo* HOMStrategyGuide::LastAccessEntry() {
  const std::string name = GetLastAccess();
  if (name.empty()) return nullptr;
  guide::GuideEntryInfo* entry = guide::GuideEntryData::Instance().Find(name);
  // The name comes from the profile and may belong to an entry that cannot be shown at present, so
  // availability is tested again on every read.
  return IsEntryAvailable(entry) ? entry : nullptr;
}

// ------------------------------------------------------------------ where the player is

std::string HOMStrategyGuide::GetCurrentRoomName(bool outermost) {
  HOMRoom* room = HOMRoomCache::Instance().GetTopRoom(nullptr);
  if (!room) return std::string();
  // Follows the links down to the room that lies on no other; the cap ends the walk if the links
  // form a loop.
  for (int i = 0; outermost && i < kMostLinkedRooms && room->GetLinkedRoomBelow(); ++i)
    room = room->GetLinkedRoomBelow();
  return room->GetName();
}

const ChapterInfo* HOMStrategyGuide::CurrentChapter() {
  ChapterData* chapters = ChapterData::Instance();
  return chapters ? chapters->GetCurrentChapter() : nullptr;
}

bool HOMStrategyGuide::ConditionHolds(const std::string& condition) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Without a store the condition counts as met, which is why FindLinear checks for the store
  // before it walks the entries.
  return !store || store->TestKeywords(condition, false, nullptr);
}

// Chapter and room must both fit, but a test is skipped when its list is empty or the player's
// side is unknown. FindLinear passes an empty room to test the chapter alone.
bool HOMStrategyGuide::MatchesLocation(const guide::GuideEntryInfo* entry, const std::string& room) {
  if (!entry) return false;
  if (util::TrimView(entry->LocationInfo).empty()) return MatchesEmptyLocation();
  const Location where = ParseLocation(entry->LocationInfo);
  // A current chapter can only come from existing chapter data, so the pointer fetched below is
  // not null.
  if (const ChapterInfo* current = CurrentChapter(); current && !where.chapters.empty()) {
    ChapterData* chapters = ChapterData::Instance();
    const bool named = std::any_of(where.chapters.begin(), where.chapters.end(),
                                   [&](const std::string& name) { return chapters->Find(name) == current; });
    if (!named) return false;
  }
  if (!room.empty() && !where.rooms.empty()) {
    const bool named = std::any_of(where.rooms.begin(), where.rooms.end(),
                                   [&](const std::string& name) { return util::EqualsNoCase(name, room); });
    if (!named) return false;
  }
  return true;
}

guide::GuideEntryInfo* HOMStrategyGuide::ChooseEntry() {
  const std::string room = GetCurrentRoomName(false);
  // This comes before the modes, so without a room neither checkpoints nor the walkthrough are
  // consulted.
  if (room.empty()) return UseLastAccessWithoutRoom() ? LastAccessEntry() : nullptr;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const bool byCheckpoints = policy ? policy->GuideStartsAtChapter() : true;
  // Once the table has checkpoints this answer is final: a null result does not go on to the
  // linear or room search.
  if (byCheckpoints && checkpoint::CheckpointData::Instance().GetCheckpointCount() > 0) return FindByCheckpoint();
  if (IsLinear()) return FindLinear();
  const std::string outermost = GetCurrentRoomName(true);
  // In a sub-room the first search runs without the last two fallbacks, so that the room it lies
  // on gets its turn before a weaker match is accepted.
  const bool allow = util::EqualsNoCase(outermost, room);
  guide::GuideEntryInfo* entry = FindByRoom(room, allow);
  if (!entry && !allow) entry = FindByRoom(outermost, true);
  return entry;
}

// ------------------------------------------------------------------ checkpoint mode

bool HOMStrategyGuide::CheckpointHolds(checkpoint::CheckpointInfo* checkpoint) {
  HOMCheckpointManager& manager = HOMCheckpointManager::Instance();
  // With this test a range holds as long as at least one checkpoint in it is not reached.
  if (UseReachedTest()) return !manager.IsReached(checkpoint->Name, true, true);
  return manager.IsAvailable(checkpoint, false, true);
}

bool HOMStrategyGuide::CheckpointItemHolds(const std::string& item) {
  checkpoint::CheckpointData& table = checkpoint::CheckpointData::Instance();
  const size_t colons = static_cast<size_t>(std::count(item.begin(), item.end(), ':'));
  if (colons == 0) {
    checkpoint::CheckpointInfo* checkpoint = table.Find(item);
    if (!checkpoint) {
      LOG(MSG_BADDATA) << "Unknown checkpoint: " << item;
      return false;
    }
    return CheckpointHolds(checkpoint);
  }
  if (colons != 1) {
    LOG(MSG_BADDATA) << "2 or more colons are found in checkpoint range: " << item;
    return false;
  }
  const size_t colon = item.find(':');
  checkpoint::CheckpointInfo* from = table.Find(util::Trim(std::string_view(item).substr(0, colon)));
  checkpoint::CheckpointInfo* to = table.Find(util::Trim(std::string_view(item).substr(colon + 1)));
  if (!from || !to) {
    LOG(MSG_BADDATA) << "Failed to get one or both checkpoints: " << item;
    return false;
  }
  // Swapped ends are logged but still used: indices 9 to 4 are searched as 4 to 9.
  if (to->index < from->index) {
    LOG(MSG_BADDATA) << "From and To are swapped: " << item;
    std::swap(from, to);
  }
  // Both ends belong to the range and one hit is enough: 4 to 6 tests 4, 5 and 6 and stops at the
  // first that holds.
  for (int32_t i = from->index; i <= to->index && i < table.GetCheckpointCount(); ++i)
    if (CheckpointHolds(table.GetCheckpointAt(i))) return true;
  return false;
}

// The first entry with a checkpoint item that holds wins, even over an earlier entry without data;
// the first entry without data is the answer only when no item holds.
guide::GuideEntryInfo* HOMStrategyGuide::FindByCheckpoint() {
  const ChapterInfo* current = CurrentChapter();
  ChapterData* chapters = ChapterData::Instance();
  guide::GuideEntryInfo* fallback = nullptr;
  for (guide::GuideEntryInfo* entry : guide::GuideEntryData::Instance().GetEntries()) {
    if (!IsEntryAvailable(entry)) continue;
    // Here the whole location is the chapter's name.
    if (current && (!chapters || chapters->Find(util::Trim(entry->LocationInfo)) != current)) continue;
    if (util::TrimView(entry->LocationData).empty()) {
      if (!fallback) fallback = entry;
      continue;
    }
    for (const std::string& item : GuideList(entry->LocationData))
      if (CheckpointItemHolds(item)) return entry;
  }
  return fallback;
}

// ------------------------------------------------------------------ room mode

guide::GuideEntryInfo* HOMStrategyGuide::FindByRoom(const std::string& room, bool allowFallback) {
  // The order of preference is a condition that holds, then the first entry without a condition,
  // then the last access, then the first entry whose condition failed. The last two need
  // allowFallback; the entry without a condition does not.
  guide::GuideEntryInfo* plainFallback = nullptr;
  guide::GuideEntryInfo* keywordFallback = nullptr;
  for (guide::GuideEntryInfo* entry : guide::GuideEntryData::Instance().GetEntries()) {
    if (!IsEntryAvailable(entry) || !MatchesLocation(entry, room)) continue;
    if (!util::TrimView(entry->LocationData).empty()) {
      if (ConditionHolds(entry->LocationData)) return entry;
      if (allowFallback && UseKeywordFallback() && !keywordFallback) keywordFallback = entry;
    } else if (!plainFallback) {
      plainFallback = entry;
    }
  }
  if (plainFallback) return plainFallback;
  if (!allowFallback) return nullptr;
  if (guide::GuideEntryInfo* last = LastAccessEntry()) return last;
  return keywordFallback;
}

// ------------------------------------------------------------------ linear mode

guide::GuideEntryInfo* HOMStrategyGuide::FindLinear() {
  // The first entry is the default answer and is returned without testing its availability,
  // location or condition.
  const std::vector<guide::GuideEntryInfo*>& entries = guide::GuideEntryData::Instance().GetEntries();
  if (entries.empty()) return nullptr;
  if (!HOMGameRMS::Instance()) return entries.front();
  // Used last in the tests below, so the log names only entries that are available and fit the
  // chapter.
  auto noData = [](const guide::GuideEntryInfo* entry) {
    if (!util::TrimView(entry->LocationData).empty()) return false;
    LOG(MSG_BADDATA) << "Linear algorithm requires valid strategy guide LocationData for entry '" << entry->Name
                     << "' !!";
    return true;
  };
  if (LinearFromEnd()) {
    // Stops at index 1 because entry 0 is the default; with a single entry the loop does not run
    // and the unsigned index never passes below zero.
    for (size_t i = entries.size() - 1; i >= 1; --i) {
      guide::GuideEntryInfo* entry = entries[i];
      if (!IsEntryAvailable(entry) || !MatchesLocation(entry, std::string()) || noData(entry)) continue;
      if (ConditionHolds(entry->LocationData)) return entry;
    }
    return entries.front();
  }
  // The forward walk keeps the last entry of an unbroken run. If the conditions of entries 1, 2
  // and 4 hold but that of 3 fails, it answers 2, while the walk from the end answers 4.
  guide::GuideEntryInfo* answer = entries.front();
  for (size_t i = 1; i < entries.size(); ++i) {
    guide::GuideEntryInfo* entry = entries[i];
    if (!IsEntryAvailable(entry)) break;
    // An entry of another chapter or without data is passed over and does not end the run, unlike
    // an unavailable entry or a failed condition.
    if (!MatchesLocation(entry, std::string()) || noData(entry)) continue;
    if (!ConditionHolds(entry->LocationData)) break;
    answer = entry;
  }
  return answer;
}

}  // namespace hom
