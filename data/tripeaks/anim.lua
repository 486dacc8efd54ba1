-- The tri-peaks cards' flights: dealt from the stock one after another,
-- gathered back to it, drawn onto the pile, and played onto the pile with
-- a turn.
Anim = {
  { Name = "deal", Duration = 0.3, Delay = 0.05, RenderDelay = false },
  { Name = "undeal", Duration = 0.3, Delay = 0.03 },
  { Name = "deal_stack", Duration = 0.3 },
  { Name = "slide", Duration = 0.35, RotateC = 1 },
}
