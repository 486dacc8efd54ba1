#pragma once
// "pz_bossfight": the boss fight. On a scene named by the minigame's item
// list stand a boss, the hero, a spell, a key stone and rune slots. Each
// round shows runes in the slots (filled from the centre of the slots
// outward) and on the key the picture of one rune group; the player shoots
// every rune of that group before the boss ends its cast. A rune of another
// group reshuffles the runes and clears the ones found; a finished cast lets
// the boss strike the hero; a completed group makes the hero strike and, but
// in the last round, starts the next round with more runes flying out of the
// boss. The last round's strike wins. Clicks pass the aiming rule first;
// the actors' clips come from the boss-fight animation tables.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"

struct PZ2BossAnimInfo;
namespace hom {
class HOMItem;
class HOMRoom;
struct ItemListEntry;
}  // namespace hom
namespace part2d {
class Part2DSystem;
}

struct PZ2BossfightActor {
  enum Kind : int32_t { kBoss = 0, kHero = 1, kSpell = 2, kRune = 3, kKey = 4 };
  hom::HOMItem* item = nullptr;
  const hom::ItemListEntry* entry = nullptr;
  int32_t kind = kBoss;
  std::string image;
  std::string group;
  bool video = false;
};

class PZ2MinigameBossfight : public hom::HOMMinigameBase {
 public:
  static constexpr const char* kKind = "pz_bossfight";
  static constexpr const char* kSource = "pz2_minigame_bossfight";
  static constexpr const char* kDefaultItemAnim = "combo[simple_move+flipimage_h+runestart]";
  enum State : int32_t { kNone = 0, kCasting = 1, kDefeat = 2, kAttack = 3, kShuffling = 4 };
  enum Particles : int32_t { kNewKey = 0, kRuneCorrect = 1, kRuneWrong = 2, kShuffle = 3, kParticleCount = 4 };
  static constexpr float kParticleFraction = 0.25f;

  struct RuneSlot {
    math::Vec2 centre{0.0f, 0.0f};
    PZ2BossfightActor* occupant = nullptr;
  };

  explicit PZ2MinigameBossfight(hom::HOMRoom* owner) : HOMMinigameBase(owner) {}
  ~PZ2MinigameBossfight() override;
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameBossfight(room); }
  // The particle files, in the order of Particles.
  static const char* ParticleFile(int32_t which);

  void SetInfo(const hom::MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void UpdateUI() override {}
  void Solve() override;
  void RenderMain(const math::Vec2& origin, float value) override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  int32_t OnItemClick(hom::HOMGameItem* item) override;
  int32_t GiveHint(int32_t kind) override;

  void ReadItemList();
  void SetUpFight();
  void ChooseRunes();
  void PlaceRunes(bool instant);
  void SetBossAnim(const PZ2BossAnimInfo* anim);
  void SetHeroAnim(const PZ2BossAnimInfo* anim);
  bool IsKeyRune(hom::HOMItem* item) const;
  bool AllKeyRunesSelected() const;
  void EmitParticles(hom::HOMItem* item, int32_t which, float fraction);
  // The three lines of the developers' view, as drawn.
  std::vector<std::string> DebugLines() const;
  PZ2BossfightActor* SlotOccupantOf(hom::HOMItem* item) const;

  std::vector<std::unique_ptr<PZ2BossfightActor>> actors;
  std::vector<RuneSlot> runeSlots;
  std::vector<std::string> runeGroups;
  std::vector<PZ2BossfightActor*> currentRunes;
  part2d::Part2DSystem* particles[kParticleCount] = {nullptr, nullptr, nullptr, nullptr};
  PZ2BossfightActor* boss = nullptr;
  PZ2BossfightActor* hero = nullptr;
  PZ2BossfightActor* spell = nullptr;
  int32_t state = kNone;
  int32_t roundCount = 1;
  int32_t currentRound = 1;
  int32_t activePositions = 0;
  int32_t runeSlotCount = 0;
  int32_t startRunes = 4;
  int32_t runesSupplement = 1;
  math::Counter bossCounter{0.0f, 0.0f};
  math::Counter heroCounter{0.0f, 0.0f};
  std::string keyGroup;
  bool placementPending = false;

 private:
  void SetActorAnim(PZ2BossfightActor* actor, math::Counter& counter, const PZ2BossAnimInfo* anim);
  void HideItem(hom::HOMItem* item, bool hidden);
};
