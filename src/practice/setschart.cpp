/*
 * Passes each call on to a function looked up by name in the chart module; when the lookup gives
 * null, create returns nullptr and show does nothing.
 */
#include "setschart.h"

#include "platform/chartmodule.h"

namespace ionora {

namespace {

using Create = QWidget* (*)(QWidget* parent);
using Show = void (*)(QWidget* chart, const QPointF* points, int count, qint64 first, qint64 last);

} // namespace

QWidget* SetsChart::create(const QString& installFolder, QWidget* parent)
{
    const auto create = ChartModule::function<Create>(installFolder, "ionora_sets_chart_create");
    return create ? create(parent) : nullptr;
}

void SetsChart::show(QWidget* chart, const QList<QPointF>& points, qint64 first, qint64 last)
{
    // A chart exists only where the module was loaded.
    const auto show = ChartModule::function<Show>({}, "ionora_sets_chart_show");
    // The module gets a bare pointer into the caller's list, with the length passed separately.
    if (chart && show)
        show(chart, points.constData(), int(points.size()), first, last);
}

} // namespace ionora
