#include "setschart.h"

#include <QDir>
#include <QLibrary>

namespace ionora {

const QString SetsChart::moduleName = QStringLiteral("modules/ionora_charts.so");

namespace {

using Create = QWidget* (*)(QWidget* parent);
using Show = void (*)(QWidget* chart, const QPointF* points, int count, qint64 first, qint64 last);

struct Module {
    Create create = nullptr;
    Show show = nullptr;
};

// The module's two functions, looked up once; none where it is missing or not ours.
const Module& module(const QString& installFolder)
{
    static Module loaded = [&] {
        Module found;
        // Kept loaded for the rest of the run.
        static QLibrary library(QDir(installFolder).filePath(SetsChart::moduleName));
        if (!library.load())
            return found;
        const auto create = reinterpret_cast<Create>(library.resolve("ionora_sets_chart_create"));
        const auto show = reinterpret_cast<Show>(library.resolve("ionora_sets_chart_show"));
        if (create && show)
            found = {create, show};
        return found;
    }();
    return loaded;
}

} // namespace

QWidget* SetsChart::create(const QString& installFolder, QWidget* parent)
{
    const Module& charts = module(installFolder);
    return charts.create ? charts.create(parent) : nullptr;
}

void SetsChart::show(QWidget* chart, const QList<QPointF>& points, qint64 first, qint64 last)
{
    // A chart exists only where the module was loaded.
    const Module& charts = module({});
    if (chart && charts.show)
        charts.show(chart, points.constData(), int(points.size()), first, last);
}

} // namespace ionora
