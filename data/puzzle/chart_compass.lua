-- The sea chart's compass dials: the first is dialled 3, back to 1, on to
-- 4 (its windows show the digits); the other two are turned to one mark.
Combinations = {
  { Name = "compass_ring_a_001", Positions = 8, Combination = { 3, 1, 4 } },
  { Name = "compass_ring_b_001", Positions = 8, Combination = { 2 } },
  { Name = "compass_ring_c_001", Positions = 8, Combination = { 6 } },
}
