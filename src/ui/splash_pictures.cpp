// The splash as the build drew it, at 1x and at 2x.
#include "pictures.h"

namespace ui::pictures {

extern const SplashPicture SplashAt1x;
extern const SplashPicture SplashAt2x;

namespace {
const SplashPicture* const Drawn[] = {&SplashAt1x, &SplashAt2x};
}

const std::span<const SplashPicture* const> SplashPictures(Drawn);

} // namespace ui::pictures
