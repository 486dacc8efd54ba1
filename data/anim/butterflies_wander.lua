-- Two more of the garden's butterflies, never resting: they wander the
-- ring of waypoints about the flower bed on a smooth curve, bobbing as
-- they fly and facing their way. They never take a click from the scene.
butterflies_wander = {
  Layout = "garden_flight",
  Image = "butterfly_yellow, butterfly_blue",
  IdlePostcat = "_rest",
  MovePostcat = "_fly",
  MoveSpeed = 120,
  BobSpeed = 480,
  BobAmplitude = 4,
  IdleTime = 0.2,
  ObjectCount = 2,
  ClickThru = true,
  Behaviour = "spline_move",
}
