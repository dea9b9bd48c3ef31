/*
 * Builds a form's labelled answer boxes and wrapped text labels from places in twips, and reads
 * back what was typed. The widgets are children of the form, which deletes them, so callers must
 * not keep the returned pointers beyond its life.
 */
#include "answerbox.h"

#include "geometry.h"

#include <QLabel>
#include <QLineEdit>

namespace ionora {

namespace {

void place(QWidget* widget, const QRect& twipsPlace)
{
    placeTwips(widget, twipsPlace.x(), twipsPlace.y(), twipsPlace.width(), twipsPlace.height());
}

} // namespace

QLineEdit* addAnswerBox(QWidget* form, const QString& name, const QString& caption, int maxLength,
                        const QFont& labelFont, const QFont& boxFont, const QRect& labelTwips,
                        const QRect& boxTwips)
{
    auto* label = new QLabel(caption, form);
    // The label's object name follows from the box's: "Mass" gives "MassLabel".
    label->setObjectName(name + QStringLiteral("Label"));
    label->setFont(labelFont);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(label, labelTwips);

    auto* box = new QLineEdit(form);
    box->setObjectName(name);
    box->setFont(boxFont);
    box->setMaxLength(maxLength);
    place(box, boxTwips);
    label->setBuddy(box);
    return box;
}

QLabel* addWrappedLabel(QWidget* form, const QString& name, const QFont& font,
                        const QRect& twipsPlace)
{
    auto* label = new QLabel(form);
    label->setObjectName(name);
    label->setFont(font);
    // Without this QLabel guesses the format, and a text that looks like markup would be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(label, twipsPlace);
    return label;
}

QString typedAnswer(const QLineEdit* box)
{
    return box->text().trimmed();
}

} // namespace ionora
