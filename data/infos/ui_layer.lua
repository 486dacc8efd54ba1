-- The layers of the named panels: a panel brought to the front never rises
-- above a shown panel of a higher layer. Layers, lowest first: room,
-- game_ui, game_overlay, game_message, menu, menu_message, system.
UILayer = {
  { Panel = "Loading", Layer = "menu" },
}
