#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace ionora::test {

class InstallFolder;

// The install folder's ion list as it was before answers were marked: each line cut
// back to the code, the formula with and without its charge, and the name. The windows
// then offer no answer boxes.
void writeIonsWithoutMarking(const InstallFolder& folder);

// The names of the window's controls in the order Tab moves through them, from the
// first that takes the focus that way.
QStringList tabOrder(QWidget* form);

// Types the text into the box, then presses Enter there.
void typeAndEnter(QLineEdit* box, const QString& text);

// As many characters as a clipboard may hold, well past any answer's length.
QString megabyteOfText();

// The contrast of a text colour on a background as the web's accessibility guidelines
// measure it: from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& text, const QColor& background);

} // namespace ionora::test
