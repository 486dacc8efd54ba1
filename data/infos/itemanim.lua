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
}
