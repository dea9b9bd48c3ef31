/*
 * Builds the one-line answer boxes and wrapped labels of a form, tells assistive tools what a box
 * holds, and sends keys typed on a button into a box. addAnswerBox marks its box with a property
 * and registers a factory with Qt once; when Qt later asks for the box's accessible interface, the
 * factory sees the mark and makes an AnswerBoxAccessible. That object keeps no copy of the text:
 * it reads from the box at each call and writes through it, so both sides agree. forwardTyping
 * works apart from this, with an event filter that belongs to the box.
 */
#include "answerbox.h"

#include "geometry.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace ionora {

namespace {

// Set on the box by addAnswerBox and read by the factory. A line edit without it gets the
// interface Qt would give it anyway.
const char answerBoxProperty[] = "ionoraAnswerBox";

// What assistive tools are told of an answer box: a one-line text whose offsets count
// the characters the student typed, from 0 before the first to the text's length after
// the last, where the caret stands after typing. A screen reader that asks for the line
// at any offset, the end included, is given the whole text.
class AnswerBoxAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    // Qt reports objects connected to a controlling signal as controlled by this box, here those
    // that listen for a change of its text.
    explicit AnswerBoxAccessible(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
    }

    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }

    // The value is the text as typed, blanks at the ends included, unlike typedAnswer. For the
    // name, whatever the base class finds goes first, and the label is searched for when that is
    // empty.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->text();
        QString value = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && value.isEmpty()) {
            // Named by its label, as the toolkit names a box with a buddy.
            if (const auto* label = labelOf(box()))
                value = label->text();
        }
        return value;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        s.selectableText = true;
        return s;
    }
    // The result is an untyped pointer, so each cast must first move to the right base class: the
    // bases lie at different addresses within the object, and a bare this would be read as the
    // wrong interface.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface.
    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, so index 0 is the one that can exist. Otherwise
        // both offsets stay 0, an empty range.
        if (index != 0 || !box()->hasSelectedText())
            return;
        *startOffset = box()->selectionStart();
        *endOffset = *startOffset + box()->selectionLength();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override
    {
        if (index == 0)
            box()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index != 0)
            return;
        // QLineEdit wants a start and a length, not two offsets. A length below zero selects
        // backwards: offsets 3 and 1 become start 3 and length -2, which leaves the caret at 1.
        const int start = clamp(startOffset);
        box()->setSelection(start, clamp(endOffset) - start);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(clamp(position)); }
    QString text(int startOffset, int endOffset) const override
    {
        const int start = clamp(startOffset);
        // An end below zero means up to the end of the text: in "NaF", 1 and -1 give "aF". A range
        // that is empty or runs backwards gives an empty string.
        const int end = endOffset < 0 ? characterCount() : clamp(endOffset);
        return end > start ? box()->text().mid(start, end - start) : QString();
    }
    // Counts the UTF-16 units of the QString, as the offsets and the caret position do. A
    // character made of several units therefore spans several offsets, and textAround steps over
    // it whole.
    int characterCount() const override { return int(box()->text().size()); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        return textAround(offset, type, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        return textAround(offset, type, 1, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        return textAround(offset, type, 0, startOffset, endOffset);
    }
    // Works out in pixels where a character is drawn, and answers in screen coordinates. The
    // offset just past the end is valid too and gives a strip one pixel wide, where the caret
    // stands.
    QRect characterRect(int offset) const override
    {
        // Measured on the text as drawn, which differs from text() when the box has another echo
        // mode.
        const QString shown = box()->displayText();
        const int at = std::clamp(offset, 0, int(shown.size()));
        const QFontMetrics metrics = box()->fontMetrics();
        // The box shows its text from the left of its contents, scrolled so that the
        // caret is in sight.
        const QRect inside = box()->contentsRect().marginsRemoved(box()->textMargins());
        const int caretX = metrics.horizontalAdvance(shown.left(box()->cursorPosition()));
        // Without scroll the caret must fall within the width. With a caret at 120 and a width of
        // 100 the scroll is 21, which puts the caret at 99, the last pixel inside; a caret at 40
        // gives a negative number, so 0.
        const int scroll = std::max(0, caretX - inside.width() + 1);
        const int x = inside.left() + metrics.horizontalAdvance(shown.left(at)) - scroll;
        const int width = at < shown.size() ? metrics.horizontalAdvance(shown.mid(at, 1)) : 1;
        const QRect local(x, inside.top() + (inside.height() - metrics.height()) / 2, width,
                          metrics.height());
        return QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    // Takes a point on the screen. Outside the box the answer is -1, since cursorPositionAt would
    // otherwise give the nearest position.
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = box()->mapFromGlobal(point);
        if (!box()->rect().contains(local))
            return -1;
        return box()->cursorPositionAt(local);
    }
    // The box scrolls to follow its caret, so moving the caret does the scrolling. The end goes
    // first and the start last: when both do not fit, the start is the one in sight, and the caret
    // stays there.
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        box()->setCursorPosition(clamp(endIndex));
        box()->setCursorPosition(clamp(startIndex));
    }
    // The box draws all its text alike: one run without attributes, from the first
    // character to past the last, whichever offset is asked for.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // The one place where assistive tools change the text. deleteText and insertText come through
    // here, so the read-only check and the length limit hold for them too.
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (box()->isReadOnly())
            return;
        const int start = clamp(startOffset);
        // An end before the start is raised to it, so the length is never negative and the text is
        // put in at the start without removing anything.
        const int end = std::max(start, clamp(endOffset));
        QString now = box()->text();
        now.replace(start, end - start, text);
        // What goes beyond the limit is cut from the end of the whole, not from the new part: with
        // a limit of 5, "xyz" put before "NaF" leaves "xyzNa". setText also moves the caret to the
        // end and clears the undo history.
        box()->setText(now.left(box()->maxLength()));
    }

private:
    // Searches below the box's parent, so the box must have one. A label elsewhere is not found.
    static const QLabel* labelOf(const QLineEdit* box)
    {
        const auto labels = box->parentWidget()->findChildren<QLabel*>();
        const auto found = std::find_if(labels.begin(), labels.end(),
                                        [box](const QLabel* l) { return l->buddy() == box; });
        return found == labels.end() ? nullptr : *found;
    }

    // The length itself is allowed, as the caret can stand after the last character: in "NaF", -5
    // becomes 0 and 9 becomes 3.
    int clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The item of the given kind at the offset (side 0), or the one before (-1) or after
    // (1) it. The box holds one line, so a line, a paragraph or the whole text is the
    // whole text wherever the offset stands, its end included.
    QString textAround(int offset, QAccessible::TextBoundaryType type, int side, int* startOffset,
                       int* endOffset) const
    {
        const QString all = box()->text();
        const int length = int(all.size());
        // Two offsets have a special meaning: -2 is the caret and -1 the end of the text. They are
        // resolved before the range check, which would refuse them. An offset still out of range
        // gives an empty string and -1 for both ends.
        if (offset == -2)
            offset = cursorPosition();
        if (offset == -1)
            offset = length;
        *startOffset = *endOffset = -1;
        if (offset < 0 || offset > length)
            return QString();
        if (type != QAccessible::CharBoundary && type != QAccessible::WordBoundary &&
            type != QAccessible::SentenceBoundary) {
            // Nothing stands before or after the whole text, so the answer is an empty range at
            // its beginning or its end.
            if (side != 0 || length == 0) {
                *startOffset = *endOffset = side < 0 ? 0 : length;
                return QString();
            }
            *startOffset = 0;
            *endOffset = length;
            return all;
        }
        // Word boundaries lie on both sides of a word, so the blank between two words is an item
        // too: "sodium fluoride" splits at 0, 6, 7 and 15. Offset 8 is in "fluoride", 7 to 15, and
        // the item before that is the blank, 6 to 7.
        const auto kind = type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                          : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                              : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(kind, all);
        // The item that holds the offset: from the boundary at or before it to the next.
        finder.setPosition(offset);
        int start = finder.isAtBoundary() ? offset : int(finder.toPreviousBoundary());
        if (offset == length && side == 0) {
            // After the last character there is no character; the word or sentence is
            // the last one, as a caret at the end reads it.
            if (type == QAccessible::CharBoundary || length == 0) {
                *startOffset = *endOffset = length;
                return QString();
            }
            finder.setPosition(length);
            start = int(finder.toPreviousBoundary());
        }
        finder.setPosition(start);
        int end = int(finder.toNextBoundary());
        // The finder gives -1 when no boundary follows, as when start is already the end of the
        // text.
        if (end < 0)
            end = length;
        // The item before ends where this one starts. With the caret after "NaF", start is 3, so
        // the character before it is "F", 2 to 3.
        if (side < 0) {
            if (start <= 0) {
                *startOffset = *endOffset = 0;
                return QString();
            }
            end = start;
            finder.setPosition(start);
            start = int(finder.toPreviousBoundary());
        } else if (side > 0) {
            // The last item has nothing after it: an empty range at the end of the text.
            if (end >= length) {
                *startOffset = *endOffset = length;
                return QString();
            }
            start = end;
            finder.setPosition(end);
            end = int(finder.toNextBoundary());
            if (end < 0)
                end = length;
        }
        *startOffset = start;
        *endOffset = end;
        return all.mid(start, end - start);
    }
};

// Qt calls this for objects of other kinds as well. A null result leaves the object to the next
// factory or to Qt itself; an interface that is returned is kept and deleted by Qt.
QAccessibleInterface* answerBoxAccessible(const QString&, QObject* object)
{
    auto* box = qobject_cast<QLineEdit*>(object);
    if (box && box->property(answerBoxProperty).toBool())
        return new AnswerBoxAccessible(box);
    return nullptr;
}

void place(QWidget* widget, const QRect& twipsPlace)
{
    placeTwips(widget, twipsPlace.x(), twipsPlace.y(), twipsPlace.width(), twipsPlace.height());
}

} // namespace

// The form owns both widgets and must not be null, since labelOf looks for the label through the
// box's parent.
QLineEdit* addAnswerBox(QWidget* form, const QString& name, const QString& caption, int maxLength,
                        const QFont& labelFont, const QFont& boxFont, const QRect& labelTwips,
                        const QRect& boxTwips)
{
    auto* label = new QLabel(caption, form);
    label->setObjectName(name + QStringLiteral("Label"));
    label->setFont(labelFont);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(label, labelTwips);

    // A static local is initialised once, so the factory is registered with the first box and not
    // again with later ones.
    static const bool installed = [] {
        QAccessible::installFactory(&answerBoxAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    auto* box = new QLineEdit(form);
    box->setObjectName(name);
    // Qt keeps the interface it has made for an object, so the mark must be there before anything
    // asks for one.
    box->setProperty(answerBoxProperty, true);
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
    // Without this QLabel guesses the format, and text that looks like markup would be drawn as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(label, twipsPlace);
    return label;
}

namespace {

// Watches the buttons for key presses and hands the printable ones to the box. As a child of the
// box it is deleted with it, and Qt then drops it from the buttons, so m_box does not outlive its
// target.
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
        // Enter, Tab and Escape carry control characters, which are not printable, and arrow keys
        // carry no text, so they stay with the button. Shift is not among the modifiers refused,
        // as capitals need it.
        const bool typing =
            !text.isEmpty() && text.front().isPrint() && text != QLatin1String(" ") &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // A box that is hidden or disabled cannot take an answer, so the key goes on to the button
        // as usual.
        if (!typing || !m_box->isVisible() || !m_box->isEnabled())
            return QObject::eventFilter(watched, event);
        // The focus moves first, so the box is ready for this key and gets the next ones directly.
        // With this reason QLineEdit does not select its text, as it does after Tab, so the key
        // adds to what is there instead of replacing it.
        m_box->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(m_box, key);
        // The key is used up: the button does not see it.
        return true;
    }

private:
    QLineEdit* m_box;
};

} // namespace

// One forwarder serves all the buttons of a call. Neither the box nor a button may be null.
void forwardTyping(std::initializer_list<QAbstractButton*> buttons, QLineEdit* box)
{
    auto* forwarder = new TypingForwarder(box);
    for (QAbstractButton* button : buttons)
        button->installEventFilter(forwarder);
}

// Blanks inside the answer stay: " Na F " gives "Na F". The text in the box is not changed.
QString typedAnswer(const QLineEdit* box)
{
    return box->text().trimmed();
}

} // namespace ionora
