/*
 * Works out the two figures as plain data first, atoms as dots at coordinates and equations as
 * boxes on a baseline, and then paints that data into pixmaps. Tables of sites go through atom,
 * which turns angles into dot centres, and lists of tokens go through layOut, which centres a
 * line. Measuring and drawing are separate steps that share the same font and gap helpers, so a
 * change to one of those helpers moves both together. Fonts are measured and pixmaps made here, so
 * a QGuiApplication must exist before these functions are called.
 */
#include "bondingfigures.h"

#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace ionora::bonding {

namespace {

// Both figures share one geometry, so that the ions stand where their atoms stood.
constexpr qreal atomTop = 96;
// The x of each atom's centre, not of its left edge. With the outer radius of 60, sodium covers 35
// to 155 and chlorine 205 to 325, which leaves 50 between them.
constexpr qreal sodiumLeft = 95;
constexpr qreal chlorineLeft = 265;
constexpr qreal nucleusRadius = 16;
// From the innermost outwards. atom looks the radius up by the shell's index, so an atom can have
// at most as many shells as there are radii here, and the last radius also decides the height of
// the heading.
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
// Eight electrons as four pairs on the diagonals, which keeps them clear of the outer shell's
// sites at 0, 90, 180 and 270 degrees.
const QList<Site> secondShell = {{45, {Dot::Black, Dot::Black}},
                                 {135, {Dot::Black, Dot::Black}},
                                 {225, {Dot::Black, Dot::Black}},
                                 {315, {Dot::Black, Dot::Black}}};

// Chlorine's outer shell: three pairs, and at the left the pair that is one short
// (or, in the chloride ion, completed by the gained electron).
QList<Site> chlorineOuterShell(Dot leftPartner)
{
    // The second dot of a site is placed clockwise of the first, so at 180 degrees leftPartner
    // stands just above the leftmost point of the shell and its black partner just below.
    return {{90, {Dot::Black, Dot::Black}},
            {0, {Dot::Black, Dot::Black}},
            {270, {Dot::Black, Dot::Black}},
            {180, {Dot::Black, leftPartner}}};
}

QFont pixelFont(int pixels, bool bold)
{
    // The 10 passed here has no effect on the result, because setPixelSize replaces the point
    // size. Pixel sizes keep the text in proportion to the figure's fixed coordinates whatever the
    // screen's resolution.
    QFont font = sansFont(10, bold);
    font.setPixelSize(pixels);
    return font;
}

// A charge stands raised beside its symbol, three fifths of its size.
QFont chargeFont(int pixels)
{
    // Whole-number division: a heading of 20 pixels gets a charge of 12, an equation symbol of 16
    // gets 9.
    return pixelFont(pixels * 3 / 5, true);
}

qreal chargeRise(int pixels)
{
    // How far the charge's baseline lies above the symbol's: 9 for 20 pixels, 7.2 for 16.
    return pixels * 0.45;
}

constexpr qreal chargeGap = 1;
constexpr int headingPixels = 20;
constexpr qreal headingGap = 12; // from the heading's baseline to the outer shell

qreal symbolAdvance(const ChargedText& text)
{
    return QFontMetricsF(pixelFont(text.pixels, true)).horizontalAdvance(text.symbol);
}

// Here left is the x of the atom's centre. The shells are given from the innermost outwards, and a
// shell's position in the list becomes its number in each dot.
AtomDiagram atom(const QString& symbol, const QString& charge, int protons, int neutrons,
                 qreal left, const QList<QList<Site>>& shells)
{
    AtomDiagram diagram{symbol, charge, protons, neutrons, {left, atomTop}, shellRadii, {}, {}};
    for (int shell = 0; shell < shells.size(); ++shell) {
        const qreal radius = shellRadii.at(shell);
        for (const Site& site : shells.at(shell)) {
            // Dots of a pair sit either side of the site, the gap measured along the shell.
            const qreal step = qRadiansToDegrees(pairGap / radius);
            // Starts half the spread before the site and steps back clockwise. On the radius of 60
            // a step is 9/60 radian, about 8.6 degrees, so a pair at 90 stands at about 94.3 and
            // 85.7; a lone dot has no spread and stands on the site itself.
            qreal angle = site.angle + step * (site.dots.size() - 1) / 2;
            for (Dot dot : site.dots) {
                const qreal rad = qDegreesToRadians(angle);
                // The sine is subtracted because y grows downwards on the painter while the angles
                // run counter-clockwise.
                const QPointF at(left + radius * qCos(rad), atomTop - radius * qSin(rad));
                diagram.dots.append({shell, at, dot});
                angle -= step;
            }
        }
    }
    diagram.heading = {symbol, charge, headingPixels, {}};
    // The width does not depend on the origin, so the heading can be measured while its origin is
    // still unset. Its baseline then falls at 96 - 60 - 12 = 24.
    const qreal width = diagram.heading.box().width();
    diagram.heading.origin = {left - width / 2, atomTop - shellRadii.last() - headingGap};
    return diagram;
}

// Draws in the painter's current pen, so the caller sets the colour. The font, gap and rise must
// match those in ChargedText::box, or the text would no longer fill the box that the layout gave
// it.
void drawCharged(QPainter& painter, const ChargedText& text)
{
    painter.setFont(pixelFont(text.pixels, true));
    painter.drawText(text.origin, text.symbol);
    if (!text.charge.isEmpty()) {
        painter.setFont(chargeFont(text.pixels));
        painter.drawText(QPointF(text.origin.x() + symbolAdvance(text) + chargeGap,
                                 text.origin.y() - chargeRise(text.pixels)),
                         text.charge);
    }
}

void drawAtom(QPainter& painter, const AtomDiagram& atom)
{
    const QPointF c = atom.centre;
    painter.setPen(QPen(Qt::black, 1.2));
    // The circles are drawn from the innermost outwards, so a filled one would cover those already
    // drawn inside it.
    painter.setBrush(Qt::NoBrush);
    for (qreal radius : atom.shellRadii)
        painter.drawEllipse(c, radius, radius);
    painter.drawEllipse(c, nucleusRadius, nucleusRadius);

    painter.setFont(pixelFont(10, true));
    const QRectF nucleus(c.x() - nucleusRadius, c.y() - nucleusRadius, 2 * nucleusRadius,
                         2 * nucleusRadius);
    // The protons take the upper half of the nucleus, set against its bottom, and the neutrons the
    // lower half, set against its top, so the two lines meet at the centre.
    painter.drawText(nucleus.adjusted(0, 4, 0, -nucleusRadius), Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("%1p").arg(atom.protons));
    painter.drawText(nucleus.adjusted(0, nucleusRadius, 0, -4), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("%1n").arg(atom.neutrons));

    // The dots come after the shells so that they cover the line beneath them; a hollow dot is
    // filled with white for the same reason.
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
        // The radius drawn is 4, and with the centres of a pair about 9 apart this leaves roughly
        // one pixel between the two dots.
        painter.drawEllipse(dot.centre, dotRadius + 0.5, dotRadius + 0.5);
    }

    // The last dot may have left the painter without a pen, and text is drawn in the pen's colour.
    painter.setPen(Qt::black);
    drawCharged(painter, atom.heading);
}

// One token of an equation line: a symbol with its charge, a sign, or the arrow.
// The ions of a formula stand close together.
struct Token {
    QString text;
    QString charge;
    bool arrow;
    // Closes the gap to the token before it; it has no effect on the first token of a line.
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

constexpr int equationPixels = 16;
constexpr qreal arrowLength = 30;
constexpr qreal arrowHeadLength = 8;
constexpr qreal arrowHeadHalf = 4;
constexpr qreal arrowDash = 4;
constexpr qreal arrowGap = 2.5;
constexpr qreal tokenGap = 7;
constexpr qreal joinedGap = 2;

// The tokens laid out on one line, centred across the figure.
Equation layOut(qreal baseline, const QList<Token>& tokens, int width)
{
    // Two passes: the first measures each item at x = 0, the second moves the items into place
    // once the total width is known. The line keeps one item per token, so an index means the same
    // in both lists.
    Equation line;
    for (const Token& token : tokens) {
        EquationItem item;
        item.arrow = token.arrow;
        if (token.arrow) {
            // The shaft runs 4.8 pixels above the baseline, level with the body of the text and
            // not under it.
            const qreal shaft = baseline - equationPixels * 0.3;
            item.box = QRectF(0, shaft - arrowHeadHalf, arrowLength, 2 * arrowHeadHalf);
        } else {
            item.text = {token.text, token.charge, equationPixels, {0, baseline}};
            item.box = item.text.box();
        }
        line.append(item);
    }
    // A gap belongs to the token on its right, so the first token adds none. The second pass must
    // add the same gaps, or the line would be off centre.
    qreal total = 0;
    for (qsizetype i = 0; i < line.size(); ++i)
        total += line.at(i).box.width() + (i == 0 ? 0 : tokens.at(i).joined ? joinedGap : tokenGap);

    qreal x = (width - total) / 2;
    for (qsizetype i = 0; i < line.size(); ++i) {
        EquationItem& item = line[i];
        if (i > 0)
            x += tokens.at(i).joined ? joinedGap : tokenGap;
        item.box.moveLeft(x);
        // The text is drawn from its origin and not from its box, so both have to move.
        item.text.origin.setX(x);
        x += item.box.width();
    }
    return line;
}

// A dashed shaft and a solid head, its tip at the box's right edge.
void drawArrow(QPainter& painter, const QRectF& box)
{
    const qreal y = box.center().y();
    const qreal width = 1.5;
    QPen dashes(Qt::black, width);
    dashes.setCapStyle(Qt::FlatCap);
    // Qt counts a dash pattern in pen widths, so dividing by the width gives dashes of 4 pixels
    // and gaps of 2.5. The flat cap matters too: a square one would lengthen each dash by 1.5 and
    // eat into the gap.
    dashes.setDashPattern({arrowDash / width, arrowGap / width});
    painter.setPen(dashes);
    // The shaft stops where the head begins, 22 pixels along the arrow's 30.
    painter.drawLine(QPointF(box.left(), y), QPointF(box.right() - arrowHeadLength, y));
    QPainterPath head;
    head.moveTo(box.right(), y);
    head.lineTo(box.right() - arrowHeadLength, y - arrowHeadHalf);
    head.lineTo(box.right() - arrowHeadLength, y + arrowHeadHalf);
    head.closeSubpath();
    painter.fillPath(head, Qt::black);
}

void drawAtoms(QPainter& painter, const QList<AtomDiagram>& atoms)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const AtomDiagram& diagram : atoms)
        drawAtom(painter, diagram);
}

QPixmap blankFigure(QSize size)
{
    // A new pixmap's contents are undefined until it is filled.
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    return pixmap;
}

const QString neutral = QStringLiteral("0");
const QString positive = QStringLiteral("+1");
// The escape takes exactly four hexadecimal digits, so this is the minus sign U+2212 followed by
// the digit 1.
const QString negative = QStringLiteral("\u22121");

} // namespace

QRectF ChargedText::box() const
{
    const QFontMetricsF base(pixelFont(pixels, true));
    qreal width = base.horizontalAdvance(symbol);
    qreal top = origin.y() - base.ascent();
    if (!charge.isEmpty()) {
        const QFontMetricsF small(chargeFont(pixels));
        width += chargeGap + small.horizontalAdvance(charge);
        // The raised charge may reach above the symbol, so the higher of the two tops counts. The
        // bottom is the symbol's descent alone.
        top = std::min(top, origin.y() - chargeRise(pixels) - small.ascent());
    }
    return {origin.x(), top, width, origin.y() + base.descent() - top};
}

QList<AtomDiagram> figure1Atoms()
{
    // Sodium's single outer dot is at angle 0, the side facing chlorine, whose open place is at
    // 180. The dots add up to the protons, 2 + 8 + 1 = 11, and for chlorine 2 + 8 + 7 = 17 without
    // the hollow one.
    return {atom(QStringLiteral("Na"), neutral, 11, 12, sodiumLeft,
                 {firstShell, secondShell, {{0, {Dot::Red}}}}),
            atom(QStringLiteral("Cl"), neutral, 17, 18, chlorineLeft,
                 {firstShell, secondShell, chlorineOuterShell(Dot::Hollow)})};
}

QList<AtomDiagram> figure2Atoms()
{
    // The same sites as in figure 1 with the two marked dots exchanged, so the electron is seen to
    // have changed sides while the proton and neutron numbers stay.
    return {atom(QStringLiteral("Na"), positive, 11, 12, sodiumLeft,
                 {firstShell, secondShell, {{0, {Dot::Hollow}}}}),
            atom(QStringLiteral("Cl"), negative, 17, 18, chlorineLeft,
                 {firstShell, secondShell, chlorineOuterShell(Dot::Red)})};
}

QPixmap paintFigure1()
{
    QPixmap pixmap = blankFigure(figure1Size);
    QPainter painter(&pixmap);
    drawAtoms(painter, figure1Atoms());
    return pixmap;
}

QList<Equation> figure2Equations()
{
    const QString na = QStringLiteral("Na");
    const QString cl = QStringLiteral("Cl");
    const Token minus = symbol(QStringLiteral("\u2212"));
    const Token plus = symbol(QStringLiteral("+"));
    const Token electron = symbol(QStringLiteral("e"));
    const int width = figure2Size.width();
    // The baselines are 28 apart and start below the outer shells, whose lowest point is at 96 +
    // 60 = 156.
    return {
        layOut(194, {symbol(na, neutral), minus, electron, arrow(), symbol(na, positive)}, width),
        layOut(222, {symbol(cl, neutral), plus, electron, arrow(), symbol(cl, negative)}, width),
        layOut(250,
               {symbol(na, positive), plus, symbol(cl, negative), arrow(), symbol(na, positive),
                joinedSymbol(cl, negative)},
               width)};
}

QPixmap paintFigure2()
{
    QPixmap pixmap = blankFigure(figure2Size);
    QPainter painter(&pixmap);
    drawAtoms(painter, figure2Atoms());
    for (const Equation& line : figure2Equations()) {
        for (const EquationItem& item : line) {
            if (item.arrow) {
                drawArrow(painter, item.box);
            } else {
                // drawArrow leaves its dashed pen on the painter, so each text sets its own.
                painter.setPen(Qt::black);
                drawCharged(painter, item.text);
            }
        }
    }
    return pixmap;
}

QString figure1Description()
{
    // Fixed text, not derived from figure1Atoms: a change to the dots or numbers there has to be
    // repeated here by hand.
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
