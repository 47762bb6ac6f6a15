#pragma once
// Pictures compiled in as premultiplied ARGB pixels (see tools/embed_picture.cpp), for windows
// that must not wait for the image reader.

#include <cstdint>

namespace ui::pictures {

extern const int ProgramPictureWidth;
extern const int ProgramPictureHeight;
extern const std::uint32_t ProgramPicture[]; // row by row

} // namespace ui::pictures
