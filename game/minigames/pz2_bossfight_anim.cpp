/*
 * Loads the clip tables and picks a clip for a round. Load splits ownership between the named set
 * and the list of repeats, while one ordered list of plain pointers spans both, and PickForRound
 * draws from that list.
 */
#include "game/minigames/pz2_bossfight_anim.h"

#include <algorithm>

#include "base/log.h"
#include "core/random.h"
#include "core/scripthelper.h"

PZ2BossAnimData::PZ2BossAnimData(const char* tableName) : DesignTable(kFile, tableName) {
  Load();
  CloseState();
}

// Loading again frees the earlier entries, so pointers handed out before, by PickForRound or
// GetOrdered, no longer hold.
void PZ2BossAnimData::Load() {
  GetRecords().DeleteAll();
  ordered_.clear();
  repeats_.clear();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto info = std::make_unique<PZ2BossAnimInfo>();
    info->name = hom::ReadText(e, "Name");
    info->speed = script::ReadFloat(e, "Speed", 1.0f);
    info->minRound = script::ReadInt(e, "MinRound", -1);
    info->maxRound = script::ReadInt(e, "MaxRound", -1);
    if (info->name.empty()) return;
    // NaN fails both comparisons of a clamp: it plays at the normal speed.
    if (!(info->speed == info->speed)) info->speed = 1.0f;
    info->speed = std::clamp(info->speed, PZ2BossAnimInfo::kMinSpeed, PZ2BossAnimInfo::kMaxSpeed);
    // Taken before ownership moves on, since info is null after either branch.
    const PZ2BossAnimInfo* kept = info.get();
    if (GetRecords().IndexOf(info->name) >= 0) {
      repeats_.push_back(std::move(info));
    } else {
      // The key is a copy because the arguments may be evaluated in either order, and info is null
      // once release has run.
      const std::string name = info->name;
      GetRecords().Insert(name, info.release());
    }
    ordered_.push_back(kept);
  });
}

const PZ2BossAnimInfo* PZ2BossAnimData::PickForRound(int32_t round) const {
  std::vector<const PZ2BossAnimInfo*> fitting;
  for (const PZ2BossAnimInfo* info : ordered_)
    if (info->FitsRound(round)) fitting.push_back(info);
  // With three fitting clips, a draw of 7 picks index 1. A clip listed twice for the round has two
  // chances.
  if (!fitting.empty())
    return fitting[static_cast<size_t>(num::CRandom::Next()) % fitting.size()];
  LOG(MSG_BADDATA) << "Could not get proper anim from table '" << GetTableName() << "' for round " << round;
  return ordered_.empty() ? nullptr : ordered_.front();
}

#define PZ2_BOSS_ANIM_INSTANCE(Class) \
  Class* Class::Instance() { return hom::InstanceOf<Class>(); }
PZ2_BOSS_ANIM_INSTANCE(PZ2BossAnimIdleData)
PZ2_BOSS_ANIM_INSTANCE(PZ2BossAnimAttackData)
PZ2_BOSS_ANIM_INSTANCE(PZ2BossAnimHitData)
PZ2_BOSS_ANIM_INSTANCE(PZ2HeroAnimIdleData)
PZ2_BOSS_ANIM_INSTANCE(PZ2HeroAnimAttackData)
PZ2_BOSS_ANIM_INSTANCE(PZ2HeroAnimHitData)
#undef PZ2_BOSS_ANIM_INSTANCE

namespace pz2 {

void DestroyBossAnimTables() {
  hom::DestroyTable<PZ2BossAnimIdleData>();
  hom::DestroyTable<PZ2BossAnimAttackData>();
  hom::DestroyTable<PZ2BossAnimHitData>();
  hom::DestroyTable<PZ2HeroAnimIdleData>();
  hom::DestroyTable<PZ2HeroAnimAttackData>();
  hom::DestroyTable<PZ2HeroAnimHitData>();
}

}  // namespace pz2
