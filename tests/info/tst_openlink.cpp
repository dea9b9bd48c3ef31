/*
 * Tests how an address is handed over for opening and how a plain label becomes a link that opens
 * the text it shows. Apart from the test of OpenLink itself, each test lays out a label in a bare
 * window, makes it a link, and then checks its looks or drives it by mouse, keyboard or
 * accessibility action. A LinkRecorder created before that input collects the opened addresses for
 * comparison. The window is declared before the label in each test, because the label must be
 * destroyed first.
 */
#include "platform/openlink.h"
#include "linkrecorder.h"
#include "platform/appearance.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace ionora;
using ionora::test::LinkRecorder;

namespace {

// The tests share these two addresses. The second is longer, so changing from the first to the
// second also changes the width a label needs.
const QString valence = QStringLiteral("https://en.wikipedia.org/wiki/Valence_(chemistry)");
const QString cards = QStringLiteral("https://quizlet.com/search?query=polyatomic-ions&type=sets");

// A label as a window lays it out before it is made a link label: narrow, with a
// background of its own and the window's bold font.
std::unique_ptr<QLabel> laidOutLabel(QWidget* window)
{
    // The label has both a parent and a unique_ptr. Destroyed before its window, it removes itself
    // from the parent; a window destroyed first would delete it, and the unique_ptr would delete
    // it again.
    auto label = std::make_unique<QLabel>(window);
    label->setObjectName(QStringLiteral("lblLink"));
    label->setGeometry(10, 10, 40, 12);
    QFont font = label->font();
    font.setPointSize(12);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    // Yellow differs from the white that a link label can be given, so a test can tell a kept
    // background from a replaced one.
    palette.setColor(QPalette::Window, Qt::yellow);
    label->setPalette(palette);
    return label;
}

} // namespace

class OpenLinkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpAppearance(); }

    void openLinkHandsOverTheTextUnchanged_data();
    void openLinkHandsOverTheTextUnchanged();
    void linkLabelTakesTheSteps_data();
    void linkLabelTakesTheSteps();
    void linkLabelFitsItsTextOnOneLine();
    void clickOpensTheShownText_data();
    void clickOpensTheShownText();
    void changedTextChangesWhatOpens();
    void repeatedClicksOpenTheSameAddress();
    void linkLabelIsAnnouncedAsLink();
    void keysOpenTheLink_data();
    void keysOpenTheLink();
    void tabGivesTheFocusAClickDoesNot();
    void focusFrameShowsOnlyWithTheFocus();
};

void OpenLinkTest::openLinkHandsOverTheTextUnchanged_data()
{
    // The rows hold characters that decoding or encoding an address could alter, such as
    // parentheses, a plus sign, an ampersand and a trailing slash. The recorded address must equal
    // the text character for character.
    QTest::addColumn<QString>("text");
    QTest::newRow("parentheses in the path") << valence;
    QTest::newRow("query with plus")
        << QStringLiteral("https://www.bing.com/images/search?q=ionic+bonds");
    QTest::newRow("query with several fields") << cards;
    QTest::newRow("trailing slash")
        << QStringLiteral("https://pubchem.ncbi.nlm.nih.gov/periodic-table/");
    QTest::newRow("plain http") << QStringLiteral("http://www.example.org/software");
}

void OpenLinkTest::openLinkHandsOverTheTextUnchanged()
{
    QFETCH(QString, text);
    LinkRecorder recorder;
    OpenLink(text);
    QCOMPARE(recorder.opened(), QStringList{text});
}

void OpenLinkTest::linkLabelTakesTheSteps_data()
{
    QTest::addColumn<LinkBackground>("background");
    QTest::addColumn<QColor>("expectedBackground");
    QTest::newRow("keeps its window's background")
        << LinkBackground::AsLaidOut << QColor(Qt::yellow);
    QTest::newRow("white background") << LinkBackground::White << QColor(Qt::white);
}

void OpenLinkTest::linkLabelTakesTheSteps()
{
    QFETCH(LinkBackground, background);
    QFETCH(QColor, expectedBackground);
    QWidget window;
    auto label = laidOutLabel(&window);

    makeLinkLabel(label.get(), valence, background);

    QVERIFY(isLinkLabel(label.get()));
    QCOMPARE(label->text(), valence);
    QVERIFY(!label->wordWrap());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(label->font().underline());
    QVERIFY(label->font().bold());
    QCOMPARE(label->font().pointSize(), 12);
    QCOMPARE(label->palette().color(QPalette::Window), expectedBackground);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    // The label may change its size to fit the address, but its top left corner stays where the
    // layout put it.
    QCOMPARE(label->pos(), QPoint(10, 10));
}

// The label widens to the longest address and stays one line high.
void OpenLinkTest::linkLabelFitsItsTextOnOneLine()
{
    QWidget window;
    auto label = laidOutLabel(&window);
    makeLinkLabel(label.get(), cards, LinkBackground::White);

    const QFontMetrics metrics(label->font());
    QVERIFY2(label->width() >= metrics.horizontalAdvance(cards),
             qPrintable(QString::number(label->width())));
    QVERIFY(label->height() >= metrics.height());
    // Two lines would need about twice the line spacing, so a height below that shows that the
    // address did not wrap.
    QVERIFY(label->height() < 2 * metrics.lineSpacing());
}

void OpenLinkTest::clickOpensTheShownText_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("opened");
    QTest::newRow("left press and release") << Qt::LeftButton << true << false << 1;
    QTest::newRow("right button") << Qt::RightButton << true << false << 0;
    QTest::newRow("released off the label") << Qt::LeftButton << false << false << 0;
    // The number expected is the total for the whole sequence, so the first click opens the
    // address and the second press adds nothing.
    QTest::newRow("double-click opens once") << Qt::LeftButton << true << true << 1;
}

void OpenLinkTest::clickOpensTheShownText()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, releaseInside);
    QFETCH(bool, doubleClick);
    QFETCH(int, opened);
    QWidget window;
    window.resize(800, 100);
    auto label = laidOutLabel(&window);
    makeLinkLabel(label.get(), valence);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LinkRecorder recorder;

    const QPoint inside = label->rect().center();
    if (doubleClick) {
        // As the desktop delivers a double-click: the second press comes with a
        // double-click event.
        QTest::mouseClick(label.get(), button, {}, inside);
        QTest::mousePress(label.get(), button, {}, inside);
        QTest::mouseDClick(label.get(), button, {}, inside);
        QTest::mouseRelease(label.get(), button, {}, inside);
    } else {
        QTest::mousePress(label.get(), button, {}, inside);
        // The other point lies five pixels past the right edge in the same row, so the press is on
        // the label and the release is not, which must cancel the click.
        const QPoint at = releaseInside ? inside : QPoint(label->width() + 5, inside.y());
        QTest::mouseRelease(label.get(), button, {}, at);
    }

    QCOMPARE(recorder.opened(), QStringList(opened, valence));
}

void OpenLinkTest::changedTextChangesWhatOpens()
{
    QWidget window;
    auto label = laidOutLabel(&window);
    makeLinkLabel(label.get(), valence);
    LinkRecorder recorder;

    setLinkText(label.get(), cards);
    QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(cards));
    QTest::mouseClick(label.get(), Qt::LeftButton, {}, QPoint(2, 2));
    // This bypasses setLinkText, and the next click must still open the new text: the address is
    // taken from what the label shows, not from a copy stored earlier.
    label->setText(valence);
    QTest::mouseClick(label.get(), Qt::LeftButton, {}, QPoint(2, 2));

    // The outer parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    QCOMPARE(recorder.opened(), (QStringList{cards, valence}));
}

void OpenLinkTest::repeatedClicksOpenTheSameAddress()
{
    QWidget window;
    auto label = laidOutLabel(&window);
    makeLinkLabel(label.get(), cards);
    LinkRecorder recorder;

    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(label.get(), Qt::LeftButton, {}, QPoint(2, 2));

    QCOMPARE(recorder.opened(), QStringList(3, cards));
    QCOMPARE(label->text(), cards);
}

void OpenLinkTest::linkLabelIsAnnouncedAsLink()
{
    QWidget window;
    auto label = laidOutLabel(&window);
    QLabel heading(QStringLiteral("Resources"), &window);
    makeLinkLabel(label.get(), valence);
    LinkRecorder recorder;

    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(label.get());
    QVERIFY(link);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), valence);
    QVERIFY(link->actionInterface());
    // A press through the accessibility interface must open the address just as a click does,
    // without a mouse event.
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(recorder.opened(), QStringList{valence});

    // An ordinary label must keep another role, so that the link role marks link labels and not
    // labels in general.
    QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(&heading);
    QVERIFY(plain);
    QVERIFY(plain->role() != QAccessible::Link);
}

void OpenLinkTest::keysOpenTheLink_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("opened");
    QTest::newRow("Return") << int(Qt::Key_Return) << false << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << false << 1;
    // Only the repeat event is sent in this row, without a first press, so nothing may open. The
    // first press is covered by the row above.
    QTest::newRow("held Space opens once, not again") << int(Qt::Key_Space) << true << 0;
    QTest::newRow("a letter") << int(Qt::Key_O) << false << 0;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false << 0;
}

// A link label with the focus opens its address with Enter or Space; a key held down
// does not open it again and again.
void OpenLinkTest::keysOpenTheLink()
{
    QFETCH(int, key);
    QFETCH(bool, autoRepeat);
    QFETCH(int, opened);
    QWidget window;
    auto label = laidOutLabel(&window);
    makeLinkLabel(label.get(), cards);
    LinkRecorder recorder;

    // The event is built by hand to set the auto-repeat flag and to read the accepted state
    // afterwards.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(label.get(), &press);

    QCOMPARE(recorder.opened(), QStringList(opened, cards));
    // A repeated Space is accepted although it opens nothing. O and Escape stay unaccepted, which
    // lets Qt offer them to the parent widget.
    QCOMPARE(press.isAccepted(), key != Qt::Key_O && key != Qt::Key_Escape);
}

// Tab reaches a link label; a click on it opens it but leaves the focus where it was,
// so that a mouse user never sees a focus frame.
void OpenLinkTest::tabGivesTheFocusAClickDoesNot()
{
    QWidget window;
    // Created before the label, the button comes first in the tab order, so Tab leads from it to
    // the label. The window owns and deletes it.
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    before->move(0, 40);
    auto label = laidOutLabel(&window);
    makeLinkLabel(label.get(), valence);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    LinkRecorder recorder;

    QTest::mouseClick(label.get(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(QApplication::focusWidget(), before);
    QCOMPARE(recorder.opened(), QStringList{valence});

    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), label.get());
}

// The label with the focus from the keyboard shows a frame; without the focus, or
// with a focus that only the opening of its window gave it, it looks as it always did.
void OpenLinkTest::focusFrameShowsOnlyWithTheFocus()
{
    QWidget window;
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    before->move(0, 40);
    auto label = laidOutLabel(&window);
    makeLinkLabel(label.get(), valence, LinkBackground::White);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    // This is the reference for the later grabs, taken while the button has the focus.
    const QImage plain = label->grab().toImage();

    label->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(label->hasFocus());
    QCOMPARE(label->grab().toImage(), plain);

    // The focus returns to the button so that the Tab key is what brings it to the label, which
    // gives it another focus reason than the one set above.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(label->hasFocus());
    const QImage focused = label->grab().toImage();
    // The frame runs along the label's left edge, dotted, in the link's colour.
    int framed = 0;
    // Rows of column 0 that differ from the reference count as frame, and each must be pure blue.
    // A dotted line leaves gaps, so a quarter of the rows is enough: 5 at a height of 20.
    for (int y = 0; y < focused.height(); ++y) {
        if (focused.pixel(0, y) != plain.pixel(0, y)) {
            QCOMPARE(QColor(focused.pixel(0, y)), QColor(0, 0, 255));
            ++framed;
        }
    }
    QVERIFY2(framed >= focused.height() / 4, qPrintable(QString::number(framed)));

    // Once Tab has moved the focus on, the label must match the reference again, with nothing of
    // the frame left.
    QTest::keyClick(label.get(), Qt::Key_Tab);
    QVERIFY(!label->hasFocus());
    QCOMPARE(label->grab().toImage(), plain);
}

QTEST_MAIN(OpenLinkTest)
#include "tst_openlink.moc"
