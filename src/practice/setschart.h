#pragma once

#include <QList>
#include <QPointF>
#include <QString>

class QWidget;

namespace ionora {

// The chart of finished sets in My Progress. Qt Charts draws it, from a module of its
// own beside the program (modules/ionora_charts.so in the install folder), loaded when the first
// chart is made: starting the program never loads Qt Charts. Where the module cannot be
// loaded there is no chart, and the window's table and sentence say everything.
class SetsChart {
public:
    static const QString moduleName; // "modules/ionora_charts.so", in the install folder

    // A new chart, titled, with no points; nullptr without the module.
    static QWidget* create(const QString& installFolder, QWidget* parent);
    // Shows the sets: x in milliseconds since 1970, y the share right in per cent,
    // over the time from first to last.
    static void show(QWidget* chart, const QList<QPointF>& points, qint64 first, qint64 last);
};

} // namespace ionora
