/*
 * Checks that a VerdictView makes room for its steps and gives the room back. Each row's parts are
 * shown on a small label, a click on the button brings out the steps, and clear must then restore
 * the label's height and hide the button.
 */
#include "platform/verdictview.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using ionora::VerdictView;

Q_DECLARE_METATYPE(VerdictView::Part)

// A verdict shown in a place smaller than its steps: the label grows to hold them, and
// is its own size again when the verdict goes.
class VerdictViewTest : public QObject {
    Q_OBJECT

private slots:
    void stepsLongerThanThePlace_data();
    void stepsLongerThanThePlace();
};

void VerdictViewTest::stepsLongerThanThePlace_data()
{
    QTest::addColumn<QList<VerdictView::Part>>("parts");
    const QStringList steps{
        "The cation is Na⁺, sodium: it has only one charge.",
        "The anion is Cl⁻, chloride: the ending -ide names an ion of one element.",
        "The name gives the cation, then the anion: sodium chloride."};
    QTest::newRow("one answer") << QList<VerdictView::Part>{{{}, "Not so.", false, steps}};
    QTest::newRow("two answers, one right") << QList<VerdictView::Part>{
        {"Formula", "Right.", true, steps}, {"Name", "Not so.", false, steps}};
}

void VerdictViewTest::stepsLongerThanThePlace()
{
    QFETCH(QList<VerdictView::Part>, parts);
    QWidget form;
    auto* label = new QLabel(&form);
    label->setWordWrap(true);
    // Wrapped to a width of 160, the steps need far more than this height of 30, so the label has
    // to grow.
    label->setGeometry(0, 0, 160, 30);
    auto* how = new QPushButton(QStringLiteral("How?"), &form);
    VerdictView view(label, how);
    form.show();
    view.show(parts);
    QVERIFY(how->isVisibleTo(&form));
    how->click();
    QVERIFY(label->text().contains(parts.last().steps.last()));
    QVERIFY(label->height() > 30);
    // The height is exactly what the wrapped text needs, and the width stays fixed, so the label
    // grows only downwards.
    QCOMPARE(label->height(), label->heightForWidth(160));
    QCOMPARE(label->width(), 160);
    view.clear();
    QCOMPARE(label->height(), 30);
    QVERIFY(!how->isVisibleTo(&form));
}

QTEST_MAIN(VerdictViewTest)
#include "tst_verdictview.moc"
