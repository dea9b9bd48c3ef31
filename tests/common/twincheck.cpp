#include "twincheck.h"

#include <QRect>
#include <QSize>
#include <algorithm>
#include <array>
#include <vector>

namespace ionora::test {

namespace {

// How far from the ground a pixel must be to count as ink: faint ink is any trace of a
// line or letter, strong ink the body of one.
constexpr int faintInk = 32;
constexpr int strongInk = 96;

// How far, in the picture's pixels, letters drawn at the two resolutions may lie apart:
// the outlines of a font are fitted to the pixels of each size on its own, so a stem or
// a bar can move by a pixel or two, and the ink as a whole by one.
constexpr int inkSlack = 2;
constexpr int placeSlack = 1;

// How much heavier or lighter the twin's ink may be as a whole, as a share of the
// picture's: a pen left at its width in pixels draws the twin's lines half as heavy.
constexpr double weightSlack = 0.25;

// How much a drawing at twice the resolution must differ from the picture enlarged: the
// share of its inked pixels that stand apart from the enlargement by more than a trace.
constexpr int apart = 48;
constexpr double smallestShareApart = 0.05;

// A picture as grey levels, its pixels within reach by place.
class Greys {
public:
    explicit Greys(const QImage& image)
        : m_size(image.size())
    {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        m_levels.reserve(size_t(m_size.width()) * m_size.height());
        for (int y = 0; y < m_size.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < m_size.width(); ++x)
                m_levels.push_back(qGray(line[x]));
        }
    }

    // The twin brought down to the picture's scale: each block of 2 x 2 pixels averaged.
    static Greys halved(const Greys& twin)
    {
        Greys half;
        half.m_size = twin.m_size / 2;
        for (int y = 0; y < half.m_size.height(); ++y) {
            for (int x = 0; x < half.m_size.width(); ++x)
                half.m_levels.push_back((twin.at(2 * x, 2 * y) + twin.at(2 * x + 1, 2 * y) +
                                         twin.at(2 * x, 2 * y + 1) + twin.at(2 * x + 1, 2 * y + 1) +
                                         2) /
                                        4);
        }
        return half;
    }

    QSize size() const { return m_size; }
    int at(int x, int y) const { return m_levels[size_t(y) * m_size.width() + x]; }

    // The grey most of the pixels have.
    int ground() const
    {
        std::array<int, 256> counts{};
        for (int level : m_levels)
            ++counts[size_t(level)];
        int most = 0;
        for (int level = 1; level < 256; ++level) {
            if (counts[size_t(level)] > counts[size_t(most)])
                most = level;
        }
        return most;
    }

    // Whether a pixel at most inkSlack away from (x, y) is at least this far from the
    // ground.
    bool inkNear(int x, int y, int ground, int depth) const
    {
        for (int dy = -inkSlack; dy <= inkSlack; ++dy) {
            for (int dx = -inkSlack; dx <= inkSlack; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < m_size.width() && ny < m_size.height() &&
                    qAbs(at(nx, ny) - ground) >= depth)
                    return true;
            }
        }
        return false;
    }

private:
    Greys() = default;

    QSize m_size;
    std::vector<int> m_levels;
};

// The first place where one picture has strong ink and the other, at the same scale, no
// ink at all near it; empty when there is none.
QString inkMissing(const Greys& from, const Greys& in, int ground, const QString& what)
{
    for (int y = 0; y < from.size().height(); ++y) {
        for (int x = 0; x < from.size().width(); ++x) {
            if (qAbs(from.at(x, y) - ground) >= strongInk && !in.inkNear(x, y, ground, faintInk))
                return QStringLiteral("%1 at %2,%3").arg(what).arg(x).arg(y);
        }
    }
    return {};
}

// All of a picture's ink: each pixel counted by how far it is from the ground.
double inkWeight(const Greys& greys, int ground)
{
    double weight = 0;
    for (int y = 0; y < greys.size().height(); ++y) {
        for (int x = 0; x < greys.size().width(); ++x)
            weight += qAbs(greys.at(x, y) - ground);
    }
    return weight;
}

// The smallest rectangle holding all of a picture's strong ink.
QRect strongInkBox(const Greys& greys, int ground)
{
    QRect box;
    for (int y = 0; y < greys.size().height(); ++y) {
        for (int x = 0; x < greys.size().width(); ++x) {
            if (qAbs(greys.at(x, y) - ground) >= strongInk)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The twin's inked pixels, and how many of them stand apart from the enlargement.
QString sameAsEnlarged(const Greys& twin, const QImage& picture, Qt::TransformationMode mode,
                       int ground, const QString& how)
{
    const Greys enlarged(picture.scaled(twin.size(), Qt::IgnoreAspectRatio, mode));
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < twin.size().height(); ++y) {
        for (int x = 0; x < twin.size().width(); ++x) {
            if (qAbs(twin.at(x, y) - ground) < faintInk)
                continue;
            ++inked;
            differing += qAbs(twin.at(x, y) - enlarged.at(x, y)) > apart;
        }
    }
    if (differing >= inked * smallestShareApart)
        return {};
    return QStringLiteral("the twin is the picture enlarged %1: %2 of its %3 inked pixels differ")
        .arg(how)
        .arg(differing)
        .arg(inked);
}

} // namespace

QString twinFault(const QImage& picture, const QImage& twin)
{
    if (picture.isNull() || twin.isNull())
        return QStringLiteral("no picture");
    if (twin.size() != picture.size() * 2)
        return QStringLiteral("the twin is %1 x %2 pixels, not twice %3 x %4")
            .arg(twin.width())
            .arg(twin.height())
            .arg(picture.width())
            .arg(picture.height());

    const Greys single(picture);
    const Greys doubled(twin);
    const Greys half = Greys::halved(doubled);
    const int ground = single.ground();
    if (const QString fault = inkMissing(single, half, ground,
                                         QStringLiteral("the twin lacks "
                                                        "the picture's "
                                                        "ink"));
        !fault.isEmpty())
        return fault;
    if (const QString fault =
            inkMissing(half, single, ground, QStringLiteral("the twin has ink the picture lacks"));
        !fault.isEmpty())
        return fault;
    const double weight = inkWeight(single, ground);
    const double twinWeight = inkWeight(half, ground);
    if (weight == 0)
        return QStringLiteral("the picture holds no ink");
    if (qAbs(twinWeight / weight - 1) > weightSlack)
        return QStringLiteral("the twin's ink weighs %1 times the picture's")
            .arg(twinWeight / weight, 0, 'f', 2);
    // Ink that is all there but placed apart, as a margin left unscaled would place it.
    const QRect box = strongInkBox(single, ground);
    const QRect twinBox = strongInkBox(half, ground);
    const int apartBy =
        std::max({qAbs(box.left() - twinBox.left()), qAbs(box.top() - twinBox.top()),
                  qAbs(box.right() - twinBox.right()), qAbs(box.bottom() - twinBox.bottom())});
    if (apartBy > placeSlack)
        return QStringLiteral("the twin's ink spans %1,%2 to %3,%4, the picture's %5,%6 to %7,%8")
            .arg(twinBox.left())
            .arg(twinBox.top())
            .arg(twinBox.right())
            .arg(twinBox.bottom())
            .arg(box.left())
            .arg(box.top())
            .arg(box.right())
            .arg(box.bottom());
    for (const auto& [mode, how] :
         {std::pair{Qt::FastTransformation, QStringLiteral("pixel by pixel")},
          std::pair{Qt::SmoothTransformation, QStringLiteral("smoothly")}}) {
        if (const QString fault = sameAsEnlarged(doubled, picture, mode, ground, how);
            !fault.isEmpty())
            return fault;
    }
    return {};
}

} // namespace ionora::test
