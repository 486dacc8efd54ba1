-- How the keeper comes and goes in his dialogs: he walks in from the edge
-- of his slot's side, walks out to the nearer edge and walks between the
-- slots.
DialogAnim = {
  { Name = "keeper", Enter = "enter", Leave = "exit", Slide = "slide" },
}
