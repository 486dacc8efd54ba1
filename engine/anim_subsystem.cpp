#include "engine/anim_subsystem.h"

#include "anim/part2d_cache.h"

namespace engine {

void AnimSubsystem::Teardown() { part2d::Part2DCache::Instance().Flush(); }

}  // namespace engine
