/*
 * Moves minigame items by setting their positions anew on every tick, in two ways. The swap
 * animation keeps groups of moves that share one timer: AddMove fills them, Tick turns each item
 * about its arc's centre, then lands it and fires the event. The rune animation keeps a flat list
 * of entries, each with a wait and a flight, and Land is its early way out for an item. In both, a
 * non-empty list is what makes the animation busy.
 */
#include "game/fx/pz2_item_anims.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/math_util.h"
#include "gfx/dd_man.h"
#include "gfx/screen_vertex.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"

namespace pz2 {

namespace {

constexpr float kDegToRad = 0.01745f;

math::Vec2 Turned(math::Vec2 v, float radians) {
  RotateScreenVector(v, radians);
  return v;
}

}  // namespace

// ------------------------------------------------------------------ multiswap

void PZ2MultiSwapAnim::ComputeArc(Move& move) {
  // The centre lies beside the midpoint by a quarter of the distance, at a right angle to the way.
  // From (0.2, 0.5) to (0.6, 0.5) that is 0.1 off (0.4, 0.5), leaving both ends about 0.224 away,
  // so one radius serves the whole arc. For the opposite move the offset changes sign, and the
  // partners turn about different centres.
  const math::Vec2 offset = Turned((move.from - move.to) * 0.25f, 1.57079f);
  move.centre = (move.from + move.to) * 0.5f + offset;
  move.angle = math::AngleBetweenScreen(move.from - move.centre, move.to - move.centre);
}

bool PZ2MultiSwapAnim::AddMove(hom::HOMItem* item, hom::HOMItem* partner, const math::Vec2& from,
                               const math::Vec2& to) {
  if (!item || !partner || !started) return false;
  Group* group = nullptr;
  // A move joins the first group in which its partner is already moving.
  for (const auto& g : groups)
    for (const auto& m : g->moves)
      if (!group && m->item == partner) group = g.get();
  if (!group) {
    groups.push_back(std::make_unique<Group>());
    group = groups.back().get();
    const math::Vec2 d = to - from;
    // The first move sets the time for the whole group: a way of 0.4 takes 2 seconds, and a move
    // that joins later shares what is left of it.
    group->timer.Start(kTimePerDistance * std::sqrt(d.x * d.x + d.y * d.y));
  }
  auto move = std::make_unique<Move>();
  move->item = item;
  move->from = from;
  move->to = to;
  group->moves.push_back(std::move(move));
  // A lone move keeps a zero angle, so Tick holds its item at `from` until a partner joins or the
  // time runs out.
  if (group->moves.size() >= 2)
    for (const auto& m : group->moves) ComputeArc(*m);
  return true;
}

bool PZ2MultiSwapAnim::SwapItems(hom::HOMItem* itemA, hom::HOMItem* itemB, int32_t, int32_t, const math::Vec2& destA,
                                 const math::Vec2& destB, int32_t, int32_t) {
  if (!itemA || !itemB || !started) return false;
  const math::Vec2 fromA = itemA->GetWorldPosition(false);
  const math::Vec2 fromB = itemB->GetWorldPosition(false);
  // Unless itemB is already moving, the first call opens a group; the second finds it through
  // itemA and completes the pair.
  return AddMove(itemA, itemB, fromA, destA) && AddMove(itemB, itemA, fromB, destB);
}

void PZ2MultiSwapAnim::Tick(float dt) {
  // Walking backwards keeps the indices still to come valid across an erase. A group that has lost
  // its moves goes on the next tick, so the animation stays busy until then.
  for (size_t g = groups.size(); g-- > 0;) {
    Group& group = *groups[g];
    if (group.moves.empty()) {
      groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(g));
      continue;
    }
    group.timer.Tick(dt);
    for (size_t m = group.moves.size(); m-- > 0;) {
      Move& move = *group.moves[m];
      if (group.timer.IsExpired()) {
        hom::HOMItem* item = move.item;
        // Landing uses the exact target, not the last point of the arc, so rounding in the turn
        // leaves no offset.
        if (item) item->SetPosition(move.to, true);
        group.moves.erase(group.moves.begin() + static_cast<std::ptrdiff_t>(m));
        // Fired after the erase: a listener asking IsItemBusy no longer finds this move.
        if (item) moveDone.Fire(item);
      } else if (move.item) {
        const float a = move.angle * group.timer.GetProgress();
        move.item->SetPosition(move.centre + Turned(move.from - move.centre, -a * kDegToRad), true);
      }
    }
  }
}

bool PZ2MultiSwapAnim::IsItemBusy(hom::HOMItem* item, int32_t) {
  for (const auto& g : groups)
    for (const auto& m : g->moves)
      if (m->item == item) return true;
  return false;
}

void PZ2MultiSwapAnim::Render(const math::Vec2& offset, float scale) {
  hom::HOMMinigameItemAnim::Render(offset, scale);
  hom::HOMStateServices& state = hom::HOMStateServices::Get();
  if (!state.IsItemDebugOn(state.CurrentState())) return;
  // Where each arc turns about, shifted as the items' corners are.
  dd::DdMan& dd = dd::DdMan::Instance();
  const math::Vec2 half{kDebugSquare * 0.5f, kDebugSquare * 0.5f};
  for (const auto& group : groups)
    for (const auto& move : group->moves) {
      if (!move->item) continue;
      // Arcs are computed for item positions, so half the item's size shifts the mark to where its
      // middle turns about.
      const math::Vec2 at = move->centre + move->item->Size * 0.5f;
      dd.AddBox2D((at - half - offset) * scale, (at + half - offset) * scale, kDebugColour);
    }
}

num::NotifyEventBase* PZ2MultiSwapAnim::GetEvent(const char* key) {
  return key && std::strcmp(key, kMoveDoneEvent) == 0 ? &moveDone : nullptr;
}

// ------------------------------------------------------------------ runestart

bool PZ2RuneStartAnim::Land(hom::HOMItem* item) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].item != item) continue;
    if (item) item->SetPosition(entries[i].end, true);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

bool PZ2RuneStartAnim::ItemOn(hom::HOMItem* item, int32_t, hom::HOMItem* source) {
  if (!item || !source) return false;
  // An item still in flight is first put at its end. Otherwise the position read below as its home
  // would be a point on the way, and the item would have two entries.
  Land(item);
  Entry entry;
  entry.item = item;
  // The wait grows with the entries already present: with two in the list, the third item waits
  // 0.2 seconds.
  entry.delay.Start(kStagger * static_cast<float>(entries.size()));
  entry.flight.Start(kFlightTime);
  entry.start = source->GetCenter(true) - item->Size * 0.5f;
  // Read before the item is moved onto the source, as this is the place it glides back to.
  entry.end = item->GetWorldPosition(true);
  item->SetPosition(entry.start, true);
  entries.push_back(entry);
  return true;
}

bool PZ2RuneStartAnim::ItemOff(hom::HOMItem* item) {
  Land(item);
  return false;
}

void PZ2RuneStartAnim::Tick(float dt) {
  for (size_t i = entries.size(); i-- > 0;) {
    Entry& entry = entries[i];
    if (!entry.item) continue;
    if (!entry.delay.IsExpired()) {
      entry.delay.Tick(dt);
      // The tick that uses up the wait still holds the item at its start; the flight begins with
      // the next one.
      entry.item->SetPosition(entry.start, true);
      continue;
    }
    entry.flight.Tick(dt);
    if (entry.flight.IsExpired()) {
      entry.item->SetPosition(entry.end, true);
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      entry.item->SetPosition(entry.start + (entry.end - entry.start) * entry.flight.GetProgress(), true);
    }
  }
}

bool PZ2RuneStartAnim::IsItemBusy(hom::HOMItem* item, int32_t) {
  return std::any_of(entries.begin(), entries.end(), [item](const Entry& e) { return e.item == item; });
}

bool PZ2RuneStartAnim::AddItem(hom::HOMItem* item, int32_t flag, void* extra) {
  // `extra` must point to a HOMItem, as the cast can't check it; ItemOn refuses null.
  return ItemOn(item, flag, static_cast<hom::HOMItem*>(extra));
}

bool PZ2RuneStartAnim::HideItem(hom::HOMItem* item, int32_t) {
  Land(item);
  return false;
}

// True only when the item was in flight and has now been landed.
bool PZ2RuneStartAnim::FinishItem(hom::HOMItem* item, int32_t, void*) { return Land(item); }

void PZ2RuneStartAnim::ForgetItem(hom::HOMItem* item, int32_t) { Land(item); }

void RegisterItemAnims() {
  hom::HOMMinigameItemAnim::Registry& factory = hom::HOMMinigameItemAnim::Factory();
  factory.Register(PZ2MultiSwapAnim::kName, &PZ2MultiSwapAnim::Create);
  factory.Register(PZ2RuneStartAnim::kName, &PZ2RuneStartAnim::Create);
}

}  // namespace pz2
