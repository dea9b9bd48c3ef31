#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ionora {

// Has a screen reader speak a result once, the result of what the student just did
// with origin (a button pressed, an answer checked). The keyboard focus stays where
// it is. The text is what the student would read on the screen: "NaF, sodium
// fluoride". Nothing visible changes, and without a screen reader nothing happens
// that anyone notices. The screen reader reads the text when it gets to it, so a
// second call made at once replaces the first: whatever belongs together (a verdict
// and a score) is one call.
void announce(QWidget* origin, const QString& text);

// What is shown, said in one breath: the parts that are not empty, with a comma
// between them ("NaF, sodium fluoride"), or only a blank after a part that ends its
// own sentence (a verdict).
QString spokenTogether(const QStringList& parts);

} // namespace ionora
