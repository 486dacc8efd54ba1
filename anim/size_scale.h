#pragma once
// The bone and vertex animations multiply their sizes by process-wide
// factors, so a window shrunk to fit a small desktop shrinks the animated
// characters with it: BipedInstance::sizeScale (x) and
// VAnimInstance::sizeScale (y), both 1 unless the window handler fits the
// window.

#include "anim/biped_instance.h"
#include "anim/vanim_instance.h"
