-- The garden's butterflies: five of them rest on the waypoints of the
-- garden's layout, flutter from one to another leaving a faint trail, bob
-- as they fly and face their way. They never take a click from the scene.
butterflies = {
  Layout = "garden",
  Image = "butterfly_blue, butterfly_yellow",
  IdlePostcat = "_rest",
  MovePostcat = "_fly",
  MoveSpeed = 160,
  BobSpeed = 540,
  BobAmplitude = 5,
  IdleTime = 2.5,
  TrailTime = 0.06,
  TrailDuration = 0.3,
  TrailTransparency = 0.35,
  TrailCount = 4,
  ObjectCount = 5,
  ClickThru = true,
  Behaviour = "flee_mouse",
}
