-- The scenes the player only watches: letterbox bars slide in while they
-- play, with the captions named here in the bars. A cutscene listed by name
-- alone gets the bars without captions.
NoninteractiveScenes = {
  { Name = "study_glint", TextTop = "CAPTION_GLINT_TOP", TextBottom = "CAPTION_GLINT_BOTTOM" },
}
Cutscenes = {}
