-- What the sample game's items, groups, rooms, minigames and named events
-- play on their sound events (OnPickup, OnUse, OnHover, OnEnter, DragStart,
-- ActiveLoop and the rest). An event names one sound, or a comma list of
-- alternatives "keyword: sound[kind]": the last one whose keyword holds
-- plays, else the first without a keyword. A kind is instant (the default),
-- loop (held by the object while it shows), sting, music or set (a music
-- set of infos/soundmap.lua); with one plain sound, the key followed by
-- "_Type" gives it. FromIdx and ToIdx give one record to each numbered
-- object (seashell_001 ... seashell_003).
Sounds = {
  -- The framework's generic sounds, each played with its OnActivate sound
  -- when an object has none of its own for the event.
  { Name = "GENERIC_ITEM_PICKUP", Type = "event", OnActivate = "item_pickup" },
  { Name = "GENERIC_ITEM_PICKUP_FROM_UI", Type = "event", OnActivate = "item_pickup" },
  { Name = "GENERIC_ITEM_USE", Type = "event", OnActivate = "item_use" },
  { Name = "GENERIC_ITEM_INVENTORY", Type = "event", OnActivate = "item_inventory" },
  { Name = "GENERIC_ITEM_DROP", Type = "event", OnActivate = "item_drop" },
  { Name = "GENERIC_ITEM_HINT", Type = "event", OnActivate = "item_hint" },
  { Name = "GENERIC_ITEM_CORRECT", Type = "event", OnActivate = "item_correct" },
  { Name = "GENERIC_ITEM_WRONG", Type = "event", OnActivate = "item_wrong" },
  { Name = "GENERIC_ROOM_ENTER", Type = "event", OnActivate = "door_creak" },
  { Name = "GENERIC_MINIGAME_ACTIVATE", Type = "event", OnActivate = "minigame_start" },
  { Name = "GENERIC_MINIGAME_DEACTIVATE", Type = "event", OnActivate = "minigame_leave" },
  { Name = "GENERIC_MINIGAME_COMPLETE", Type = "event", OnActivate = "minigame_complete" },

  -- Rooms: entering plays the room's music set.
  { Name = "hall", Type = "room", OnEnter = "cottage[set]" },
  { Name = "study", Type = "room", OnEnter = "cottage[set]" },
  { Name = "garden", Type = "room", OnEnter = "garden[set]" },
  { Name = "study_desk", Type = "room", OnEnter = "search[set]", OnDeactivate = "ui_message" },

  -- Minigames and minigame kinds.
  { Name = "chest_lock", Type = "minigame", OnCorrect = "chest_open" },
  { Name = "password", Type = "gametype", OnWrong = "door_locked" },

  -- Groups of items (the items' Group in items.lua).
  { Name = "documents", Type = "group", OnPickup = "paper_rustle", OnInventory = "paper_rustle" },
  { Name = "keys", Type = "group", OnUse = "key_turn" },
  { Name = "exits", Type = "group", OnUse = "gravel" },

  -- Items.
  { Name = "lit_lantern", OnPickup = "item_pickup", ActiveLoop = "lamp_flicker" },
  -- The lamp hums only while it burns; lighting it plays the pause sting.
  { Name = "lighthouse_lamp", OnUse = "item_use, lamp_lit: sting_discovery[sting]", ActiveLoop = "lamp_lit: lamp_flicker" },
  { Name = "study_door", OnUse = "door_locked, study_door_open: door_creak" },
  { Name = "sea_chest", OnUse = "door_locked, chest_lock_done: chest_open" },
  { Name = "flower_bed", OnUse = "dig", OnCorrect = "flower_bed_dug: gravel" },
  { Name = "seashell_", FromIdx = 1, ToIdx = 3, OnHover = "shell_chime", OnPickup = "shell_chime" },
  -- The dials of the chest lock ratchet while dragged and click into place.
}
