// The module that draws the program's charts with Qt Charts, loaded by ChartModule when
// the first chart is made: My Progress's finished sets and the class report's rules
// broken. It knows nothing of the program: it makes chart views and shows what it is
// given.

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHorizontalBarSeries>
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

extern "C" Q_DECL_EXPORT QWidget* ionora_rules_chart_create(QWidget* parent)
{
    auto* view = new QChartView(new QChart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// The rules as bars, the first at the top, each as long as the times it was broken.
extern "C" Q_DECL_EXPORT void ionora_rules_chart_show(QWidget* widget, const QString* rules,
                                                      const int* times, int count)
{
    auto* view = qobject_cast<QChartView*>(widget);
    if (!view)
        return;
    auto* bars = new QBarSet(QStringLiteral("Times broken"));
    QStringList categories;
    // A bar chart draws its first category at the bottom.
    for (int i = count - 1; i >= 0; --i) {
        *bars << times[i];
        categories << rules[i];
    }
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Rules broken"));
    chart->legend()->hide();
    auto* series = new QHorizontalBarSeries;
    series->append(bars);
    chart->addSeries(series);
    auto* ruleAxis = new QBarCategoryAxis;
    ruleAxis->append(categories);
    chart->addAxis(ruleAxis, Qt::AlignLeft);
    series->attachAxis(ruleAxis);
    auto* countAxis = new QValueAxis;
    countAxis->setLabelFormat(QStringLiteral("%d"));
    countAxis->setMin(0);
    chart->addAxis(countAxis, Qt::AlignBottom);
    series->attachAxis(countAxis);
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}
