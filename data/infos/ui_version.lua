-- Changes to freshly loaded panels by the build's version tags ("se" with
-- the game's archive, "ce" for the bonus edition, "pc", ...): per panel and
-- widget, shown or hidden (a missing IsVisible hides), a new text or images.
UIVersion = {
  { Version = "ce", UIPanel = "Loading", Widget = "Hint", IsVisible = true, Text = "UI_HINT_CE" },
}
