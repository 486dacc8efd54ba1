#pragma once
// The kinds the design tables name, judged against the registries once every
// layer, the game's too, has registered its kinds. The tables are read before
// the game registers its own, so a check while reading would refuse them.

namespace hom {

// Logs each minigame record whose Type no registered minigame kind answers,
// and each room transition record whose CustomTransitionName no registered
// transition kind answers, and each item record whose HOFoundFX no item
// transition kind answers, at MSG_BADDATA with the record's file and row;
// the number found. The minigame stays unable to open (its click says so
// again), the transition falls back to the fade, the find to the default
// found effect.
int CheckRecordKinds();

}  // namespace hom
