/*
 * Gives the window tests an ion list in its older shape, the order of controls that Tab follows,
 * keyboard input for an answer box, and two plain values: a long text and a colour contrast.
 */
#include "typedanswers.h"

#include "installfolder.h"

#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace ionora::test {

void writeIonsWithoutMarking(const InstallFolder& folder)
{
    const QString name = QStringLiteral("ions.tsv");
    QByteArrayList lines = folder.read(name).split('\n');
    for (QByteArray& line : lines) {
        const bool crlf = line.endsWith('\r');
        // The CR is cut off before the split and put back after the join, so it never ends up
        // inside a field. The empty piece after the last line feed stays empty, which keeps the
        // file's final line end.
        QByteArrayList fields = line.chopped(crlf ? 1 : 0).split('\t');
        line = fields.mid(0, 4).join('\t') + (crlf ? "\r" : "");
    }
    folder.write(name, lines.join('\n'));
}

QStringList tabOrder(QWidget* form)
{
    QStringList names;
    QWidget* widget = form;
    // The focus chain is a ring, so the walk ends on coming back to the form.
    do {
        widget = widget->nextInFocusChain();
        if (form->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isVisibleTo(form))
            names << widget->objectName();
    } while (widget != form);
    return names;
}

void typeAndEnter(QLineEdit* box, const QString& text)
{
    // Characters that no key of the test's keyboard gives (subscript digits) go in as
    // an input method puts them.
    const bool keyed =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (keyed)
        QTest::keyClicks(box, text);
    else
        box->insert(text);
    QTest::keyClick(box, Qt::Key_Return);
}

QString megabyteOfText()
{
    return QString(1 << 20, QLatin1Char('x'));
}

double contrastRatio(const QColor& text, const QColor& background)
{
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double a = luminance(text) + 0.05;
    const double b = luminance(background) + 0.05;
    // Black on white gives 1.05 / 0.05 = 21, whichever of the two is the text.
    return std::max(a, b) / std::min(a, b);
}

} // namespace ionora::test
