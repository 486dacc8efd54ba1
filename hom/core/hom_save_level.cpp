/*
 * Keeps the save level in one file-local integer and clamps it on every write.
 */
#include "hom/core/hom_save_level.h"

namespace hom {

namespace {
int32_t gSaveLevel = 1;
}

int32_t GetSaveLevel() { return gSaveLevel; }

void SetSaveLevel(int32_t level) { gSaveLevel = level < 0 ? 0 : (level > kSaveLevelParanoid ? kSaveLevelParanoid : level); }

}  // namespace hom
