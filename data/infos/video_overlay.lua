-- A memory of the keeper, shown over the study when the lamp burns again.
VideoOverlay = {
  { Name = "keeper_memory", Type = "video", UIPanel = "video_overlay", Text = "caption[VIDEO_KEEPER_MEMORY]" },
}
