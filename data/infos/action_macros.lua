-- The action macros of the sample game: a name for a piece of action-list
-- text, called from any list with its arguments in square brackets
-- (%p1%, %p2% ...; a default after a colon).
ActionMacros = {
  -- A candle's flame fades in: in 1.5 seconds, or in the seconds the call
  -- gives (a call picks the record whose parameters without a default it
  -- fills).
  { Name = "LIGHT_FLAME", Macro = "SHOW_ITEM[$%p1%|1.5]" },
  { Name = "LIGHT_FLAME", Macro = "SHOW_ITEM[$%p1%|%p2%]" },
  -- The glow that marks a way on, two seconds unless the call says so.
  { Name = "MARK_WAY", Macro = "GLOW_ITEM[$%p1%|%p2:2%]" },
  -- Through a link item into the room named.
  { Name = "GO", Macro = "GO_ROOM[%p1%]" },
}
