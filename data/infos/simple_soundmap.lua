-- Sound names the item sounds give, played under another name: sounds the
-- design names before the game has a sound of their own.
SimpleSoundmap = {
  { Name = "dig", MapTo = "gravel" },
  { Name = "key_turn", MapTo = "dial_click" },
  { Name = "chest_open", MapTo = "door_creak" },
}
