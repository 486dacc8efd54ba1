-- The soft-body cache for the design screen of 1366 x 768 pixels. It keeps
-- no settled states: the game's soft bodies settle as they load and keep
-- their states for the rest of the run.
SoftbodyCache =
{
   Width = 1366,
   Height = 768,
   Entries =
   {
   },
}
