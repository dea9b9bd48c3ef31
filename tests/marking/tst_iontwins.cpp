#include "installfolder.h"
#include "marking/ionfacts.h"
#include "marking/marker.h"
#include "stderrcapture.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>
#include <functional>

using namespace ionora::marking;
using ionora::test::InstallFolder;
using ionora::test::StderrCapture;

namespace {

// A change to the generated text of one twin.
using Damage = std::function<QByteArray(QByteArray)>;

// The twin's line that starts with the start, in its place: replaced when by is given,
// else written again right after itself.
Damage replaceLine(const QByteArray& start, std::optional<QByteArray> by)
{
    return [start, by](QByteArray text) {
        const qsizetype at = text.indexOf("\n" + start) + 1;
        const qsizetype end = text.indexOf('\n', at) + 1;
        if (at <= 0 || end <= 0)
            qFatal("the generated twin has no line %s", start.constData());
        const QByteArray line = text.sliced(at, end - at);
        text.replace(at, end - at, by ? *by + "\r\n" : line + line);
        return text;
    };
}

Damage byteOrderMark()
{
    return [](const QByteArray& text) {
        return "\xEF\xBB\xBF" + text;
    };
}

Damage crOnly()
{
    return [](QByteArray text) {
        return text.replace("\r\n", "\r");
    };
}

Damage utf16()
{
    return [](const QByteArray& text) {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        return QByteArray(encoder.encode(QString::fromUtf8(text)));
    };
}

// "file line N" for every line a capture of standard error reports as passed over.
QStringList reported(const QByteArray& errors)
{
    static const QRegularExpression report(
        QStringLiteral("^Ionora: .*/(\\w+\\.tsv) line (\\d+): .*; the line is passed over$"));
    QStringList lines;
    for (const QByteArray& line : errors.split('\n')) {
        const QRegularExpressionMatch match = report.match(QString::fromUtf8(line));
        if (match.hasMatch())
            lines.append(match.captured(1) + QStringLiteral(" line ") + match.captured(2));
    }
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class IonTwinsTest : public QObject {
    Q_OBJECT

private slots:
    void damagedTwins_data();
    void damagedTwins();
    void contradictingIonIsNotMarked();
    void ionAsWritten_data();
    void ionAsWritten();
};

void IonTwinsTest::damagedTwins_data()
{
    QTest::addColumn<QString>("twin");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QStringList>("lost");     // ion codes no longer known
    QTest::addColumn<QStringList>("keysLost"); // keys whose ions are no longer known
    QTest::addColumn<QStringList>("reported"); // the lines said to be passed over

    const QString ions = QStringLiteral("ions.tsv");
    const QString catalogue = QStringLiteral("catalogue.tsv");
    // Aluminum is line 8 of ions.tsv; aluminum oxide, key 1753, line 34 of catalogue.tsv.
    QTest::addRow("a charge the formula contradicts")
        << ions << replaceLine("17\t", "17\tAl³⁺\tAl\taluminum\tcation\t+9\tno\tAl\taluminum")
        << QStringList{"17"} << QStringList{} << QStringList{"ions.tsv line 8"};
    QTest::addRow("a plain formula the formula contradicts")
        << ions << replaceLine("17\t", "17\tAl³⁺\tAl\taluminum\tcation\t+3\tno\tAl2\taluminum")
        << QStringList{"17"} << QStringList{} << QStringList{"ions.tsv line 8"};
    QTest::addRow("a code written twice")
        << ions << replaceLine("17\t", std::nullopt) << QStringList{"17"} << QStringList{}
        << QStringList{"ions.tsv line 8", "ions.tsv line 9"};
    QTest::addRow("a cation's code given to an anion too")
        << ions
        << replaceLine("53\t", "53\tO²⁻\tO\toxide\tanion\t-2\tno\tO\toxide\r\n"
                               "17\tO²⁻\tO\toxide\tanion\t-2\tno\tO\toxide")
        << QStringList{"17"} << QStringList{} << QStringList{"ions.tsv line 8", "ions.tsv line 29"};
    QTest::addRow("a line cut short")
        << ions << replaceLine("17\t", "17\tAl³⁺\tAl") << QStringList{"17"} << QStringList{}
        << QStringList{"ions.tsv line 8"};
    QTest::addRow("ions.tsv with a byte-order mark")
        << ions << byteOrderMark() << QStringList{} << QStringList{} << QStringList{};
    QTest::addRow("ions.tsv with CR line ends")
        << ions << crOnly() << QStringList{} << QStringList{} << QStringList{};
    QTest::addRow("ions.tsv in UTF-16")
        << ions << utf16() << QStringList{} << QStringList{} << QStringList{};
    QTest::addRow("catalogue.tsv with a byte-order mark")
        << catalogue << byteOrderMark() << QStringList{} << QStringList{} << QStringList{};
    QTest::addRow("catalogue.tsv with CR line ends")
        << catalogue << crOnly() << QStringList{} << QStringList{} << QStringList{};
    QTest::addRow("a compound of an unknown cation among good ones")
        << catalogue << replaceLine("33\t1753\t", "33\t1753\t99\t53\tAl₂O₃\taluminum oxide")
        << QStringList{} << QStringList{"1753"} << QStringList{"catalogue.tsv line 34"};
    QTest::addRow("a key written twice")
        << catalogue << replaceLine("33\t1753\t", std::nullopt) << QStringList{}
        << QStringList{"1753"} << QStringList{"catalogue.tsv line 34", "catalogue.tsv line 35"};
    QTest::addRow("a key that is not its ions' codes")
        << catalogue << replaceLine("33\t1753\t", "33\t9953\t17\t53\tAl₂O₃\taluminum oxide")
        << QStringList{} << QStringList{"1753"} << QStringList{"catalogue.tsv line 34"};
    QTest::addRow("a formula its ions do not make")
        << catalogue << replaceLine("33\t1753\t", "33\t1753\t17\t53\tAl₃O₂\taluminum oxide")
        << QStringList{} << QStringList{"1753"} << QStringList{"catalogue.tsv line 34"};
    QTest::addRow("a name its ions do not make")
        << catalogue << replaceLine("33\t1753\t", "33\t1753\t17\t53\tAl₂O₃\taluminum dioxide")
        << QStringList{} << QStringList{"1753"} << QStringList{"catalogue.tsv line 34"};
}

// A damaged line costs that line only: every other ion, and every compound of the
// other ions, is known as before, and the line is named once on standard error.
void IonTwinsTest::damagedTwins()
{
    QFETCH(QString, twin);
    QFETCH(Damage, damage);
    QFETCH(QStringList, lost);
    QFETCH(QStringList, keysLost);
    QFETCH(QStringList, reported);

    const InstallFolder folder;
    folder.write(twin, damage(folder.read(twin)));
    StderrCapture capture;
    const IonFacts facts = IonFacts::read(folder.path());
    QCOMPARE(::reported(capture.text()), reported);

    const IonFacts generated = IonFacts::read(InstallFolder::generatedFolder());
    for (const QList<IonFact>* list : {&generated.cations(), &generated.anions()}) {
        for (const IonFact& ion : *list) {
            const IonFact* read =
                ion.kind == IonFact::Kind::Cation ? facts.cation(ion.code) : facts.anion(ion.code);
            QVERIFY2((read != nullptr) != lost.contains(ion.code), qPrintable(ion.code));
            if (read) {
                QCOMPARE(read->charge, ion.charge);
                QCOMPARE(read->charged, ion.charged);
                QCOMPARE(read->name, ion.name);
            }
        }
    }
    // Every compound of the ions still known is as the generated one, whether its line
    // was read or it is worked out from its ions.
    for (const IonFact& cation : generated.cations()) {
        for (const IonFact& anion : generated.anions()) {
            const std::optional<CompoundFact> expected =
                generated.compound(cation.code, anion.code);
            const std::optional<CompoundFact> compound = facts.compound(cation.code, anion.code);
            QCOMPARE(compound.has_value(),
                     !lost.contains(cation.code) && !lost.contains(anion.code));
            if (compound) {
                QCOMPARE(compound->formula, expected->formula);
                QCOMPARE(compound->name, expected->name);
            }
            const QString key = cation.code + anion.code;
            if (!generated.ionsOfKey(key))
                continue;
            QCOMPARE(facts.ionsOfKey(key).has_value(),
                     compound.has_value() && !keysLost.contains(key));
        }
    }
}

// Al³⁺ given a charge of +9 by hand: the marker neither marks aluminum oxide against the
// wrong charge nor stops marking the rest.
void IonTwinsTest::contradictingIonIsNotMarked()
{
    const InstallFolder folder;
    folder.write("ions.tsv",
                 replaceLine("17\t", "17\tAl³⁺\tAl\taluminum\tcation\t+9\tno\tAl\taluminum")(
                     folder.read("ions.tsv")));
    StderrCapture capture;
    const Marker marker = Marker::fromInstallFolder(folder.path());
    QVERIFY(marker.available());
    QCOMPARE(marker.mark("15", "53", AnswerKind::Formula, u"CaO").outcome, Verdict::Outcome::Right);
    const Verdict verdict = marker.mark("17", "53", AnswerKind::Formula, u"Al2O3");
    QCOMPARE(verdict.outcome, Verdict::Outcome::NotAnAnswer);
    QCOMPARE(verdict.text, "This compound cannot be marked.");
    QVERIFY(!marker.ionsOfCompound("1753"));
}

// A line written by hand in other ways a twin may hold: read as the generator would
// have meant it.
void IonTwinsTest::ionAsWritten_data()
{
    QTest::addColumn<QByteArray>("line"); // in place of iron(III)'s, code 25
    QTest::addColumn<bool>("multivalent");
    QTest::addColumn<int>("perAtom");    // the charge its Stock numeral names
    QTest::addColumn<QString>("anion");  // taken with it: oxide or nitride
    QTest::addColumn<int>("count");      // how many of the cation
    QTest::addColumn<bool>("bracketed"); // in brackets

    QTest::addRow("as generated") << QByteArray(
                                         "25\tFe³⁺\tFe(III)\tiron(III)\tcation\t+3\tyes\tFe\tiron")
                                  << true << 3 << "53" << 2 << false;
    QTest::addRow("Yes in capitals")
        << QByteArray("25\tFe³⁺\tFe(III)\tiron(III)\tcation\t+3\tYes\tFe\tiron") << true << 3
        << "53" << 2 << false;
    QTest::addRow("a two-digit count")
        << QByteArray("25\tFe₁₂³⁺\tFe12(III)\tiron(III)\tcation\t+3\tno\tFe12\tiron") << false << 3
        << "53" << 2 << true;
    QTest::addRow("two atoms, each of half the charge")
        << QByteArray("25\tHg₂²⁺\tHg2(I)\tmercury(I)\tcation\t+2\tyes\tHg2\tmercury") << true << 1
        << "55" << 3 << true;
}

void IonTwinsTest::ionAsWritten()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, multivalent);
    QFETCH(int, perAtom);
    QFETCH(QString, anion);
    QFETCH(int, count);
    QFETCH(bool, bracketed);

    const InstallFolder folder;
    folder.write("ions.tsv", replaceLine("25\t", line)(folder.read("ions.tsv")));
    StderrCapture capture;
    const IonFacts facts = IonFacts::read(folder.path());
    // The line is read; the catalogue's lines of another ion's compounds are not its.
    const QStringList reported = ::reported(capture.text());
    QVERIFY2(reported.filter(QStringLiteral("ions.tsv")).isEmpty(),
             qPrintable(reported.join(", ")));
    const IonFact* ion = facts.cation("25");
    QVERIFY(ion);
    QCOMPARE(ion->multivalent, multivalent);
    QCOMPARE(ion->chargePerAtom(), perAtom);
    const std::optional<CompoundFact> compound = facts.compound("25", anion);
    QVERIFY(compound);
    QCOMPARE(compound->cationCount, count);
    QCOMPARE(compound->formula.startsWith(QLatin1Char('(')), bracketed);
}

QTEST_GUILESS_MAIN(IonTwinsTest)
#include "tst_iontwins.moc"
