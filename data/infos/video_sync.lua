-- The lit lantern follows the flame of the workbench's video while it burns.
VideoSync = {
  {
    Name = "workbench_flame",
    VideoObj = "flame",
    Target = "lit_lantern",
    AlignSrcY = 1,
    AlignTargetY = 0.9,
    FrameFrom = 12,
    FrameTo = 48,
    SyncPos = true,
    SyncAlpha = true,
  },
}
