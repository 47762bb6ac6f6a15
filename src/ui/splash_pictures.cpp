// The splash as drawn at build time, at 1x and at 2x on a screen of 96 dpi; the build generates
// both from the splash itself.
#include "pictures.h"

namespace ui::pictures {

extern const SplashPicture SplashAt1x;
extern const SplashPicture SplashAt2x;

const SplashPicture* const SplashPictures[] = {&SplashAt1x, &SplashAt2x};
const int SplashPictureCount = 2;

} // namespace ui::pictures
