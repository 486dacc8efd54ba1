-- A pinwheel to fling: it turns with the pointer and spins on when let go,
-- slowing by half its speed per second. A spinner is never correct, so it sits
-- on a board of its own: a board holding one can never be solved.
Volumes =
{
}
Paths =
{
}
Objects =
{
   {
      Type = "spin", ID = 0, Pos = { 0.50, 0.45 },
      Vis = "sprite", idle = "images/puzzle/pinwheel.png",
      Friction = 0.5,
   },
}
