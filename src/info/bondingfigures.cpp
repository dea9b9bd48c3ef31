#include "bondingfigures.h"

#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace ionora::bonding {

namespace {

// Both figures share one geometry, so that the ions stand where their atoms stood.
constexpr qreal atomTop = 96;
constexpr qreal sodiumLeft = 95;
constexpr qreal chlorineLeft = 265;
constexpr qreal nucleusRadius = 16;
const QList<qreal> shellRadii = {28, 44, 60};
constexpr qreal dotRadius = 3.5;
constexpr qreal pairGap = 9; // between the centres of the two dots of a pair

const QColor red(255, 0, 0);

// A place on a shell, by its angle (degrees, counter-clockwise from the right),
// holding one dot or a pair of dots side by side along the shell.
struct Site {
    qreal angle;
    QList<Dot> dots;
};

const QList<Site> firstShell = {{90, {Dot::Black, Dot::Black}}};
const QList<Site> secondShell = {{45, {Dot::Black, Dot::Black}},
                                 {135, {Dot::Black, Dot::Black}},
                                 {225, {Dot::Black, Dot::Black}},
                                 {315, {Dot::Black, Dot::Black}}};

// Chlorine's outer shell: three pairs, and at the left the pair that is one short
// (or, in the chloride ion, completed by the gained electron).
QList<Site> chlorineOuterShell(Dot leftPartner)
{
    return {{90, {Dot::Black, Dot::Black}},
            {0, {Dot::Black, Dot::Black}},
            {270, {Dot::Black, Dot::Black}},
            {180, {Dot::Black, leftPartner}}};
}

AtomDiagram atom(const QString& symbol, const QString& charge, int protons, int neutrons,
                 qreal left, const QList<QList<Site>>& shells)
{
    AtomDiagram diagram{symbol, charge, protons, neutrons, {left, atomTop}, shellRadii, {}};
    for (int shell = 0; shell < shells.size(); ++shell) {
        const qreal radius = shellRadii.at(shell);
        for (const Site& site : shells.at(shell)) {
            // Dots of a pair sit either side of the site, the gap measured along the shell.
            const qreal step = qRadiansToDegrees(pairGap / radius);
            qreal angle = site.angle + step * (site.dots.size() - 1) / 2;
            for (Dot dot : site.dots) {
                const qreal rad = qDegreesToRadians(angle);
                const QPointF at(left + radius * qCos(rad), atomTop - radius * qSin(rad));
                diagram.dots.append({shell, at, dot});
                angle -= step;
            }
        }
    }
    return diagram;
}

QFont pixelFont(int pixels, bool bold)
{
    QFont font = sansFont(10, bold);
    font.setPixelSize(pixels);
    return font;
}

// Draws a symbol with its charge as a superscript, its baseline starting at
// (x, baseline); returns the advance.
qreal drawCharged(QPainter& painter, qreal x, qreal baseline, const QString& symbol,
                  const QString& charge, int pixels)
{
    const QFont base = pixelFont(pixels, true);
    const QFont small = pixelFont(pixels * 3 / 5, true);
    painter.setFont(base);
    painter.drawText(QPointF(x, baseline), symbol);
    qreal advance = QFontMetricsF(base).horizontalAdvance(symbol);
    if (!charge.isEmpty()) {
        painter.setFont(small);
        painter.drawText(QPointF(x + advance + 1, baseline - pixels * 0.45), charge);
        advance += 1 + QFontMetricsF(small).horizontalAdvance(charge);
    }
    return advance;
}

qreal chargedWidth(const QString& symbol, const QString& charge, int pixels)
{
    qreal width = QFontMetricsF(pixelFont(pixels, true)).horizontalAdvance(symbol);
    if (!charge.isEmpty())
        width += 1 + QFontMetricsF(pixelFont(pixels * 3 / 5, true)).horizontalAdvance(charge);
    return width;
}

void drawAtom(QPainter& painter, const AtomDiagram& atom)
{
    const QPointF c = atom.centre;
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::NoBrush);
    for (qreal radius : atom.shellRadii)
        painter.drawEllipse(c, radius, radius);
    painter.drawEllipse(c, nucleusRadius, nucleusRadius);

    painter.setFont(pixelFont(10, true));
    const QRectF nucleus(c.x() - nucleusRadius, c.y() - nucleusRadius, 2 * nucleusRadius,
                         2 * nucleusRadius);
    painter.drawText(nucleus.adjusted(0, 4, 0, -nucleusRadius), Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("%1p").arg(atom.protons));
    painter.drawText(nucleus.adjusted(0, nucleusRadius, 0, -4), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("%1n").arg(atom.neutrons));

    for (const ShellDot& dot : atom.dots) {
        switch (dot.dot) {
        case Dot::Black:
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            break;
        case Dot::Red:
            painter.setPen(Qt::NoPen);
            painter.setBrush(red);
            break;
        case Dot::Hollow:
            painter.setPen(QPen(Qt::black, 1.2));
            painter.setBrush(Qt::white);
            break;
        }
        painter.drawEllipse(dot.centre, dotRadius + 0.5, dotRadius + 0.5);
    }

    // The heading: the symbol with its charge, centred above the outer shell.
    painter.setPen(Qt::black);
    const int pixels = 20;
    const qreal width = chargedWidth(atom.symbol, atom.charge, pixels);
    drawCharged(painter, c.x() - width / 2, c.y() - atom.shellRadii.last() - 12, atom.symbol,
                atom.charge, pixels);
}

// One token of an equation line: a symbol with its charge, a sign, or the arrow.
// The ions of a formula stand close together.
struct Token {
    QString text;
    QString charge;
    bool arrow;
    bool joined;
};

Token symbol(const QString& text, const QString& charge = {})
{
    return {text, charge, false, false};
}

Token joinedSymbol(const QString& text, const QString& charge)
{
    return {text, charge, false, true};
}

Token arrow()
{
    return {{}, {}, true, false};
}

constexpr qreal arrowLength = 30;
constexpr qreal tokenGap = 7;
constexpr qreal joinedGap = 2;

void drawArrow(QPainter& painter, qreal x, qreal y)
{
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(QPointF(x, y), QPointF(x + arrowLength - 6, y));
    QPainterPath head;
    head.moveTo(x + arrowLength, y);
    head.lineTo(x + arrowLength - 8, y - 4);
    head.lineTo(x + arrowLength - 8, y + 4);
    head.closeSubpath();
    painter.fillPath(head, Qt::black);
}

void drawEquation(QPainter& painter, qreal baseline, const QList<Token>& tokens, int width)
{
    const int pixels = 16;
    qreal total = 0;
    for (const Token& token : tokens)
        total += (token.arrow ? arrowLength : chargedWidth(token.text, token.charge, pixels));
    for (qsizetype i = 1; i < tokens.size(); ++i)
        total += tokens.at(i).joined ? joinedGap : tokenGap;

    qreal x = (width - total) / 2;
    for (const Token& token : tokens) {
        if (token.joined)
            x -= tokenGap - joinedGap;
        if (token.arrow) {
            drawArrow(painter, x, baseline - pixels * 0.3);
            x += arrowLength;
        } else {
            painter.setPen(Qt::black);
            x += drawCharged(painter, x, baseline, token.text, token.charge, pixels);
        }
        x += tokenGap;
    }
}

void drawAtoms(QPainter& painter, const QList<AtomDiagram>& atoms)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const AtomDiagram& diagram : atoms)
        drawAtom(painter, diagram);
}

QPixmap blankFigure(QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::white);
    return pixmap;
}

const QString neutral = QStringLiteral("0");
const QString positive = QStringLiteral("+1");
const QString negative = QStringLiteral("\u22121");

} // namespace

QList<AtomDiagram> figure1Atoms()
{
    return {atom(QStringLiteral("Na"), neutral, 11, 12, sodiumLeft,
                 {firstShell, secondShell, {{0, {Dot::Red}}}}),
            atom(QStringLiteral("Cl"), neutral, 17, 18, chlorineLeft,
                 {firstShell, secondShell, chlorineOuterShell(Dot::Hollow)})};
}

QList<AtomDiagram> figure2Atoms()
{
    return {atom(QStringLiteral("Na"), positive, 11, 12, sodiumLeft,
                 {firstShell, secondShell, {{0, {Dot::Hollow}}}}),
            atom(QStringLiteral("Cl"), negative, 17, 18, chlorineLeft,
                 {firstShell, secondShell, chlorineOuterShell(Dot::Red)})};
}

QPixmap paintFigure1(qreal devicePixelRatio)
{
    QPixmap pixmap = blankFigure(figure1Size, devicePixelRatio);
    QPainter painter(&pixmap);
    drawAtoms(painter, figure1Atoms());
    return pixmap;
}

QPixmap paintFigure2(qreal devicePixelRatio)
{
    QPixmap pixmap = blankFigure(figure2Size, devicePixelRatio);
    QPainter painter(&pixmap);
    drawAtoms(painter, figure2Atoms());

    const QString na = QStringLiteral("Na");
    const QString cl = QStringLiteral("Cl");
    const Token minus = symbol(QStringLiteral("\u2212"));
    const Token plus = symbol(QStringLiteral("+"));
    const Token electron = symbol(QStringLiteral("e"));
    const int width = figure2Size.width();
    drawEquation(painter, 194,
                 {symbol(na, neutral), minus, electron, arrow(), symbol(na, positive)}, width);
    drawEquation(painter, 222, {symbol(cl, neutral), plus, electron, arrow(), symbol(cl, negative)},
                 width);
    drawEquation(painter, 250,
                 {symbol(na, positive), plus, symbol(cl, negative), arrow(), symbol(na, positive),
                  joinedSymbol(cl, negative)},
                 width);
    return pixmap;
}

QString figure1Description()
{
    return QStringLiteral(
        "Figure 1: the sodium atom Na\u2070, 11 protons and 12 neutrons, electrons 2, 8 and 1, "
        "the outermost one red; the chlorine atom Cl\u2070, 17 protons and 18 neutrons, "
        "electrons 2, 8 and 7, a white dot where its outer shell lacks one electron");
}

QString figure2Description()
{
    return QStringLiteral(
        "Figure 2: the sodium ion Na\u207A\u00B9, electrons 2 and 8, a white dot where its "
        "outer electron was; the chloride ion Cl\u207B\u00B9, electrons 2, 8 and 8, the gained "
        "one red. Na\u2070 \u2212 e \u2192 Na\u207A\u00B9; Cl\u2070 + e \u2192 Cl\u207B\u00B9; "
        "Na\u207A\u00B9 + Cl\u207B\u00B9 \u2192 Na\u207A\u00B9Cl\u207B\u00B9");
}

} // namespace ionora::bonding
