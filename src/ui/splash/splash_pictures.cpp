// No pictures yet: the splash draws itself.
#include "ui/splash/pictures.h"

namespace ui::pictures {

const std::span<const SplashPicture* const> SplashPictures;

} // namespace ui::pictures
