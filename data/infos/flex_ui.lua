-- The flexible minigame panels: each record names the modules a minigame's
-- "flexui[record]" panel is made of (separated by ",", ";" or "|", a
-- module's setting in square brackets after its name) and, in "Panel", a
-- panel of ui/ that is placed into one of the in-game interface's three
-- flex panels (into its child "<panel>_flexbase") while the minigame is
-- open; a record without a panel puts its modules on the inventory bar.
FlexUI = {
  -- The sundial levers: close, reset and a skip button that waits out its
  -- countdown, the progress bar and digit rollers counting the gnomons set
  -- right, the leave button of full-screen games, the part of the screen
  -- the levers play in, and the gnomons still wrong, shortest name first.
  {
    Name = "levers",
    Modules = "close, reset, skip, progress, counter, leave, activearea, ho_list_sorted",
    Panel = "flex_levers",
  },
  -- The study compartment's close-up: its close button and a strip of the
  -- player's items, on the close-up's plate.
  { Name = "compartment", Modules = "close, inventory", Panel = "closeup_panel" },
  -- The desk's riddles: its close button, the whole screen above the plate
  -- to play in and the clue to the object asked for, read out.
  { Name = "desk_sequence", Modules = "close, activearea, ho_clue_vo", Panel = "flex_desk_clue" },
  -- The shell hunt: its close button, the whole screen above the plate to
  -- play in and the shells' icon with the count still to find.
  { Name = "shell_hunt", Modules = "close, activearea, ho_composite", Panel = "flex_shell_hunt" },
  -- The bookshelf's pairs: its close button, the screen above the plate to
  -- play in and the count of pairs found.
  { Name = "shelf_pairs", Modules = "close, activearea, ho_pair", Panel = "flex_shelf_pairs" },
  -- The bookshelf tidied: its close button, the screen above the plate to
  -- play in and the icons of the objects to put back, a click picking one.
  { Name = "shelf_tidy", Modules = "close, activearea, ho_reverse", Panel = "flex_shelf_tidy" },
  -- The bookshelf's sets: its close button, the screen above the plate to
  -- play in and each set's pictures, lit as they are found.
  { Name = "shelf_sets", Modules = "close, activearea, ho_frog", Panel = "flex_shelf_sets" },
  -- The bookshelf in two halves: its close button, the screen above the
  -- plate to play in and the strip of the objects still to find.
  { Name = "shelf_tabs", Modules = "close, activearea, ho_inv", Panel = "flex_shelf_tabs" },
  -- The bookshelf's list with the hourglass's pin: its close button, the
  -- screen above the plate to play in, the list of names and the strip of
  -- the player's items, where the pin arrives.
  { Name = "shelf_inv", Modules = "close, activearea, ho_list, inventory", Panel = "flex_shelf_inv" },
  -- The ship model's building: the stock close, reset, skip and progress of
  -- the minigame panel, and the message line over the slip ("<name>_message")
  -- that says when a part came before the parts it stands on.
  { Name = "ship_build", Modules = "close, reset, skip, progress, message", Panel = "minigame_panel" },
  -- The globe stand: close, reset, skip and progress on the plate, and the
  -- rune rows' track as the part of the screen the rows slide in.
  { Name = "globe_rows", Modules = "close, reset, skip, progress, activearea", Panel = "flex_globe_rows" },
}
