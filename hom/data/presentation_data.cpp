/*
 * Loads four presentation tables from Lua scripts, each into its own set of records. Animation and
 * cursor records are filed by name, and cursor parts such as "sparks[12]" are then split into a
 * name and a count. Layout links gather many rows into one record per layout and room, while list
 * fonts are filed per language and minigame. FindLinks and FindFont build their keys just as the
 * matching ReadEntry does, so the joining order must change in both places at once.
 */
#include "hom/data/presentation_data.h"

#include "base/log.h"
#include "core/string_util.h"

namespace hom {

// ---- item animations

ItemAnimData::ItemAnimData() : DesignTable("infos/itemanim.lua", "ItemAnim") {
  Load();
  CloseState();
}

ItemAnimData* ItemAnimData::Instance() { return InstanceOf<ItemAnimData>(); }

void ItemAnimData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* anim = new ItemAnimInfo;
    anim->name = ReadText(e, "Name");
    anim->randomMoveSpeed = script::ReadFloat(e, "RandomMoveSpeed", 0.0f);
    anim->moveToFoundSlotSpeed = script::ReadFloat(e, "MoveToFoundSlotSpeed", 0.0f);
    anim->rotationSpeed = script::ReadFloat(e, "RotationSpeed", 0.0f);
    anim->hoverTime = script::ReadFloat(e, "HoverTime", 0.0f);
    anim->hoverMouse = ReadFlag(e, "HoverMouse");
    anim->disableFacing = ReadFlag(e, "DisableFacing");
    // These two switches are on unless the row turns them off, so the fallback is passed
    // explicitly.
    anim->processOnStart = script::ReadBool(e, "ProcessOnStart", true);
    anim->processOnMove = script::ReadBool(e, "ProcessOnMove", true);
    const std::string name = anim->name;
    Accept(name, anim);
  });
}

// ---- cursor effects

namespace {

// ⟨sparks[12]⟩ becomes sparks with the count 12; a part without a bracketed
// text (⟨sparks⟩, ⟨sparks[]⟩) stays as written with the count 0.
void SplitCount(std::string& part, int32_t& count) {
  // The split goes into locals, so that the early return leaves the part as it was written.
  std::string name, inner;
  util::SplitBracket(part, name, inner, '[', ']');
  if (inner.empty()) return;
  part = name;
  count = util::ReadInt(inner);
}

}  // namespace

CursorFXData::CursorFXData() : DesignTable("infos/cursorfx.lua", "CursorFX") {
  Load();
  CloseState();
}

CursorFXData* CursorFXData::Instance() { return InstanceOf<CursorFXData>(); }

void CursorFXData::Load() { LoadByEntries(); }

void CursorFXData::ReadEntry(const script::LuaObject& e) {
  auto* fx = new CursorFXInfo;
  fx->name = ReadText(e, "Name");
  fx->idlePart = ReadText(e, "IdlePart");
  fx->movePart = ReadText(e, "MovePart");
  fx->dragPart = ReadText(e, "DragPart");
  fx->mouseDownPart = ReadText(e, "MouseDownPart");
  fx->mouseUpPart = ReadText(e, "MouseUpPart");
  fx->beginPart = ReadText(e, "BeginPart");
  fx->endPart = ReadText(e, "EndPart");
  const std::string name = fx->name;
  // Must come before the splits: a refused record may already be deleted, and fx would then point
  // at nothing. The idle, move and drag parts have no count field and keep their text whole.
  if (!Accept(name, fx)) return;
  SplitCount(fx->mouseDownPart, fx->mouseDownCount);
  SplitCount(fx->mouseUpPart, fx->mouseUpCount);
  SplitCount(fx->beginPart, fx->beginCount);
  SplitCount(fx->endPart, fx->endCount);
}

// ---- layout item links

LayoutItemLinkData::LayoutItemLinkData() : DesignTable("infos/layout_itemlinks.lua", "LayoutItemLinks") {
  Load();
  CloseState();
}

LayoutItemLinkData* LayoutItemLinkData::Instance() { return InstanceOf<LayoutItemLinkData>(); }

void LayoutItemLinkData::Load() { LoadByEntries(); }

// One row adds one node. The first row for a layout and room creates their record, and later rows
// extend it.
void LayoutItemLinkData::ReadEntry(const script::LuaObject& e) {
  const std::string name = ReadText(e, "Name");
  const std::string room = ReadText(e, "Room");
  if (name.empty() || room.empty()) return;
  // Joined without a separator: layout "map" in room "hall" is filed as "maphall".
  const std::string key = name + room;
  LayoutItemLinkInfo* links = Find(key);
  if (!links) {
    links = new LayoutItemLinkInfo;
    links->name = name;
    links->room = room;
    if (!Accept(key, links)) return;
  } else if (!EqualsNoCase(links->name, name) || !EqualsNoCase(links->room, room)) {
    // Another layout and room share the joined key: the nodes go to the
    // record that holds it, as they would to the same pair.
    LOG(MSG_BADDATA) << RowPlace() << ": " << JoinedKeyLabel("Name", name, "Room", room) << " has the key of "
                     << JoinedKeyLabel("Name", links->name, "Room", links->room) << "; its node joins that record";
  }

  auto node = std::make_unique<LayoutItemLinkNode>();
  node->item = ReadText(e, "Item");
  // Type 1 in the file becomes 0, and a missing Type becomes -1, the same as the member's initial
  // value.
  node->type = script::ReadInt(e, "Type", 0) - 1;
  node->uidFrom = script::ReadInt(e, "UIDFrom", -1);
  // Without UIDTo the link covers a single waypoint: UIDFrom 7 alone gives 7 to 7.
  node->uidTo = script::ReadInt(e, "UIDTo", node->uidFrom);
  // The node is freed on this return, but a record created above stays, so a layout and room can
  // be present with no nodes.
  if (node->item.empty()) return;
  // The index is filled first because the move on the next line empties the local pointer. The
  // node itself stays at its address when the vector grows, so the bare pointer remains good as
  // long as the node is in the list.
  links->byItem.Insert(node->item, node.get());
  links->nodes.push_back(std::move(node));
}

LayoutItemLinkInfo* LayoutItemLinkData::FindLinks(std::string_view layout, std::string_view room) const {
  std::string key;
  key.reserve(layout.size() + room.size());
  key.append(layout).append(room);
  return Find(key);
}

// ---- hidden-object list fonts

HOLocFontData::HOLocFontData() : DesignTable("infos/ho_loc_font.lua", "HOLocFont") {
  Load();
  CloseState();
}

HOLocFontData* HOLocFontData::Instance() { return InstanceOf<HOLocFontData>(); }

void HOLocFontData::Load() { LoadByEntries(); }

void HOLocFontData::ReadEntry(const script::LuaObject& e) {
  auto font = std::make_unique<HOLocFontInfo>();
  font->minigame = ReadText(e, "Minigame");
  font->language = ReadText(e, "Language");
  font->font = ReadText(e, "Font");
  font->scale = script::ReadFloat(e, "Scale", 0.0f);
  // A language is required, but the minigame may be empty: the key is then the bare language, and
  // the row serves as that language's default.
  if (font->language.empty()) return;
  const std::string key = font->language + font->minigame;
  if (const HOLocFontInfo* kept = Find(key)) {
    ReportDuplicate(JoinedKeyLabel("Language", font->language, "Minigame", font->minigame),
                    JoinedKeyLabel("Language", kept->language, "Minigame", kept->minigame));
    // The refused font is freed by its unique_ptr; the entry filed first stays.
    return;
  }
  // From here the table is responsible for the record, whether or not it is accepted.
  Accept(key, font.release());
}

const HOLocFontInfo* HOLocFontData::FindFont(std::string_view language, std::string_view minigame) const {
  std::string key;
  key.reserve(language.size() + minigame.size());
  key.append(language).append(minigame);
  // For "de" and "attic" the key "deattic" is tried first, then "de". With an empty minigame both
  // lookups use the same key.
  if (const HOLocFontInfo* font = Find(key)) return font;
  return Find(language);
}

}  // namespace hom
