-- The bonus concept art: the keeper's and the cottage's first sketches.
ConceptArt = {
  { Name = "sketch_keeper", IconOff = "ui_img/bonus_thumb_sketch_keeper.png",
    IconOn = "ui_img/bonus_thumb_sketch_keeper_on.png", IconLocked = "ui_img/bonus_thumb_sketch_keeper_locked.png",
    ImageOff = "images/sketch_keeper.png", ImageOn = "images/sketch_keeper.png" },
  { Name = "sketch_cottage", Unlock = "door_unlocked", IconOff = "ui_img/bonus_thumb_sketch_cottage.png",
    IconOn = "ui_img/bonus_thumb_sketch_cottage_on.png", IconLocked = "ui_img/bonus_thumb_sketch_cottage_locked.png",
    ImageOff = "images/sketch_cottage.png", ImageOn = "images/sketch_cottage.png" },
}
