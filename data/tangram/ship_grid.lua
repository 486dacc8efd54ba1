-- The window seat's grid: eight turns of 45 degrees, a square (the same
-- every quarter turn) and a right triangle.
TangramGrid = {
  RotationCount = 8,
  ElementBases = {
    { Image = "rooms/mg_seat_tangram/square.png", RotationCount = 2 },
    { Image = "rooms/mg_seat_tangram/triangle.png", RotationCount = 8 },
  },
  Elements = {},
}
