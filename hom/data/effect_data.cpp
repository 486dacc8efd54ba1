/*
 * Turns six script tables into records: effects, eyes, soft bodies, video animations, video
 * overlays and video sync rules. Each constructor loads its table and then closes the script
 * state, after which lookups work on the copied records alone. Five tables load through
 * LoadByEntries and a ReadEntry that handles one entry, while the effect table walks its entries
 * inside Load. They differ in how they take a repeated name: effects collect variants, sync
 * entries add rules to one set, soft bodies keep the first, and the others leave the decision to
 * Accept.
 */
#include "hom/data/effect_data.h"

#include <algorithm>

#include "core/random.h"
#include "core/string_util.h"

namespace hom {

// ---- effects

EffectData::EffectData() : DesignTable("infos/effects.lua", "Effects") {
  // The entries are read from the open script state, so Load has to come before CloseState. The
  // other constructors here follow the same order.
  Load();
  CloseState();
}

EffectData* EffectData::Instance() { return InstanceOf<EffectData>(); }

void EffectData::Load() {
  // The loop below uses Find to tell a first entry from a variant. Records left from an earlier
  // load would turn each reloaded effect into a variant of its old self.
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    const std::string name = ReadText(e, "Name");
    if (name.empty()) return;
    std::string type = ReadText(e, "Type");
    // A later entry may leave out its type and then takes that of the first. If "glow" has the
    // type "particle", a second "glow" without a type becomes a "particle" variant, and a third of
    // the type "video" is dropped. A name not filed yet needs a type.
    EffectInfo* set = Find(name);
    if (set) {
      // A variant of another kind is no variant of this effect.
      if (!type.empty() && !EqualsNoCase(type, set->type)) return;
      if (type.empty()) type = set->type;
    } else if (type.empty()) {
      return;
    }
    auto effect = std::make_unique<EffectInfo>();
    effect->name = name;
    effect->type = type;
    effect->file = ReadText(e, "File");
    effect->duration = script::ReadFloat(e, "Duration", -1.0f);
    effect->offsetX = script::ReadFloat(e, "OffsetX", 0.0f);
    effect->offsetY = script::ReadFloat(e, "OffsetY", 0.0f);
    effect->defaultParams = ReadText(e, "DefaultParams");
    effect->items = SplitList(ReadText(e, "Items"), ",;/|");
    // A variant is owned by the first entry's list and is not filed in the table, so Find keeps
    // answering the first entry of the name.
    if (set) {
      set->variants.push_back(std::move(effect));
    } else {
      Accept(name, effect.release());
    }
  });
}

const EffectInfo* EffectData::PickVariant(std::string_view name) const {
  // Each pick among variants moves the shared generator on. Pass a generator of your own to the
  // other overload when the picks must be repeatable.
  return PickVariant(name, num::Random::Global());
}

const EffectInfo* EffectData::PickVariant(std::string_view name, num::Random& random) const {
  const EffectInfo* set = Find(name);
  // Returns before drawing when there is nothing to choose, so such a call leaves the random
  // sequence where it was.
  if (!set || set->variants.empty()) return set;
  const uint32_t n = static_cast<uint32_t>(set->variants.size());
  // The first entry counts as one more choice beside its n variants. With two variants the
  // remainder is 0, 1 or 2: 0 and 1 select a variant, 2 the first entry itself.
  const uint32_t pick = random.Next() % (n + 1);
  return pick == n ? set : set->variants[pick].get();
}

// ---- eyes

EyesFXData::EyesFXData() : DesignTable("infos/eyes.lua", "Eyes") {
  Load();
  CloseState();
}

EyesFXData* EyesFXData::Instance() { return InstanceOf<EyesFXData>(); }

void EyesFXData::Load() { LoadByEntries(); }

void EyesFXData::ReadEntry(const script::LuaObject& e) {
  auto* eyes = new EyesFXInfo;
  eyes->name = ReadText(e, "Name");
  eyes->background = ReadText(e, "Background");
  eyes->pupil = ReadText(e, "Pupil");
  eyes->foreground = ReadText(e, "Foreground");
  eyes->behavior = ReadText(e, "Behavior");
  eyes->maxRangeH = script::ReadVec2(e, "MaxRangeH", math::Vec2(-1.0f, 1.0f));
  eyes->maxRangeV = script::ReadVec2(e, "MaxRangeV", math::Vec2(-1.0f, 1.0f));
  eyes->duration = script::ReadFloat(e, "Duration", 1.0f);
  eyes->useMask = ReadFlag(e, "UseMask");
  eyes->isAdditive = ReadFlag(e, "IsAdditive");
  const script::LuaObject offsets = script::GetField(e, "Offsets");
  if (offsets.IsTable()) {
    const int count = offsets.CountEntries();
    // Script lists count from 1. Elements that are not tables are skipped, so later offsets move
    // up: a table, a number and a table give two offsets. A table without "Offset" still adds (0,
    // 0).
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject element = offsets.GetByIndex(i);
      if (element.IsTable()) eyes->offsets.push_back(script::ReadVec2(element, "Offset", math::Vec2(0.0f, 0.0f)));
    }
  }
  // Copied out so that the key given to Accept does not live inside the record being handed over.
  const std::string name = eyes->name;
  Accept(name, eyes);
}

// ---- soft bodies

SoftbodyData::SoftbodyData() : DesignTable("infos/softbodies.lua", "Softbodies") {
  Load();
  CloseState();
}

SoftbodyData* SoftbodyData::Instance() { return InstanceOf<SoftbodyData>(); }

void SoftbodyData::Load() { LoadByEntries(); }

void SoftbodyData::ReadEntry(const script::LuaObject& e) {
  const std::string name = ReadText(e, "Name");
  // Tested before the allocation, so a nameless or repeated entry creates no record and never
  // reaches Accept.
  if (name.empty() || GetRecords().Contains(name)) return;
  auto* body = new SoftbodyInfo;
  body->name = name;
  body->softbody = ReadText(e, "Softbody");
  body->type = ReadText(e, "Type");
  body->alwaysUpdate = ReadFlag(e, "AlwaysUpdate");
  body->params.Parse(ReadText(e, "Params"));
  Accept(name, body);
}

// ---- video animations

VideoAnimData::VideoAnimData() : DesignTable("infos/videoanim.lua", "VideoAnim") {
  Load();
  CloseState();
}

VideoAnimData* VideoAnimData::Instance() { return InstanceOf<VideoAnimData>(); }

void VideoAnimData::Load() { LoadByEntries(); }

void VideoAnimData::ReadEntry(const script::LuaObject& e) {
  auto* anim = new VideoAnimInfo;
  anim->name = ReadText(e, "Name");
  anim->video = ReadText(e, "Video");
  for (const std::string& frame : SplitList(ReadText(e, "Frames"), ",|")) anim->frames.push_back(util::ReadInt(frame));
  // Keeps the promised ascending order whatever the file's order: "30,10|20" becomes 10, 20, 30.
  // Repeated frames stay in the list.
  std::sort(anim->frames.begin(), anim->frames.end());
  anim->start = ReadFlag(e, "Start");
  anim->isBlocking = ReadFlag(e, "IsBlocking");
  const std::string name = anim->name;
  Accept(name, anim);
}

// ---- video overlays

VideoOverlayData::VideoOverlayData() : DesignTable("infos/video_overlay.lua", "VideoOverlay") {
  Load();
  CloseState();
}

VideoOverlayData* VideoOverlayData::Instance() { return InstanceOf<VideoOverlayData>(); }

void VideoOverlayData::Load() { LoadByEntries(); }

void VideoOverlayData::ReadEntry(const script::LuaObject& e) {
  auto* overlay = new VideoOverlayInfo;
  overlay->name = ReadText(e, "Name");
  overlay->type = ReadText(e, "Type");
  overlay->uiPanel = ReadText(e, "UIPanel");
  overlay->text = ReadText(e, "Text");
  overlay->embedItem = ReadText(e, "EmbedItem");
  overlay->embedLayer = script::ReadInt(e, "EmbedLayer", -1);
  overlay->disableSkip = ReadFlag(e, "DisableSkip");
  overlay->renderOverUI = ReadFlag(e, "RenderOverUI");
  const std::string name = overlay->name;
  Accept(name, overlay);
}

// ---- video sync

bool VideoSyncInfo::IsActive(int32_t frame) const {
  // The start is included and the end is not: 10 to 20 covers frames 10 to 19. With no start, an
  // end of 20 covers everything below 20. Equal bounds such as 10 and 10 cover no frame, because
  // only an end below the start counts as open.
  if (frameFrom < 0) return frameTo < 0 || frame < frameTo;
  return frame >= frameFrom && (frameTo < frameFrom || frame < frameTo);
}

math::Vec2 VideoSyncInfo::SyncedPosition(const math::Vec2& objectPos, const math::Vec2& objectSize,
                                         const math::Vec2& targetSize) const {
  // Finds the object's anchor, then steps back by the target's own anchor. On one axis, an object
  // at 100 with size 200 and anchor 0.5 has its anchor at 200; a target of size 50 with anchor 0.5
  // is therefore placed at 175.
  return {objectPos.x + alignSrc.x * objectSize.x - alignTarget.x * targetSize.x,
          objectPos.y + alignSrc.y * objectSize.y - alignTarget.y * targetSize.y};
}

VideoSyncData::VideoSyncData() : DesignTable("infos/video_sync.lua", "VideoSync") {
  Load();
  CloseState();
}

VideoSyncData* VideoSyncData::Instance() { return InstanceOf<VideoSyncData>(); }

void VideoSyncData::Load() { LoadByEntries(); }

void VideoSyncData::ReadEntry(const script::LuaObject& e) {
  const std::string name = ReadText(e, "Name");
  if (name.empty()) return;
  // Entries that share a name add their rules to one set in file order, so a repeated name is the
  // normal case here.
  VideoSyncSet* set = Find(name);
  if (!set) {
    set = new VideoSyncSet;
    set->name = name;
    if (!Accept(name, set)) return;
  }
  auto rule = std::make_unique<VideoSyncInfo>();
  rule->videoObj = ReadText(e, "VideoObj");
  rule->target = ReadText(e, "Target");
  // An entry without anchors uses 0.5 on both axes and both sides, which lines up the middles.
  rule->alignSrc = math::Vec2(script::ReadFloat(e, "AlignSrcX", 0.5f), script::ReadFloat(e, "AlignSrcY", 0.5f));
  rule->alignTarget =
      math::Vec2(script::ReadFloat(e, "AlignTargetX", 0.5f), script::ReadFloat(e, "AlignTargetY", 0.5f));
  rule->frameFrom = script::ReadInt(e, "FrameFrom", -1);
  rule->frameTo = script::ReadInt(e, "FrameTo", -1);
  rule->syncPos = ReadFlag(e, "SyncPos");
  rule->syncRot = ReadFlag(e, "SyncRot");
  rule->syncScale = ReadFlag(e, "SyncScale");
  rule->syncAlpha = ReadFlag(e, "SyncAlpha");
  rule->parameters.Parse(ReadText(e, "Parameters"));
  // The set stays, even empty, when its rule lacks the object or target.
  if (rule->videoObj.empty() || rule->target.empty()) return;
  set->rules.push_back(std::move(rule));
}

}  // namespace hom
