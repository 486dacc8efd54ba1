-- The character dialogs' panel (ui/dialog.ui): the keeper's lines in a
-- bubble with a title above it, up to three options in the row below, and
-- the stage the characters stand on, full screen behind them. While the
-- characters come and go only the bubble and the options hide. Slot 1
-- stands left of the middle, slot 2 right of it; the anchors are where
-- the feet stand.
DialogData = {
  Panel = "dialog",
  TextBubble = "bubble",
  TextTitle = "title",
  OptionBubble = "choices",
  OptionWidget = "option",
  OptionC = 3,
  CharacterWidget = "stage",
  SlotC = 2,
  Slot1 = { 0.16, 0.93 },
  Slot2 = { 0.84, 0.93 },
  DisableUIHide = true,
  HideOptions = true,
  -- The panel rises from below the screen and each line is typed in.
  UIAnimation = "custom",
}
