/*
 * Turns a scene layer's name into an item of the right kind. The constructor fills a table of kind
 * names and creation functions, and CreateItem splits the layer name, lets the room and the item's
 * record refuse it, then looks up the kind and calls its function. A kind the table doesn't know
 * becomes a sprite. The table is filled on the first call of Instance, so cutscene-effect types
 * must be registered before then to be included.
 */
#include "hom/play/item/hom_item_factory.h"

#include <vector>

#include "core/string_util.h"
#include "cutscene/vfx_entry.h"

#include "hom/data/item_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_anim_sprite.h"
#include "hom/play/item/hom_item_book.h"
#include "hom/play/item/hom_item_clickzone.h"
#include "hom/play/item/hom_item_colormix.h"
#include "hom/play/item/hom_item_critter.h"
#include "hom/play/item/hom_item_cutscene.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/item/hom_item_eyes.h"
#include "hom/play/item/hom_item_graph.h"
#include "hom/play/item/hom_item_instruction.h"
#include "hom/play/item/hom_item_proximity_indicator.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/item/hom_item_scene.h"
#include "hom/play/item/hom_item_scroll.h"
#include "hom/play/item/hom_item_softbody.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/play/item/hom_item_stream.h"
#include "hom/play/item/hom_item_text.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/item/hom_item_video_switch.h"
#include "hom/play/item/hom_item_widget.h"
#include "hom/play/item/hom_item_zoom.h"

namespace hom {

HOMItemFactory& HOMItemFactory::Instance() {
  static HOMItemFactory factory;
  return factory;
}

HOMItemFactory::HOMItemFactory() : kinds_(true, true, false) {
  // The framework's own kinds in their fixed order, "sprite" first: it is
  // also the fallback. "smoke" and "environment" stay sprites until room
  // effects provide them.
  Register("sprite", &HOMItemSprite::Create);
  Register("bgscene", &HOMItemBGScene::Create);
  Register("biped", &HOMItemBiped::Create);
  Register("vanim", &HOMItemVAnim::Create);
  Register("character", &HOMItemCharacter::Create);
  Register("cutscene", &HOMItemCutscene::Create);
  Register("waterfx", &HOMItemWaterFX::Create);
  Register("critter", &HOMItemCritter::Create);
  Register("effect", &HOMItemEffect::Create);
  Register("animsprite", &HOMItemAnimSprite::Create);
  Register("graph", &HOMItemGraphFX::Create);
  // Two names share one creation function here, but the item's KindName still records which of
  // them the layer used.
  Register("font", &HOMItemText::Create);
  Register("text", &HOMItemText::Create);
  Register("puzzle", &HOMItemPuzzle::Create);
  Register("lightning", &HOMItemLightning::Create);
  Register("scroll", &HOMItemScroll::Create);
  Register("zoom", &HOMItemZoom::Create);
  Register("book", &HOMItemBook::Create);
  Register("colormix", &HOMItemColorMix::Create);
  Register("eyes", &HOMItemEyes::Create);
  Register("widget", &HOMItemWidget::Create);
  Register("indicator", &HOMItemIndicator::Create);
  Register("indicatorset", &HOMItemIndicatorSet::Create);
  Register("softbody", &HOMItemSoftbody::Create);
  Register("rope", &HOMItemRope::Create);
  Register("axis", &HOMItemAxis::Create);
  // One class serves both hit kinds; the creation function chosen here tells the point from the
  // area.
  Register("hitpos", &HOMItemHitPos::CreatePoint);
  Register("hitarea", &HOMItemHitPos::CreateArea);
  Register("clickzone", &HOMItemClickZone::Create);
  Register("stream", &HOMItemStream::Create);
  Register("indicatordist", &HOMItemProximityIndicator::Create);
  Register("videoswitch", &HOMItemVideoSwitch::Create);
  Register("waypointlayer", &HOMItemWaypointLayer::Create);
  Register("frame", &HOMRoomFrameMarker::Create);
  Register("hotspot", &HOMItemHotspotMask::Create);
  // Every cutscene-effect type the cutscene code has registered by now:
  // "video" is the keyframed scene's own item, the others share one kind.
  std::vector<std::string> effectTypes;
  cutscene::VFXEntry::ListTypeNames(effectTypes);
  // Registration ignores names already in the table, so an effect type named like a kind above
  // doesn't replace it.
  for (const std::string& type : effectTypes) {
    if (util::EqualsNoCase(type, "video"))
      Register("video", &HOMItemVideo::Create);
    else
      RegisterWithParam(type, type, &HOMItemVFXEntry::Create);
  }
  RegisterWithParam("container", "container", &HOMItemVFXEntry::Create);
  // Cutscenes reach the room's own items through this actor kind.
  HOMCutsceneItem::Register();
}

void HOMItemFactory::Register(const std::string& name, HOMItem* (*create)(HOMRoom* owner)) {
  // The first registration of a name wins; later ones, empty names and null functions are silently
  // ignored.
  if (name.empty() || !create || kinds_.Contains(name)) return;
  auto* kind = new ITEM_FUNC;
  kind->Name = name;
  kind->Create = create;
  kinds_.Insert(name, kind);
}

void HOMItemFactory::RegisterWithParam(const std::string& name, const std::string& param,
                                       HOMItem* (*create)(HOMRoom* owner, const std::string& param)) {
  if (name.empty() || !create || kinds_.Contains(name)) return;
  auto* kind = new ITEM_FUNC;
  kind->Name = name;
  // This parameter is fixed at registration and handed to the creation function each time, which
  // lets one function serve many kinds. It is separate from the parameter parsed out of a layer
  // name.
  kind->Param = param;
  kind->CreateWithParam = create;
  kinds_.Insert(name, kind);
}

void HOMItemFactory::ListKindNames(std::vector<std::string>& names) const {
  // Appends to the list without clearing what the caller already has in it.
  for (const ITEM_FUNC* kind : kinds_) names.push_back(kind->Name);
}

void HOMItemFactory::SplitLayerName(const std::string& layerName, std::string& outName, std::string& outKind,
                                    std::string& outParam) {
  // The outputs are cleared before the input is read, so layerName must not be the same string as
  // one of them.
  outName.clear();
  outKind.clear();
  outParam.clear();
  const size_t open = layerName.find('[');
  // First opening and last closing bracket, so brackets may nest: "a[b:c[1]]" gives kind "b" and
  // parameter "c[1]". Text after the last closing bracket is dropped.
  const size_t close = layerName.rfind(']');
  // A bracket at the very start doesn't count, since no name would be left: "[x]" falls through
  // and becomes a sprite named "[x]".
  if (open != std::string::npos && open > 0 && close != std::string::npos && open < close) {
    outName = layerName.substr(0, open);
    outKind = layerName.substr(open + 1, close - open - 1);
    const size_t colon = outKind.find(':');
    // "lamp[effect:glow]" has its colon at index 6 of "effect:glow", giving parameter "glow" and
    // kind "effect". A leading colon doesn't split, so ":x" stays whole as the kind.
    if (colon != std::string::npos && colon > 0) {
      // The parameter must be copied out before the resize cuts it off.
      outParam = outKind.substr(colon + 1);
      outKind.resize(colon);
    }
    return;
  }
  // Prefixes matter only without a bracketed kind: "$sky" is a "bgscene" named "sky", but
  // "$sky[effect]" keeps the "$" in its name.
  if (!layerName.empty() && layerName[0] == '$') {
    outName = layerName.substr(1);
    outKind = "bgscene";
  } else if (!layerName.empty() && layerName[0] == '#') {
    outName = layerName.substr(1);
    outKind = "sprite";
  } else {
    outName = layerName;
    outKind = "sprite";
  }
}

HOMItem* HOMItemFactory::CreateItem(const std::string& layerName, HOMRoom* owner, std::string& outName,
                                    std::string& outKind, std::string& outParam) const {
  // A null result means an empty layer name, an item the room excludes or a record whose filters
  // fail. In the last two cases the output strings have already been written.
  if (layerName.empty()) return nullptr;
  SplitLayerName(layerName, outName, outKind, outParam);
  if (!outName.empty()) {
    HOMItemRoomCalls& rooms = ItemRooms();
    if (owner && rooms.ExcludesItem(owner, outName)) return nullptr;
    if (ItemData* items = ItemData::Instance()) {
      // An item without a record isn't filtered at all; only an existing record can refuse it.
      if (const ItemInfo* record = items->GetRecords().Find(outName)) {
        if (!record->PassesFilters(rooms.RoomRecord(owner))) return nullptr;
      }
    }
  }
  // Empty brackets, as in "lamp[]", leave the kind empty.
  if (outKind.empty()) outKind = "sprite";
  const ITEM_FUNC* kind = kinds_.Find(outKind);
  if (!kind) {
    // The caller's kind string is rewritten too, so it and KindName match the sprite that is
    // really made.
    outKind = "sprite";
    kind = kinds_.Find(outKind);
  }
  HOMItem* item = nullptr;
  if (!kind)
    item = new HOMItemSprite(owner);
  else if (kind->CreateWithParam)
    item = kind->CreateWithParam(owner, kind->Param);
  else if (kind->Create)
    item = kind->Create(owner);
  // Set here because the creation functions receive only the room and, for some kinds, the
  // registered parameter. The parsed outParam is left to the caller.
  if (item) item->KindName = outKind;
  return item;
}

}  // namespace hom
