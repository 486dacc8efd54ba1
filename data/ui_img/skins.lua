-- The skins of the sample game's panels, read by the loading screen before
-- it loads its panels. "Frame" is a nine-part frame: its 16-pixel corners
-- stay as drawn, its edges and centre stretch, and widgets that use it take
-- sizes in whole 16-pixel steps. "Button" is one stretched picture per
-- mouse state, at any size.
Skin = {
  {
    Name = "Frame",
    MouseOff = {
      TL = "ui_img/frame_tl.png", TC = "ui_img/frame_tc.png", TR = "ui_img/frame_tr.png",
      CL = "ui_img/frame_cl.png", CC = "ui_img/frame_cc.png", CR = "ui_img/frame_cr.png",
      BL = "ui_img/frame_bl.png", BC = "ui_img/frame_bc.png", BR = "ui_img/frame_br.png",
    },
  },
  {
    Name = "Button",
    ClampSize = false,
    MouseOff = "ui_img/button_off.png",
    MouseOver = "ui_img/button_over.png",
    MouseClick = "ui_img/button_down.png",
  },
}
