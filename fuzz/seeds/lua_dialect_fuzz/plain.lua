-- plain Lua 5.1 with every kind of string, comment and numeral
local t = { continue = 1, [ [[k]] ] = 2; 'x', "y\"z", [==[
long ]] ]=] ]==], 0x1F, 1e-3, .5, 3., 2E+4 }
t.continue = continue
continue = function(...) return select('#', ...) end
continue "arg"
continue { 1 }
continue(1, 2)
local a, b = 1 < 2, 3 > 2
while a do a = false end
repeat local x = 1 until x
for i = 1, 3 do if i > 1 then break end end
function t:m(x) return self, x end
--[[ long
comment ]] print(#t, -t[1] ^ 2, not nil, a and b or nil, "s" .. 1)
