#pragma once
// The font manager lives with the fonts; this name is kept for the shell's
// includes.
#include "ui/fonts/font_manager.h"
