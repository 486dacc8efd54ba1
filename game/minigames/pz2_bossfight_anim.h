#pragma once
// The boss fight's animation tables: "infos/bossfight_anim.lua" holds one
// global table for each moment of the fight (the boss idling, attacking and
// struck; the hero idling, attacking and struck), each a list of clips with
// the rounds they may play in. A fight asks a table for a clip of its round;
// several that fit are drawn with equal weight from the seeded generator.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/data/design_table.h"

struct PZ2BossAnimInfo {
  std::string name;
  // Playback speed of a video actor, within [kMinSpeed, kMaxSpeed].
  float speed = 1.0f;
  // Negative: no bound.
  int32_t minRound = -1;
  int32_t maxRound = -1;

  static constexpr float kMinSpeed = 0.2f;
  static constexpr float kMaxSpeed = 5.0f;
  bool FitsRound(int32_t round) const {
    return (minRound < 0 || round >= minRound) && (maxRound < 0 || round <= maxRound);
  }
};

class PZ2BossAnimData : public hom::DesignTable<PZ2BossAnimInfo> {
 public:
  static constexpr const char* kFile = "infos/bossfight_anim.lua";

  void Load() override;
  // A clip for the round: one of those that fit, else (logged) the first
  // of the file, else null.
  const PZ2BossAnimInfo* PickForRound(int32_t round) const;
  // Every entry in file order; a name may repeat for other rounds (the
  // named set finds the first).
  const std::vector<const PZ2BossAnimInfo*>& GetOrdered() const { return ordered_; }

 protected:
  explicit PZ2BossAnimData(const char* tableName);

 private:
  std::vector<const PZ2BossAnimInfo*> ordered_;
  // The entries whose name the named set holds already.
  std::vector<std::unique_ptr<PZ2BossAnimInfo>> repeats_;
};

// The six tables, each read on its first use.
#define PZ2_BOSS_ANIM_TABLE(Class, Table)                 \
  class Class : public PZ2BossAnimData {                  \
   public:                                                \
    static Class* Instance();                             \
                                                          \
   private:                                               \
    template <class T>                                    \
    friend T* hom::InstanceOf();                          \
    Class() : PZ2BossAnimData(Table) {}                   \
  };
PZ2_BOSS_ANIM_TABLE(PZ2BossAnimIdleData, "BossIdle")
PZ2_BOSS_ANIM_TABLE(PZ2BossAnimAttackData, "BossAttack")
PZ2_BOSS_ANIM_TABLE(PZ2BossAnimHitData, "BossHit")
PZ2_BOSS_ANIM_TABLE(PZ2HeroAnimIdleData, "HeroIdle")
PZ2_BOSS_ANIM_TABLE(PZ2HeroAnimAttackData, "HeroAttack")
PZ2_BOSS_ANIM_TABLE(PZ2HeroAnimHitData, "HeroHit")
#undef PZ2_BOSS_ANIM_TABLE

namespace pz2 {
// Destroys the six tables (tests, and a reload of the game's data).
void DestroyBossAnimTables();
}  // namespace pz2
