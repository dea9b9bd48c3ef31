#pragma once

#include <QImage>
#include <QSize>

class QPainter;

namespace ionora::datagen {

// The welcome screen's logo, a line drawing of a desktop computer, and the About
// box's copy of it. Both are drawn from the same lines, so the small copy stays sharp.
class LogoPainter {
public:
    static constexpr QSize LogoSize{239, 203};
    static constexpr QSize SmallLogoSize{83, 71};

    // The logo at the given size, in pixels of a screen of the given device pixel ratio:
    // at 2 the picture has twice the pixels each way, its lines as many pixels wider.
    static QImage paint(QSize size, qreal devicePixelRatio = 1);

    // The drawing in the logo's own units (LogoSize); without detail the keyboard's keys
    // are left out, as they run together when small.
    static void draw(QPainter& painter, bool detailed);
};

} // namespace ionora::datagen
