/*
 * Turns compounds into short-answer questions and writes them out as GIFT text or Moodle XML. For
 * each compound with known ion facts, two builders assemble candidate answers from the ions'
 * names, spellings, counts and charges. Each new candidate then goes through the marker, whose
 * verdict decides whether it is kept and supplies its feedback. Right forms are tried before the
 * common mistakes, because a text already kept is not tried again. The two writers take the
 * finished questions and need neither the marker nor the ion facts; they differ mainly in escaping
 * and in how they treat letter case.
 */
#include "questionbank.h"

#include "compoundtable.h"
#include "marking/ionfacts.h"
#include "marking/nameparser.h"

#include <QHash>
#include <QXmlStreamWriter>
#include <algorithm>

namespace ionora::progress {

namespace {

using marking::AnswerKind;
using marking::FormulaAtom;
using marking::IonFact;
using marking::Verdict;

// The Latin stems of classical metal names, each tried with -ous and -ic: the marker
// tells which of the two, if either, names this compound's charge.
const QHash<QString, QString>& classicalStems()
{
    // Keyed by the cation's plain name, without a numeral. A metal missing here yields an empty
    // stem, which the caller takes to mean that there are no classical names to try.
    static const QHash<QString, QString> stems = {
        {QStringLiteral("iron"), QStringLiteral("ferr")},
        {QStringLiteral("copper"), QStringLiteral("cupr")},
        {QStringLiteral("tin"), QStringLiteral("stann")},
        {QStringLiteral("lead"), QStringLiteral("plumb")},
        {QStringLiteral("mercury"), QStringLiteral("mercur")},
        {QStringLiteral("cobalt"), QStringLiteral("cobalt")},
        {QStringLiteral("gold"), QStringLiteral("aur")},
        {QStringLiteral("manganese"), QStringLiteral("mangan")},
        {QStringLiteral("chromium"), QStringLiteral("chrom")},
        {QStringLiteral("nickel"), QStringLiteral("nickel")},
    };
    return stems;
}

// Indexed by the ion count itself, so "tri" stands at 3. The entries for 0 and 1 keep the
// positions aligned; the callers use a prefix only for counts above 1 and below the array's size,
// so a count of 7 or more gets none.
const char* const greekPrefixes[] = {"", "mono", "di", "tri", "tetra", "penta", "hexa"};

// The same text and, where they differ, as British schools spell it.
QStringList withBritish(const QStringList& forms)
{
    QStringList all;
    for (const QString& form : forms) {
        QString british = form;
        // The replacements are case-sensitive and are all applied to the one copy, so a form
        // yields at most two texts: itself, then its British spelling. "sulfate" gives "sulfate"
        // and "sulphate"; "chloride" is unchanged and is listed once.
        british.replace(QLatin1String("sulf"), QLatin1String("sulph"));
        british.replace(QLatin1String("aluminum"), QLatin1String("aluminium"));
        british.replace(QLatin1String("cesium"), QLatin1String("caesium"));
        for (const QString& text : {form, british}) {
            if (!all.contains(text))
                all.append(text);
        }
    }
    return all;
}

// The oxidation number of an oxoanion's one other element, as "VI" in sulfate(VI); empty
// for an ion that is not of that kind.
QString oxidationNumeral(const IonFact& anion)
{
    int oxygen = 0;
    int hydrogen = 0;
    QString central;
    int centralCount = 0;
    // Only the first spelling is read, since every spelling describes the same ion; the list must
    // not be empty. A second element besides oxygen and hydrogen ends the search, as no single
    // atom could then own the number.
    for (const FormulaAtom& atom : anion.spellings.front()) {
        if (atom.symbol == QLatin1String("O")) {
            oxygen += atom.count;
        } else if (atom.symbol == QLatin1String("H")) {
            hydrogen += atom.count;
        } else if (central.isEmpty() || central == atom.symbol) {
            central = atom.symbol;
            centralCount += atom.count;
        } else {
            return {};
        }
    }
    if (oxygen == 0 || centralCount == 0)
        return {};
    // Oxygen counts as -2 and hydrogen as +1, and the charge is signed. Sulfate: -2 + 2*4 - 0 = 6,
    // giving VI. Dichromate: -2 + 2*7 = 12, shared by two chromium atoms, again 6. A sum that is
    // not positive, or does not divide evenly among the central atoms, has no numeral to offer.
    const int total = anion.charge + 2 * oxygen - hydrogen;
    if (total <= 0 || total % centralCount != 0)
        return {};
    return marking::stockNumeral(total / centralCount);
}

QStringList cationNames(const IonFact& cation)
{
    // The bare metal name is offered even for a metal with several charges; whether it passes is
    // left to the marker. For "iron(III)" the list begins "iron(III)", "iron", "iron (III)", then
    // "ferrous" and "ferric".
    QStringList forms{cation.name, cation.plainName};
    if (cation.name.contains(QLatin1Char('(')))
        forms.append(QString(cation.name).replace(QLatin1Char('('), QLatin1String(" (")));
    if (cation.multivalent) {
        const QString stem = classicalStems().value(cation.plainName);
        if (!stem.isEmpty())
            forms << stem + QLatin1String("ous") << stem + QLatin1String("ic");
    }
    return withBritish(forms);
}

QStringList anionNames(const IonFact& anion)
{
    // A name of two words is also offered closed up, as "hydrogencarbonate" for "hydrogen
    // carbonate". The numeral forms are built on the plain name only, not on the ion's other
    // names.
    QStringList forms{anion.plainName};
    if (anion.plainName.contains(QLatin1Char(' ')))
        forms.append(QString(anion.plainName).remove(QLatin1Char(' ')));
    forms.append(marking::otherNames(anion.plainName));
    const QString numeral = oxidationNumeral(anion);
    if (!numeral.isEmpty()) {
        forms << anion.plainName + QLatin1Char('(') + numeral + QLatin1Char(')')
              << anion.plainName + QLatin1String(" (") + numeral + QLatin1Char(')');
    }
    return withBritish(forms);
}

QString atomsText(const QList<FormulaAtom>& atoms)
{
    QString text;
    // A count of 1 is left unwritten, so one S and four O become "SO4".
    for (const FormulaAtom& atom : atoms)
        text += atom.symbol + (atom.count > 1 ? QString::number(atom.count) : QString());
    return text;
}

// An ion's part of a formula; bracketed where it must be, or where asked.
QString part(const QString& atoms, bool polyatomic, int count, bool bracket)
{
    QString text = atoms;
    // Without brackets a repeated polyatomic ion would run its digits together: two OH must be
    // "(OH)2", not "OH2". A count of 1 adds no digit, with or without brackets.
    if (bracket || (count > 1 && polyatomic))
        text = QLatin1Char('(') + text + QLatin1Char(')');
    return count > 1 ? text + QString::number(count) : text;
}

// The ways an ion's part of the formula can be written: each spelling of its atoms, and
// with brackets round a single polyatomic ion.
QStringList parts(const IonFact& ion, int count)
{
    QStringList list;
    for (const QList<FormulaAtom>& spelling : ion.spellings) {
        list.append(part(atomsText(spelling), ion.polyatomic(), count, false));
        if (ion.polyatomic() && count == 1)
            list.append(part(atomsText(spelling), true, count, true));
    }
    return list;
}

// Binds the marker, the acceptance rules and one compound, so that the builders need pass only the
// kind of answer and the text. It holds references, so it must not outlive any of the three.
struct Marking {
    const marking::Marker& marker;
    const marking::Acceptance& acceptance;
    const Compound& compound;

    Verdict operator()(AnswerKind kind, const QString& typed) const
    {
        return marker.mark(compound.cation, compound.anion, kind, typed, acceptance);
    }
};

// Keeps each candidate the marker judges as wanted (right, or wrong), with its words.
void keep(const Marking& mark, AnswerKind kind, const QStringList& candidates,
          Verdict::Outcome wanted, BankQuestion& question)
{
    for (const QString& candidate : candidates) {
        // Skipping a text already present keeps its first entry and its place in the list, and
        // lets the candidate lists overlap freely.
        if (question.has(candidate))
            continue;
        const Verdict verdict = mark(kind, candidate);
        // A candidate with any other outcome is dropped, not filed under the outcome it got. A
        // supposed mistake that the marker accepts therefore never appears as a wrong answer.
        if (verdict.outcome == wanted)
            question.answers.append({candidate, verdict.text, wanted == Verdict::Outcome::Right});
    }
}

QStringList combined(const QStringList& left, const QStringList& right, const QString& between)
{
    // Pairs every left form with every right form, keeping the left list's order outermost. Since
    // the two ions vary independently, mixed spellings such as "aluminium sulfate" are among the
    // pairs.
    QStringList all;
    for (const QString& l : left) {
        for (const QString& r : right) {
            const QString text = l + between + r;
            if (!all.contains(text))
                all.append(text);
        }
    }
    return all;
}

BankQuestion nameQuestion(const Marking& mark, const marking::CompoundFact& fact)
{
    const Compound& compound = mark.compound;
    const IonFact& cation = *fact.cation;
    const IonFact& anion = *fact.anion;
    BankQuestion question{
        BankQuestion::Asks::Name,
        plainFormula(compound.formula) + QStringLiteral(" name"),
        QStringLiteral("What is the name of %1?").arg(formulaHtml(compound.formula)),
        false,
        {},
        QStringLiteral("The name of %1 is %2.").arg(compound.formula, compound.name)};
    // The catalogue's name goes first so that, once accepted, it heads the answers.
    keep(mark, AnswerKind::Name,
         QStringList{compound.name} +
             combined(cationNames(cation), anionNames(anion), QStringLiteral(" ")),
         Verdict::Outcome::Right, question);

    // The first two mistakes are a missing numeral and the ions in reverse order. For a metal that
    // needs no numeral the first is simply the right name, which is already kept and so is
    // skipped.
    QStringList wrong{cation.plainName + QLatin1Char(' ') + anion.plainName,
                      anion.plainName + QLatin1Char(' ') + cation.name};
    const int charge = cation.chargePerAtom();
    // The neighbouring charges make a wrong numeral: iron(III) gives iron(II) and iron(IV). With a
    // charge of 1 the lower neighbour would be zero and is left out.
    for (const int other : {charge - 1, charge + 1}) {
        if (other > 0)
            wrong.append(QStringLiteral("%1(%2) %3")
                             .arg(cation.plainName, marking::stockNumeral(other), anion.plainName));
    }
    // Counting prefixes, as used for molecular compounds, are tried on each ion in turn:
    // "iron(III) trichloride" for three chlorides, and a "di" before the cation's name where there
    // are two.
    if (fact.anionCount > 1 && fact.anionCount < int(std::size(greekPrefixes)))
        wrong.append(cation.name + QLatin1Char(' ') +
                     QLatin1String(greekPrefixes[fact.anionCount]) + anion.plainName);
    if (fact.cationCount > 1 && fact.cationCount < int(std::size(greekPrefixes)))
        wrong.append(QLatin1String(greekPrefixes[fact.cationCount]) + cation.name +
                     QLatin1Char(' ') + anion.plainName);
    const QString end = marking::ending(anion.plainName);
    if (!end.isEmpty()) {
        // Swaps the anion's ending for the other two: "sulfate" gives "sulfide" and "sulfite". The
        // chop of three letters relies on the endings all being that long.
        for (const char* other : {"ide", "ite", "ate"}) {
            if (end != QLatin1String(other))
                wrong.append(cation.name + QLatin1Char(' ') + anion.plainName.chopped(3) +
                             QLatin1String(other));
        }
    }
    keep(mark, AnswerKind::Name, wrong, Verdict::Outcome::Wrong, question);
    return question;
}

BankQuestion formulaQuestion(const Marking& mark, const marking::CompoundFact& fact)
{
    const Compound& compound = mark.compound;
    const IonFact& cation = *fact.cation;
    const IonFact& anion = *fact.anion;
    BankQuestion question{
        BankQuestion::Asks::Formula,
        compound.name + QStringLiteral(" formula"),
        QStringLiteral("What is the formula of %1? (Type the numbers as ordinary digits: H2O.)")
            .arg(compound.name.toHtmlEscaped()),
        true,
        {},
        QStringLiteral("The formula of %1 is %2.").arg(compound.name, compound.formula)};
    // The catalogue's formula leads, in plain digits. Each combination of the ions' spellings
    // follows, first with digits and then with subscripts, so that both ways of typing it are
    // matched.
    QStringList candidates{plainFormula(compound.formula)};
    for (const QString& text :
         combined(parts(cation, fact.cationCount), parts(anion, fact.anionCount), QString()))
        candidates << text << marking::subscripted(text);
    keep(mark, AnswerKind::Formula, candidates, Verdict::Outcome::Right, question);

    const QString cationAtoms = atomsText(cation.spellings.front());
    const QString anionAtoms = atomsText(anion.spellings.front());
    // For Al2(SO4)3 these are, in order: no counts, AlSO4; counts exchanged, Al3(SO4)2; brackets
    // forgotten, Al2SO43; anion first, (SO4)3Al2; then all small and all capital letters. In a
    // simple compound several coincide with each other or with a right form, and keep() passes
    // over the repeats.
    QStringList wrong{
        cationAtoms + anionAtoms,
        part(cationAtoms, cation.polyatomic(), fact.anionCount, false) +
            part(anionAtoms, anion.polyatomic(), fact.cationCount, false),
        (fact.cationCount > 1 ? cationAtoms + QString::number(fact.cationCount) : cationAtoms) +
            (fact.anionCount > 1 ? anionAtoms + QString::number(fact.anionCount) : anionAtoms),
        part(anionAtoms, anion.polyatomic(), fact.anionCount, false) +
            part(cationAtoms, cation.polyatomic(), fact.cationCount, false),
        plainFormula(compound.formula).toLower(),
        plainFormula(compound.formula).toUpper(),
    };
    keep(mark, AnswerKind::Formula, wrong, Verdict::Outcome::Wrong, question);
    return question;
}

QString giftEscaped(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        // One pass over the source text, so a backslash added here is not itself escaped again. A
        // line break becomes a space because a blank line ends a question in GIFT.
        if (QStringView(u"~=#{}:\\").contains(c))
            escaped += QLatin1Char('\\');
        escaped += c == QLatin1Char('\n') ? QChar(u' ') : c;
    }
    return escaped;
}

} // namespace

QString formulaHtml(const QString& formula)
{
    QString html;
    bool inSub = false;
    for (const QChar c : formula) {
        const bool sub = c.unicode() >= 0x2080 && c.unicode() <= 0x2089;
        // A tag is written only where subscripts begin or end, so neighbouring digits share one
        // pair: "C₁₂" becomes "C<sub>12</sub>". A formula ending in a subscript is closed after
        // the loop.
        if (sub != inSub)
            html += sub ? QLatin1String("<sub>") : QLatin1String("</sub>");
        inSub = sub;
        html += sub ? QString(QChar(u'0' + (c.unicode() - 0x2080))) : QString(c).toHtmlEscaped();
    }
    if (inSub)
        html += QLatin1String("</sub>");
    return html;
}

QString plainFormula(const QString& formula)
{
    QString plain = formula;
    for (QChar& c : plain) {
        // Each subscript digit is replaced in place by its ordinary digit; all other characters,
        // brackets included, stay as they are.
        if (c.unicode() >= 0x2080 && c.unicode() <= 0x2089)
            c = QChar(u'0' + (c.unicode() - 0x2080));
    }
    return plain;
}

QList<BankQuestion> bankQuestions(const QList<const Compound*>& compounds,
                                  const marking::IonFacts& facts, const marking::Marker& marker,
                                  const marking::Acceptance& acceptance)
{
    QList<BankQuestion> questions;
    for (const Compound* compound : compounds) {
        // A compound whose ions have no facts gives no questions and is passed over silently. The
        // pointers themselves must not be null.
        const auto fact = facts.compound(compound->cation, compound->anion);
        if (!fact)
            continue;
        const Marking mark{marker, acceptance, *compound};
        // Both builders need the same signature to share this list. It also fixes the order: a
        // compound's name question comes before its formula question.
        for (auto* make : {&nameQuestion, &formulaQuestion}) {
            BankQuestion question = make(mark, *fact);
            // A question with no right answer could not be answered correctly, so it is dropped
            // even if wrong answers were kept for it.
            if (std::any_of(question.answers.cbegin(), question.answers.cend(),
                            [](const BankAnswer& answer) { return answer.right; }))
                questions.append(std::move(question));
        }
    }
    return questions;
}

bool BankQuestion::has(const QString& text) const
{
    // The comparison is exact, letter case included, so "fe2o3" can stand as a wrong answer beside
    // the right "Fe2O3".
    return std::any_of(answers.cbegin(), answers.cend(),
                       [&](const BankAnswer& answer) { return answer.text == text; });
}

QByteArray giftBank(const QList<BankQuestion>& questions, const QString& category)
{
    QString text = QStringLiteral("// Ionora question bank: %1 questions.\n"
                                  "// Short answers; Moodle matches them in any letter case.\n\n"
                                  "$CATEGORY: %2\n\n")
                       .arg(questions.size())
                       .arg(giftEscaped(category));
    for (const BankQuestion& question : questions) {
        // Both texts are filled in by a single arg() call, so a percent sign followed by a digit
        // in the title is not taken for a placeholder. The tag in brackets tells the importer that
        // the question text is HTML.
        text += QStringLiteral("::%1::[html]%2{\n")
                    .arg(giftEscaped(question.title), giftEscaped(question.html));
        for (const BankAnswer& answer : question.answers) {
            const auto sameButCase = [&](const BankAnswer& other) {
                return other.right && other.text.compare(answer.text, Qt::CaseInsensitive) == 0;
            };
            // Only right answers are compared against. With "Fe2O3" right, the wrong "FE2O3" is
            // left out, as it would match the same typed answers; two wrong answers differing only
            // in case both stay.
            if (!answer.right &&
                std::any_of(question.answers.cbegin(), question.answers.cend(), sameButCase))
                continue;
            // An equals sign alone gives full marks; the percentage after it gives none, yet still
            // lets the answer carry its own feedback.
            text += answer.right ? QStringLiteral("\t=") : QStringLiteral("\t=%0%");
            text += giftEscaped(answer.text);
            if (!answer.feedback.isEmpty())
                text += QLatin1Char('#') + giftEscaped(answer.feedback);
            text += QLatin1Char('\n');
        }
        // Four hash signs introduce the general feedback, which has to come after the last answer
        // and before the closing brace. The blank line separates this question from the next.
        text += QStringLiteral("\t####%1\n}\n\n").arg(giftEscaped(question.general));
    }
    return text.toUtf8();
}

QByteArray moodleXmlBank(const QList<BankQuestion>& questions, const QString& category)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    // Writes an element that wraps its words in a nested text element, as Moodle expects. The
    // attribute has to be written before the child, since the writer accepts attributes only
    // straight after a start tag.
    const auto textElement = [&xml](const QString& name, const QString& text,
                                    const QString& format = {}) {
        xml.writeStartElement(name);
        if (!format.isEmpty())
            xml.writeAttribute(QStringLiteral("format"), format);
        xml.writeTextElement(QStringLiteral("text"), text);
        xml.writeEndElement();
    };
    // In Moodle XML the category is itself a question element, and it applies to the questions
    // after it, so it has to come first.
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
    textElement(QStringLiteral("category"), QStringLiteral("$course$/top/") + category);
    xml.writeEndElement();
    for (const BankQuestion& question : questions) {
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("shortanswer"));
        textElement(QStringLiteral("name"), question.title);
        textElement(QStringLiteral("questiontext"), question.html, QStringLiteral("html"));
        // Plain text in a field marked as HTML is escaped twice: here for HTML, then by the writer
        // for XML. The question's own text is already HTML and gets only the writer's escaping.
        textElement(QStringLiteral("generalfeedback"), question.general.toHtmlEscaped(),
                    QStringLiteral("html"));
        xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
        xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("usecase"),
                             question.caseMatters ? QStringLiteral("1") : QStringLiteral("0"));
        // All the answers are written, including wrong formulas that differ from a right one only
        // in case, since the flag above makes case count for formulas.
        for (const BankAnswer& answer : question.answers) {
            xml.writeStartElement(QStringLiteral("answer"));
            xml.writeAttribute(QStringLiteral("fraction"),
                               answer.right ? QStringLiteral("100") : QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("format"), QStringLiteral("moodle_auto_format"));
            xml.writeTextElement(QStringLiteral("text"), answer.text);
            textElement(QStringLiteral("feedback"), answer.feedback.toHtmlEscaped(),
                        QStringLiteral("html"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace ionora::progress
