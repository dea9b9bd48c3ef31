#include "appearance.h"

#include "fonts.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace ionora {

namespace {

// The platform style with two changes:
// - option buttons get a classic small indicator close to their text, so that the
//   captions of the group options fit the widths the windows were drawn with;
// - every child window's frame asks the style for its title-bar icons, which the
//   style reads from its picture files each time; keeping them after the first
//   request makes opening a window that much cheaper.
class IonoraStyle : public QProxyStyle {
public:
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

void setUpAppearance()
{
    installFontSubstitutes();
    QApplication::setStyle(new IonoraStyle);
}

} // namespace ionora
