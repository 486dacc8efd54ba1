#pragma once
// The sea serpent's fight: its four particle bursts and the keyframed
// scenes of the serpent, the keeper and the keeper's lantern.

#include <filesystem>

namespace animgen {

// effects/bossfight_{new_key,rune_correct,rune_wrong,shuffle}.p2d and
// cutscenes/{serpent,keeper,lantern}_*.lua.
bool WriteBossfightEffects(const std::filesystem::path& data);

}  // namespace animgen
