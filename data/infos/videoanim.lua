-- The workbench's flame catches in three steps.
VideoAnim = {
  { Name = "flame_catches", Video = "workbench_flame", Frames = "12, 36, 24", Start = true, IsBlocking = true },
}
