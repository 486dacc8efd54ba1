#pragma once
// The content scale (sx, sy): 1 on both axes unless the window handler
// shrank the content to fit a small desktop. Animation data is authored in
// pixels and turned into screen fractions as value x s / S. The window
// handler keeps x in BipedInstance::sizeScale and y in
// VAnimInstance::sizeScale.

#include "core/vec.h"

namespace bones {

math::Vec2 ContentScale();

}  // namespace bones
