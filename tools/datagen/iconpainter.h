#pragma once

#include <QByteArray>
#include <QImage>
#include <array>

class QPainter;

namespace ionora::datagen {

// The program's icon for the desktop: the logo's computer on a light rounded tile, with
// a transparent surround. Each size is drawn from the logo's lines at that size, with
// lines as wide as suits it, rather than scaled from a larger picture.
class IconPainter {
public:
    // The small sizes are those of menus, panels and file lists.
    static constexpr std::array<int, 8> Sizes{16, 22, 24, 32, 48, 64, 128, 256};

    static QImage paint(int size);

    // The scalable icon, for the sizes between and above: the largest drawing as SVG.
    static QByteArray scalable();

private:
    static void draw(QPainter& painter, int size);
};

} // namespace ionora::datagen
