#include "answerbox.h"

#include "geometry.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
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
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(label, twipsPlace);
    return label;
}

namespace {

class TypingForwarder : public QObject {
public:
    explicit TypingForwarder(QLineEdit* box)
        : QObject(box)
        , m_box(box)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool typing =
            !text.isEmpty() && text.front().isPrint() && text != QLatin1String(" ") &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!typing || !m_box->isVisible() || !m_box->isEnabled())
            return QObject::eventFilter(watched, event);
        m_box->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(m_box, key);
        return true;
    }

private:
    QLineEdit* m_box;
};

} // namespace

void forwardTyping(std::initializer_list<QAbstractButton*> buttons, QLineEdit* box)
{
    auto* forwarder = new TypingForwarder(box);
    for (QAbstractButton* button : buttons)
        button->installEventFilter(forwarder);
}

QString typedAnswer(const QLineEdit* box)
{
    return box->text().trimmed();
}

} // namespace ionora
