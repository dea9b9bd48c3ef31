#pragma once

#include <QList>
#include <QPointF>
#include <QString>

class QWidget;

namespace ionora {

// The chart of finished sets in My Progress, drawn by the chart module (ChartModule):
// where the module cannot be loaded there is no chart.
class SetsChart {
public:

    // A new chart, titled, with no points; nullptr without the module.
    static QWidget* create(const QString& installFolder, QWidget* parent);
    // Shows the sets: x in milliseconds since 1970, y the share right in per cent,
    // over the time from first to last.
    static void show(QWidget* chart, const QList<QPointF>& points, qint64 first, qint64 last);
};

} // namespace ionora
