#include "appearance.h"

#include "fonts.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace ionora {

namespace {

// Every child window's frame asks the style for its title-bar icons, which the
// style reads from its picture files each time. Keeping them after the first
// request makes opening a window that much cheaper.
class IconCachingStyle : public QProxyStyle {
public:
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
    QApplication::setStyle(new IconCachingStyle);
}

} // namespace ionora
