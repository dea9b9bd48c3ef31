#include "app/allwindows.h"
#include "linkrecorder.h"
#include "platform/appearance.h"
#include "platform/picturebox.h"
#include "shell/agreeform.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/module1.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "startedprogram.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace ionora;
using ionora::test::InstallFolder;
using ionora::test::LinkRecorder;

namespace {

// What a screen reader is told of a control.
QString spokenName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

QString spokenDescription(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Description) : QStringLiteral("(no interface)");
}

template <typename T = QWidget> T* control(QWidget* form, const QString& name)
{
    T* found = form ? form->findChild<T*>(name) : nullptr;
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

QString member(const QString& array, int index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

void press(QWidget* form, const QString& name)
{
    control<QAbstractButton>(form, name)->click();
}

// Listens as Orca does for notifications: a notification object that comes into view
// in a status bar is spoken by its name. Each one heard, with the room it takes.
class NotificationListener : public QObject {
public:
    NotificationListener() { qApp->installEventFilter(this); }
    ~NotificationListener() override { qApp->removeEventFilter(this); }

    QStringList heard;
    QList<QRect> room;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(watched);
        if (!face || face->role() != QAccessible::Notification)
            return false;
        QAccessibleInterface* bar = face->parent();
        while (bar && bar->role() != QAccessible::StatusBar)
            bar = bar->parent();
        heard << (bar ? face->text(QAccessible::Name) : QStringLiteral("(outside a status bar)"));
        room << static_cast<QWidget*>(watched)->geometry();
        return false;
    }
};

// What a control shows: a frame's caption, a button's or a label's text.
QString shownText(QWidget* widget)
{
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
        return frame->title();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return QString();
}

// Text twins whose every text names its code and form, so that a name shows exactly
// which ion and which picture it was taken for: cation 11 reads "name11 ion, C11"
// charged and "name11 ion, F11" without its charge; compound 1151 reads "formula 1151".
void writeMarkedTwins(const InstallFolder& folder)
{
    QByteArray ions = "code\tformula\tuncharged\tname\r\n";
    QByteArray compounds = "key\tformula\r\n";
    for (int code = 11; code <= 99; ++code) {
        const QByteArray c = QByteArray::number(code);
        ions += c + "\tC" + c + "\tF" + c + "\tname" + c + "\r\n";
        for (int anion = 51; anion <= 99; ++anion) {
            const QByteArray key = c + QByteArray::number(anion);
            compounds += key + "\tformula " + key + "\r\n";
        }
    }
    folder.write(QStringLiteral("ions.tsv"), ions);
    folder.write(QStringLiteral("catalogue.tsv"), compounds);
}

QString markedIon(const QString& code, const QString& prefix)
{
    return QStringLiteral("name%1 ion, %2%1").arg(code, prefix);
}

class Session : public test::StartedProgram {
public:
    explicit Session(bool markedTwins = true)
        : StartedProgram([markedTwins](const InstallFolder& folder) {
            if (markedTwins)
                writeMarkedTwins(folder);
        })
    {
    }

    ChildForm* open(const QString& command, const QString& formName) const
    {
        if (!choose(command))
            qFatal("no command %s", qPrintable(command));
        return form(formName);
    }
};

// What the tests need to know of each builder.
struct Builder {
    QString form;
    QString opener;
    QString cationsButton;
    QString partnerButton;
    QString partnerKind;
    int partnerFirst; // AnionCode position of the partner list's row 0 at opening
    int partnerRows;
    // A partner group option without charges, and its first position.
    QString unchargedPartnerOption;
    int unchargedPartnerFirst;
};

const Builder cationAnion{"Form3", "xform3", "Command15", "Command16", "anion", 1, 5,
                          "Option4(0)", 1};
const Builder cationRadical{"Form2", "xform2", "Command1", "Command3", "radical", 6, 7,
                            "Option4(3)", 13};

// The names of a list's rows: option button and picture, "-" for a hidden row that
// names nothing, and the option's name beside the picture's when the two differ.
QStringList rowNames(QWidget* form, const QString& options, const QString& pictures)
{
    QStringList rows;
    for (int row = 0; row < 10; ++row) {
        auto* optionButton = control(form, member(options, row));
        const QString option = spokenName(optionButton);
        const QString picture = spokenName(control(form, member(pictures, row)));
        if (optionButton->isHidden()) {
            // A hidden row is out of the way; it must not name an ion it once showed.
            const bool silent = !picture.contains(QStringLiteral(" ion")) &&
                                !option.contains(QStringLiteral(" ion"));
            rows << (silent ? QStringLiteral("-") : QStringLiteral("hidden, named: ") + option +
                                                        QStringLiteral(" | ") + picture);
            continue;
        }
        rows << (option == picture ? option : option + QStringLiteral(" | picture: ") + picture);
    }
    return rows;
}

QStringList expectedRows(const std::array<QString, Catalogue::CodeCapacity + 1>& codes,
                         int first, int rows, const QString& prefix)
{
    QStringList list;
    for (int row = 0; row < 10; ++row)
        list << (row < rows ? markedIon(codes[first + row], prefix) : QStringLiteral("-"));
    return list;
}

} // namespace

Q_DECLARE_METATYPE(const Builder*)

// Every picture of the program says what it shows, only while it shows it; every ion
// choice says its ion; the twins behind the texts may be missing without any error.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpAppearance(); }

    void builderChoicesNameTheirIons_data();
    void builderChoicesNameTheirIons();
    void cationNamesFollowTheListedGroup_data();
    void cationNamesFollowTheListedGroup();
    void partnerNamesFollowTheListedGroup_data();
    void partnerNamesFollowTheListedGroup();
    void formulaIsNamedOnlyWhileShown_data();
    void formulaIsNamedOnlyWhileShown();
    void missingTwinsFallBackWithoutError_data();
    void missingTwinsFallBackWithoutError();
    void writingSurfaceReadsWhatIsWritten();
    void testPictureIsNamedAtEachStep();
    void logosAreNamed_data();
    void logosAreNamed();
    void introductionFiguresAreNamed();
    void linksAreReachedWithTabAndOpenWithKeys_data();
    void linksAreReachedWithTabAndOpenWithKeys();
    void resultsAreSpokenOnceWhereTheFocusIs_data();
    void resultsAreSpokenOnceWhereTheFocusIs();
    void refillsAreSpoken_data();
    void refillsAreSpoken();
    void controlsSayWhatTheyDo_data();
    void controlsSayWhatTheyDo();
    void termsTextIsNamed();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
};

void AccessibilityTest::builderChoicesNameTheirIons_data()
{
    QTest::addColumn<const Builder*>("builder");
    QTest::newRow("cation-anion") << &cationAnion;
    QTest::newRow("cation-radical") << &cationRadical;
}

// At opening both lists name the ions of their first groups, with charges; the rows
// the lists do not use say nothing.
void AccessibilityTest::builderChoicesNameTheirIons()
{
    QFETCH(const Builder*, builder);
    Session session;
    ChildForm* form = session.open(builder->opener, builder->form);
    const Catalogue& catalogue = session.module().catalogue;

    QCOMPARE(rowNames(form, "Option1", "Picture2"),
             expectedRows(catalogue.CationCode, 1, 7, "C"));
    QCOMPARE(rowNames(form, "Option2", "Picture3"),
             expectedRows(catalogue.AnionCode, builder->partnerFirst, builder->partnerRows, "C"));
    QVERIFY(!session.catcher.runtimeError);
}

void AccessibilityTest::cationNamesFollowTheListedGroup_data()
{
    QTest::addColumn<const Builder*>("builder");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("prefix");
    for (const Builder* b : {&cationAnion, &cationRadical}) {
        const QByteArray form = b->form.toLatin1();
        QTest::addRow("%s: group A without charge", form.data()) << b << 1 << 1 << 7 << "F";
        QTest::addRow("%s: group B, fewer rows", form.data()) << b << 2 << 8 << 6 << "C";
        QTest::addRow("%s: group C without charge, ten rows", form.data())
            << b << 5 << 14 << 10 << "F";
    }
}

// The names change with what the list shows: not when a group option is chosen, but
// when "Cations" lists it.
void AccessibilityTest::cationNamesFollowTheListedGroup()
{
    QFETCH(const Builder*, builder);
    QFETCH(int, group);
    QFETCH(int, first);
    QFETCH(int, rows);
    QFETCH(QString, prefix);
    Session session;
    ChildForm* form = session.open(builder->opener, builder->form);
    const Catalogue& catalogue = session.module().catalogue;
    const QStringList atOpening = expectedRows(catalogue.CationCode, 1, 7, "C");

    control<QRadioButton>(form, member("Option3", group))->click();
    QCOMPARE(rowNames(form, "Option1", "Picture2"), atOpening);

    press(form, builder->cationsButton);
    QCOMPARE(rowNames(form, "Option1", "Picture2"),
             expectedRows(catalogue.CationCode, first, rows, prefix));

    // Back to the seven rows of group A: the three rows left over say nothing.
    control<QRadioButton>(form, "Option3(0)")->click();
    press(form, builder->cationsButton);
    QCOMPARE(rowNames(form, "Option1", "Picture2"), atOpening);
}

void AccessibilityTest::partnerNamesFollowTheListedGroup_data()
{
    QTest::addColumn<const Builder*>("builder");
    QTest::newRow("anions without charge") << &cationAnion;
    QTest::newRow("group E radicals without charge") << &cationRadical;
}

void AccessibilityTest::partnerNamesFollowTheListedGroup()
{
    QFETCH(const Builder*, builder);
    Session session;
    ChildForm* form = session.open(builder->opener, builder->form);
    const Catalogue& catalogue = session.module().catalogue;

    control<QRadioButton>(form, builder->unchargedPartnerOption)->click();
    QCOMPARE(rowNames(form, "Option2", "Picture3"),
             expectedRows(catalogue.AnionCode, builder->partnerFirst, builder->partnerRows, "C"));

    press(form, builder->partnerButton);
    QCOMPARE(rowNames(form, "Option2", "Picture3"),
             expectedRows(catalogue.AnionCode, builder->unchargedPartnerFirst,
                          builder->partnerRows, "F"));
}

void AccessibilityTest::formulaIsNamedOnlyWhileShown_data()
{
    builderChoicesNameTheirIons_data();
}

// The formula picture is named with the compound once "Show Compound" shows it, and
// says nothing while hidden: at opening, and after another row is chosen.
void AccessibilityTest::formulaIsNamedOnlyWhileShown()
{
    QFETCH(const Builder*, builder);
    Session session;
    ChildForm* form = session.open(builder->opener, builder->form);
    const Catalogue& catalogue = session.module().catalogue;
    auto* formula = control<PictureBox>(form, "Picture1");
    const QString cation1 = catalogue.CationCode[1];
    const QString partner = catalogue.AnionCode[builder->partnerFirst];
    const QString partner3 = catalogue.AnionCode[builder->partnerFirst + 2];

    QCOMPARE(spokenName(formula), QString());
    QVERIFY(QAccessible::queryAccessibleInterface(formula)->state().invisible);

    press(form, "Command2");
    QCOMPARE(spokenName(formula), QStringLiteral("formula ") + cation1 + partner);
    QVERIFY(!QAccessible::queryAccessibleInterface(formula)->state().invisible);

    control<QRadioButton>(form, "Option2(2)")->click();
    QCOMPARE(spokenName(formula), QString());

    press(form, "Command2");
    QCOMPARE(spokenName(formula), QStringLiteral("formula ") + cation1 + partner3);
}

void AccessibilityTest::missingTwinsFallBackWithoutError_data()
{
    QTest::addColumn<const Builder*>("builder");
    QTest::addColumn<QString>("partnerText");
    QTest::newRow("cation-anion") << &cationAnion << "anion 51";
    QTest::newRow("cation-radical") << &cationRadical << "radical 56";
}

// Without the twins every text is the plain kind and code, and nothing is reported.
void AccessibilityTest::missingTwinsFallBackWithoutError()
{
    QFETCH(const Builder*, builder);
    QFETCH(QString, partnerText);
    test::StartedProgram session([](const InstallFolder& folder) {
        folder.remove(QStringLiteral("ions.tsv"));
        folder.remove(QStringLiteral("catalogue.tsv"));
    });
    QVERIFY(session.choose(builder->opener));
    ChildForm* form = session.form(builder->form);
    QVERIFY(form);

    QCOMPARE(spokenName(control(form, "Option1(0)")), QStringLiteral("cation 11"));
    QCOMPARE(spokenName(control(form, "Picture2(0)")), QStringLiteral("cation 11"));
    QCOMPARE(spokenName(control(form, "Option2(0)")), partnerText);
    press(form, "Command2");
    QCOMPARE(spokenName(control(form, "Picture1")),
             QStringLiteral("compound 11") + partnerText.section(' ', 1));
    QVERIFY(control(form, "Picture1")->isVisible());
    QVERIFY(!session.catcher.runtimeError);
    QVERIFY(!session.catcher.endStatus);
    QVERIFY(session.catcher.messages.isEmpty());
}

// The cation-radical builder's client area is its writing surface: what the radical
// pictures' clicks have written there is its text, line by line, until cleared.
void AccessibilityTest::writingSurfaceReadsWhatIsWritten()
{
    Session session;
    ChildForm* form = session.open("xform2", "Form2");
    const Catalogue& catalogue = session.module().catalogue;
    const auto clickPicture = [form](int row) {
        QTest::mouseClick(control(form, member("Picture3", row)), Qt::LeftButton);
    };
    QCOMPARE(spokenDescription(form), QString());

    clickPicture(0);
    clickPicture(4);
    QCOMPARE(spokenDescription(form), catalogue.AnionCode[6] + "\n" + catalogue.AnionCode[10]);

    press(form, "Command2"); // "Show Compound" clears the surface
    QCOMPARE(spokenDescription(form), QString());

    clickPicture(1);
    QCOMPARE(spokenDescription(form), catalogue.AnionCode[7]);
    press(form, "Command1"); // so does "Cations"
    QCOMPARE(spokenDescription(form), QString());
}

// The test window's picture says the formula of the problem on screen, and nothing
// while the picture is hidden, although the problem is prepared behind it.
void AccessibilityTest::testPictureIsNamedAtEachStep()
{
    Session session;
    ChildForm* form = session.open("xform7", "Form7");
    const Module1& module = session.module();
    auto* picture = control<PictureBox>(form, "Picture1");
    const auto formulaOf = [&module](int entry) {
        return QStringLiteral("formula ") +
               module.catalogue.ProductKey[module.ProblemOrder[entry]];
    };

    QCOMPARE(spokenName(picture), QString()); // problem 1 prepared, nothing shown
    press(form, "Command2");
    QCOMPARE(spokenName(picture), formulaOf(1));

    press(form, "Command3"); // "Next Example", formula shown
    QCOMPARE(spokenName(picture), formulaOf(2));

    control<QRadioButton>(form, "Option4")->click(); // "Show Name"
    press(form, "Command3");
    QVERIFY(!picture->isVisible());
    QCOMPARE(spokenName(picture), QString());
    press(form, "Command2");
    QCOMPARE(spokenName(picture), formulaOf(3));
}

void AccessibilityTest::logosAreNamed_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("logo");
    QTest::newRow("welcome screen") << QString() << "frmWelcome" << "Picture1";
    QTest::newRow("About box") << "mnuabout" << "frmAbout" << "picIcon";
}

void AccessibilityTest::logosAreNamed()
{
    QFETCH(QString, command);
    QFETCH(QString, formName);
    QFETCH(QString, logo);
    Session session;
    ChildForm* form = command.isEmpty() ? session.form(formName) : session.open(command, formName);
    QCOMPARE(spokenName(control(form, logo)), QStringLiteral("Ionora logo"));
    QCOMPARE(QAccessible::queryAccessibleInterface(control(form, logo))->role(),
             QAccessible::Graphic);
}

// Each figure has a short name of its own, and the full account as its description.
void AccessibilityTest::introductionFiguresAreNamed()
{
    Session session;
    ChildForm* form = session.open("xform8", "Form8");
    QWidget* figure1 = control(form, "Picture1");
    QWidget* figure2 = control(form, "Picture2");

    QVERIFY(spokenName(figure1).startsWith("Figure 1: sodium atom, 2, 8, 1 electrons"));
    QVERIFY(spokenName(figure1).contains("chlorine atom, 2, 8, 7"));
    QVERIFY(spokenName(figure2).startsWith("Figure 2: "));
    QVERIFY(spokenName(figure2).contains("chloride ion, 2, 8, 8"));
    for (QWidget* figure : {figure1, figure2}) {
        QVERIFY(spokenName(figure).size() < 160);
        QVERIFY(spokenDescription(figure).size() > spokenName(figure).size());
    }
    QVERIFY(spokenDescription(figure1) != spokenDescription(figure2));
}

void AccessibilityTest::linksAreReachedWithTabAndOpenWithKeys_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("firstFocus"); // where the focus lands as the window opens
    QTest::addColumn<QStringList>("links");  // top to bottom, as Tab reaches them
    QTest::newRow("resources")
        << "mnuResources" << "Form5" << "Label5"
        << QStringList{"Label5", "Label4", "Label6", "Label3", "Label7", "lbllink"};
    // A window of text opens on its texts (tst_keyboardround), and Tab goes on from there.
    QTest::newRow("help screen")
        << "mnuHelp" << "frmhelp" << "ionoraWindowTexts" << QStringList{"lblLink"};
    // Enter in the About box is "OK" as long as the link has not been chosen with Tab.
    QTest::newRow("About box")
        << "mnuabout" << "frmAbout" << "ionoraWindowTexts" << QStringList{"lblLink"};
}

// In every window with links, Tab reaches each link label in turn, and Enter opens the
// address of the one with the focus; the assistive press action opens it too.
void AccessibilityTest::linksAreReachedWithTabAndOpenWithKeys()
{
    QFETCH(QString, command);
    QFETCH(QString, formName);
    QFETCH(QString, firstFocus);
    QFETCH(QStringList, links);
    Session session;
    session.main()->show();
    QVERIFY(QTest::qWaitForWindowActive(session.main()));
    ChildForm* form = session.open(command, formName);
    LinkRecorder recorder;
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), firstFocus);

    QStringList reached;
    QStringList expectedOpened;
    for (int step = 0; step < 12 && reached.size() < links.size(); ++step) {
        QWidget* focus = QApplication::focusWidget();
        auto* label = qobject_cast<QLabel*>(focus);
        if (label && links.contains(label->objectName()) &&
            !reached.contains(label->objectName())) {
            reached << label->objectName();
            QTest::keyClick(label, Qt::Key_Return);
            expectedOpened << label->text();
        }
        QTest::keyClick(focus ? focus : form, Qt::Key_Tab);
    }
    QCOMPARE(reached, links);
    QCOMPARE(recorder.opened(), expectedOpened);

    recorder.clear();
    for (const QString& name : links) {
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(control(form, name));
        QCOMPARE(link->role(), QAccessible::Link);
        QVERIFY(link->state().focusable);
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QCOMPARE(recorder.opened(), expectedOpened);
}

// What a result says: the formula and the name of the compound, or one of the two as
// the test window shows its problem.
enum class Spoken { Compound, Formula, Name };
Q_DECLARE_METATYPE(Spoken)

void AccessibilityTest::resultsAreSpokenOnceWhereTheFocusIs_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("format"); // the test window's format option, if any
    QTest::addColumn<QString>("button");
    QTest::addColumn<Spoken>("spoken");
    QTest::newRow("cation-anion: Show Compound")
        << "xform3" << "Form3" << QString() << "Command2" << Spoken::Compound;
    QTest::newRow("cation-radical: Show Compound")
        << "xform2" << "Form2" << QString() << "Command2" << Spoken::Compound;
    QTest::newRow("test: Next Example, formula shown")
        << "xform7" << "Form7" << "Option3" << "Command3" << Spoken::Formula;
    QTest::newRow("test: Next Example, name shown")
        << "xform7" << "Form7" << "Option4" << "Command3" << Spoken::Name;
    QTest::newRow("test: Show Compound")
        << "xform7" << "Form7" << QString() << "Command2" << Spoken::Compound;
}

// A result the student asked for is told once to a screen reader, as what the window
// shows, and the focus stays on the button; pressed again, it is told again; a key
// that only moves the focus tells nothing. The notice takes no room on the screen.
void AccessibilityTest::resultsAreSpokenOnceWhereTheFocusIs()
{
    QFETCH(QString, command);
    QFETCH(QString, formName);
    QFETCH(QString, format);
    QFETCH(QString, button);
    QFETCH(Spoken, spoken);
    Session session;
    session.main()->show();
    QVERIFY(QTest::qWaitForWindowActive(session.main()));
    ChildForm* form = session.open(command, formName);
    const Module1& module = session.module();
    const Catalogue& catalogue = module.catalogue;
    if (!format.isEmpty())
        control<QRadioButton>(form, format)->click();
    // The key of the compound on screen: the builder's, or the test's problem.
    const auto keyShown = [&] {
        return formName == QLatin1String("Form7")
                   ? catalogue.ProductKey[module.ProblemOrder[module.ProblemNumber]]
                   : catalogue.CompoundKey;
    };
    const auto expected = [&] {
        const QString key = keyShown();
        const QString name = catalogue.FindProductName(key).value_or(QStringLiteral("?"));
        switch (spoken) {
        case Spoken::Formula:
            return QStringLiteral("formula ") + key;
        case Spoken::Name:
            return name;
        case Spoken::Compound:
            break;
        }
        return QStringLiteral("formula %1, %2").arg(key, name);
    };

    auto* pressed = control<QPushButton>(form, button);
    pressed->setFocus();
    QTRY_VERIFY(pressed->hasFocus());
    NotificationListener listener;

    QTest::keyClick(pressed, Qt::Key_Space);
    QVERIFY(pressed->hasFocus());
    QStringList heard{expected()};
    QCOMPARE(listener.heard, heard);

    QTest::keyClick(pressed, Qt::Key_Space);
    QVERIFY(pressed->hasFocus());
    heard << expected();
    QCOMPARE(listener.heard, heard);

    QTest::keyClick(pressed, Qt::Key_Tab);
    QVERIFY(!pressed->hasFocus());
    QCOMPARE(listener.heard, heard);
    for (const QRect& taken : std::as_const(listener.room))
        QVERIFY(taken.isEmpty());
}

void AccessibilityTest::refillsAreSpoken_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("option"); // chosen before the press, if any
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("said");
    QTest::newRow("cation-anion: Cations, group B")
        << "xform3" << "Form3" << "Option3(2)" << "Command15"
        << "Cation list: Group B-Charge, 6 cations";
    QTest::newRow("cation-anion: Cations, group C")
        << "xform3" << "Form3" << "Option3(5)" << "Command15"
        << "Cation list: group C-No Charge, 10 cations";
    QTest::newRow("cation-anion: Anions, no charge")
        << "xform3" << "Form3" << "Option4(0)" << "Command16"
        << "Anion list: A. No Charge, 5 anions";
    QTest::newRow("cation-radical: Cations, as chosen at opening")
        << "xform2" << "Form2" << QString() << "Command1"
        << "Cation list: Group A -charge, 7 cations";
    QTest::newRow("cation-radical: Radicals, group E")
        << "xform2" << "Form2" << "Option4(2)" << "Command3"
        << "Radical list: Group E - charge, 7 radicals";
    QTest::newRow("test: Reset") << "xform7" << "Form7" << QString() << "Command4"
                                 << "The problems are in a new order, from the next problem on.";
}

// A press that changes a list, or what the next problems are, says what it did, once,
// and the focus stays on the button.
void AccessibilityTest::refillsAreSpoken()
{
    QFETCH(QString, command);
    QFETCH(QString, formName);
    QFETCH(QString, option);
    QFETCH(QString, button);
    QFETCH(QString, said);
    Session session;
    session.main()->show();
    QVERIFY(QTest::qWaitForWindowActive(session.main()));
    ChildForm* form = session.open(command, formName);
    NotificationListener listener;
    if (!option.isEmpty())
        control<QRadioButton>(form, option)->click();
    QCOMPARE(listener.heard, QStringList());

    auto* pressed = control<QPushButton>(form, button);
    pressed->setFocus();
    QTRY_VERIFY(pressed->hasFocus());
    QTest::keyClick(pressed, Qt::Key_Space);
    QVERIFY(pressed->hasFocus());
    QCOMPARE(listener.heard, QStringList{said});
}

void AccessibilityTest::controlsSayWhatTheyDo_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");       // what the control shows, unchanged
    QTest::addColumn<QString>("spokenName");  // what a screen reader calls it
    QTest::addColumn<QString>("description"); // and what it says of it
    const QString cations = QStringLiteral("Lists the cations of the group chosen in Cation groups");
    for (const auto& [command, formName, cationsButton] :
         {std::tuple{"xform3", "Form3", "Command15"}, std::tuple{"xform2", "Form2", "Command1"}}) {
        const QString form = QString::fromLatin1(formName);
        QTest::addRow("%s: Cations button", formName)
            << command << form << cationsButton << "Cations" << "Cations" << cations;
        QTest::addRow("%s: cation groups", formName)
            << command << form << "Frame4" << "Cations" << "Cation groups" << QString();
        QTest::addRow("%s: cation list", formName)
            << command << form << "Frame1" << "Cations" << "Cation list" << QString();
    }
    QTest::newRow("Form3: Anions button")
        << "xform3" << "Form3" << "Command16" << "Anions" << "Anions"
        << "Lists the anions in the form chosen in Anion forms";
    QTest::newRow("Form3: anion forms")
        << "xform3" << "Form3" << "Frame5" << "Anions" << "Anion forms" << QString();
    QTest::newRow("Form3: anion list")
        << "xform3" << "Form3" << "Frame2" << "Anions" << "Anion list" << QString();
    QTest::newRow("Form2: Radicals button")
        << "xform2" << "Form2" << "Command3" << "Radicals" << "Radicals"
        << "Lists the radicals of the group chosen in Radical groups";
    QTest::newRow("Form2: radical groups")
        << "xform2" << "Form2" << "Frame5" << "Radicals" << "Radical groups" << QString();
    QTest::newRow("Form2: radical list")
        << "xform2" << "Form2" << "Frame2" << "Radicals" << "Radical list" << QString();

    const auto link = [](const char* row, const char* command, const char* formName,
                         const char* name, QLatin1StringView address, const char* title) {
        // Named by the topic first, then the address shown.
        const QString shown(address);
        QTest::newRow(row) << command << formName << name << shown
                           << QStringLiteral("%1, %2").arg(QLatin1String(title), shown)
                           << QString();
    };
    link("resources: valence", "mnuResources", "Form5", "Label5", settings::valenceAddress,
         "Chemical Valence");
    link("resources: formula", "mnuResources", "Form5", "Label4", settings::formulaAddress,
         "Chemical Formula");
    link("resources: bonds", "mnuResources", "Form5", "Label6", settings::bondsAddress,
         "Chemical Bonds");
    link("resources: radicals", "mnuResources", "Form5", "Label3", settings::radicalCardsAddress,
         "Chemical Radicals");
    link("resources: symbols", "mnuResources", "Form5", "Label7", settings::radicalQuizAddress,
         "Radicals and Chemical Symbols");
    link("resources: periodic table", "mnuResources", "Form5", "lbllink",
         settings::periodicTableAddress, "Periodic Table");
    link("help: other software", "mnuHelp", "frmhelp", "lblLink", settings::makerCatalogueAddress,
         "Other software from Ionora Learning");
    link("About box: the maker", "mnuabout", "frmAbout", "lblLink", settings::makerWebAddress,
         "Ionora Learning on the web");
}

// Controls that look alike on screen are told apart by their names, and the buttons
// that list a group say which; what the window shows stays as it was.
void AccessibilityTest::controlsSayWhatTheyDo()
{
    QFETCH(QString, command);
    QFETCH(QString, formName);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QString, spokenName);
    QFETCH(QString, description);
    Session session;
    QWidget* widget = control(session.open(command, formName), name);
    QCOMPARE(shownText(widget), shown);
    QCOMPARE(::spokenName(widget), spokenName);
    QCOMPARE(spokenDescription(widget), description);
}

// The gate's text box is named for what it holds.
void AccessibilityTest::termsTextIsNamed()
{
    InstallFolder folder;
    folder.write(QStringLiteral("agree.dat"), "no\r\n");
    test::ReportCatcher catcher;
    Startup startup(folder.path(), allWindows());
    QVERIFY(startup.start());
    QVERIFY(startup.gate());
    QCOMPARE(spokenName(control(startup.gate(), "Text1")), QStringLiteral("Terms of use"));
}

void AccessibilityTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    const std::tuple<const char*, const char*, const char*, const char*> buttons[] = {
        {"cation-anion: Show Compound", "xform3", "Form3", "Command2"},
        {"cation-anion: Cations", "xform3", "Form3", "Command15"},
        {"cation-anion: Anions", "xform3", "Form3", "Command16"},
        {"cation-radical: Show Compound", "xform2", "Form2", "Command2"},
        {"cation-radical: Cations", "xform2", "Form2", "Command1"},
        {"cation-radical: Radicals", "xform2", "Form2", "Command3"},
        {"test: Show Compound", "xform7", "Form7", "Command2"},
        {"test: Next Example", "xform7", "Form7", "Command3"},
        {"test: Reset", "xform7", "Form7", "Command4"},
        {"About: OK", "mnuabout", "frmAbout", "cmdOK"},
        {"About: System Info", "mnuabout", "frmAbout", "cmdSysInfo"},
    };
    for (const auto& [row, command, formName, button] : buttons) {
        QTest::addRow("%s, Return", row) << command << formName << button << Qt::Key_Return;
        QTest::addRow("%s, keypad Enter", row) << command << formName << button << Qt::Key_Enter;
    }
}

// In every child window Enter presses the push button that has the focus, once, as
// Space does; the focus stays on it.
void AccessibilityTest::enterPressesTheFocusedButton()
{
    QFETCH(QString, command);
    QFETCH(QString, formName);
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    Session session;
    session.main()->show();
    QVERIFY(QTest::qWaitForWindowActive(session.main()));
    auto* pressed = control<QPushButton>(session.open(command, formName), button);
    pressed->setFocus();
    QTRY_VERIFY(pressed->hasFocus());
    QSignalSpy clicks(pressed, &QAbstractButton::clicked);

    QTest::keyClick(pressed, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicks.count(), 1);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
