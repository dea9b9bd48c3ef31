/*
 * Turns marked answers into label text, a colour and words for a screen reader. show keeps the
 * parts so that a later press of the button can build the steps from them, and clear drops them.
 * Both ways of filling the label set the text first, then scroll, fit and scroll again.
 */
#include "verdictview.h"

#include "announcement.h"
#include "geometry.h"
#include "scrollintoview.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace ionora {

namespace {

const QString rightSign = QStringLiteral("\u2713 ");
const QString wrongSign = QStringLiteral("\u2717 ");
const QString wrongWords = QStringLiteral("Wrong: ");

QString headed(const VerdictView::Part& part, const QString& text)
{
    return part.heading.isEmpty() ? text : part.heading + QStringLiteral(": ") + text;
}

} // namespace

VerdictView::VerdictView(QLabel* label, QPushButton* how)
    : QObject(label)
    , m_label(label)
    , m_how(how)
    , m_size(label->size())
{
    // The button stays hidden until show finds steps to offer.
    m_how->hide();
    connect(m_how, &QPushButton::clicked, this, &VerdictView::showSteps);
}

QString VerdictView::show(const QList<Part>& parts)
{
    m_parts = parts;
    QStringList shown;
    QStringList spoken;
    int right = 0;
    bool steps = false;
    for (const Part& part : parts) {
        shown << headed(part, (part.right ? rightSign : wrongSign) + part.text);
        spoken << headed(part, part.right ? part.text : wrongWords + part.text);
        right += part.right ? 1 : 0;
        steps |= !part.right && !part.steps.isEmpty();
    }
    m_label->setText(shown.join(QLatin1Char('\n')));
    // fitText measures how much of the label is in view, so the label is scrolled to first; its
    // new size may then need a second scroll.
    bringIntoView(m_label, QApplication::focusWidget());
    fitText();
    bringIntoView(m_label, QApplication::focusWidget());
    const QString said = spoken.join(QLatin1Char(' '));
    m_label->setAccessibleName(said);
    // Mixed results get black; with no parts at all both counts are 0 and this first branch is
    // taken.
    if (right == parts.size())
        setTextColour(m_label, rightColour());
    else if (right == 0)
        setTextColour(m_label, wrongColour());
    else
        setTextColour(m_label, Qt::black);
    // One wrong part with steps is enough, the same test by which showSteps picks its parts.
    m_how->setVisible(steps);
    return said;
}

void VerdictView::clear()
{
    m_parts.clear();
    m_label->clear();
    m_label->setAccessibleName(QString());
    // With the text now empty, this gives the label back its original width.
    fitText();
    m_how->hide();
}

// The label as wide as its place, or as what of it is in view where the window is
// scrolled (a large scale), so that the text wraps where it is seen; as tall as its
// place, or as its text where the text needs more: the steps are longer than a verdict.
void VerdictView::fitText()
{
    int width = m_size.width();
    if (!m_label->text().isEmpty()) {
        const int seen = visibleWidth(m_label);
        // For a label 300 wide, 200 in view gives 200, but 100 gives 150: it never gets narrower
        // than half. When nothing is reported in view the full width stays.
        if (seen > 0)
            width = std::clamp(seen, m_size.width() / 2, m_size.width());
    }
    m_label->resize(width, std::max(m_size.height(), m_label->heightForWidth(width)));
}

void VerdictView::showSteps()
{
    QStringList shown;
    QStringList spoken;
    for (const Part& part : m_parts) {
        if (part.right || part.steps.isEmpty())
            continue;
        shown << headed(part, part.steps.join(QLatin1Char('\n')));
        spoken << headed(part, part.steps.join(QLatin1Char(' ')));
    }
    if (shown.isEmpty())
        return;
    m_label->setText(shown.join(QLatin1Char('\n')));
    // The button just pressed is kept in sight along with the steps, where both fit.
    bringIntoView(m_label, m_how);
    fitText();
    bringIntoView(m_label, m_how);
    m_label->setAccessibleName(spoken.join(QLatin1Char(' ')));
    setTextColour(m_label, Qt::black);
    // Spoken from here, as a click has no caller to take the words that show returns.
    announce(m_how, spoken.join(QLatin1Char(' ')));
}

} // namespace ionora
