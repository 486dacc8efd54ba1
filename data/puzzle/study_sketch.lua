-- The study's sketch board: empty, for a designer to lay pieces on in the
-- layout editor's board editor (Ctrl+1, then Page Down from the puzzle box's board).
-- With nothing on it, it takes no clicks while it shows over the plate.
Volumes =
{
}
Paths =
{
}
Objects =
{
}
