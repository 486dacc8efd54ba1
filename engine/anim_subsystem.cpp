/*
 * Both steps forward to shared objects, so the subsystem itself holds no state.
 */
#include "engine/anim_subsystem.h"

#include "anim/part2d_cache.h"
#include "anim/ui_part2dwidget.h"

namespace engine {

void AnimSubsystem::StartUp() { ui::RegisterAnimWidgetKinds(); }

void AnimSubsystem::Teardown() { part2d::Part2DCache::Instance().Flush(); }

}  // namespace engine
