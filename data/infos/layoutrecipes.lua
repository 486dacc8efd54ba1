-- The steps of the sketchbook's traced pages: once more than half of a
-- page's line is traced right the paper rustles, and it rustles back when
-- the trace is rubbed out; lines marked with type 1 (a page's second
-- figure) would make a step of their own.
LayoutRecipes = {
  { Name = "sketch_steps", Type = 0, ResultAction = "TRIGGER_SOUND[paper_rustle]", UndoAction = "TRIGGER_SOUND[paper_rustle]", CorrectRatio = 0.5 },
  { Name = "sketch_steps", Type = 1, ResultAction = "TRIGGER_SOUND[paper_rustle]", CorrectRatio = 0.5 },
}
