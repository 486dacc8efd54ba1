-- The masthead lamp rides the night garden's drifting boat once the boat
-- has come up out of the dark.
VideoSync = {
  {
    Name = "boat_drift",
    VideoObj = "boat",
    Target = "boat_lamp",
    AlignSrcY = 0,
    AlignTargetY = 1,
    FrameFrom = 10,
    SyncPos = true,
    SyncRot = true,
    SyncAlpha = true,
  },
}
