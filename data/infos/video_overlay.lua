-- A memory of the keeper, shown over the study when its red book is tipped.
VideoOverlay = {
  { Name = "keeper_memory", Type = "video", UIPanel = "video_overlay", Text = "caption[VIDEO_KEEPER_MEMORY]" },
  -- A close look at the hall's candle on the shelf, played by clicking it:
  -- the clip is drawn by the room just under the candle, so what stands
  -- in front of the candle stays in front; it ends with the clip.
  { Name = "candle_close", Type = "stream", EmbedItem = "candle_light" },
}
