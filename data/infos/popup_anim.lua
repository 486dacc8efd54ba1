-- How the front end's popups come and go: each is an animation, a list of
-- steps; a list of names picks one of them at random each time.
PopupFadeIn = {
  { Duration = 0.2, XFade = { 0, 1 } },
}
PopupFadeOut = {
  { Duration = 0.15, XFade = { 1, 0 } },
}
StartAnimations = { "PopupFadeIn" }
EndAnimations = { "PopupFadeOut" }
