// The module that draws My Progress's chart of finished sets with Qt Charts, loaded by
// SetsChart when the first chart is made. It knows nothing of the program: it makes a
// chart view and shows the points it is given.

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

extern "C" Q_DECL_EXPORT QWidget* ionora_sets_chart_create(QWidget* parent)
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(QStringLiteral("Finished sets: per cent right"));
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

extern "C" Q_DECL_EXPORT void ionora_sets_chart_show(QWidget* widget, const QPointF* points,
                                                     int count, qint64 first, qint64 last)
{
    auto* view = qobject_cast<QChartView*>(widget);
    if (!view)
        return;
    QChart* chart = view->chart();
    chart->removeAllSeries();
    // A chart gives a removed axis back to the caller.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    auto* series = new QLineSeries;
    series->setPointsVisible(true);
    for (int i = 0; i < count; ++i)
        series->append(points[i]);
    chart->addSeries(series);
    auto* time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("MMM d"));
    auto* share = new QValueAxis;
    share->setRange(0, 100);
    share->setLabelFormat(QStringLiteral("%d %%"));
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(share, Qt::AlignLeft);
    series->attachAxis(time);
    series->attachAxis(share);
    time->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(last));
}
