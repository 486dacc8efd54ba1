-- The code display above the chest's lock: one slot per symbol entered.
CombiLockDisplay = {
  {
    Name = "chest_dial001",
    BaseItem = "chest_code_slot",
    BaseImage = "code_symbol",
    EmptyImage = "code_empty",
    ShowCurrent = true,
  },
  -- The three windows above the sea chart's first compass dial.
  {
    Name = "compass_ring_a_001",
    BaseItem = "compass_digit",
    BaseImage = "compass_num",
    EmptyImage = "compass_blank",
    ShowCurrent = true,
  },
}
