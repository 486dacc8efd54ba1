local mask = 0xFF00 | 0x00F0
flags = { a = 1 << 4, b = mask & 0x0F0F, c = mask ^^ 0xFFFF, d = -1 >> 28 }
print(1 + 2 << 1, 5 & 3 == 1, "1" .. "0" << 1, f() & 3, t[1 | 2])
local s = "a & b | c << d >> e ^^ f continue"
--[==[ x & y ]==] -- z | w
return (a & b) | c, not x & y
