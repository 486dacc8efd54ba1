-- Where the window seat's pieces lie scrambled.
Waypoints = {
  { UID = 1, Pos = { 0.24, 0.3 }, Type = 0 },
  { UID = 2, Pos = { 0.76, 0.3 }, Type = 0 },
  { UID = 3, Pos = { 0.24, 0.72 }, Type = 0 },
  { UID = 4, Pos = { 0.76, 0.72 }, Type = 0 },
  { UID = 5, Pos = { 0.5, 0.25 }, Type = 0 },
  { UID = 6, Pos = { 0.5, 0.8 }, Type = 0 },
}
