-- The tangram figures: the window seat's ship.
TangramData = {
  { Name = "ship", File = "ship" },
}
