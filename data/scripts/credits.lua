-- The credits of the sample game: "#" starts a big header, "*" a small one;
-- a condition in brackets keeps a line only for the builds it names.
CREDITS = {
  "#The Lighthouse Keeper's Secret",
  "",
  "*A sample game of the pz2 engine",
  "",
  "#Story and Design",
  "Quarrow Games",
  "",
  "#Programming",
  "Quarrow Games",
  "",
  "#Pictures and Music",
  "Painted and composed with Quarrow's own tools",
  "",
  "#Fonts and Interface Sounds",
  "DejaVu fonts",
  "freedesktop sound theme",
  "",
  "*Collector's Edition extras[ce]",
  "",
  "#Thank you for playing!",
  "",
}

FONTS = {
  BigHeader = { Font = "Default", Scale = 1.0, Color = { 1.0, 0.85, 0.45, 1.0 } },
  SmallHeader = { Font = "SmallFont", Scale = 1.2, Color = { 0.85, 0.85, 1.0, 1.0 } },
  Default = { Font = "SmallFont", Scale = 1.0, Color = { 1.0, 1.0, 1.0, 1.0 } },
}

AUDIO = { Music = "theme_tracker" }
