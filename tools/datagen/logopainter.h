#pragma once

#include <QImage>
#include <QSize>

namespace ionora::datagen {

// The welcome screen's logo, a line drawing of a desktop computer, and the About
// box's copy of it. Both are drawn from the same lines, so the small copy stays sharp.
class LogoPainter {
public:
    static constexpr QSize LogoSize{239, 203};
    static constexpr QSize SmallLogoSize{83, 71};

    static QImage paint(QSize size);
};

} // namespace ionora::datagen
