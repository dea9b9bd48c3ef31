/*
 * Starts the program anew for each test row, opens one of its information windows through a menu
 * command, and checks what the window shows and does. The tests find labels and pictures by
 * control name and compare text, place, size, font and colours with expected rows, whose layout
 * figures are given in twips. For links, clicks are sent while a LinkRecorder exists, and the
 * addresses it collected are compared with the expected ones. A Session has to exist before a
 * window can be opened, and the recorder before the clicks it is to see.
 */
#include "linkrecorder.h"
#include "platform/appearance.h"
#include "platform/openlink.h"
#include "platform/picturebox.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "startedprogram.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

using namespace ionora;
using ionora::test::LinkRecorder;
using ionora::test::StartedProgram;

namespace {

// The program at its welcome screen, from which the main menu opens the windows.
class Session : public StartedProgram {
public:
    // An unknown command ends the whole test program through qFatal. The lookup's result is passed
    // on unchecked, and it is null when no window of that name is open, as the tests rely on after
    // an exit.
    ChildForm* open(const QString& opener, const QString& name) const
    {
        if (!choose(opener))
            qFatal("no command %s on the menu bar", qPrintable(opener));
        return form(name);
    }
};

// Searches all descendants of form. A null form ends in the same qFatal as a missing name, so the
// result of Session::open can be passed in directly and the returned pointer is never null.
QLabel* label(QWidget* form, const QString& name)
{
    auto* found = form ? form->findChild<QLabel*>(name) : nullptr;
    if (!found)
        qFatal("no label %s", qPrintable(name));
    return found;
}

// Converts twips to pixels at 15 twips a pixel, which is 1440 twips an inch at 96 pixels an inch:
// (3600, 600) becomes (240, 40). The division drops a remainder, so positions should be multiples
// of 15, as those in the rows are.
QPoint twipsPoint(int left, int top)
{
    return {left / 15, top / 15};
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
}

// The lowest row that the label's text inks when it is drawn at the label's width
// with all the height it wants; -1 when it inks nothing.
int lowestInk(const QLabel* shown)
{
    QLabel copy;
    copy.setFont(shown->font());
    copy.setTextFormat(shown->textFormat());
    copy.setAlignment(shown->alignment());
    copy.setWordWrap(shown->wordWrap());
    copy.setPalette(shown->palette());
    // The scan below takes every pixel that differs from the Window colour as ink, so the copy
    // must paint that colour behind its text.
    copy.setAutoFillBackground(true);
    copy.setText(shown->text());
    // The width stays the same so that lines break at the same words, while the height leaves room
    // to spare: a label 49 high gets a copy 198 high. Rows of the copy match rows of the label
    // only for text aligned to the top.
    copy.resize(shown->width(), 2 * shown->height() + 100);
    const QImage image = copy.grab().toImage();
    const QRgb ground = shown->palette().color(QPalette::Window).rgb();
    // Going from the bottom up, the first pixel that differs gives the answer. Rows count from 0,
    // so a result of 48 fits a label 49 high and 49 does not.
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != ground)
                return y;
        }
    }
    return -1;
}

// Every text a form shows, by control name.
QMap<QString, QString> shownTexts(QWidget* form)
{
    // Two labels with the same name would leave a single entry, the one found later. The map holds
    // its own copy of the texts and stays usable after the form has closed.
    QMap<QString, QString> texts;
    for (QLabel* shown : form->findChildren<QLabel*>())
        texts.insert(shown->objectName(), shown->text());
    return texts;
}

// Menu commands to pass to Session::open: the first opens Form5, the second frmhelp and the third
// Form8.
const QString resourcesOpener = QStringLiteral("mnuResources");
const QString helpOpener = QStringLiteral("mnuHelp");
const QString introductionOpener = QStringLiteral("xform8");

} // namespace

// Qt Test runs each test slot once for every row of the slot with the same name and _data. Each
// test holds its Session as a local variable, so the Session is destroyed before cleanup runs.
class InfoWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpAppearance(); }
    // Runs after each row. Widgets may be deleted only when the event loop runs, so the check is
    // retried for a while; a window left behind fails here instead of disturbing the next row.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void windowOpensAndExits_data();
    void windowOpensAndExits();
    void labels_data();
    void labels();
    void sizedLabels_data();
    void sizedLabels();
    void resourceLinks_data();
    void resourceLinks();
    void onlyLinksOpenAnything_data();
    void onlyLinksOpenAnything();
    void resourcesFirstSizeShowsEverything();
    void helpReopensTheSame();
    void introductionFigures_data();
    void introductionFigures();
};

void InfoWindowsTest::windowOpensAndExits_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("overMaximized"); // the active window is maximized first
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QString>("exit");
    QTest::newRow("resources") << resourcesOpener << "Form5"
                               << "Resources" << false << false << "mnuExit";
    QTest::newRow("resources over a maximized window") << resourcesOpener << "Form5"
                                                       << "Resources" << true << false << "mnuExit";
    QTest::newRow("help") << helpOpener << "frmhelp"
                          << "Help 1 -- General Information" << false << true << "mnuExit";
    // The command that opens this window and the one that leaves it differ only in the case of one
    // letter.
    QTest::newRow("introduction") << introductionOpener << "Form8"
                                  << "Ionic Bonding" << false << true << "xForm8";
}

void InfoWindowsTest::windowOpensAndExits()
{
    QFETCH(QString, opener);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, overMaximized);
    QFETCH(bool, maximized);
    QFETCH(QString, exit);
    Session session;
    // The window's own opening state shows over a window in the normal state, and
    // holds over a maximized one too.
    QMdiSubWindow* active = session.main()->mdiArea()->currentSubWindow();
    if (overMaximized)
        active->showMaximized();
    else
        active->showNormal();

    ChildForm* form = session.open(opener, name);
    QVERIFY(form);
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QCOMPARE(sub->windowTitle(), caption);
    QCOMPARE(sub->isMaximized(), maximized);
    // Opening the new window must leave the one beneath it in its state, so active was fetched
    // before the opening.
    QCOMPARE(active->isMaximized(), overMaximized);
    QVERIFY(!(sub->windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(sub->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(form->autoFillBackground());
    // A single Exit command stands in for the main menu while the window is open. After the exit
    // the main commands must be back in the same order.
    QCOMPARE(session.main()->menuBar()->actions().size(), 1);
    QCOMPARE(session.main()->menuBar()->actions().first()->text(), QStringLiteral("Exit"));

    QVERIFY(session.choose(exit));
    // The window may go only when the event loop runs, so this polls, and the menu is compared
    // once the window is gone.
    QTRY_VERIFY(!session.form(name));
    QCOMPARE(session.main()->menuBar()->actions(), session.main()->mainMenuCommands());
    QVERIFY(session.catcher.messages.isEmpty());
}

void InfoWindowsTest::labels_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("italic");

    // Each of these lambdas fixes the opener and the form, so a row gives only what differs. Topic
    // 1 at (1320, 1800) twips is expected at pixel (88, 120).
    const auto resources = [](const char* row, const char* name, int left, int top,
                              const QString& text, qreal points) {
        QTest::newRow(row) << resourcesOpener << "Form5" << name << twipsPoint(left, top) << text
                           << points << false;
    };
    resources("resources heading", "Label1(0)", 3600, 600, "Resources", 18);
    resources("topic 1", "Label1(1)", 1320, 1800, "1. Chemical  Valence", 12);
    resources("topic 2", "Label1(2)", 1320, 2760, "2. Chemical Formula", 12);
    resources("topic 3", "Label1(3)", 1200, 3840, "3. Chemical Bonds", 12);
    resources("topic 4", "Label1(4)", 1200, 5160, "4. Chemical Radicals", 12);
    resources("topic 5", "Label1(5)", 1200, 6480, "5. Radicals and Chemical Symbols", 12);
    resources("topic 6", "Label1(6)", 1200, 7560, "6. Periodic Table", 12);

    const auto help = [](const char* row, const char* name, int left, int top, const QString& text,
                         qreal points, bool italic) {
        QTest::newRow(row) << helpOpener << "frmhelp" << name << twipsPoint(left, top) << text
                           << points << italic;
    };
    const QString company = settings::makerCompany;
    help("help heading", "Label2", 3000, 240, "General Information", 13.5, false);
    help("help item 1", "Label1", 960, 1800, settings::helpFreeNotice, 12, false);
    help("help item 2", "Label3", 960, 2640, "2. Other software is available at:  ", 12, false);
    help("help link", "lblLink", 5280, 2640, settings::makerCatalogueAddress, 12, false);
    help("help item 3", "Label4", 960, 3120, "3. This program was designed by " + company, 12,
         false);
    help("help item 4", "Label5", 960, 3600, "4. Direct all questions to:", 12, false);
    help("help company", "Label6", 2520, 4200, company, 12, true);
    help("help street", "Label7", 2520, 4560, settings::makerStreet, 12, true);
    help("help city", "Label8", 2520, 4920, settings::makerCityLine, 12, true);
    help("help telephone", "Label9", 2640, 5400, settings::makerTelephone, 12, true);

    // Control names are unique only within a form: Label6 is the company line in the help window
    // and the heading here, so each row names its form too.
    const auto intro = [](const char* row, const char* name, int left, int top, const QString& text,
                          qreal points) {
        QTest::newRow(row) << introductionOpener << "Form8" << name << twipsPoint(left, top) << text
                           << points << false;
    };
    intro("introduction heading", "Label6", 5760, 0, "Atoms and Ions", 18);
    intro("figure 1 text", "Label1", 1320, 480,
          "In Fig. 1 we see the sodium atom and the chlorine atom both have the same number of "
          "electrons orbiting their nucleus as they have protons in the nucleus. We call these "
          "neutral atoms. They have no electric charge. The red dot indicates the outer most "
          "electrons in the sodium atom. The white dot indicates that the chlorine atom is "
          "lacking in one electron to complete its outer most  shell.",
          9.75);
    intro("figure 1 caption", "Label4", 3360, 3000, "Figure 1", 12);
    intro("figure 2 text", "Label2", 1200, 4560,
          "In Fig. 2 the sodium atom has lost one election and has become the sodium ion with a "
          "charge of +1. The chlorine atom has gained one electron and has become the chloride "
          "ion with a charge of -1. The white dot indicates the loss of the electron. The red "
          "dot indicates the gain of the electron",
          9.75);
    intro("figure 2 caption", "Label5", 3360, 6840, "Figure 2", 12);
    intro("closing sentence", "Label3", 1320, 9600,
          "The sodium ion is attracted to the chloride ion and forms sodium chloride. The sodium "
          "ion forms an ionic bond with the chloride ion.",
          9.75);
}

// Compares one control with its row, then checks that its text is not cut off. A wrapped label is
// measured by its ink, because its sizeHint may assume another width and so other line breaks; a
// label on one line only has to be as wide as its sizeHint.
void InfoWindowsTest::labels()
{
    QFETCH(QString, opener);
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(QString, text);
    QFETCH(qreal, points);
    QFETCH(bool, italic);
    Session session;
    QLabel* shown = label(session.open(opener, form), name);

    QCOMPARE(shown->text(), text);
    QCOMPARE(shown->pos(), at);
    QCOMPARE(shown->font().pointSizeF(), points);
    QVERIFY(shown->font().bold());
    QCOMPARE(shown->font().italic(), italic);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->palette().color(QPalette::Window), QColor(Qt::white));
    // The whole text shows: a wrapped label is tall enough for its lines' ink.
    if (shown->wordWrap())
        QVERIFY2(lowestInk(shown) < shown->height(),
                 qPrintable(QStringLiteral("%1 inks down to row %2, the label has %3")
                                .arg(name)
                                .arg(lowestInk(shown))
                                .arg(shown->height())));
    else
        QVERIFY(shown->width() >= shown->sizeHint().width());
}

void InfoWindowsTest::sizedLabels_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    // These sizes stay in twips until sizedLabels divides them by 15: 6615 by 735 means 441 by 49
    // pixels.
    QTest::addColumn<QSize>("twips");

    QTest::newRow("help item 1") << helpOpener << "frmhelp"
                                 << "Label1" << QSize(6615, 735);
    QTest::newRow("introduction heading") << introductionOpener << "Form8"
                                          << "Label6" << QSize(4215, 375);
    QTest::newRow("figure 1 text") << introductionOpener << "Form8"
                                   << "Label1" << QSize(12135, 975);
    QTest::newRow("figure 2 text") << introductionOpener << "Form8"
                                   << "Label2" << QSize(12015, 735);
    QTest::newRow("closing sentence") << introductionOpener << "Form8"
                                      << "Label3" << QSize(11895, 615);
}

// A label laid out with a size has that size, and grows taller only where its text's
// ink would otherwise be cut off.
void InfoWindowsTest::sizedLabels()
{
    QFETCH(QString, opener);
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QSize, twips);
    Session session;
    QLabel* shown = label(session.open(opener, form), name);

    QCOMPARE(shown->width(), twips.width() / 15);
    const int ink = lowestInk(shown);
    // A label without ink gives -1, which the comparison below would take for a text that fits, so
    // it is ruled out first.
    QVERIFY(ink > 0);
    // With 735 twips the laid-out height is 49. Ink down to row 48 fits, so the height must be
    // exactly 49; ink down to row 52 needs a label at least 53 high.
    if (ink < twips.height() / 15)
        QCOMPARE(shown->height(), twips.height() / 15);
    else
        QVERIFY(shown->height() > ink);
}

void InfoWindowsTest::resourceLinks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("address");
    QTest::newRow("valence") << "Label5" << twipsPoint(1680, 2280)
                             << QString(settings::valenceAddress);
    QTest::newRow("formula") << "Label4" << twipsPoint(1680, 3240)
                             << QString(settings::formulaAddress);
    QTest::newRow("bonds") << "Label6" << twipsPoint(1560, 4440) << QString(settings::bondsAddress);
    QTest::newRow("radical cards")
        << "Label3" << twipsPoint(1560, 5520) << QString(settings::radicalCardsAddress);
    QTest::newRow("radical quiz") << "Label7" << twipsPoint(1440, 6960)
                                  << QString(settings::radicalQuizAddress);
    QTest::newRow("periodic table")
        << "lbllink" << twipsPoint(1560, 8160) << QString(settings::periodicTableAddress);
}

// Each link opens its own address and no other, as often as it is clicked, and every
// link still shows its address afterwards.
void InfoWindowsTest::resourceLinks()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(QString, address);
    Session session;
    ChildForm* form = session.open(resourcesOpener, QStringLiteral("Form5"));
    const QMap<QString, QString> before = shownTexts(form);
    QLabel* link = label(form, name);
    // Created after the window has opened, so that the list covers the clicks alone.
    LinkRecorder recorder;

    QVERIFY(isLinkLabel(link));
    QCOMPARE(link->text(), address);
    QCOMPARE(link->pos(), at);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(link->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(link->font().underline());
    QVERIFY(link->font().bold());
    QCOMPARE(link->font().pointSizeF(), 12.0);
    QVERIFY(link->width() >= QFontMetrics(link->font()).horizontalAdvance(address));

    for (int i = 0; i < 3; ++i)
        click(link);

    // Three clicks must give exactly three copies of this address, so a lost click, a doubled one
    // and another link's address all fail.
    QCOMPARE(recorder.opened(), QStringList(3, address));
    QCOMPARE(shownTexts(form), before);
    QVERIFY(session.form(QStringLiteral("Form5")));
}

void InfoWindowsTest::onlyLinksOpenAnything_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("form");
    QTest::newRow("resources") << resourcesOpener << "Form5";
    QTest::newRow("help") << helpOpener << "frmhelp";
    QTest::newRow("introduction") << introductionOpener << "Form8";
}

// A click on any heading or text does nothing; a click on the help screen's link
// opens the maker's catalogue.
void InfoWindowsTest::onlyLinksOpenAnything()
{
    QFETCH(QString, opener);
    QFETCH(QString, form);
    Session session;
    ChildForm* window = session.open(opener, form);
    const QMap<QString, QString> before = shownTexts(window);
    LinkRecorder recorder;

    int links = 0;
    // Links are counted and skipped, and the other labels are clicked in turn. The recorder is
    // read once after the loop, so a failure does not tell which label opened something.
    for (QLabel* shown : window->findChildren<QLabel*>()) {
        if (isLinkLabel(shown)) {
            ++links;
            continue;
        }
        click(shown);
    }
    QVERIFY(recorder.opened().isEmpty());
    QCOMPARE(shownTexts(window), before);

    if (form == QLatin1String("frmhelp")) {
        QCOMPARE(links, 1);
        click(label(window, QStringLiteral("lblLink")));
        QCOMPARE(recorder.opened(), QStringList{settings::makerCatalogueAddress});
    }
}

// Restored, the resources window shows every heading and link whole, and it fits a
// screen of 1024 x 768.
void InfoWindowsTest::resourcesFirstSizeShowsEverything()
{
    Session session;
    ChildForm* form = session.open(resourcesOpener, QStringLiteral("Form5"));
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    // The window is restored first so that the resize acts on its normal state. Processing events
    // then lets pending layout work finish before the labels are measured.
    sub->showNormal();
    sub->resize(sub->sizeHint());
    QApplication::processEvents();

    for (QLabel* shown : form->findChildren<QLabel*>()) {
        // This takes the size the label asks for, not the size it has, so a squeezed label counts
        // as cut off. Its position and the form's rect share coordinates as long as the label is a
        // direct child of the form.
        const QRect needed(shown->pos(), shown->sizeHint());
        QVERIFY2(form->rect().contains(needed),
                 qPrintable(QStringLiteral("%1 is cut off").arg(shown->objectName())));
    }
    QVERIFY(sub->width() <= 1024);
    QVERIFY(sub->height() <= 768 - 60);
}

void InfoWindowsTest::helpReopensTheSame()
{
    Session session;
    ChildForm* first = session.open(helpOpener, QStringLiteral("frmhelp"));
    const QMap<QString, QString> texts = shownTexts(first);
    QVERIFY(session.choose(QStringLiteral("mnuExit")));
    // Windows are looked up by name, so the first must be gone or the next open could find it
    // again. The pointer first is not used after this.
    QTRY_VERIFY(!session.form(QStringLiteral("frmhelp")));

    ChildForm* again = session.open(helpOpener, QStringLiteral("frmhelp"));
    QVERIFY(again);
    QCOMPARE(shownTexts(again), texts);
    QVERIFY(isLinkLabel(label(again, QStringLiteral("lblLink"))));
    LinkRecorder recorder;
    click(label(again, QStringLiteral("lblLink")));
    QCOMPARE(recorder.opened(), QStringList{settings::makerCatalogueAddress});
}

void InfoWindowsTest::introductionFigures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QSize>("figure");
    // In pixels the box of figure 1 is 361 by 209, so its picture is larger by 5 columns and 43
    // rows. The box of figure 2 is 361 by 273, and its picture is larger by 5 columns and 15 rows.
    QTest::newRow("figure 1") << "Picture1" << QRect(5040 / 15, 1320 / 15, 5415 / 15, 3135 / 15)
                              << QSize(366, 252);
    QTest::newRow("figure 2") << "Picture2" << QRect(5280 / 15, 5400 / 15, 5415 / 15, 4095 / 15)
                              << QSize(366, 288);
}

void InfoWindowsTest::introductionFigures()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(QSize, figure);
    Session session;
    ChildForm* form = session.open(introductionOpener, QStringLiteral("Form8"));
    auto* picture = form->findChild<PictureBox*>(name);
    QVERIFY(picture);

    QVERIFY(picture->isVisible());
    QCOMPARE(picture->geometry(), box);
    // Without a frame the whole box belongs to the picture. Unscaled and aligned to the top left,
    // the picture keeps its own size and loses what exceeds the box at the right and the bottom.
    QCOMPARE(picture->frameWidth(), 0);
    QCOMPARE(picture->pixmap().size(), figure);
    QCOMPARE(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(!picture->hasScaledContents());
    // A picture has no text for a screen reader to speak, so it needs a name of its own.
    QVERIFY(!picture->accessibleName().isEmpty());
}

// Supplies a main with the QApplication that widgets need. The moc include follows because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(InfoWindowsTest)
#include "tst_infowindows.moc"
