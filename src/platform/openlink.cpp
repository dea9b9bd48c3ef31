#include "openlink.h"

#include "platform/geometry.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

namespace ionora {

namespace {

// The blue of a link, &HFF0000 as the layouts write it.
constexpr QRgb linkBlue = fromBgr(0xFF0000);

const char linkLabelProperty[] = "ionoraLinkLabel";

// Turns a left press and release on the same label into one opening of its text.
// The second press of a double-click arrives together with a double-click event,
// which cancels it, so that a double-click opens the link once.
class LinkClick : public QObject {
public:
    explicit LinkClick(QLabel* label)
        : QObject(label)
        , m_label(label)
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_label)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_pressed = true;
            break;
        case QEvent::MouseButtonDblClick:
            m_pressed = false;
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                break;
            const bool click = m_pressed && m_label->rect().contains(mouse->position().toPoint());
            m_pressed = false;
            if (click)
                OpenLink(m_label->text());
            break;
        }
        case QEvent::FontChange:
            m_label->adjustSize();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLabel* m_label;
    bool m_pressed = false;
};

// What assistive tools see of a link label: a link named by its address, whose
// press action opens it.
class LinkLabelAccessible : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        QString value = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && value.isEmpty())
            value = label()->text();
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
    if (!clickWired)
        new LinkClick(label);
    label->adjustSize();
}

void setLinkText(QLabel* label, const QString& address)
{
    label->setText(address);
    label->adjustSize();
}

bool isLinkLabel(const QLabel* label)
{
    return label->property(linkLabelProperty).toBool();
}

} // namespace ionora
