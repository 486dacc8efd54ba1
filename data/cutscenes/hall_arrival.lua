-- The keeper's greeting on the player's first entry into the hall: once the
-- player has looked round for a few seconds he walks in from the left,
-- stops and talks (his talking animation, with his mouth bone), the lamp's
-- glow swells and fades while he speaks, and he walks back out. As he
-- starts to talk his frame runs the hall's "keeper_greets" list (a bell
-- rings, and the game remembers the greeting). Positions are pixels of the 1366 by 768 screen; a biped stands
-- on its position, a decal hangs from it.
Cutscene = { Actors = { "keeper", "glow" } }

keeper = {
  Type = "biped",
  FromData = "keeper",
  Frames = {
    { DelayTime = 6, From = { -60, 700 }, To = { 430, 700 }, Duration = 3.5, SetSort = 10 },
    { SetAnimation = "keeper_talk", TriggerEvent = "greeting", CustomAction = "keeper_greets", CustomTarget = "hall" },
    { DelayTime = 2.5, SetAnimation = "keeper", Flip = true, To = { -60, 700 }, Duration = 3.5, ToDelete = true },
  },
}

glow = {
  Type = "decal",
  FromData = "glow_fade",
  Frames = {
    { DelayEvent = "greeting", From = { 610, 300 }, SetAnimation = "glow_fade" },
    { DelayTime = 1.9, ToDelete = true },
  },
}
