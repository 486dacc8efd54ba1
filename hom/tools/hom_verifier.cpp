/*
 * Collects faults in the game's data and writes them out as one sorted log report. Room checks
 * compare each item with the item table and look for its picture or cutscene, and they also note
 * which items and rooms were met. CheckUnusedItems depends on those notes, so it belongs after the
 * rooms have been checked and the used items marked. The other checks go through texts and layouts
 * on their own. All of them add to the same list of findings, which WriteReport reads without
 * changing it.
 */
#include "hom/tools/hom_verifier.h"

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "core/strman.h"
#include "dialog/guide_data.h"
#include "hom/data/chapter_data.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "res/vfs.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

bool IEquals(const std::string& a, const char* b) {
  const std::string_view other(b);
  // Equal lengths make the shared index valid for both strings. The casts below matter because
  // tolower is undefined for negative char values.
  if (a.size() != other.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(other[i])))
      return false;
  return true;
}

bool FileThere(const std::string& path) { return !path.empty() && vfs::FileSystem::Instance().Exists(path); }

// An icon counts when the sprite sets know it and its picture is there.
bool IconFound(const std::string& name) {
  const ui::SpriteInstance* sprite = ui::SpriteSet::Instance().Find(name);
  return sprite && FileThere(sprite->imageFile);
}

// Where play looks for a scene's picture file: the language's folder for a
// localised item, else the room's folder; a sprite-set entry of the file's
// stem stands for it when the file is not there.
std::string ScenePicturePath(const HOMItem* item, const std::string& picture, const std::string& roomFolder) {
  // Only the localised path is lower-cased: language "EN" with "Lamp.png" gives "en/lamp.png",
  // while a room folder "rooms/Attic" gives "rooms/Attic/Lamp.png".
  std::string path = item->Localized ? util::ToLower(ui::UIManager::Instance().GetLanguage() + "/" + picture)
                                     : roomFolder + "/" + picture;
  if (FileThere(path)) return path;
  // Without a dot the position is npos, and substr then keeps the whole name as the stem.
  const size_t dot = picture.find_last_of('.');
  if (const ui::SpriteInstance* sprite = ui::SpriteSet::Instance().Find(picture.substr(0, dot)))
    if (FileThere(sprite->imageFile)) return sprite->imageFile;
  // The path tried first is returned even though no file is there, so the finding names the place
  // where the picture was expected.
  return path;
}

}  // namespace

HOMVerifier& HOMVerifier::Instance() {
  static HOMVerifier verifier;
  return verifier;
}

// The category numbers also set the order of the report's sections, so renumbering them moves the
// headings.
const char* HOMVerifier::Heading(int32_t category) {
  switch (category) {
    case kMissingRoom: return "ERROR: MISSING ROOMS (UNUSED?):";
    case kUnplacedItem: return "ERROR: NO ROOM CONTAINS THESE ITEMS (UNUSED OR NOT MARKED AS INVENTORY?):";
    case kMissingSprite: return "ERROR: NO SPRITE FOUND FOR THESE ITEMS:";
    case kMissingCutscene: return "ERROR: NO CUTSCENE/VIDEO FOUND:";
    case kMinigameCheck: return "ERROR: MINIGAME CHECK:";
    case kMissingText: return "WARNING: EITHER LOC IS MISSING OR ENTRY IS UNUSED:";
    case kItemNameNotRoom: return "WARNING: ITEM NAME DOESN'T CORRESPOND TO ROOM NAME:";
    case kMissingIcons: return "WARNING: ITEMS MARKED AS INVENTORY BUT NO ICONS FOUND:";
    case kMissingLayout: return "ERROR: NO PANEL FOUND FOR THESE LAYOUTS:";
    default: return "you forgot to add type description :P";
  }
}

std::string HOMVerifier::FileStem(const std::string& file) {
  const size_t slash = file.find_last_of("/\\");
  std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
  // The dot is looked for after the folders are cut, so one in a folder name does no harm:
  // "a.b/attic.v2.lua" gives "attic.v2".
  const size_t dot = stem.rfind('.');
  if (dot != std::string::npos) stem.resize(dot);
  return stem;
}

void HOMVerifier::AddFinding(int32_t category, const std::string& text) { findings_.push_back({text, category}); }

void HOMVerifier::MarkItemUsed(const std::string& itemName) {
  ItemData* items = ItemData::Instance();
  // Records are remembered by address, so a mark holds only while the item table keeps its
  // records. An unknown name is ignored.
  if (const ItemInfo* record = items ? items->Find(itemName) : nullptr) itemsSeen_.insert(record);
}

void HOMVerifier::CheckRoomItems(const RoomInfo* room, const std::vector<HOMItem*>& items,
                                 const std::string& roomFolder) {
  // The insert both tests and marks the room: its second value is false when the room was already
  // in the set.
  if (!room || !roomsSeen_.insert(room).second) return;
  const std::string stem = FileStem(room->file);
  ItemData* table = ItemData::Instance();
  if (!table) return;
  for (HOMItem* item : items) {
    if (!item) continue;
    const ItemInfo* record = table->Find(item->Name);
    // An item without a record in the table, matched by Name, is neither checked nor counted as
    // seen.
    if (!record) continue;
    const std::string kind = item->GetTypeName();
    if (kind != "sprite") {
      if (IEquals(kind, "cutscene") || IEquals(kind, "video")) {
        // Param takes precedence over the item's name: Param "intro" is looked for as
        // "cutscenes/intro.lua".
        const std::string name = item->Param.empty() ? item->Name : item->Param;
        const std::string path = "cutscenes/" + name + ".lua";
        if (!FileThere(path)) AddFinding(kMissingCutscene, "Item: " + record->name + " FileName: " + path);
      }
    } else {
      // The flag tells whether the returned text is a sprite name, still to be looked up, or
      // already a file path.
      bool isImageName = false;
      std::string path = item->GetImagePath(&isImageName);
      // The room test loads no pictures, so a sprite item names itself; the
      // picture its scene gives is the one play would load.
      const std::string scenePicture = !item->Param.empty() ? item->Param : item->Image;
      // The scene's picture replaces the path only when the item gave back nothing but its own
      // name. The record's name is compared, or the item's when the record has none.
      if (isImageName && path == (record->name.empty() ? item->Name : record->name) && !scenePicture.empty()) {
        // A picture "lamp" has no extension and stays a name for the sprite lookup below, whereas
        // "lamp.png" becomes a file path.
        if (scenePicture.find('.') == std::string::npos) {
          path = scenePicture;  // a sprite of the sprite sets
        } else {
          path = !item->Param.empty() ? item->ResolveImagePath(item->Param)
                                      : ScenePicturePath(item, scenePicture, roomFolder);
          // The path is final now, so the sprite lookup below must not treat it as a name.
          isImageName = false;
        }
      }
      if (isImageName) {
        const std::string imageName = path;
        if (const ui::SpriteInstance* sprite = ui::SpriteSet::Instance().Find(imageName)) {
          path = sprite->imageFile;
          // This marks the room's own item, not a copy, and does so before ResolveImagePath is
          // called on it.
          if (sprite->Has(ui::SpriteInstance::kLocalized)) item->Localized = true;
          // A bare file name still needs its folder, while a path that contains a slash is used as
          // it stands.
          if (path.find('/') == std::string::npos) path = item->ResolveImagePath(path);
        } else {
          // A name the sprite sets do not know is tried as a file in the room's folder, and that
          // path is what the finding shows.
          path = roomFolder + "/" + imageName;
        }
      }
      if (!FileThere(path)) AddFinding(kMissingSprite, "Item: " + record->name + " Sprite: " + path);
      // The match is case-sensitive and may lie anywhere in the name: in room "attic" the item
      // "attic_lamp" passes, but "lamp" gets a warning.
      if (item->Name.find(stem) == std::string::npos)
        AddFinding(kItemNameNotRoom, "Item " + item->Name + " in the room " + stem);
    }
    // Reached even after a finding was added, since an item with a missing picture is still placed
    // in a room.
    itemsSeen_.insert(record);
    // What this item adds to the inventory need not lie in a room itself; CheckUnusedItems looks
    // these names up.
    if (!record->addInventory.empty()) namesUsed_.push_back(record->addInventory);
  }
}

void HOMVerifier::ReportUnloadableRoom(const RoomInfo* room) {
  if (room) AddFinding(kMissingRoom, "Cannot load " + room->file + " for room " + room->name);
}

void HOMVerifier::CheckLocalisation() {
  lang::StrMan& texts = lang::StrMan::Instance();
  // Remembered before the load below changes the current table.
  const std::string playerTable = texts.GetCurrentFile();
  texts.Load("localization/english.bin");
  ItemData* items = ItemData::Instance();
  HintData* hints = HintData::Instance();
  auto missing = [&](const std::string& key) { return !texts.HasText(key); };
  if (items) {
    for (const ItemInfo* record : items->GetRecords()) {
      if (!record) continue;
      if (!record->description.empty() && missing(record->description))
        AddFinding(kMissingText, "Description " + record->description);
      if (!record->tooltip.empty() && missing(record->tooltip)) AddFinding(kMissingText, "Tooltip " + record->tooltip);
      if (record->hintID.empty()) continue;
      // Runs once for the plain hint, and a second time for the explicit one when the record shows
      // it.
      for (int32_t explicitFlag = 0; explicitFlag <= (record->showExplicitHint ? 1 : 0); ++explicitFlag) {
        const std::string key = record->hintID + HintSuffix(explicitFlag);
        // With a hint record, each of its texts is checked; without one, the key itself has to be
        // a text.
        if (const HintInfo* hint = hints ? hints->Find(key) : nullptr) {
          for (const std::string& text : hint->desc)
            if (!text.empty() && missing(text)) AddFinding(kMissingText, "Hint " + text);
          for (const std::string& text : hint->roomDesc)
            if (!text.empty() && missing(text)) AddFinding(kMissingText, "Hint " + text);
        } else if (missing(key)) {
          AddFinding(kMissingText, "Hint " + key);
        }
      }
    }
  }
  // The check reads the English table; the player goes on in their own.
  if (!playerTable.empty()) texts.Load(playerTable);
}

void HOMVerifier::CheckUnusedItems() {
  if (MinigameData* minigames = MinigameData::Instance()) {
    // Rewards are gathered before the items are walked, so an item won in a minigame does not
    // count as unplaced.
    for (const MinigameInfo* record : minigames->GetRecords())
      if (record && !record->rewardItem.empty()) namesUsed_.push_back(record->rewardItem);
  }
  ItemData* items = ItemData::Instance();
  if (!items) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  for (const ItemInfo* record : items->GetRecords()) {
    // Only items no room or mark has accounted for go further, so running this before the rooms
    // would report placed items too.
    if (!record || itemsSeen_.count(record)) continue;
    // An unseen item outside the inventory must be named as a reward or an addition; an unseen
    // inventory item only needs its two icons.
    if (!record->isInventory) {
      if (std::find(namesUsed_.begin(), namesUsed_.end(), record->name) == namesUsed_.end())
        AddFinding(kUnplacedItem, record->name);
      continue;
    }
    // Without a policy the item "key" needs "icon_key_sm" and "icon_key_lg".
    const std::string small = policy ? policy->GetSmallIconName(record->name) : "icon_" + record->name + "_sm";
    const std::string large = policy ? policy->GetLargeIconName(record->name) : "icon_" + record->name + "_lg";
    if (!IconFound(small) || !IconFound(large)) AddFinding(kMissingIcons, record->name);
  }
}

void HOMVerifier::CheckLayouts() {
  // An empty layout name means that no panel is asked for, so it is not a finding.
  auto missing = [](const std::string& layout) { return !layout.empty() && !FileThere("ui/" + layout + ".ui"); };
  if (JournalData* journal = JournalData::Instance()) {
    for (const JournalInfo* record : journal->GetRecords()) {
      if (!record) continue;
      // Pages are counted from zero here but reported from one, so index 0 reads "page 1".
      for (size_t n = 0; n < record->pages.size(); ++n)
        if (missing(record->pages[n].layout))
          AddFinding(kMissingLayout, "Journal " + record->id + " page " + std::to_string(n + 1) + ": layout " +
                                         record->pages[n].layout + " has no ui/" + record->pages[n].layout + ".ui");
    }
  }
  for (const guide::GuideEntryInfo* entry : guide::GuideEntryData::Instance().GetEntries())
    if (entry && missing(entry->Layout))
      AddFinding(kMissingLayout,
                 "Guide " + entry->Name + ": layout " + entry->Layout + " has no ui/" + entry->Layout + ".ui");
  if (HelpData* help = HelpData::Instance()) {
    for (int32_t i = 0; i < help->GetSetCount(); ++i) {
      const HelpInfoSet* topic = help->GetSetAt(i);
      if (topic && missing(topic->layout))
        AddFinding(kMissingLayout, "Help " + topic->first.title + " (row " + std::to_string(topic->first.index + 1) +
                                       "): layout " + topic->layout + " has no ui/" + topic->layout + ".ui");
    }
  }
}

void HOMVerifier::WriteReport() const {
  // The developer asked for the report: it reaches a log that keeps
  // comments out.
  const util::LogLevelToFile toFile(MSG_COMMENT);
  const std::string edge(65, '-');
  LOG(MSG_COMMENT) << edge;
  LOG(MSG_COMMENT) << "-----------------------Testing started---------------------------";
  LOG(MSG_COMMENT) << edge;
  // Pointers are sorted instead of the findings, which leaves the list in the order of collection
  // and copies no text.
  std::vector<const Finding*> sorted;
  sorted.reserve(findings_.size());
  for (const Finding& finding : findings_) sorted.push_back(&finding);
  std::sort(sorted.begin(), sorted.end(), [](const Finding* a, const Finding* b) {
    if (a->category != b->category) return a->category < b->category;
    return a->text < b->text;
  });
  const Finding* previous = nullptr;
  for (const Finding* finding : sorted) {
    // A heading is due whenever the category changes; this prints each heading once only because
    // the list is sorted by category first.
    if (!previous || previous->category != finding->category) {
      for (int i = 0; i < 3; ++i) LOG(MSG_COMMENT) << " ";
      LOG(MSG_COMMENT) << prefix_ << Heading(finding->category);
      LOG(MSG_COMMENT) << " ";
    }
    // The doubled prefix sets findings apart from headings: with "> " a heading starts "> " and
    // its findings "> > ".
    LOG(MSG_COMMENT) << prefix_ << prefix_ << finding->text;
    previous = finding;
  }
  LOG(MSG_COMMENT) << edge;
  LOG(MSG_COMMENT) << "-----------------------Testing finished--------------------------";
  LOG(MSG_COMMENT) << edge;
  LOG(MSG_COMMENT) << " ";
  LOG(MSG_COMMENT) << " ";
}

void HOMVerifier::ForgetState() {
  findings_.clear();
  // The prefix goes as well, so a fresh run has to set it again.
  prefix_.clear();
  itemsSeen_.clear();
  roomsSeen_.clear();
  namesUsed_.clear();
}

}  // namespace hom
