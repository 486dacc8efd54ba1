-- The frame around the hidden-object scene on the desk, with its way back:
-- drawn over the scene's picture and under its objects, the exit at the
-- bottom right.
RoomFrame = {
  {
    Name = "desk_frame",
    TopLeft = "ui_img/frame_corner_tl.png",
    TopRight = "ui_img/frame_corner_tr.png",
    BottomLeft = "ui_img/frame_corner_bl.png",
    BottomRight = "ui_img/frame_corner_br.png",
    Left = "ui_img/frame_left.png",
    Right = "ui_img/frame_right.png",
    Top = "ui_img/frame_top.png",
    Bottom = "ui_img/frame_bottom.png",
    MidLeft = "ui_img/frame_mid_left.png",
    MidRight = "ui_img/frame_mid_right.png",
    MidTop = "ui_img/frame_mid_top.png",
    MidBottom = "ui_img/frame_mid_bottom.png",
    ExitName = "desk_exit",
    ExitImage = "ui_img/frame_exit.png",
    ExitOverImage = "ui_img/frame_exit_over.png",
    ExitAlignment = "right",
    DefaultLayer = "bottom",
    CornerOffsetX = 0,
    CornerOffsetY = 0,
    ExitOffsetX = -24,
    ExitOffsetY = 716,
    BorderX = 0,
    BorderY = 0,
  },
}
