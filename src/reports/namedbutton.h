#pragma once

#include <QPushButton>

namespace ionora {

// A push button named for tests and assistive tools, that Enter in another control
// does not press.
inline QPushButton* namedButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace ionora
