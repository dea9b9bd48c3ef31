/*
 * Checks how announce() puts a result into a window for a screen reader, and how spokenTogether()
 * joins parts into one text. The joining is tested row by row from a table. The announcing tests
 * build a small window with a button, announce on that button, then find the notices by object
 * name and check their number, text and visibility.
 */
#include "platform/announcement.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

using ionora::announce;
using ionora::spokenTogether;

class AnnouncementTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void spokenTogether_data();
    void spokenTogether();
    void announcementReplacesTheLast();
    void emptyAnnouncementLeavesTheLast();
};

void AnnouncementTest::cleanup()
{
    // Qt Test runs this after each test function and each data row. A Window local to a test is
    // destroyed by then, so a widget still listed has outlived its test.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void AnnouncementTest::spokenTogether_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("said");

    QTest::addRow("formula and name")
        << QStringList{"NaF", "sodium fluoride"} << "NaF, sodium fluoride";
    QTest::addRow("one part") << QStringList{"NaF"} << "NaF";
    QTest::addRow("nothing") << QStringList{} << "";
    QTest::addRow("every part empty") << QStringList{"", ""} << "";
    QTest::addRow("an empty first part") << QStringList{"", "NaF"} << "NaF";
    QTest::addRow("an empty part between")
        << QStringList{"NaF", "", "sodium fluoride"} << "NaF, sodium fluoride";
    QTest::addRow("an empty last part") << QStringList{"NaF", ""} << "NaF";
    QTest::addRow("after a sentence's full stop, a blank")
        << QStringList{"Right: NaF is sodium fluoride.", "Score 1 of 1"}
        << "Right: NaF is sodium fluoride. Score 1 of 1";
    QTest::addRow("after an exclamation mark")
        << QStringList{"Well done!", "NaF"} << "Well done! NaF";
    QTest::addRow("after a question mark") << QStringList{"Is it NaF?", "Yes"} << "Is it NaF? Yes";
    // Only the end of a part counts: "No. 5" ends in 5, so a comma follows it.
    QTest::addRow("a full stop inside a part is no end")
        << QStringList{"No. 5", "NaF"} << "No. 5, NaF";
}

void AnnouncementTest::spokenTogether()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, said);
    // The qualifier is needed: inside the class the bare name finds this test slot, which takes no
    // arguments.
    QCOMPARE(ionora::spokenTogether(parts), said);
}

namespace {

// Counts the times a widget is shown: each result must come into view anew, as the
// screen reader speaks a notice when it appears.
class ShowCounter : public QObject {
public:
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shown;
        // False passes the event on, so watching does not keep the notice from being shown.
        return false;
    }
};

struct Window {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // The window owns the button as its parent, so window must be declared, and thus built, first.
    QPushButton* button = new QPushButton(QStringLiteral("Show Compound"), window.get());

    Window()
    {
        window->show();
        button->setFocus();
    }

    QList<QWidget*> notices() const
    {
        return window->findChildren<QWidget*>(QStringLiteral("ionoraResult"));
    }
};

} // namespace

// A second result replaces the first in the one notice of the window, shown afresh, and
// the focus stays on the button pressed.
void AnnouncementTest::announcementReplacesTheLast()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    announce(w.button, QStringLiteral("NaF, sodium fluoride"));
    QCOMPARE(w.notices().size(), 1);
    QWidget* notice = w.notices().front();
    ShowCounter counter;
    // Installed after the first announcement, so the count of 1 below belongs to the second alone.
    notice->installEventFilter(&counter);
    announce(w.button, QStringLiteral("KCl, potassium chloride"));
    QCOMPARE(counter.shown, 1);
    QCOMPARE(w.notices().size(), 1);
    QCOMPARE(notice->accessibleName(), "KCl, potassium chloride");
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    // Retried, because the button gets the focus only once the window system has activated the
    // window.
    QTRY_COMPARE(QApplication::focusWidget(), w.button);
}

// Nothing to say says nothing: the last result stays as it was, and a window without
// one gets no notice at all.
void AnnouncementTest::emptyAnnouncementLeavesTheLast()
{
    Window w;
    announce(w.button, QString());
    QVERIFY(w.notices().isEmpty());
    announce(w.button, QStringLiteral("NaF, sodium fluoride"));
    announce(w.button, QString());
    // There is text here but no widget to announce it on, so the window's notice must keep its
    // text.
    announce(nullptr, QStringLiteral("nobody's"));
    QCOMPARE(w.notices().size(), 1);
    QCOMPARE(w.notices().front()->accessibleName(), "NaF, sodium fluoride");
    QVERIFY(w.notices().front()->isVisible());
}

QTEST_MAIN(AnnouncementTest)
#include "tst_announcement.moc"
