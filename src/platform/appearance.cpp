#include "appearance.h"

#include "fonts.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace ionora {

namespace {

// The platform style with these changes:
// - option buttons get a classic small indicator close to their text, so that the
//   captions of the group options fit the widths the windows were drawn with;
// - the buttons of message boxes carry no icons (some desktops put a tick on "OK"):
//   a message box is its text and a plain "OK";
// - every child window's frame asks the style for its title-bar icons, which the
//   style reads from its picture files each time; keeping them after the first
//   request makes opening a window that much cheaper;
// - the command of the menu bar that has the keyboard focus (after Alt, moved with
//   the arrow keys) is drawn as the command of an open menu is: the platform style
//   marks it only while a menu is open, and the program's commands open none.
class IonoraStyle : public QProxyStyle {
public:
    explicit IonoraStyle(QStyle* base)
        : QProxyStyle(base)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 13;
        case PM_RadioButtonLabelSpacing:
            return 3;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) &&
            qobject_cast<const QMenuBar*>(widget) && widget->hasFocus()) {
            QStyleOptionMenuItem focused(*item);
            focused.state |= State_Sunken;
            QProxyStyle::drawControl(element, &focused, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        if (option)
            return QProxyStyle::standardIcon(icon, option, widget);
        auto it = m_icons.constFind(icon);
        if (it == m_icons.constEnd())
            it = m_icons.insert(icon, QProxyStyle::standardIcon(icon, nullptr, widget));
        return it.value();
    }

private:
    mutable QHash<int, QIcon> m_icons;
};

} // namespace

QStyle* programStyle(QStyle* base)
{
    return new IonoraStyle(base);
}

void setUpAppearance()
{
    installFontSubstitutes();
    QApplication::setStyle(programStyle());
}

} // namespace ionora
