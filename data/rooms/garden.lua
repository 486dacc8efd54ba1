-- The garden's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#garden_background", Image = "garden/background.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 150 },
  { Name = "garden_sky[scroll:garden_drift]", Image = "garden/sky_strip.png", X = 0, Y = 150, Width = 1366, Height = 90, ImageWidth = 2048, ImageHeight = 128, LayerID = 140 },
  { Name = "garden_clouds", Image = "garden/clouds.png", X = 300, Y = 40, Width = 600, Height = 120, ImageWidth = 1024, ImageHeight = 128, LayerID = 130 },
  { Name = "#garden_lighthouse", Image = "garden/lighthouse.png", X = 1100, Y = 200, Width = 80, Height = 220, ImageWidth = 128, ImageHeight = 256, LayerID = 120 },
  { Name = "#garden_tree", Image = "garden/tree.png", X = 900, Y = 150, Width = 260, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 110 },
  { Name = "#garden_cottage", Image = "garden/cottage_wall.png", X = 0, Y = 220, Width = 300, Height = 380, ImageWidth = 512, ImageHeight = 512, LayerID = 100 },
  { Name = "garden_door", Image = "garden/door.png", X = 80, Y = 340, Width = 140, Height = 260, ImageWidth = 256, ImageHeight = 512, LayerID = 90 },
  { Name = "exit_to_study", Image = "garden/door.png", X = 1226, Y = 480, Width = 140, Height = 260, ImageWidth = 256, ImageHeight = 512, LayerID = 80 },
  { Name = "#garden_path", Image = "garden/path.png", X = 480, Y = 568, Width = 360, Height = 200, ImageWidth = 512, ImageHeight = 256, LayerID = 70 },
  { Name = "#garden_fence", Image = "garden/fence.png", X = 560, Y = 440, Width = 520, Height = 100, ImageWidth = 1024, ImageHeight = 128, LayerID = 60 },
  { Name = "#garden_bench", Image = "garden/bench.png", X = 860, Y = 600, Width = 220, Height = 90, ImageWidth = 256, ImageHeight = 128, LayerID = 50 },
  { Name = "flower_bed", Image = "garden/flower_bed.png", X = 420, Y = 560, Width = 320, Height = 110, ImageWidth = 512, ImageHeight = 128, LayerID = 40 },
  { Name = "garden_note", Image = "garden/note.png", X = 1000, Y = 640, Width = 60, Height = 44, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "trowel", Image = "garden/trowel.png", X = 340, Y = 640, Width = 40, Height = 90, ImageWidth = 64, ImageHeight = 128, LayerID = 20 },
  { Name = "bird", Image = "garden/bird.png", X = 987, Y = 164, Width = 48, Height = 36, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
  { Name = "garden_flash", Image = "garden/flash.png", X = 0, Y = 0, Width = 1366, Height = 420, ImageWidth = 2048, ImageHeight = 512, LayerID = 125 },
  { Name = "garden_pond", Image = "garden/pond.png", X = 330, Y = 470, Width = 220, Height = 80, ImageWidth = 256, ImageHeight = 128, LayerID = 65 },
  { Name = "pond_frog", Image = "garden/frog.png", X = 426, Y = 500, Width = 28, Height = 20, ImageWidth = 32, ImageHeight = 32, LayerID = 63 },
  { Name = "satchel", Image = "garden/satchel.png", X = 240, Y = 610, Width = 56, Height = 48, ImageWidth = 64, ImageHeight = 64, LayerID = 16 },
  { Name = "lens_shard", Image = "garden/lens_shard.png", X = 1120, Y = 630, Width = 32, Height = 32, ImageWidth = 32, ImageHeight = 32, LayerID = 17 },
  { Name = "sundial", Image = "garden/sundial.png", X = 780, Y = 480, Width = 64, Height = 96, ImageWidth = 64, ImageHeight = 128, LayerID = 58 },
  { Name = "garden_pump", Image = "garden/pump_house.png", X = 1200, Y = 300, Width = 110, Height = 140, ImageWidth = 128, ImageHeight = 256, LayerID = 66 },
  { Name = "garden_logs", Image = "garden/log_pile.png", X = 100, Y = 640, Width = 120, Height = 56, ImageWidth = 128, ImageHeight = 64, LayerID = 18 },
  { Name = "shell_box", Image = "garden/shell_box.png", X = 160, Y = 606, Width = 64, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 64 },
  { Name = "lighthouse_door", Image = "garden/lighthouse_door.png", X = 1124, Y = 370, Width = 32, Height = 50, ImageWidth = 32, ImageHeight = 64, LayerID = 13 },
  { Name = "garden_maze_stone", Image = "garden/maze_stone.png", X = 1150, Y = 560, Width = 72, Height = 52, ImageWidth = 128, ImageHeight = 64, LayerID = 19 },
  { Name = "shell_basket", Image = "garden/shell_basket.png", X = 864, Y = 596, Width = 48, Height = 36, ImageWidth = 64, ImageHeight = 64, LayerID = 48 },
  { Name = "garden_shed_shelf", Image = "garden/shed_shelf.png", X = 100, Y = 250, Width = 80, Height = 64, ImageWidth = 128, ImageHeight = 64, LayerID = 19 },
  { Name = "garden_paving_slabs", Image = "garden/paving_slabs.png", X = 1085, Y = 690, Width = 96, Height = 56, ImageWidth = 128, ImageHeight = 64, LayerID = 19 },
  { Name = "garden_fence_panel", Image = "garden/fence_panel.png", X = 960, Y = 452, Width = 56, Height = 56, ImageWidth = 64, ImageHeight = 64, LayerID = 19 },
  { Name = "bench_domino_box", Image = "garden/domino_box.png", X = 1020, Y = 598, Width = 48, Height = 24, ImageWidth = 64, ImageHeight = 32, LayerID = 19 },
  { Name = "lamp_post", Image = "garden/lamp_post.png", X = 880, Y = 310, Width = 32, Height = 130, ImageWidth = 32, ImageHeight = 256, LayerID = 59 },
  { Name = "cat[critter:cat]", X = 700, Y = 560, Width = 112, Height = 80, ImageWidth = 112, ImageHeight = 80, LayerID = 45 },
  { Name = "butterflies[animsprite:butterflies]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 5 },
  { Name = "butterflies_wander[animsprite:butterflies_wander]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 5 },
  { Name = "sign[text:smallfont]", X = 600, Y = 404, Width = 240, Height = 32, ImageWidth = 240, ImageHeight = 32, LayerID = 55 },
  { Name = "garden_storm[lightning:garden_storm]", X = 0, Y = 0, Width = 1366, Height = 420, ImageWidth = 1366, ImageHeight = 420, LayerID = 124 },
  { Name = "pond_lens[zoom:garden_pond]", X = 365, Y = 435, Width = 150, Height = 150, ImageWidth = 150, ImageHeight = 150, LayerID = 35 },
  { Name = "garden_edge_west[clickzone:left]", X = 0, Y = 0, Width = 40, Height = 768, ImageWidth = 40, ImageHeight = 768, LayerID = 2 },
  { Name = "garden_edge_east[clickzone:right]", X = 1326, Y = 0, Width = 40, Height = 768, ImageWidth = 40, ImageHeight = 768, LayerID = 2 },
  { Name = "chimney_smoke[smoke]", Image = "chimney_smoke", X = 220, Y = 196, Width = 40, Height = 24, ImageWidth = 40, ImageHeight = 24, LayerID = 97 },
  { Name = "pond_water[waterfx:garden_pond]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 64 },
}

-- Lines the game's room draws with a repeated picture between points of the scene.
Links = {
  { Name = "garden_rope", Image = "rooms/garden/rope.png", LayerID = 95,
    Points = { { 296, 232 }, { 620, 300 }, { 960, 250 } } },
}
