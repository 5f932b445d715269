#pragma once

#include "forms/colour.h"
#include "forms/picture.h"

#include <QIcon>
#include <QImage>

namespace toolkit::qt {

// Decodes a description's picture; a picture that cannot be decoded gives a null image, an empty slot.
// With a key colour, its exact pixels become transparent.
QImage loadPicture(const forms::Picture& picture, forms::Colour keyColour = forms::SystemDefault);

// The window icon made from an icon picture. Every window whose icon is the same picture shares one
// QIcon for as long as the application runs: the platform keeps the copies it makes of a window's icon
// in Qt's pixmap cache under the icon's own key, so a fresh QIcon at every opening would leave one more
// cache entry behind each time, until the cache is full.
QIcon windowIcon(const forms::Picture& picture);

// How many pictures made by loadPicture still hold their pixels (copies that share them count once),
// so that a test can see a closed window let go of all of its pictures.
int livePictures();

} // namespace toolkit::qt
