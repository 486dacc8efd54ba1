#include "hom/fx/hom_chapter_overlay.h"
