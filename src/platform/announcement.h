#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ionora {

// Has a screen reader speak a result once, the result of what the student just did
// with origin (a button pressed, an answer checked). The keyboard focus stays where
// it is. The text is what the student would read on the screen: "NaF, sodium
// fluoride". Nothing visible changes, and without a screen reader nothing happens
// that anyone notices.
void announce(QWidget* origin, const QString& text);

// What is shown, said in one breath: the parts that are not empty, with a comma
// between them ("NaF, sodium fluoride").
QString spokenTogether(const QStringList& parts);

} // namespace ionora
