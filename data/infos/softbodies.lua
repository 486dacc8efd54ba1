-- The soft bodies of the rooms: each names its soft-body definition; a rope
-- names the two room items it hangs between in Params (item1 holds it,
-- item2 is where it points).
Softbodies = {
  {
    Name = "window_rope",
    Softbody = "effects/rope.sbd",
    Type = "rope",
    Params = "item1['study_hook_left'], item2['study_hook_right']",
  },
}
