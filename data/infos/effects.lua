-- The named effects of the sample game. A later entry of a name is another
-- look of the same effect, picked at random.
Effects = {
  { Name = "sparkle", Type = "particle", File = "fx/sparkle.p2d", DefaultParams = "scale[1.0]" },
  { Name = "sparkle", File = "fx/sparkle_wide.p2d", OffsetY = -8 },
  { Name = "dust_puff", Type = "particle", File = "fx/dust.p2d", Duration = 1.2, Items = "dust1, dust2" },
  { Name = "lamp_glow", Type = "sprite", File = "fx/lamp_glow", Duration = 2.5, OffsetY = -40 },
  { Name = "hint_ring", Type = "sprite", File = "fx/hint_ring", Duration = 1.5 },
}
