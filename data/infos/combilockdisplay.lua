-- The code display above the chest's lock: one slot per symbol entered.
CombiLockDisplay = {
  {
    Name = "chest_dial001",
    BaseItem = "chest_code_slot",
    BaseImage = "code_symbol",
    EmptyImage = "code_empty",
    ShowCurrent = true,
  },
}
