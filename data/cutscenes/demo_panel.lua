-- The sample panel ("ui/demo.ui") flying together: the plate grows and
-- fades in, the two badges spin in from the sides, the game's title
-- bounces up from below and the interface's message sound plays as it lands
-- (frame 45); the whole holds until frame 60. Frames run at 30 a second;
-- positions are the centres of the pictures in fractions of the screen.
UICutscene = {
  Settings = { UIFile = "ui/demo.ui" },
  Elements = {
    { Name = "Plate", Widget = "Plate", Timeline = {
      { Name = "Pos", Values = { { Frame = 0, Value = { 0.5, 0.5 } } } },
      { Name = "Size", Values = {
        { Frame = 0, Value = { 0.03, 0.04 }, Easing = "quad[out]" },
        { Frame = 15, Value = { 0.3, 0.4 } } } },
      { Name = "Color", Values = {
        { Frame = 0, Value = { 1, 1, 1, 0 } },
        { Frame = 15, Value = { 1, 1, 1, 1 } },
        { Frame = 60, Value = { 1, 1, 1, 1 } } } },
    } },
    { Name = "Left badge", Widget = "Picture1", Timeline = {
      { Name = "Pos", Values = {
        { Frame = 0, Value = { -0.1, 0.425 }, Easing = "back[out]", EasingParam1 = 1.2 },
        { Frame = 30, Value = { 0.43, 0.425 } } } },
      { Name = "Rotation", Values = { { Frame = 0, Value = -180 }, { Frame = 30, Value = 0 } } },
    } },
    { Name = "Right badge", Widget = "Picture2", Timeline = {
      { Name = "Pos", Values = {
        { Frame = 0, Value = { 1.1, 0.425 }, Easing = "back[out]", EasingParam1 = 1.2 },
        { Frame = 30, Value = { 0.57, 0.425 } } } },
      { Name = "Rotation", Values = { { Frame = 0, Value = 180 }, { Frame = 30, Value = 0 } } },
    } },
    { Name = "Title", Widget = "DemoCaption", WithChildren = 1, Timeline = {
      { Name = "Pos", Values = {
        { Frame = 0, Value = { 0.5, 1.1 } },
        { Frame = 20, Value = { 0.5, 1.1 }, Easing = "bounce[out]" },
        { Frame = 45, Value = { 0.5, 0.61 } } } },
      { Name = "Sound", Values = { { Frame = 45, Value = "ui_message" } } },
    } },
  },
}
