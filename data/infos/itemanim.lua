-- How the pieces of the hidden-object list drift while they wait and fly to
-- their slot once found.
ItemAnim = {
  {
    Name = "ho_float",
    RandomMoveSpeed = 0.05,
    MoveToFoundSlotSpeed = 1.2,
    RotationSpeed = 45,
    HoverTime = 0.3,
    HoverMouse = true,
    ProcessOnMove = false,
  },
  -- The shells of the shell table creep between its places, turning
  -- slowly, rest a moment, and hurry to their partners once paired.
  {
    Name = "shell_wander",
    RandomMoveSpeed = 0.08,
    MoveToFoundSlotSpeed = 0.7,
    RotationSpeed = 120,
    HoverTime = 0.6,
    HoverMouse = true,
  },
}
