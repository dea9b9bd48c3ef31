#pragma once

#include <QImage>
#include <array>

namespace ionora::datagen {

// The program's icon for the desktop: the logo's computer on a light rounded tile, with
// a transparent surround. Each size is drawn from the logo's lines at that size, with
// lines as wide as suits it, rather than scaled from a larger picture.
class IconPainter {
public:
    static constexpr std::array<int, 4> Sizes{48, 64, 128, 256};

    static QImage paint(int size);
};

} // namespace ionora::datagen
