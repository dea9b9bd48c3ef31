/*
 * Checks the accessibility interface of a lone answer box. A table of typed texts, offsets and
 * boundaries goes through one of three lookup calls, and the returned item and its two ends are
 * compared with the row. Two further tests read caret, selection and attributes, and edit through
 * the interface. Each test builds its own small window, so no text or selection carries over from
 * one row to the next.
 */
#include "platform/answerbox.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QTest>

using namespace ionora;

namespace {

// One answer box in a window of its own, as a builder lays one out.
struct Box {
    // The 200 passed here is the length limit that editsKeepTheLimit runs into.
    Box()
    {
        box = addAnswerBox(&form, QStringLiteral("txtFormula"), QStringLiteral("Formula:"), 200,
                           QFont(), QFont(), QRect(0, 0, 1200, 300), QRect(1200, 0, 4000, 300));
        form.resize(400, 60);
    }
    // Gives null where the box has no interface or the interface has no text part, so callers
    // verify the result before using it. The interface belongs to QAccessible and is not deleted
    // here.
    QAccessibleTextInterface* text() const
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        return face ? face->textInterface() : nullptr;
    }
    QWidget form;
    QLineEdit* box = nullptr;
};

// Chooses which of the three offset lookups a data row makes: the item at, before or after the
// offset.
enum class Ask { At, Before, After };

} // namespace

// Both enums travel through QTest's data table, which stores its columns as meta types.
Q_DECLARE_METATYPE(Ask)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

// What an answer box tells a screen reader of the text typed into it: the whole text
// read as its line wherever the caret stands, the end included; offsets that count the
// characters from 0; the caret and the selection where the box has them.
class AnswerBoxTextTest : public QObject {
    Q_OBJECT

private slots:
    void itemsAroundAnOffset_data();
    void itemsAroundAnOffset();
    void caretTextAndSelection_data();
    void caretTextAndSelection();
    void editsKeepTheLimit();
};

// Start is inclusive and end exclusive, so an item's length is end minus start: "chloride" runs
// from 7 to 15. An item that does not exist is empty with both ends equal, and an offset outside
// the text gives -1 for both.
void AnswerBoxTextTest::itemsAroundAnOffset_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    const auto line = QAccessible::LineBoundary;
    const auto word = QAccessible::WordBoundary;
    const auto character = QAccessible::CharBoundary;
    // Offset 5 equals the length of "CaSO4", where the caret stands after typing. The whole line
    // is still expected there.
    QTest::newRow("line, caret after the last letter")
        << "CaSO4" << Ask::At << line << 5 << "CaSO4" << 0 << 5;
    QTest::newRow("line, on the last letter")
        << "CaSO4" << Ask::At << line << 4 << "CaSO4" << 0 << 5;
    QTest::newRow("line, at the start") << "CaSO4" << Ask::At << line << 0 << "CaSO4" << 0 << 5;
    // The interface takes -2 for the caret and -1 for the end. After setText the caret is at the
    // end, so both stand for 15 here.
    QTest::newRow("line, at the caret (-2)")
        << "sodium chloride" << Ask::At << line << -2 << "sodium chloride" << 0 << 15;
    QTest::newRow("line, at the end (-1)")
        << "sodium chloride" << Ask::At << line << -1 << "sodium chloride" << 0 << 15;
    QTest::newRow("whole text") << "sodium chloride" << Ask::At << QAccessible::NoBoundary << 15
                                << "sodium chloride" << 0 << 15;
    // The empty results stand at the edge they were looked for: 0 before the only line, 4 after
    // it.
    QTest::newRow("line before the only line")
        << "NaCl" << Ask::Before << line << 4 << "" << 0 << 0;
    QTest::newRow("line after the only line") << "NaCl" << Ask::After << line << 0 << "" << 4 << 4;
    QTest::newRow("line of an empty box") << "" << Ask::At << line << 0 << "" << 0 << 0;
    QTest::newRow("line past the end") << "NaCl" << Ask::At << line << 5 << "" << -1 << -1;
    QTest::newRow("word at the end")
        << "sodium chloride" << Ask::At << word << 15 << "chloride" << 7 << 15;
    QTest::newRow("word inside") << "sodium chloride" << Ask::At << word << 3 << "sodium" << 0 << 6;
    // The blank between two words is an item of its own, so the item before "chloride" is the
    // blank from 6 to 7, not "sodium".
    QTest::newRow("word before the second")
        << "sodium chloride" << Ask::Before << word << 7 << " " << 6 << 7;
    QTest::newRow("word after the first")
        << "sodium chloride" << Ask::After << word << 2 << " " << 6 << 7;
    QTest::newRow("character at the start")
        << "CaSO4" << Ask::At << character << 0 << "C" << 0 << 1;
    QTest::newRow("last character") << "CaSO4" << Ask::At << character << 4 << "4" << 4 << 5;
    // Unlike a line or a word, a character is not looked for backwards from the end: offset 5
    // gives nothing.
    QTest::newRow("no character after the last")
        << "CaSO4" << Ask::At << character << 5 << "" << 5 << 5;
    QTest::newRow("character before the caret at the end")
        << "CaSO4" << Ask::Before << character << 5 << "4" << 4 << 5;
    QTest::newRow("character after the first")
        << "CaSO4" << Ask::After << character << 0 << "a" << 1 << 2;
    // The subscript is a single QChar, so the text counts 4 and offset 4 is its end.
    QTest::newRow("subscript two, whole")
        << "Na\u2082O" << Ask::At << line << 4 << "Na\u2082O" << 0 << 4;
}

void AnswerBoxTextTest::itemsAroundAnOffset()
{
    QFETCH(QString, typed);
    QFETCH(Ask, ask);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(int, offset);
    Box box;
    box.box->setText(typed);
    QAccessibleTextInterface* text = box.text();
    QVERIFY(text);
    // No row expects -9, so a call that leaves the ends unwritten fails the comparison.
    int start = -9;
    int end = -9;
    const QString item = ask == Ask::At ? text->textAtOffset(offset, boundary, &start, &end)
                         : ask == Ask::Before
                             ? text->textBeforeOffset(offset, boundary, &start, &end)
                             : text->textAfterOffset(offset, boundary, &start, &end);
    QTEST(item, "item");
    QTEST(start, "start");
    QTEST(end, "end");
}

void AnswerBoxTextTest::caretTextAndSelection_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("allSelected"); // as Tab into the box leaves it
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::newRow("typed, caret at the end") << "CaSO4" << false << 5 << 0 << 0;
    // The text has 14 characters, and selecting everything leaves the caret after the last one.
    QTest::newRow("all selected") << "sodium chlorid" << true << 14 << 0 << 14;
    QTest::newRow("empty") << "" << false << 0 << 0 << 0;
}

void AnswerBoxTextTest::caretTextAndSelection()
{
    QFETCH(QString, typed);
    QFETCH(bool, allSelected);
    Box box;
    box.box->setText(typed);
    if (allSelected)
        box.box->selectAll();
    QAccessibleTextInterface* text = box.text();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), typed.size());
    // An end of -1 means up to the end of the text and must give the same as the full count.
    QCOMPARE(text->text(0, -1), typed);
    QCOMPARE(text->text(0, text->characterCount()), typed);
    QTEST(text->cursorPosition(), "caret");
    QCOMPARE(text->selectionCount(), allSelected ? 1 : 0);
    int start = -9;
    int end = -9;
    // Asked for even when nothing is selected: the ends must then be written as 0 and 0.
    text->selection(0, &start, &end);
    QTEST(start, "selectionStart");
    QTEST(end, "selectionEnd");

    // The text is one run of plain text, the last character in it: a screen reader
    // that splits the text at the runs' ends reads it whole.
    for (int offset = 0; offset < typed.size(); ++offset) {
        QCOMPARE(text->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, typed.size());
    }
}

// A screen reader's edits go into the box as typing does, never past its limit.
void AnswerBoxTextTest::editsKeepTheLimit()
{
    Box box;
    box.box->setText(QStringLiteral("NaC"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box.box);
    QAccessibleEditableTextInterface* edit = face->editableTextInterface();
    QVERIFY(edit);
    // Position 3 is the end of "NaC", so insertion there appends.
    edit->insertText(3, QStringLiteral("l"));
    QCOMPARE(box.box->text(), QStringLiteral("NaCl"));
    // The end offset is exclusive: characters 0 and 1, "Na", give way to "K".
    edit->replaceText(0, 2, QStringLiteral("K"));
    QCOMPARE(box.box->text(), QStringLiteral("KCl"));
    // Three characters are already there, so 197 of the 300 fit and the rest are dropped.
    edit->insertText(3, QString(300, u'x'));
    QCOMPARE(box.box->text().size(), 200);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Formula:"));
}

// Sets up a QApplication, which widgets need, and runs the slots.
QTEST_MAIN(AnswerBoxTextTest)
#include "tst_answerboxtext.moc"
