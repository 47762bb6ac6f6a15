#pragma once
// The splash's labels drawn beforehand, at build time, by tools/render_splash.cpp: premultiplied
// ARGB pixels, one 32-bit word each, with the place each label had. The splash shows them when
// the screen is the one they were drawn for, and draws itself otherwise.

#include <cstdint>

namespace ui::pictures {

struct LabelPicture
{
    const char* name;        // the label's object name
    int x, y, width, height; // its place in its parent, in device-independent pixels
    int pixelWidth, pixelHeight;
    const std::uint32_t* pixels; // row by row
};

struct SplashPicture
{
    double pixelRatio;  // device pixels per device-independent pixel
    double dotsPerInch; // the screen's logical resolution, which sets the fonts' pixel sizes
    const LabelPicture* labels;
    int labelCount;
};

// Every screen the splash was drawn for.
extern const SplashPicture* const SplashPictures[];
extern const int SplashPictureCount;

} // namespace ui::pictures
