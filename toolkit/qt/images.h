#pragma once

#include "forms/colour.h"
#include "forms/picture.h"
#include "toolkit/picture.h"

#include <QIcon>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace toolkit::qt {

// Turns a window's pictures into images while the window is built. A picture that several slots of
// the window use (the start window's background is also its button's hover picture) is decoded once.
// A picture that cannot be decoded gives a null image, an empty slot.
class PictureLoader {
public:
    // The picture as a slot shows it: with the key colour's exact pixels transparent, and cut to `shown`
    // where the slot shows no more of it than its top-left part; then only the rows shown are decoded.
    // Opaque results are RGB32, which Qt draws on its fastest path; others are premultiplied ARGB32.
    QImage load(const forms::Picture& picture, forms::Colour keyColour = forms::SystemDefault,
                std::optional<QSize> shown = std::nullopt);
    // Lets go of the decoded pictures; the images made from them keep what they need.
    void forget() { m_decoded.clear(); }

private:
    // A picture's rows as far as a slot asked for them, or nullptr where they could not be decoded.
    struct Decoded {
        RowRange rows;
        std::shared_ptr<const Image> image;

        // Whether this decode stands for one of `wanted` rows as well.
        bool answers(RowRange wanted) const;
    };

    std::shared_ptr<const Image> decoded(const forms::Picture& picture, RowRange rows);

    std::map<const std::uint8_t*, Decoded> m_decoded;
};

// The window icon made from an icon picture. Every window whose icon is the same picture shares one
// QIcon for as long as the application runs: the platform keeps the copies it makes of a window's icon
// in Qt's pixmap cache under the icon's own key, so a fresh QIcon at every opening would leave one more
// cache entry behind each time, until the cache is full.
QIcon windowIcon(const forms::Picture& picture);

// How many pictures made by PictureLoader still hold their pixels (copies that share them count once),
// so that a test can see a closed window let go of all of its pictures.
int livePictures();

} // namespace toolkit::qt
