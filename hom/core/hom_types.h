#pragma once
// The framework objects the core names but does not build: rooms, items,
// minigames, inventories and the rest belong to the framework's upper
// subsystems, which reach the core through its policy object, its hook
// tables (hom_hooks.h) and its record store. The core only passes pointers to
// them along.

namespace ui {
class UIWidget;
}

class HOMGameState;
class HOMVideoState;

namespace hom {

// Records of the design tables.
struct ItemInfo;

// Objects of the rooms, items, actions, progress, minigames, effects and
// framework UI.
class HOMRoom;
class HOMItem;
class HOMItemState;
class HOMMinigameBase;
class HOMMinigameOverlay;
class HOMMinigameHolder;
class HOMAudio;
class HOMAmbientSFX;
class HOMJournal;
class HOMJournalUI;
class HOMHelpUI;
class HOMGoalManager;
class InventorySlot;
class HOMInventory;
class HOMDragItem;
class HOMDialog;
class HOMInteractionUI;
class HOMTutorial;
class HOMTutorialTrigger;
class HOMTouchScroll;
class HOMRoomTest;
class HOMCursorFXManager;
class HOMActiveHint;
class HOMRoomFrame;
class HOMItemSaveData;
class HOMUIPopup;

}  // namespace hom
