// For render_splash, which draws the splash before there is any picture of it.
#include "ui/pictures.h"

namespace ui::pictures {

const std::span<const SplashPicture* const> SplashPictures;

} // namespace ui::pictures
