#include "platform/appearance.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "startedprogram.h"

#include <QAccessible>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace ionora;

namespace {

QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    if (qobject_cast<QMdiSubWindow*>(focus))
        return QStringLiteral("(frame)");
    if (focus->objectName() == QStringLiteral("ionoraWindowTexts"))
        return QStringLiteral("(texts)");
    return focus->objectName();
}

// What a screen reader says of the object with the focus: its name, then its
// description, one line after the other.
QString spokenText(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return QStringLiteral("(no interface)");
    const QString description = face->text(QAccessible::Description);
    return face->text(QAccessible::Name) +
           (description.isEmpty() ? QString() : QStringLiteral("\n") + description);
}

// Whether the lines are those of the pattern, where "..." stands for any lines.
bool linesMatch(const QStringList& lines, const QStringList& pattern)
{
    if (pattern.isEmpty())
        return lines.isEmpty();
    if (pattern.first() == QStringLiteral("...")) {
        for (qsizetype skip = 0; skip <= lines.size(); ++skip) {
            if (linesMatch(lines.mid(skip), pattern.mid(1)))
                return true;
        }
        return false;
    }
    return !lines.isEmpty() && lines.first() == pattern.first() &&
           linesMatch(lines.mid(1), pattern.mid(1));
}

QMdiSubWindow* frameOf(const ChildForm* form)
{
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

// Presses a key where the focus is, times times, and lists where the focus went.
QStringList press(Qt::Key key, Qt::KeyboardModifiers modifiers, int times)
{
    QStringList reached;
    for (int k = 0; k < times; ++k) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, key, modifiers);
        reached << focusName();
    }
    return reached;
}

class Session : public test::StartedProgram {
public:
    Session()
    {
        main()->show();
        if (!QTest::qWaitForWindowActive(main()))
            qFatal("the main window never became active");
    }

    ChildForm* open(const QString& command, const QString& formName) const
    {
        if (!choose(command))
            qFatal("no command %s", qPrintable(command));
        return form(formName);
    }
};

} // namespace

// Tab and Shift+Tab from the keyboard: every child window's controls once per round, in
// their order, round and round, never the window's frame; the windows of text read
// their texts each time they are reached.
class KeyboardRoundTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpAppearance(); }
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().size() <= 1); }

    void tabGoesRoundTheControls_data();
    void tabGoesRoundTheControls();
    void textWindowsReadTheirTexts_data();
    void textWindowsReadTheirTexts();
    void aboutBoxKeysWorkOnArrival_data();
    void aboutBoxKeysWorkOnArrival();
    void workAreaIsPassedOver();
    void aControlAddedLaterJoinsTheRound();
};

void KeyboardRoundTest::tabGoesRoundTheControls_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QStringList>("stops"); // in Tab order, from the first

    // A group of options is one stop, at its chosen option.
    QTest::newRow("cation-anion builder")
        << "xform3"
        << "Form3"
        << QStringList{"Option1(0)", "Option2(0)", "Command2",   "Option3(0)", "Command15",
                       "Option4(1)", "Command16",  "txtFormula", "txtName"};
    QTest::newRow("cation-radical builder")
        << "xform2"
        << "Form2"
        << QStringList{"Option1(0)", "Option2(0)", "Command2",   "Option3(0)", "Command1",
                       "Option4(0)", "Command3",   "txtFormula", "txtName"};
    QTest::newRow("test") << "xform7"
                          << "Form7" << QStringList{"Option3",  "Option1(0)", "Command2",
                                                    "Command3", "Command4",   "txtAnswer"};
    QTest::newRow("resources") << "mnuResources"
                               << "Form5" << QStringList{"Label5", "Label4", "Label6",
                                                         "Label3", "Label7", "lbllink"};
    QTest::newRow("help") << "mnuHelp"
                          << "frmhelp" << QStringList{"lblLink"};
    QTest::newRow("introduction: its figures") << "xform8"
                                               << "Form8" << QStringList{"Picture1", "Picture2"};
    QTest::newRow("About box") << "mnuabout"
                               << "frmAbout" << QStringList{"cmdOK", "cmdSysInfo", "lblLink"};
}

void KeyboardRoundTest::tabGoesRoundTheControls()
{
    QFETCH(QString, command);
    QFETCH(QString, formName);
    QFETCH(QStringList, stops);
    Session program;
    ChildForm* form = program.open(command, formName);
    QVERIFY(form);
    QWidget* first = form->findChild<QWidget*>(stops.first());
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), stops.first());

    QStringList forward = stops.mid(1) + stops + stops.mid(0, 1);
    QCOMPARE(press(Qt::Key_Tab, Qt::NoModifier, int(forward.size())), forward);

    // From the first control back past it to the last, down to the first and on to the
    // last again.
    QStringList backward;
    for (qsizetype k = stops.size() - 1; k >= 0; --k)
        backward << stops[k];
    backward += backward.mid(0, 1);
    QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier, int(backward.size())), backward);
}

void KeyboardRoundTest::textWindowsReadTheirTexts_data()
{
    QTest::addColumn<QStringList>("commands"); // the way there through the menus
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QStringList>("said");     // the texts' lines, in order; "..." skips lines
    QTest::addColumn<QString>("firstControl"); // what Tab reaches from the texts
    QTest::addColumn<QString>("lastControl");  // and Shift+Tab

    const QString none = QStringLiteral("(texts)");
    QTest::newRow("welcome") << QStringList{} << "frmWelcome"
                             << QStringList{"Ionora", "Version 3.0.0",
                                            "(c) 2026 The Ionora Authors", "Ionora Learning"}
                             << none << none;
    QTest::newRow("help") << QStringList{"mnuHelp"} << "frmhelp"
                          << QStringList{"General Information", "...",
                                         "2. Other software is available at: "
                                         "https://www.example.org/software",
                                         "...", "(555) 555-0123"}
                          << "lblLink"
                          << "lblLink";
    QTest::newRow("introduction") << QStringList{"xform8"} << "Form8"
                                  << QStringList{"Atoms and Ions", "...", "Figure 1", "...",
                                                 "Figure 2",       "..."}
                                  << "Picture1"
                                  << "Picture2";
    QTest::newRow("About box") << QStringList{"mnuabout"} << "frmAbout"
                               << QStringList{"Ionora", "Version 3.0.0", "..."} << "cmdOK"
                               << "lblLink";
    QTest::newRow("cation-anion directions")
        << QStringList{"xform3", "xform9"} << "Form9"
        << QStringList{"Directions",
                       "1. Make a selection from The Cation Group:   (a) Charge "
                       "or ( b) No Charge.",
                       "", "..."}
        << none << none;
    QTest::newRow("cation-radical directions")
        << QStringList{"xform2", "xform10"} << "Form10"
        << QStringList{"Directions", "...", "3. Select a Cation. Select an Radical.", "..."} << none
        << none;
    QTest::newRow("test directions") << QStringList{"xform7", "xform11"} << "Form11"
                                     << QStringList{"Directions", "1. Select the Format", "", "...",
                                                    "4. Press Show Compound to check your answer."}
                                     << none << none;
}

// A window of text says its texts, in reading order, as it opens and each time it is
// reached again; Tab and Shift+Tab go on from there to its first and last control.
void KeyboardRoundTest::textWindowsReadTheirTexts()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, formName);
    QFETCH(QStringList, said);
    QFETCH(QString, firstControl);
    QFETCH(QString, lastControl);
    Session program;
    for (const QString& command : commands)
        QVERIFY2(program.choose(command), qPrintable(command));
    ChildForm* form = program.form(formName);
    QVERIFY(form);
    QTRY_COMPARE(focusName(), QStringLiteral("(texts)"));
    const QString texts = spokenText(QApplication::focusWidget());
    QVERIFY2(linesMatch(texts.split(QLatin1Char('\n')), said), qPrintable(texts));
    QCOMPARE(press(Qt::Key_Tab, Qt::NoModifier, 1), QStringList{firstControl});

    // Reached again after another window: the texts again, and Shift+Tab from them.
    program.main()->mdiArea()->setActiveSubWindow(nullptr);
    QTRY_VERIFY(!form->isAncestorOf(QApplication::focusWidget()));
    program.main()->mdiArea()->setActiveSubWindow(frameOf(form));
    QTRY_COMPARE(focusName(), QStringLiteral("(texts)"));
    QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier, 1), QStringList{lastControl});
}

void KeyboardRoundTest::aboutBoxKeysWorkOnArrival_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
    QTest::newRow("Escape") << Qt::Key_Escape;
}

// The About box opens on its texts; Enter and Escape are still its "OK".
void KeyboardRoundTest::aboutBoxKeysWorkOnArrival()
{
    QFETCH(Qt::Key, key);
    Session program;
    QVERIFY(program.choose(QStringLiteral("mnuabout")));
    QTRY_COMPARE(focusName(), QStringLiteral("(texts)"));
    QTest::keyClick(QApplication::focusWidget(), key,
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QTRY_VERIFY(!program.form(QStringLiteral("frmAbout")));
    QVERIFY(program.form(QStringLiteral("frmWelcome")));
}

// Between the main window and a child window a screen reader meets nothing it would
// name: the work area is a plain container.
void KeyboardRoundTest::workAreaIsPassedOver()
{
    Session program;
    QTRY_COMPARE(focusName(), QStringLiteral("(texts)"));
    QList<QAccessible::Role> roles;
    for (QAccessibleInterface* face =
             QAccessible::queryAccessibleInterface(QApplication::focusWidget());
         face && face->object() != program.main(); face = face->parent())
        roles << face->role();
    const QList<QAccessible::Role> expected{QAccessible::Client, QAccessible::Client,
                                            QAccessible::Window, QAccessible::Client,
                                            QAccessible::Client};
    QCOMPARE(roles, expected);
}

// A control a window adds after it has opened comes last in its round, and the round
// still leaves out everything outside the window.
void KeyboardRoundTest::aControlAddedLaterJoinsTheRound()
{
    Session program;
    QVERIFY(program.choose(QStringLiteral("mnuHelp")));
    ChildForm* form = program.form(QStringLiteral("frmhelp"));
    QVERIFY(form);
    auto* later = new QPushButton(QStringLiteral("Later"), form);
    later->setObjectName(QStringLiteral("later"));
    later->show();
    QWidget* link = form->findChild<QWidget*>(QStringLiteral("lblLink"));
    link->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), QStringLiteral("lblLink"));
    QCOMPARE(press(Qt::Key_Tab, Qt::NoModifier, 3), (QStringList{"later", "lblLink", "later"}));
}

QTEST_MAIN(KeyboardRoundTest)
#include "tst_keyboardround.moc"
