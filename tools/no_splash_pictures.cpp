// For render_splash, which draws the splash before there is any picture of it.
#include "ui/pictures.h"

namespace ui::pictures {

const SplashPicture* const SplashPictures[] = {nullptr};
const int SplashPictureCount = 0;

} // namespace ui::pictures
