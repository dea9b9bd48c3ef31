#pragma once

#include <QRect>
#include <QString>
#include <initializer_list>

class QAbstractButton;
class QFont;
class QLabel;
class QLineEdit;
class QWidget;

namespace ionora {

// A one-line box in which the student types an answer, with its label to the left,
// its text set against the box. The label is the box's buddy, so a screen reader names
// the box by it. It has no access key: with a screen reader running, the release of Alt
// after Alt+letter can reach the menu bar after the box took the focus, and the menu
// bar then takes the keys typed next. The box takes no more than maxLength
// characters, typed or pasted. Places in twips.
QLineEdit* addAnswerBox(QWidget* form, const QString& name, const QString& caption, int maxLength,
                        const QFont& labelFont, const QFont& boxFont, const QRect& labelTwips,
                        const QRect& boxTwips);

// A label of plain text wrapped at its width, from its top-left corner: a verdict, a
// score, directions. Empty until its text is set.
QLabel* addWrappedLabel(QWidget* form, const QString& name, const QFont& font,
                        const QRect& twipsPlace);

// Letters, digits and signs typed while the focus is on one of the buttons go into the
// box, which takes the focus: a student answers at once after "Next Example". Space and
// Enter still press the button, and keys with Ctrl or Alt keep their meaning.
void forwardTyping(std::initializer_list<QAbstractButton*> buttons, QLineEdit* box);

// What the student typed: blanks at either end do not count, so a box of blanks
// holds nothing.
QString typedAnswer(const QLineEdit* box);

} // namespace ionora
