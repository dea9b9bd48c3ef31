#include "readingorder.h"

#include <QLabel>
#include <QList>
#include <algorithm>

namespace ionora {

namespace {

struct Placed {
    QRect place;
    int lineHeight;
    QString text;
};

// Two labels stand on one line when the upper one reaches down past the middle of the
// lower one's first line.
bool onOneLine(const Placed& upper, const Placed& lower)
{
    return lower.place.top() < upper.place.top() + std::max(1, upper.lineHeight / 2);
}

} // namespace

QString readingOrderText(const QWidget* window)
{
    QList<Placed> labels;
    const auto all = window->findChildren<QLabel*>();
    for (const QLabel* label : all) {
        QString text = label->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text = text.trimmed();
        if (text.isEmpty() || !label->isVisibleTo(window))
            continue;
        const QRect place(label->mapTo(window, QPoint(0, 0)), label->size());
        labels.append({place, label->fontMetrics().height(), text});
    }
    std::stable_sort(labels.begin(), labels.end(), [](const Placed& a, const Placed& b) {
        return a.place.top() < b.place.top();
    });

    QString said;
    for (qsizetype start = 0; start < labels.size();) {
        // A line: the first label left and every later one that stands beside it.
        qsizetype end = start + 1;
        while (end < labels.size() && onOneLine(labels[start], labels[end]))
            ++end;
        std::stable_sort(
            labels.begin() + start, labels.begin() + end,
            [](const Placed& a, const Placed& b) { return a.place.left() < b.place.left(); });
        QStringList line;
        for (qsizetype k = start; k < end; ++k)
            line.append(labels[k].text);
        if (!said.isEmpty())
            said += u'\n';
        said += line.join(u' ');
        start = end;
    }
    return said;
}

} // namespace ionora
