#pragma once
// ui::UISprite: the drawable image slot of the whole engine. Widgets hold ten
// (their state images); effects, animations, rooms and items embed it by
// value. A sprite shows either a named entry of the sprite-set registry
// (possibly animated, borrowed and counted in the entry's use count) or an
// image file it loads and owns itself. It keeps its own placement in screen
// fractions, draws itself at once through the renderer in several variants
// (plain, rotated, in exact quarter turns, about a pivot, clipped, tiled),
// runs its animation clock and answers pixel hit tests through a one-bit
// alpha mask of its image.
//
// A plain record without virtual operations. It cannot be copied: a copy
// would give back the owned image, the entry's use count and the mask
// twice. CopyFrom loads what another sprite shows into this one instead.

#include <cstdint>
#include <string>

#include "core/vec.h"

class AlphaMask;
class Graphics;
class Image;
struct ScreenVertex;

namespace ui {

class SpriteInstance;

class UISprite {
 public:
  // While set, loading fetches no image data (the developer data checker
  // turns it on for its run; sprite sets, bone animations and decals honour
  // it too).
  static inline bool SkipImageLoading = false;

  // Quarter-turn modes of the plain draw.
  static constexpr uint32_t kOrientNone = 0;
  static constexpr uint32_t kOrientClockwise = 1;
  static constexpr uint32_t kOrientHalf = 2;
  static constexpr uint32_t kOrientCounterClockwise = 3;

  UISprite();
  ~UISprite();
  UISprite(const UISprite&) = delete;
  UISprite& operator=(const UISprite&) = delete;

  // --- Loading ---------------------------------------------------------------
  // Drops the entry (its use count) or deletes an own image, and the mask;
  // the name and the flags stay.
  void Release();
  // Attaches a sprite-set entry of that name, or loads the file (a name with
  // a three-letter extension); an empty name empties the sprite.
  void LoadImage(const std::string& name);
  // LoadImage, then the natural size, the texture corners and the blend
  // flag. False only for an empty name (a file that cannot be loaded still
  // answers true and leaves the size as it was).
  bool Load(const std::string& name, const math::Vec2& corner1, const math::Vec2& corner2, bool additiveBlend);
  // A path resolved to the sprite-set entry named by its file's stem when
  // there is one, else loaded as a file; false when nothing shows.
  bool LoadNamed(const std::string& path, bool additiveBlend, bool buildMask);
  // Loads a localised image again under the current language.
  void Reload();
  // Loads the image of the current name again (after the renderer lost its
  // textures); an entry's image reloads itself.
  void ReloadImage();
  // Frees the image data but keeps the references; the next use loads again.
  void UnloadImage();
  // Shows what another sprite shows (its entry or its file, each with a use
  // of its own) with its texture corners, blending and mirroring; rebuilds
  // this sprite's mask when it has one.
  void CopyFrom(const UISprite& other);
  // The name of the resource behind the image shown; the sprite's name when
  // none is shown.
  std::string GetImageName() const;
  // Something to draw: an image or a sprite-set entry.
  bool HasImage() const { return image != nullptr || instance != nullptr; }
  // The image shown: an entry's (asked for each time: a language change
  // replaces the entry's image under the sprite), else the own one.
  Image* GetShownImage() const;

  // --- Placement and measures ---------------------------------------------------
  void SetRect(const math::Vec2& position, const math::Vec2& newSize, float newAngle, uint32_t newColour);
  // The natural size in screen fractions times scale: one frame of an entry,
  // else the texture rectangle of the own image. Left alone without image.
  void GetImageSize(math::Vec2& out, float scale) const;
  // The texture rectangle of the image shown at its pixel size, in screen
  // fractions (the entry's whole texture for an entry); (0, 0) without
  // image.
  math::Vec2 GetPixelSize() const;
  // The corners to draw with: inset by half a texel when the inset applies,
  // the u values exchanged when mirrored.
  void GetUVRect(math::Vec2& corner1, math::Vec2& corner2) const;
  bool UsesTexelInset() const;
  bool IsRotated() const;

  // --- Animation ---------------------------------------------------------------
  // Advances an entry's animation; false on the tick that wraps or reaches
  // the end of a multi-frame animation, and always without an entry.
  bool Tick(float dt);
  void SetTime(float t) { time = t; }
  float GetTime() const { return time; }
  // Frame count / frame rate (the frame count when the rate is not
  // positive); 1 without an entry.
  float GetDuration() const;
  int32_t GetFrameIndex() const;

  // --- Drawing (false when there is no image to draw) ---------------------------
  // pos is the top-left corner; honours the orientation; never clipped.
  bool Draw();
  // pos is the centre; turned by angle.
  bool DrawRotated();
  // pos is the top-left corner; turned by angle about the rectangle's centre.
  bool DrawRotatedAboutCentre();
  // Exact quarter turns when angle is within 0.25 degrees of a multiple of
  // 90, else rotated; pos is the top-left corner when fromCorner, else the
  // centre.
  bool DrawOriented(bool fromCorner);
  // As if the rectangle were turned rigidly by angle about the pivot.
  bool DrawAt(const math::Vec2& pivot, bool rotateImage, bool faceAway, float angleOffset);
  // Cut to the rectangle with the texture cut along; false when culled.
  bool DrawClipped(const math::Vec2& clipMin, const math::Vec2& clipMax);
  // Fills the rectangle with copies of the image at size; false when
  // nothing was drawn.
  bool DrawTiled(const math::Vec2& rectMin, const math::Vec2& rectMax);
  // The plain quad with the orientation (six vertices).
  void BuildOrientedQuad(ScreenVertex* out);
  // The clipped quad (six vertices).
  void BuildQuad(const math::Vec2& clipMin, const math::Vec2& clipMax, ScreenVertex* out);
  // Submits vertices with the sprite's blending, filtering and texture.
  bool Render(Graphics* graphics, ScreenVertex* vertices, int32_t count);
  // Binds the image shown to texture stage 0.
  void BindTexture() const;

  // --- Hit testing ---------------------------------------------------------------
  bool BuildMask();
  // Frees the mask, then builds it from the image that source shows.
  bool CopyMask(const UISprite& source);
  bool BuildMaskFrom(Image* from);
  void FreeMask();
  // Builds the mask again when the device lost it.
  void RebuildMask();
  // The point inside the sprite's rectangle grown by pad times its size;
  // rotated: pos is the centre and the rectangle is turned by angle.
  bool HitTestBounds(const math::Vec2& point, bool rotated, float pad) const;
  // The point on an opaque texel of the placed sprite, or within radius (a
  // fraction of the mask) of one.
  bool HitTest(const math::Vec2& point, bool rotated, float radius) const;
  // A set bit within radius of mask texel (x, y).
  bool MaskHitNear(int32_t x, int32_t y, float radius) const;
  // The point on an opaque texel of the sprite placed at pos (unrotated);
  // builds the mask on first use.
  bool MaskHitTest(const math::Vec2& point);

  // --- The fields ---------------------------------------------------------------
  // The sprite's own image; null while it shows a sprite-set entry.
  Image* image = nullptr;
  std::string name;
  math::Vec2 uv1{0.0f, 0.0f};
  math::Vec2 uv2{1.0f, 1.0f};
  math::Vec2 texelInset{0.0f, 0.0f};
  math::Vec2 pos;
  math::Vec2 size;
  uint32_t colour = 0xFFFFFFFFu;
  float angle = 0.0f;
  bool ownsImage = false;
  bool additive = false;
  bool pointSampling = false;
  bool reserved = true;
  bool insetEnabled = true;
  bool mirrorU = false;
  bool localized = false;
  // The u (A) or v (B) values of uv1 and uv2 are exchanged for a mirrored
  // widget (the widget's drawing keeps them).
  bool frameFlagA = false;
  bool frameFlagB = false;
  SpriteInstance* instance = nullptr;
  float time = 0.0f;
  uint32_t orientation = kOrientNone;
  bool paused = false;
  bool loop = true;
  uint32_t loopCount = 0;
  AlphaMask* mask = nullptr;

 private:
  // Gives the entry shown back (its use count), without touching the image.
  void DropInstance();
  // GetShownImage, an entry's image loaded first when it has none yet.
  Image* ImageToDraw();
};

}  // namespace ui
