#include "openlink.h"

#include "platform/clickwatcher.h"
#include "platform/geometry.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QUrl>

namespace ionora {

namespace {

// The blue of a link, &HFF0000 as the layouts write it.
constexpr QRgb linkBlue = fromBgr(0xFF0000);

const char linkLabelProperty[] = "ionoraLinkLabel";
const char linkTopicProperty[] = "ionoraLinkTopic";

// What assistive tools see of a link label: a link named by its topic and its address,
// whose press action opens it.
class LinkLabelAccessible : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        QString value = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && value.isEmpty()) {
            const QString topic = label()->property(linkTopicProperty).toString();
            value = topic.isEmpty() ? label()->text()
                                    : QStringLiteral("%1, %2").arg(topic, label()->text());
        }
        return value;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            OpenLink(label()->text());
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// A link label from the keyboard: Tab reaches it, a dotted frame in the link's blue
// shows it has the focus, and Enter or Space opens the address it shows. A click
// gives it no focus, and the frame shows only once the keyboard has moved the focus
// in its window, so a mouse user sees no frame.
class LinkKeys : public QObject {
public:
    explicit LinkKeys(QLabel* label)
        : QObject(label)
        , m_label(label)
    {
        label->setFocusPolicy(Qt::TabFocus);
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_label)
            return false;
        if (event->type() == QEvent::KeyPress)
            return keyPressed(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::Paint && m_label->hasFocus()) {
            // The label draws itself, then the frame goes over it.
            static_cast<QObject*>(m_label)->event(event);
            drawFocusFrame();
            return true;
        }
        return false;
    }

private:
    bool keyPressed(QKeyEvent* key)
    {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (!key->isAutoRepeat())
                OpenLink(m_label->text());
            return true;
        default:
            return false;
        }
    }

    void drawFocusFrame()
    {
        if (!m_label->window()->testAttribute(Qt::WA_KeyboardFocusChange))
            return;
        QPainter painter(m_label);
        painter.setPen(QPen(m_label->palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(m_label->rect().adjusted(0, 0, -1, -1));
    }

    QLabel* m_label;
};

QAccessibleInterface* linkLabelAccessible(const QString& /*className*/, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    if (label && label->property(linkLabelProperty).toBool())
        return new LinkLabelAccessible(label);
    return nullptr;
}

void installLinkAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(linkLabelAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void OpenLink(const QString& text)
{
    QDesktopServices::openUrl(QUrl(text));
}

void makeLinkLabel(QLabel* label, const QString& address, LinkBackground background)
{
    installLinkAccessibility();
    const bool clickWired = isLinkLabel(label);
    label->setProperty(linkLabelProperty, true);

    // 1. Automatic size, on one line.
    label->setWordWrap(false);
    label->setTextFormat(Qt::PlainText);
    // 2. The address.
    label->setText(address);
    // 3. Blue text.
    setTextColour(label, QColor(linkBlue));
    // 4. Underlined.
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    // 5. For some windows, a white background.
    if (background == LinkBackground::White)
        setBackground(label, Qt::white);

    label->setCursor(Qt::PointingHandCursor);
    if (!clickWired) {
        QObject::connect(new ClickWatcher(label), &ClickWatcher::clicked, label,
                         [label] { OpenLink(label->text()); });
        new LinkKeys(label);
    }
    label->adjustSize();
}

void setLinkText(QLabel* label, const QString& address)
{
    label->setText(address);
    label->adjustSize();
}

void setLinkTopic(QLabel* label, const QString& topic)
{
    label->setProperty(linkTopicProperty, topic);
}

bool isLinkLabel(const QLabel* label)
{
    return label->property(linkLabelProperty).toBool();
}

} // namespace ionora
