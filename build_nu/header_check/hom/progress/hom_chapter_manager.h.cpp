#include "hom/progress/hom_chapter_manager.h"
