/*
 * Scrolls an MDI area just far enough to show a widget. Focus changes, the first activation of a
 * window and bringIntoView all end in scrollToShow, which measures places in viewport coordinates
 * and moves each scroll bar by what shiftToShow returns. Places are therefore valid only until the
 * next scroll and are measured afresh each time.
 */
#include "scrollintoview.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>
#include <QVariant>
#include <algorithm>

namespace ionora {

namespace {

// How far to scroll so that the span [from, to) is in [0, size): its start first.
int shiftToShow(int from, int to, int size)
{
    // A span 50 to 130 in a view of 100 moves by min(30, 50) = 30. One from 20 to 150 cannot fit,
    // so it moves by min(50, 20) = 20, which puts its start at 0.
    if (to > size && from > 0)
        return std::min(to - size, from);
    return from < 0 ? from : 0;
}

void scrollToShow(QMdiArea* area, QRect place)
{
    QWidget* view = area->viewport();
    // QRect::right() is the last pixel inside, so one more gives the exclusive end.
    const int dx = shiftToShow(place.left(), place.right() + 1, view->width());
    const int dy = shiftToShow(place.top(), place.bottom() + 1, view->height());
    if (dx != 0)
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
    if (dy != 0)
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
}

QRect placeIn(QWidget* view, QWidget* widget)
{
    return QRect(widget->mapTo(view, QPoint(0, 0)), widget->size());
}

void scrollToShow(QMdiArea* area, QWidget* widget)
{
    scrollToShow(area, placeIn(area->viewport(), widget));
}

} // namespace

void keepFocusInView(QMdiArea* area)
{
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (now && area->viewport()->isAncestorOf(now) && !qobject_cast<QMdiSubWindow*>(now))
            scrollToShow(area, now);
    });
    // A window seen for the first time starts at its top-left corner.
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [area](QMdiSubWindow* window) {
        static const char* const seen = "ionoraScrolledToTopLeft";
        if (!window || window->property(seen).toBool())
            return;
        // The mark stays on the window, so later activations leave the scroll position alone.
        window->setProperty(seen, true);
        // Once the window has its place and size, which the area lays out after this.
        QTimer::singleShot(0, window, [area, window] {
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
            // Going to the corner can push the focused control out of view, so it is shown again
            // afterwards.
            if (QWidget* focus = QApplication::focusWidget(); focus && window->isAncestorOf(focus))
                scrollToShow(area, focus);
        });
    });
}

static QMdiArea* areaOf(QWidget* widget)
{
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        // The nearest area decides: a widget in it but outside its viewport, such as a scroll bar,
        // counts as in none.
        if (auto* area = qobject_cast<QMdiArea*>(up))
            return area->viewport()->isAncestorOf(widget) ? area : nullptr;
    }
    return nullptr;
}

int visibleWidth(QWidget* widget)
{
    QMdiArea* area = areaOf(widget);
    if (!area)
        return 0;
    const int left = widget->mapTo(area->viewport(), QPoint(0, 0)).x();
    return left < 0 ? 0 : area->viewport()->width() - left;
}

void bringIntoView(QWidget* widget, QWidget* alsoShown)
{
    QMdiArea* area = areaOf(widget);
    if (!area)
        return;
    QRect place = placeIn(area->viewport(), widget);
    if (alsoShown && area->viewport()->isAncestorOf(alsoShown)) {
        // The united rectangle is used only if it fits both ways; otherwise the widget alone is
        // shown.
        const QRect both = place | placeIn(area->viewport(), alsoShown);
        if (both.width() <= area->viewport()->width() &&
            both.height() <= area->viewport()->height())
            place = both;
    }
    scrollToShow(area, place);
}

} // namespace ionora
