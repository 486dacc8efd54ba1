-- The action macros of the sample game: a name for a piece of action-list
-- text, called from any list with its arguments in square brackets
-- (%p1%, %p2% ...; a default after a colon).
ActionMacros = {
  -- A candle's flame fades in (1.5 seconds unless the call says otherwise).
  { Name = "LIGHT_FLAME", Macro = "SHOW_ITEM[$%p1%|%p2:1.5%]" },
  -- Through a link item into the room named.
  { Name = "GO", Macro = "GO_ROOM[%p1%]" },
}
