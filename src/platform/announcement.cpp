#include "announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace ionora {

namespace {

// The notice a window gives of a result, and the bar that holds it. Neither takes any
// room or the focus, and neither is drawn: they are there for assistive tools only.
class ResultBar : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class ResultNotice : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

QAccessibleInterface* resultAccessible(const QString&, QObject* object)
{
    if (auto* bar = qobject_cast<ResultBar*>(object))
        return new QAccessibleWidget(bar, QAccessible::StatusBar);
    if (auto* notice = qobject_cast<ResultNotice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    return nullptr;
}

QWidget* makeUntouchable(QWidget* widget)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setGeometry(0, 0, 0, 0);
    return widget;
}

ResultNotice* noticeOf(QWidget* window)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&resultAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    auto* notice = window->findChild<ResultNotice*>(QStringLiteral("ionoraResult"));
    if (notice)
        return notice;
    auto* bar = new ResultBar(window);
    bar->setObjectName(QStringLiteral("ionoraResultBar"));
    makeUntouchable(bar);
    notice = new ResultNotice(bar);
    notice->setObjectName(QStringLiteral("ionoraResult"));
    makeUntouchable(notice);
    notice->hide();
    bar->show();
    return notice;
}

} // namespace

// A result is told as a notice that appears in a status bar of the window. Orca 43
// speaks a notification object as it comes into view, and one that lies in a status
// bar by its name alone, without the word "notification"; the focus stays where it
// is. The ways that look more direct do not speak with Qt 6.4: it reports a changed
// name or description over AT-SPI with the object where Orca expects the new text,
// Orca passes over text changes of labels that do not have the focus, and Qt 6.4 has
// no announcement event.
void announce(QWidget* origin, const QString& text)
{
    if (!origin || text.isEmpty())
        return;
    ResultNotice* notice = noticeOf(origin->window());
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}

QString spokenTogether(const QStringList& parts)
{
    QString said;
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        if (!said.isEmpty()) {
            // A verdict ends its own sentence; a comma after its full stop would be
            // read as a second pause.
            const QChar last = said.back();
            said += (last == u'.' || last == u'!' || last == u'?') ? QStringLiteral(" ")
                                                                  : QStringLiteral(", ");
        }
        said += part;
    }
    return said;
}

} // namespace ionora

#include "announcement.moc"
