/*
 * Reads the item table into one record per row and implements the filters that decide whether an
 * item belongs in the running version, the current chapter and a given room. Load fills the
 * records once, when the singleton is built. The filters are evaluated on every call against the
 * version replacer, the chapter table and the room passed in, so their answers can change while
 * the records stay the same. An empty filter list places no restriction.
 */
#include "hom/data/item_data.h"

#include <algorithm>

#include "hom/data/chapter_data.h"
#include "hom/data/room_data.h"
#include "ui/version_replacer.h"

namespace hom {

namespace {

// Any other text, including an empty or misspelled one, gives the image icon.
int32_t IconTypeOf(std::string_view text) {
  if (EqualsNoCase(text, "biped")) return ItemInfo::kIconBiped;
  if (EqualsNoCase(text, "video")) return ItemInfo::kIconVideo;
  return ItemInfo::kIconImage;
}

bool ListHolds(const std::vector<std::string>& list, std::string_view name) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& item) { return EqualsNoCase(item, name); });
}

}  // namespace

// ---- the record

bool ItemInfo::IsInGroup(std::string_view group) const { return ListHolds(groups, group); }

// The conditions are alternatives, so negated ones combine loosely: with "!a" and "!b" the item is
// refused only when a and b both hold.
bool ItemInfo::PassesVersion() const {
  if (version.empty()) return true;
  const UIVersionReplacer& versions = UIVersionReplacer::Instance();
  return std::any_of(version.begin(), version.end(),
                     [&](const std::string& condition) { return versions.TestCondition(condition); });
}

// Names the chapter table lacks are skipped and do not restrict the item. If the list is "one" and
// an unknown name while chapter two is current, "one" sets named and the item is refused; with
// just the unknown name, named stays false and the item passes.
bool ItemInfo::PassesChapter() const {
  if (chapter.empty()) return true;
  const ChapterData* chapters = ChapterData::Instance();
  const ChapterInfo* current = chapters->GetCurrentChapter();
  if (!current) return true;
  bool named = false;
  for (const std::string& name : chapter) {
    const ChapterInfo* known = chapters->Find(name);
    if (!known) continue;
    // Compares records, not names, so this relies on Find and GetCurrentChapter returning the same
    // object for the same chapter.
    if (known == current) return true;
    named = true;
  }
  return !named;
}

// One shared tag is enough. An item without tags passes even with a null room, while a tagged item
// needs a room to match against.
bool ItemInfo::PassesRoomTags(const RoomInfo* room) const {
  if (roomTags.empty()) return true;
  if (!room) return false;
  return std::any_of(roomTags.begin(), roomTags.end(),
                     [&](const std::string& tag) { return ListHolds(room->roomTags, tag); });
}

// ---- the table

ItemData::ItemData() : DesignTable("infos/items.lua", "Items") {
  Load();
  CloseState();
}

ItemData* ItemData::Instance() { return InstanceOf<ItemData>(); }

void ItemData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* item = new ItemInfo;
    item->name = ReadText(e, "Name");
    // Taken while this row is the one being read, so that later messages about the item can still
    // name its place.
    item->source = RowPlace();
    item->description = ReadText(e, "Description");
    item->isInventory = ReadFlag(e, "IsInventory");
    item->hideInventory = ReadFlag(e, "HideInventory");
    item->isMultiItem = ReadFlag(e, "IsMultiItem");
    item->useIndexedIcon = ReadFlag(e, "UseIndexedIcon");
    // The number fallbacks in this function equal the member initializers of ItemInfo, so a row
    // lacking a key matches a record made at run time. Change both together.
    item->maxQuantity = script::ReadInt(e, "MaxQuantity", 1);
    item->containerSize = script::ReadInt(e, "ContainerSize", 0);
    item->showFindMessage = ReadFlag(e, "ShowFindMessage");
    item->isGlowing = ReadFlag(e, "IsGlowing");
    item->showHint = ReadFlag(e, "ShowHint");
    item->showExplicitHint = ReadFlag(e, "ShowExplicitHint");
    item->isVisible = ReadFlag(e, "IsVisible");
    item->isActive = ReadFlag(e, "IsActive");
    item->reuseQuantity = script::ReadInt(e, "ReuseQuantity", 1);
    item->isSparkling = ReadFlag(e, "IsSparkling");
    item->combinationClickThru = ReadFlag(e, "CombinationClickThru");
    item->disableGenericSound = ReadFlag(e, "DisableGenericSound");
    item->isMask = ReadFlag(e, "IsMask");
    item->priority = script::ReadInt(e, "Priority", -1);
    item->iconOffsetX = script::ReadFloat(e, "IconOffsetX", 0.0f);
    item->iconOffsetY = script::ReadFloat(e, "IconOffsetY", 0.0f);
    item->clickTolerance = script::ReadFloat(e, "ClickTolerance", 0.0f);
    item->constrainTolerance = script::ReadFloat(e, "ConstrainTolerance", 1.0f);
    item->returnOnCombineFail = ReadFlag(e, "ReturnOnCombineFail");
    item->returnOnCombineSuccess = ReadFlag(e, "ReturnOnCombineSuccess");
    item->disableCombiTooltip = ReadFlag(e, "DisableCombiTooltip");
    item->disableInteraction = ReadFlag(e, "DisableInteraction");
    item->resetItem = ReadFlag(e, "ResetItem");
    item->addInventory = ReadText(e, "AddInventory");
    item->cursor = ReadText(e, "Cursor");
    item->cursorInvOk = ReadText(e, "CursorInvOk");
    item->cursorInvNo = ReadText(e, "CursorInvNo");
    item->cursorInvDrag = ReadText(e, "CursorInvDrag");
    item->onPickup = ReadText(e, "OnPickup");
    item->onUse = ReadText(e, "OnUse");
    item->onDiscard = ReadText(e, "OnDiscard");
    item->onDragAndDrop = ReadText(e, "OnDragAndDrop");
    item->onMinigameCorrect = ReadText(e, "OnMinigameCorrect");
    item->onMinigameWrong = ReadText(e, "OnMinigameWrong");
    item->onMinigameClick = ReadText(e, "OnMinigameClick");
    item->combineFailed = ReadText(e, "CombineFailed");
    item->hintFX = ReadText(e, "HintFX");
    item->sparkleFX = ReadText(e, "SparkleFX");
    item->flyInFX = ReadText(e, "FlyInFX");
    item->glowFX = ReadText(e, "GlowFX");
    item->selectedFX = ReadText(e, "SelectedFX");
    item->hoFoundFX = ReadText(e, "HOFoundFX");
    item->tooltip = ReadText(e, "Tooltip");
    item->state = ReadText(e, "State");
    item->hotspot = ReadText(e, "Hotspot");
    item->difficulty = script::ReadInt(e, "Difficulty", 0);
    item->hintID = ReadText(e, "HintID");
    item->keywordVisible = ReadText(e, "Keyword_Visible");
    item->keywordHide = ReadText(e, "Keyword_Hide");
    item->keywordDone = ReadText(e, "Keyword_Done");
    item->keywordDelete = ReadText(e, "Keyword_Delete");
    item->keywordHint = ReadText(e, "Keyword_Hint");
    item->keywordUnhint = ReadText(e, "Keyword_Unhint");
    item->keywordSparkle = ReadText(e, "Keyword_Sparkle");
    item->keywordUnsparkle = ReadText(e, "Keyword_Unsparkle");
    item->keywordActive = ReadText(e, "Keyword_Active");
    item->iconType = IconTypeOf(ReadText(e, "IconType"));

    const std::string group = ReadText(e, "Group");
    const std::string metaData = ReadText(e, "MetaData");
    // Joins the two columns with a comma only when both are filled, so no empty part arises
    // between them. Group "tool" with MetaData "metal|sharp" becomes "tool,metal|sharp" and then
    // the three tags tool, metal and sharp.
    const std::string tags = (!group.empty() && !metaData.empty()) ? group + "," + metaData
                                                                   : (group.empty() ? metaData : group);
    // The separators differ by column. Groups and connections also split at spaces, whereas
    // version, chapter and room tags do not, so a chapter name of two words stays whole. A
    // semicolon does not separate groups.
    item->groups = SplitList(tags, " ,.|");
    item->connections = SplitList(ReadText(e, "Connections"), " ,;.|");
    item->version = SplitList(ReadText(e, "Version"), ",;.|");
    item->chapter = SplitList(ReadText(e, "Chapter"), ",;.|");
    item->roomTags = SplitList(ReadText(e, "RoomTags"), ",;.|");
    item->properties.Parse(ReadText(e, "Properties"), true);

    const std::string name = item->name;
    // After a refusal the record must not be used any more, so the function leaves before the
    // clamp.
    if (!Accept(name, item)) return;
    // Works on the record already accepted, through the pointer still held here. A tolerance of
    // 0.1 is raised to 0.25 and one of 3 is lowered to 1; a row without the key keeps its 1.
    item->constrainTolerance = std::clamp(item->constrainTolerance, ItemInfo::kMinConstrainTolerance,
                                          ItemInfo::kMaxConstrainTolerance);
  });
}

}  // namespace hom
