#pragma once

#include "richtext.h"

#include <QFont>
#include <QImage>

namespace ionora::datagen {

// Draws ion and formula pictures for the Store folder: black on white, subscripts and
// superscripts as smaller text lowered or raised, on a canvas the size of the picture
// boxes that show them. All pictures share one base line, so the rows of a list line up.
class FormulaPainter {
public:
    static constexpr int Width = 123; // 1850 twips
    static constexpr int Height = 36; // 540 twips

    // Throws a SourceError when none of the sans-serif families the pictures are drawn
    // in is installed.
    FormulaPainter();

    // A text too wide for the canvas is drawn smaller until it fits; one that fits at
    // no legible size throws a SourceError naming it. At a device pixel ratio of 2 the
    // picture has twice the pixels each way, the same text drawn at that resolution in
    // the same places.
    QImage paint(const RichText& rich, qreal devicePixelRatio = 1) const;

    QString family() const { return m_family; }

private:
    qreal width(const RichText& rich, int pixelSize) const;
    QFont font(int pixelSize) const;
    QFont runFont(const TextRun& run, int pixelSize) const;

    QString m_family;
};

} // namespace ionora::datagen
