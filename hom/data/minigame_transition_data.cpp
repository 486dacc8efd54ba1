/*
 * Reads four separate tables about minigames, turning each Lua row into a record in a ReadEntry
 * method. Transitions are filed under two joined names, and a two-way row is filed once for each
 * direction. Keyframe rows that share a name are gathered into one sequence, whose playing time
 * TotalTime adds up. Indicator rows have their numbers brought into range before they are filed,
 * while lock displays are filed as read.
 */
#include "hom/data/minigame_transition_data.h"

#include <algorithm>
#include <limits>

namespace hom {

// ---- minigame transitions

MinigameTransitionData::MinigameTransitionData()
    : DesignTable("infos/minigame_transition.lua", "MinigameTransitions") {
  Load();
  CloseState();
}

MinigameTransitionData* MinigameTransitionData::Instance() { return InstanceOf<MinigameTransitionData>(); }

void MinigameTransitionData::Load() { LoadByEntries(); }

// Takes ownership of the record: on false it is already gone and must not be touched. The key is
// From and To joined without a separator, so "ab" to "c" and "a" to "bc" both give "abc", and the
// first one filed is kept. The report therefore spells out both pairs instead of the key.
bool MinigameTransitionData::File(MinigameTransitionInfo* record) {
  const std::string key = record->from + record->to;
  if (const MinigameTransitionInfo* kept = Find(key)) {
    ReportDuplicate(JoinedKeyLabel("From", record->from, "To", record->to),
                    JoinedKeyLabel("From", kept->from, "To", kept->to));
    delete record;
    return false;
  }
  return Accept(key, record);
}

void MinigameTransitionData::ReadEntry(const script::LuaObject& e) {
  auto* t = new MinigameTransitionInfo;
  t->from = ReadText(e, "From");
  t->to = ReadText(e, "To");
  t->startAnim = ReadText(e, "StartAnim");
  t->closeAnim = ReadText(e, "CloseAnim");
  t->forceClose = ReadFlag(e, "ForceClose");
  t->isTwoWay = ReadFlag(e, "IsTwoWay");
  // Both ends are needed, since a key made of one name would stand for no pair.
  if (t->from.empty() || t->to.empty()) {
    delete t;
    return;
  }
  // The order matters: File may have deleted t, and the short circuit keeps isTwoWay from being
  // read in that case.
  if (!File(t) || !t->isTwoWay) return;
  // A two-way row from A to B also files B to A, with the same animations. The copy goes straight
  // to File, so its own isTwoWay flag starts no further copy. If B to A was already filed by an
  // earlier row, that row stays and the copy is reported as a duplicate.
  auto* back = new MinigameTransitionInfo(*t);
  std::swap(back->from, back->to);
  File(back);
}

// Joins the names in the same order as File does; the direction counts, so a one-way transition is
// not found from its far end.
MinigameTransitionInfo* MinigameTransitionData::FindTransition(std::string_view from, std::string_view to) const {
  std::string key;
  key.reserve(from.size() + to.size());
  key.append(from).append(to);
  return Find(key);
}

// ---- overlay animation keyframes

float MinigameOverlayAnimNodeSet::TotalTime() const {
  // Nodes past the twentieth add nothing. Durations of 0.5, 2, 12 and -1 give 0 + 2 + 10 + 0 = 12
  // seconds, and a set with no node or a single one gives 0.
  const size_t used = std::min(nodes.size(), static_cast<size_t>(kMaxNodes));
  float total = 0.0f;
  for (size_t i = 1; i < used; ++i) total += std::clamp(nodes[i].duration, 0.0f, kMaxDuration);
  return total;
}

MinigameOverlayAnimData::MinigameOverlayAnimData()
    : DesignTable("infos/minigame_transition_anim.lua", "MinigameTransitionAnim") {
  Load();
  CloseState();
}

MinigameOverlayAnimData* MinigameOverlayAnimData::Instance() { return InstanceOf<MinigameOverlayAnimData>(); }

void MinigameOverlayAnimData::Load() { LoadByEntries(); }

// One row is one keyframe. Rows of the same name are appended in file order, so moving rows in the
// script changes the animation.
void MinigameOverlayAnimData::ReadEntry(const script::LuaObject& e) {
  // Floats near 9999 lie about 0.001 apart, so both bounds round to 9999 and exactly that value
  // counts as unset.
  auto isUnset = [](float v) { return v >= 9998.99999f && v <= 9999.00001f; };
  const std::string name = ReadText(e, "Name");
  MinigameOverlayAnimNode node;
  node.alpha = script::ReadFloat(e, "Alpha", 1.0f);
  node.scaleX = script::ReadFloat(e, "ScaleX", 1.0f);
  node.scaleY = script::ReadFloat(e, "ScaleY", 1.0f);
  node.posX = script::ReadFloat(e, "PosX", MinigameOverlayAnimNode::kNoPosition);
  node.posY = script::ReadFloat(e, "PosY", MinigameOverlayAnimNode::kNoPosition);
  // A lone coordinate is not enough: PosX 200 without PosY leaves hasPosition false.
  node.hasPosition = !isUnset(node.posX) && !isUnset(node.posY);
  node.offsetX = script::ReadFloat(e, "OffsetX", 0.0f);
  node.offsetY = script::ReadFloat(e, "OffsetY", 0.0f);
  node.item = ReadText(e, "Item");
  node.rotateC = script::ReadInt(e, "RotateC", 0);
  node.duration = script::ReadFloat(e, "Duration", 0.5f);

  // Nameless nodes form the sequence of the empty name, which no overlay
  // animation can name; they are kept as the file has them.
  NameRow(name);
  MinigameOverlayAnimNodeSet* set = Find(name);
  // A repeated name is normal here and extends the sequence, so the set is looked up first and
  // does not go through Accept.
  if (!set) {
    set = new MinigameOverlayAnimNodeSet;
    set->name = name;
    // When the insert is refused the new set still belongs to this method, which deletes it and
    // drops the row.
    if (!GetRecords().Insert(name, set)) {
      delete set;
      return;
    }
  }
  set->nodes.push_back(std::move(node));
}

// ---- proximity indicators

MinigameIndicatorData::MinigameIndicatorData() : DesignTable("infos/minigame_indicators.lua", "MinigameIndicators") {
  Load();
  CloseState();
}

MinigameIndicatorData* MinigameIndicatorData::Instance() { return InstanceOf<MinigameIndicatorData>(); }

void MinigameIndicatorData::Load() { LoadByEntries(); }

void MinigameIndicatorData::ReadEntry(const script::LuaObject& e) {
  auto* i = new MinigameIndicatorInfo;
  i->name = ReadText(e, "Name");
  i->target = ReadText(e, "Target");
  i->fadeIn = ReadFlag(e, "FadeIn");
  i->activeOnly = ReadFlag(e, "ActiveOnly");
  i->visibleOnly = ReadFlag(e, "VisibleOnly");
  i->usePointDistance = ReadFlag(e, "UsePointDistance");
  i->scaleIn.Parse(ReadText(e, "ScaleIn"));
  // For example, 0 becomes 0.01, 0.3 stays and 5 becomes 1.
  const float distance = script::ReadFloat(e, "MaxDistance", 1.0f);
  // NaN counts as the smallest distance.
  i->maxDistance = distance >= MinigameIndicatorInfo::kMinDistance
                       ? std::min(distance, MinigameIndicatorInfo::kMaxDistance)
                       : MinigameIndicatorInfo::kMinDistance;
  // A rate of 0 or less means no pulse, as the default does.
  i->nearPulseRate = BoundedField(script::ReadFloat(e, "NearPulseRate", -1.0f), -std::numeric_limits<float>::infinity(),
                                  MinigameIndicatorInfo::kMaxPulseRate, -1.0f, "NearPulseRate");
  // The lower bound is minus infinity because negative rates are valid input; the finite limit is
  // the upper one.
  i->farPulseRate = BoundedField(script::ReadFloat(e, "FarPulseRate", -1.0f), -std::numeric_limits<float>::infinity(),
                                 MinigameIndicatorInfo::kMaxPulseRate, -1.0f, "FarPulseRate");
  i->pulseSound = ReadFlag(e, "PulseSound");
  i->spriteSet = SplitList(ReadText(e, "SpriteSet"), ",|");
  i->itemSet = SplitList(ReadText(e, "ItemSet"), ",|");
  const std::string name = i->name;
  Accept(name, i);
}

// ---- combination-lock displays

std::string CombiLockDisplayInfo::DisplayItemName(int32_t n) const { return baseItem + std::to_string(n); }

CombiLockDisplayData::CombiLockDisplayData() : DesignTable("infos/combilockdisplay.lua", "CombiLockDisplay") {
  Load();
  CloseState();
}

CombiLockDisplayData* CombiLockDisplayData::Instance() { return InstanceOf<CombiLockDisplayData>(); }

void CombiLockDisplayData::Load() { LoadByEntries(); }

// No field is checked before filing. With BaseItem "dial", DisplayItemName(3) gives "dial3".
void CombiLockDisplayData::ReadEntry(const script::LuaObject& e) {
  auto* d = new CombiLockDisplayInfo;
  d->name = ReadText(e, "Name");
  d->baseItem = ReadText(e, "BaseItem");
  d->baseImage = ReadText(e, "BaseImage");
  d->emptyImage = ReadText(e, "EmptyImage");
  d->showCurrent = ReadFlag(e, "ShowCurrent");
  const std::string name = d->name;
  Accept(name, d);
}

}  // namespace hom
