/*
 * Runs a boss fight in rounds, in which the player must click every rune of a randomly chosen key
 * group before the boss's idle animation runs out. ReadItemList turns the item list into actors
 * and rune slots; ChooseRunes and PlaceRunes then fill the slots for each round. Clicks and
 * animation counters move the state between casting, shuffling, attack and defeat, and Tick
 * advances it. The actors own everything, while boss, hero, spell, currentRunes and the slot
 * occupants merely point into them. A win is declared only in CheckFinished, after the hero's last
 * attack animation.
 */
#include "game/minigames/pz2_minigame_bossfight.h"

#include <cstdio>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "core/random.h"
#include "core/string_util.h"
#include "cutscene/video.h"
#include "game/minigames/pz2_bossfight_anim.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/room/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace {

// The interaction manager's classes a fight waits for.
constexpr int32_t kHintLock = 5;
constexpr int32_t kInteractionLock = 6;

// Leaves the stream open, so a message is appended with <<, and marks it as a fault in the data
// with the minigame's source name in front.
#define BOSS_LOG LOG(MSG_BADDATA) << PZ2MinigameBossfight::kSource << ": "

}  // namespace

// The order of the files must match the effect indexes handed to EmitParticles, as the same index
// selects the loaded system. An index out of range gives an empty name.
const char* PZ2MinigameBossfight::ParticleFile(int32_t which) {
  static const char* const kFiles[kParticleCount] = {
      "effects/bossfight_new_key.p2d", "effects/bossfight_rune_correct.p2d", "effects/bossfight_rune_wrong.p2d",
      "effects/bossfight_shuffle.p2d"};
  return which >= 0 && which < kParticleCount ? kFiles[which] : "";
}

PZ2MinigameBossfight::~PZ2MinigameBossfight() {
  // These are plain pointers into actors, so they are dropped before the actors are destroyed.
  currentRunes.clear();
  actors.clear();
  for (part2d::Part2DSystem*& system : particles) {
    if (!system) continue;
    // Systems came from the cache and go back to it. If the cache has already been torn down,
    // nobody else would free them, so they are deleted directly.
    if (part2d::Part2DCache::IsAlive())
      part2d::Part2DCache::Instance().Release(system);
    else
      delete system;
    system = nullptr;
  }
}

// ---- set-up

void PZ2MinigameBossfight::SetInfo(const hom::MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!record) return;
  LookUpItemList();
  if (!record->layout.empty()) LoadLayout(record->layout);
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  CreateRules();
  CreateEndEffect(false);
  // A system already held is kept, so setting a record again does not acquire a second one over
  // it.
  for (int32_t i = 0; i < kParticleCount; ++i)
    if (!particles[i]) particles[i] = part2d::Part2DCache::Instance().Acquire(ParticleFile(i));
  // Used only when the record left the fight without an item animation, since the flights of the
  // runes between slots go through it.
  if (!itemAnim) SetItemAnim(kDefaultItemAnim);
  if (!itemList) return;
  if (LoadState(record))
    fresh = false;
  else
    ReadItemList();
}

void PZ2MinigameBossfight::ReadOptions() {
  roundCount = static_cast<int32_t>(GetParamFloat("RoundC", 1.0f));
  if (roundCount < 1) {
    // The win needs the last round: a fight of no rounds would never end.
    BOSS_LOG << "minigame " << GetName() << " has RoundC " << roundCount << "; it is played as 1 round";
    roundCount = 1;
  }
  // Both counts are cut to whole numbers. StartRunesC is the number of runes in round 1 and
  // RunesSupplement is what each later round adds, before the limit set by the number of slots.
  startRunes = static_cast<int32_t>(GetParamFloat("StartRunesC", 4.0f));
  runesSupplement = static_cast<int32_t>(GetParamFloat("RunesSupplement", 1.0f));
}

void PZ2MinigameBossfight::ReadItemList() {
  runeSlotCount = 0;
  if (!itemList || !room) return;
  for (const auto& entryPtr : itemList->entries) {
    const hom::ItemListEntry* entry = entryPtr.get();
    const std::string& name = entry->item;
    hom::HOMItem* item = room->FindItem(name);
    // A bad entry is logged and passed over, so one faulty row does not stop the rest of the fight
    // from loading.
    if (entry->appData.empty()) {
      BOSS_LOG << "Itemlist entry '" << name << "' does not have any valid AppData entry!";
      continue;
    }
    if (!item) {
      BOSS_LOG << "Could not find item '" << name << "' in bossfight level!";
      continue;
    }
    std::string kind;
    std::string params;
    // Splits an entry such as "slot[rune]" into the kind "slot" and the parameter "rune"; "boss",
    // "hero" and "spell" need no parameter.
    util::SplitBracket(entry->appData, kind, params, '[', ']');
    kind = util::Trim(kind);
    params = util::Trim(params);
    // Nothing of a fight's play is kept with the items: each opening lays
    // the fight out afresh from the room's own layout.
    item->SavesState = false;
    item->RestoresState = false;
    // Each early continue below frees the actor again, as it joins the fight only when pushed into
    // actors at the end.
    auto actor = std::make_unique<PZ2BossfightActor>();
    actor->item = item;
    actor->entry = entry;
    // Remembered so that later code knows whether a playback speed or a rewind can apply to this
    // item.
    actor->video = util::EqualsNoCase(item->GetTypeName(), "video");
    PZ2BossfightActor** single = nullptr;
    const char* label = nullptr;
    if (util::EqualsNoCase(kind, "boss")) {
      single = &boss;
      label = "boss";
      actor->kind = PZ2BossfightActor::kBoss;
    } else if (util::EqualsNoCase(kind, "hero")) {
      single = &hero;
      label = "hero";
      actor->kind = PZ2BossfightActor::kHero;
    } else if (util::EqualsNoCase(kind, "spell")) {
      single = &spell;
      label = "spell";
      actor->kind = PZ2BossfightActor::kSpell;
    } else if (util::EqualsNoCase(kind, "slot")) {
      if (params.empty()) {
        BOSS_LOG << "Rune item '" << name << "' does not contain any rune data!";
        continue;
      }
      if (util::EqualsNoCase(params, "rune")) {
        actor->kind = PZ2BossfightActor::kRune;
        // A rune without a group is still accepted. It takes a slot and can serve as filler, but
        // it can never belong to the key group.
        if (entry->customData.empty()) BOSS_LOG << "Rune item " << name << "has no group data";
      } else if (util::EqualsNoCase(params, "key")) {
        actor->kind = PZ2BossfightActor::kKey;
      } else {
        BOSS_LOG << "Unknown rune type '" << params << "'!";
        continue;
      }
    } else {
      BOSS_LOG << "Unrecognized ItemList entry '" << name << "' with AppData '" << entry->appData << "'";
      continue;
    }
    if (single) {
      // The first boss, hero or spell wins and later ones are dropped. The pointer stays valid
      // when the actor moves into the list, because only its owner changes and not its address.
      if (*single) {
        BOSS_LOG << "Second copy of " << label << " in ItemList!";
        continue;
      }
      *single = actor.get();
    }
    if (actor->kind == PZ2BossfightActor::kRune) {
      actor->image = item->GetImagePath(nullptr);
      actor->group = entry->customData;
      // The slot is where the room lays the rune out, not where it last
      // stood: a fight opened again finds its runes where the last one left
      // them, some in the same slot, and slots read from there would lay
      // two runes on top of one another, the one below never to be shot.
      const math::Vec2 parent = item->GetWorldPosition(true) - item->Position;
      // Subtracting the current position from the world position leaves the parent's offset. With
      // world x 0.6, position 0.1, home 0.2 and width 0.1, the parent is at 0.5 and the slot
      // centre at 0.5 + 0.2 + 0.05 = 0.75.
      runeSlots.push_back({parent + item->HomePosition + item->Size * 0.5f, nullptr});
      ++runeSlotCount;
    }
    actors.push_back(std::move(actor));
  }
  if (runeSlotCount == 0) BOSS_LOG << "No rune slots were found after reading itemlist data!";
  for (const auto& actor : actors) {
    if (actor->kind != PZ2BossfightActor::kRune || actor->group.empty()) continue;
    // Each group is listed once, ignoring case, so every group has the same chance of becoming the
    // key however many runes it has.
    bool known = false;
    for (const std::string& group : runeGroups) known = known || util::EqualsNoCase(group, actor->group);
    if (!known) runeGroups.push_back(actor->group);
  }
  // Nearest the centre of the slots' bounding box first, so that the first
  // rounds fill the middle.
  math::Vec2 low{999.9f, 999.9f};
  math::Vec2 high{-999.9f, -999.9f};
  for (const RuneSlot& slot : runeSlots) {
    low = {std::min(low.x, slot.centre.x), std::min(low.y, slot.centre.y)};
    high = {std::max(high.x, slot.centre.x), std::max(high.y, slot.centre.y)};
  }
  // This is the middle of the box, not the average of the slots. For slots in one row at x 0.25,
  // 0.5 and 1.0 it is 0.625, which gives the order 0.5, 0.25, 1.0.
  const math::Vec2 centre = (low + high) * 0.5f;
  std::vector<RuneSlot> left = runeSlots;
  std::vector<RuneSlot> ordered;
  while (!left.empty()) {
    size_t best = 0;
    float bestDistance = 999999.875f;
    for (size_t i = 0; i < left.size(); ++i) {
      const math::Vec2 d = left[i].centre - centre;
      const float distance = d.x * d.x + d.y * d.y;
      // The strict comparison lets the earlier slot win a tie, which keeps the order repeatable
      // for the same list.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = i;
      }
    }
    ordered.push_back(left[best]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
  }
  runeSlots = std::move(ordered);
}

// ---- the fight

void PZ2MinigameBossfight::Start() {
  currentRunes.clear();
  state = kNone;
  currentRound = 1;
  // Never more positions than slots: with StartRunesC 4 and 3 slots, the round uses 3.
  activePositions = std::min(startRunes, runeSlotCount);
  keyGroup.clear();
  bossCounter.Restart();
  heroCounter.Restart();
  CreateEndEffect(false);
  SetUpFight();
  HOMMinigameBase::Start();
}

void PZ2MinigameBossfight::Stop() {
  currentRunes.clear();
  // Without a state the counters stand still, and hints and Solve do nothing.
  state = kNone;
  HOMMinigameBase::Stop();
}

// The runes must be chosen before they are placed, since PlaceRunes only hands out what
// currentRunes holds. Setting the boss's idle animation also starts the player's time limit.
void PZ2MinigameBossfight::SetUpFight() {
  SetBossAnim(PZ2BossAnimIdleData::Instance()->PickForRound(currentRound));
  SetHeroAnim(PZ2HeroAnimIdleData::Instance()->PickForRound(currentRound));
  ChooseRunes();
  PlaceRunes(false);
  state = kCasting;
}

void PZ2MinigameBossfight::SetActorAnim(PZ2BossfightActor* actor, math::Counter& counter,
                                        const PZ2BossAnimInfo* anim) {
  // The counter is restarted even if nothing can be shown, so a missing actor or animation runs
  // for the counter's previous length instead of staying expired.
  counter.Restart();
  if (!actor || !actor->item || !anim) return;
  hom::HOMItem* item = actor->item;
  item->SetImage(anim->name);
  float length = 0.0f;
  // An item that cannot tell its animation's length keeps the counter's former one.
  if (!item->GetAnimTime(&length, nullptr)) return;
  counter.start = counter.remaining = length;
  if (!actor->video) return;
  auto* video = dynamic_cast<hom::HOMItemVideo*>(item);
  cutscene::Video* scene = video ? video->GetVideo() : nullptr;
  if (!scene || anim->speed <= 0.0f) return;
  scene->speed = anim->speed;
  // Playing faster shortens the wait: a 6 s scene at speed 2 counts 3 s, so the state changes when
  // the picture really ends.
  counter.start = counter.remaining = length / anim->speed;
}

void PZ2MinigameBossfight::SetBossAnim(const PZ2BossAnimInfo* anim) { SetActorAnim(boss, bossCounter, anim); }

void PZ2MinigameBossfight::SetHeroAnim(const PZ2BossAnimInfo* anim) { SetActorAnim(hero, heroCounter, anim); }

void PZ2MinigameBossfight::HideItem(hom::HOMItem* item, bool hidden) {
  if (!item) return;
  item->TempInvisible = hidden;
  // Showing an item also sets its lasting Visible flag, while hiding touches only the temporary
  // one. An item that the room laid out as invisible can therefore appear in the fight.
  if (!hidden) item->Visible = true;
  item->UpdateVisibility(true);
}

void PZ2MinigameBossfight::ChooseRunes() {
  // Emptied first, so a failure below leaves a round without runes or key group instead of the
  // previous round's set.
  currentRunes.clear();
  keyGroup.clear();
  std::vector<PZ2BossfightActor*> collected;
  PZ2BossfightActor* key = nullptr;
  for (const auto& actor : actors) {
    if (actor->kind == PZ2BossfightActor::kRune) collected.push_back(actor.get());
    if (actor->kind == PZ2BossfightActor::kKey) key = actor.get();
  }
  if (collected.empty()) {
    BOSS_LOG << "No valid set of runes found to setup runes!";
    return;
  }
  if (runeGroups.empty()) {
    BOSS_LOG << "No valid groups of runes found to setup runes!";
    return;
  }
  const size_t wanted = activePositions > 0 ? static_cast<size_t>(activePositions) : 0;
  // The lists were checked above, so the remainder is never taken by zero.
  keyGroup = runeGroups[static_cast<size_t>(num::CRandom::Next()) % runeGroups.size()];
  // Takes the key group's runes first, up to the number wanted. Going from the back lets an entry
  // be erased without disturbing the indexes still to be visited.
  for (size_t i = collected.size(); i-- > 0 && currentRunes.size() < wanted;) {
    if (!util::EqualsNoCase(collected[i]->group, keyGroup)) continue;
    currentRunes.push_back(collected[i]);
    collected.erase(collected.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const size_t keyRunes = currentRunes.size();
  // Fills the remaining places at random. If 4 are wanted and the key group has 2 runes, 2 others
  // join them; a key group of 5 would take all 4 places.
  while (currentRunes.size() < wanted && !collected.empty()) {
    const size_t pick = static_cast<size_t>(num::CRandom::Next()) % collected.size();
    currentRunes.push_back(collected[pick]);
    collected.erase(collected.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  // The key runes were added first, so the front rune belongs to the key group and its picture can
  // show the player what to look for.
  if (key && key->item && keyRunes > 0) {
    HideItem(key->item, false);
    key->item->SetImage(currentRunes.front()->image);
    EmitParticles(key->item, kNewKey, kParticleFraction);
  }
}

// Deals the chosen runes out at random over the active slots, by flight or, when instant, by
// setting them in place. It does not choose new runes, so calling it again reshuffles the same
// set.
void PZ2MinigameBossfight::PlaceRunes(bool instant) {
  placementPending = false;
  if (itemAnim)
    for (PZ2BossfightActor* rune : currentRunes)
      if (rune->item && itemAnim->IsItemBusy(rune->item, 0)) {
        // A rune still in flight puts off the whole placement; Tick tries again when the item
        // animation is idle.
        placementPending = true;
        return;
      }
  std::vector<size_t> positions;
  // The slots are sorted from the middle outward, so taking the first ones keeps small rounds in
  // the centre.
  for (int32_t i = 0; i < activePositions && i < static_cast<int32_t>(runeSlots.size()); ++i)
    positions.push_back(static_cast<size_t>(i));
  for (RuneSlot& slot : runeSlots) slot.occupant = nullptr;
  // Fewer runes than positions is reported but still played; the dealing loop ends when either
  // side runs out, and the spare slots stay empty.
  if (currentRunes.size() != positions.size())
    BOSS_LOG << "Valid set of runes " << currentRunes.size() << " does not match positions " << positions.size();
  // Goes over all runes, not just the current ones, so those of an earlier round disappear.
  // Selection and glow are cleared too, which means a reshuffle loses the key runes already found.
  for (const auto& actor : actors) {
    if (actor->kind != PZ2BossfightActor::kRune || !actor->item) continue;
    actor->item->SetGlow(false, false, false, std::string());
    actor->item->SetSelected(false);
    HideItem(actor->item, true);
  }
  std::vector<PZ2BossfightActor*> runes = currentRunes;
  while (!runes.empty() && !positions.empty()) {
    const size_t r = static_cast<size_t>(num::CRandom::Next()) % runes.size();
    const size_t p = static_cast<size_t>(num::CRandom::Next()) % positions.size();
    PZ2BossfightActor* rune = runes[r];
    RuneSlot& slot = runeSlots[positions[p]];
    slot.occupant = rune;
    if (hom::HOMItem* item = rune->item) {
      // Items are placed by their corner, slots by their centre: centre 0.5 and width 0.1 give a
      // corner at 0.45. Runes of different sizes thus sit in the middle of any slot.
      const math::Vec2 to = slot.centre - item->Size * 0.5f;
      bool moved = false;
      if (!instant && itemAnim) moved = itemAnim->MoveItem(item, to.x, to.y, nullptr, nullptr);
      // Also the way out when the animation refuses the move, so the rune reaches its slot in
      // either case.
      if (!moved) item->SetPosition(to, true);
      HideItem(item, false);
      if (!instant) EmitParticles(item, kShuffle, kParticleFraction);
    }
    runes.erase(runes.begin() + static_cast<std::ptrdiff_t>(r));
    positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(p));
  }
  if (spell && spell->item) {
    HideItem(spell->item, false);
    // A video spell starts from its first frame each time the runes are dealt.
    if (spell->video)
      if (auto* video = dynamic_cast<hom::HOMItemVideo*>(spell->item))
        if (cutscene::Video* scene = video->GetVideo()) scene->SetTime(0.0f);
  }
  if (instant && boss && boss->item && itemAnim)
    for (PZ2BossfightActor* rune : currentRunes)
      if (rune->item) itemAnim->AddItem(rune->item, 0, boss->item);
}

void PZ2MinigameBossfight::EmitParticles(hom::HOMItem* item, int32_t which, float fraction) {
  if (!item || which < 0 || which >= kParticleCount || !particles[which]) return;
  part2d::Part2DSystem* system = particles[which];
  // The number follows the effect's capacity and is cut to a whole one: a capacity of 50 and a
  // fraction of 0.5 give 25, spread at random over the item's rectangle.
  const int32_t count = static_cast<int32_t>(static_cast<float>(system->GetCapacity(true)) * fraction);
  const math::Vec2 from = item->GetWorldPosition(true);
  num::Random& random = num::Random::Global();
  for (int32_t i = 0; i < count; ++i) system->SpawnOne(random.RangeVec2(from, from + item->Size));
}

// Finds the rune by the slots, so the boss, the hero, the key and runes not dealt this round all
// give null.
PZ2BossfightActor* PZ2MinigameBossfight::SlotOccupantOf(hom::HOMItem* item) const {
  if (!item) return nullptr;
  for (const RuneSlot& slot : runeSlots)
    if (slot.occupant && slot.occupant->item == item) return slot.occupant;
  return nullptr;
}

bool PZ2MinigameBossfight::IsKeyRune(hom::HOMItem* item) const {
  for (const PZ2BossfightActor* rune : currentRunes)
    if (rune->item == item) return util::EqualsNoCase(rune->group, keyGroup);
  return false;
}

bool PZ2MinigameBossfight::AllKeyRunesSelected() const {
  // Stays false if no slot holds a key rune, so an empty round cannot count as solved.
  bool any = false;
  for (const RuneSlot& slot : runeSlots) {
    if (!slot.occupant || !slot.occupant->item || !util::EqualsNoCase(slot.occupant->group, keyGroup)) continue;
    any = true;
    if (!slot.occupant->item->IsSelected()) return false;
  }
  return any;
}

// Handles a click in order of precedence: locks and a finished game, the end effect, busy items,
// the rules, then the runes. It returns 1 when a rule or a rune took the click, 0 when it meant
// nothing to the fight, and 3 when it was held back or ended the effect.
int32_t PZ2MinigameBossfight::OnItemClick(hom::HOMGameItem* gameItem) {
  hom::HOMItem* item = gameItem ? gameItem->GetItem() : nullptr;
  if (over || setupFailed || HOMInteractionManager::Instance().GetLockCount(kInteractionLock) > 0) return 0;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return 3;
  }
  if (!item) return 0;
  if (IsItemBusy(item, 0)) return 3;
  if (rules) {
    // A rule may refuse the click or use it up itself, and only then does the rune logic see it.
    if (!rules->AllowItemClick(item)) return 3;
    if (rules->HandleItemClick(item)) return 1;
  }
  if (state != kCasting) return 3;
  if (!SlotOccupantOf(item)) return 0;
  if (!IsKeyRune(item)) {
    HOMMinigameBase::OnItemWrong(item);
    EmitParticles(item, kRuneWrong, kParticleFraction);
    // The shuffle itself is left to Tick through placementPending. The key group stays the same
    // and the boss's counter keeps running, so a wrong rune costs both time and the runes already
    // selected.
    state = kShuffling;
    placementPending = true;
    return 1;
  }
  HOMMinigameBase::SignalCorrect(item, true);
  EmitParticles(item, kRuneCorrect, kParticleFraction);
  item->SetGlow(true, true, false, std::string());
  item->SetSelected(true);
  // The round goes on until the last key rune is selected.
  if (!AllKeyRunesSelected()) return 1;
  if (spell) HideItem(spell->item, true);
  for (PZ2BossfightActor* rune : currentRunes) HideItem(rune->item, true);
  // Entering the attack takes the fight out of casting, so further clicks and hints are turned
  // away while the animations play.
  state = kAttack;
  SetBossAnim(PZ2BossAnimHitData::Instance()->PickForRound(currentRound));
  SetHeroAnim(PZ2HeroAnimAttackData::Instance()->PickForRound(currentRound));
  return 1;
}

void PZ2MinigameBossfight::Tick(float dt) {
  if (state != kNone) {
    bossCounter.Tick(dt);
    heroCounter.Tick(dt);
  }
  switch (state) {
    case kCasting:
      // The boss's idle animation is the time limit. It is tested before the hero's, so if both
      // end in one frame the defeat is what counts.
      if (bossCounter.IsExpired()) {
        state = kDefeat;
        SetBossAnim(PZ2BossAnimAttackData::Instance()->PickForRound(currentRound));
        SetHeroAnim(PZ2HeroAnimHitData::Instance()->PickForRound(currentRound));
      } else if (heroCounter.IsExpired()) {
        // The hero's idle animation merely repeats and has no effect on the round.
        SetHeroAnim(PZ2HeroAnimIdleData::Instance()->PickForRound(currentRound));
      }
      break;
    case kDefeat:
    case kAttack:
      if (bossCounter.IsExpired()) SetBossAnim(PZ2BossAnimIdleData::Instance()->PickForRound(currentRound));
      // The hero's animation sets the length of an attack or defeat; a boss who finishes earlier
      // goes back to idle meanwhile.
      if (heroCounter.IsExpired()) {
        if (state == kAttack && currentRound < roundCount) {
          // With 4 runes at first, a supplement of 1 and 6 slots, the rounds have 4, 5, 6 and then
          // 6 runes.
          activePositions += runesSupplement;
          ++currentRound;
          activePositions = std::min(activePositions, runeSlotCount);
          ChooseRunes();
          PlaceRunes(true);
        } else {
          // Must come before the state and the hero's counter are reset below, because the win
          // test needs the attack state and an expired counter. After a defeat that test fails,
          // and casting resumes in the same round with the same runes.
          CheckFinished();
        }
        state = kCasting;
        SetBossAnim(PZ2BossAnimIdleData::Instance()->PickForRound(currentRound));
        SetHeroAnim(PZ2HeroAnimIdleData::Instance()->PickForRound(currentRound));
      }
      break;
    case kShuffling:
      // The placement at the end of Tick comes after this test, so the earliest return to casting
      // is the frame after the runes were dealt.
      if (!placementPending && (!itemAnim || !itemAnim->IsBusy())) state = kCasting;
      break;
    default:
      break;
  }
  for (part2d::Part2DSystem* system : particles)
    if (system) system->Update(dt);
  // Carries out both a shuffle asked for by a wrong click and a placement put off because runes
  // were moving.
  if (placementPending && (!itemAnim || !itemAnim->IsBusy())) PlaceRunes(false);
  HOMMinigameBase::Tick(dt);
}

// Answers whether the fight may be closed and, on the way, declares the win. True comes at once if
// no end effect starts, otherwise only when the effect is done.
bool PZ2MinigameBossfight::CheckFinished() {
  if (IsEndEffectRunning(false)) return IsEndEffectDone();
  // Won, and the end effect (if any) over: the holder may close the fight.
  // Answering false here would keep a won fight open for good.
  if (over && won) return true;
  // Only a finished attack in the last round wins. The test on over keeps the win and its effect
  // from starting twice.
  if (!over && currentRound == roundCount && state == kAttack && heroCounter.IsExpired()) {
    Win();
    StartEndEffect(false);
    if (info && info->clickContinue && room) room->ShowMessage(room->ContinueKey(), 4.0f, 0);
    return !IsEndEffectRunning(false);
  }
  return false;
}

// Jumps to the last round's attack rather than winning directly, so the win takes the usual path
// through Tick and CheckFinished once the hero's animation has ended.
void PZ2MinigameBossfight::Solve() {
  if (state == kNone) return;
  currentRound = roundCount;
  state = kAttack;
  SetBossAnim(PZ2BossAnimHitData::Instance()->PickForRound(currentRound));
  SetHeroAnim(PZ2HeroAnimAttackData::Instance()->PickForRound(currentRound));
}

int32_t PZ2MinigameBossfight::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || HOMInteractionManager::Instance().GetLockCount(kHintLock) > 0 ||
      state != kCasting)
    return 0;
  // The slots run from the middle outward, so the hint goes to the unselected key rune nearest the
  // centre. It returns 2 when a rune was pointed out and 0 when there was none or hints are held
  // back.
  for (const RuneSlot& slot : runeSlots) {
    const PZ2BossfightActor* rune = slot.occupant;
    if (!rune || !rune->item || !util::EqualsNoCase(rune->group, keyGroup) || rune->item->IsSelected()) continue;
    if (room) room->HintItem(rune->item, 0);
    return 2;
  }
  return 0;
}

// ---- drawing

void PZ2MinigameBossfight::RenderMain(const math::Vec2& origin, float value) {
  HOMMinigameBase::RenderMain(origin, value);
  // Drawn after the base and so on top of it. The particles were spawned at world positions, which
  // is why no origin is added here.
  for (part2d::Part2DSystem* system : particles)
    if (system) system->Render({0.0f, 0.0f}, 1.0f);
}

std::vector<std::string> PZ2MinigameBossfight::DebugLines() const {
  std::vector<std::string> lines;
  char text[256];
  std::snprintf(text, sizeof text, "Round: %d/%d", currentRound, roundCount);
  lines.emplace_back(text);
  std::snprintf(text, sizeof text, "Key rune: %s", keyGroup.c_str());
  lines.emplace_back(text);
  switch (state) {
    case kCasting:
      // The percentage is the progress of the boss's counter, which shows how the time limit
      // stands.
      std::snprintf(text, sizeof text, "Current state: CASTING (%d%%)",
                    static_cast<int32_t>(bossCounter.GetProgress() * 100.0f));
      lines.emplace_back(text);
      break;
    case kDefeat:
      lines.emplace_back("Current state: DEFEAT");
      break;
    case kAttack:
      lines.emplace_back("Current state: ATTACK");
      break;
    case kShuffling:
      lines.emplace_back("Current state: SHUFFLING");
      break;
    default:
      break;
  }
  return lines;
}

void PZ2MinigameBossfight::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameBase::RenderAnimOverlay(origin, value);
  // The fight's state is the developers' view, never a player's.
  hom::HOMStateServices& services = hom::HOMStateServices::Get();
  // The lines are built only after this test, so normal play does no work for them.
  if (!services.IsItemDebugOn(services.CurrentState())) return;
  math::Vec2 at{0.1f, 0.2f};
  for (const std::string& line : DebugLines()) {
    FontManager::Printf(at, "%s", line.c_str());
    // Lines are 0.05 of the screen apart: 0.2, 0.25 and, when the fight has a state, 0.3.
    at.y += 0.05f;
  }
}
