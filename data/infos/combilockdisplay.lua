CombiLockDisplay = {
  -- The three windows above the sea chart's first compass dial.
  {
    Name = "compass_ring_a_001",
    BaseItem = "compass_digit",
    BaseImage = "compass_num",
    EmptyImage = "compass_blank",
    ShowCurrent = true,
  },
}
