-- The window seat's grid: eight turns of 45 degrees, a square (the same
-- every quarter turn) and a right triangle. The square's seed stands under
-- the hull's middle piece; its four steps (a square's width and height)
-- lay the lattice the editor picks piece cells from.
TangramGrid = {
  RotationCount = 8,
  ElementBases = {
    { Image = "rooms/mg_seat_tangram/square.png", RotationCount = 2 },
    { Image = "rooms/mg_seat_tangram/triangle.png", RotationCount = 8 },
  },
  Elements = {
    {
      ElementBase = 0,
      Rotation = 0,
      Pos = { 0.476574, 0.614583 },
      Displacements = {
        { x = 0.046852, y = 0.0 },
        { x = -0.046852, y = 0.0 },
        { x = 0.0, y = 0.083333 },
        { x = 0.0, y = -0.083333 },
      },
    },
  },
}
