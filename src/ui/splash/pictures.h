#pragma once
// The splash's labels drawn beforehand, at build time, by tools/render_splash.cpp: premultiplied
// ARGB pixels, one 32-bit word each, with the place and colours each label had. The splash shows
// them when its screen and colours are the ones they were drawn with, and draws itself otherwise.

#include <cstdint>
#include <span>

namespace ui::pictures {

struct LabelPicture
{
    const char* name;        // the label's object name
    int x, y, width, height; // its place in its parent, in device-independent pixels
    std::uint32_t textColor, backgroundColor; // as QRgb
    int pixelWidth, pixelHeight;
    const std::uint32_t* pixels; // row by row
};

struct SplashPicture
{
    double pixelRatio;  // device pixels per device-independent pixel
    double dotsPerInch; // the screen's logical resolution, which sets the fonts' pixel sizes
    std::span<const LabelPicture> labels;
};

// Every screen the splash was drawn for.
extern const std::span<const SplashPicture* const> SplashPictures;

} // namespace ui::pictures
