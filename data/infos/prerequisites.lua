-- What the cottage's objects need before they can be used.
Prerequisites = {
  -- The chest's dials mean nothing until the note is read.
  {
    Item = "sea_chest",
    Keyword = "note_read",
    FailTooltip = "MSG_CHEST_NEEDS_CODE",
    FailAction = "sea_chest_rattle",
  },
  -- The lamp can only be fuelled once the lantern is at hand and oil and
  -- wick are out of the chest.
  {
    Item = "lighthouse_lamp",
    Inventory = "lantern",
    ItemState = "sea_chest",
    FailTooltip = "MSG_LAMP_NEEDS_FUEL",
  },
  -- The way into the study opens with the door; it cannot be dragged open.
  {
    Item = "exit_to_study",
    Keyword = "study_door_open",
    ItemVisible = "study_door",
    FailTooltip = "MSG_DOOR_LOCKED",
    BlockDrag = true,
  },
  -- The hall's drawer opens only while the study key is in the inventory.
  {
    Item = "hall_drawer",
    Inventory = "key",
    FailTooltip = "MSG_DRAWER_LOCKED",
    FailAction = "hall_drawer_rattle",
  },
  -- Digging needs the trowel in hand.
  {
    Item = "flower_bed",
    MouseItem = "trowel",
    FailTooltip = "MSG_NEED_TO_DIG",
    ReturnFail = true,
  },
  -- The window's fanlight is out of reach until the stepladder stands.
  {
    Item = "pane_high_yellow",
    Keyword = "stepladder_set",
    FailTooltip = "MSG_FANLIGHT_TOO_HIGH",
  },
}
