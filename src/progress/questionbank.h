#pragma once

#include "marking/marker.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ionora::marking {
class IonFacts;
}

namespace ionora::progress {

struct Compound;

// One answer of a short-answer question, with what the marker says of it.
struct BankAnswer {
    QString text;
    QString feedback;
    bool right = false;
};

// One short-answer question of an LMS question bank.
struct BankQuestion {
    enum class Asks { Name, Formula };
    Asks asks = Asks::Name;
    QString title;            // "Fe2O3: name"
    QString html;             // the question, formulas with <sub>
    bool caseMatters = false; // a formula's letter case is part of it; a name's is not
    // Every form the marker takes as right, the catalogue's own first; then the common
    // wrong answers.
    QList<BankAnswer> answers;
    QString general; // said after any answer: the correct one

    bool has(const QString& text) const;
};

// The questions of a bank: for each compound, its name from its formula and its formula
// from its name. Every answer is one the marker, under acceptance, judges right; the
// forms tried are those a school writes (Stock and classical names, British spellings,
// other names of an ion, oxidation numbers on the anion, brackets round a single
// polyatomic ion, counts as digits or as subscripts), and the common wrong answers tried
// are kept with the marker's own words on them.
QList<BankQuestion> bankQuestions(const QList<const Compound*>& compounds,
                                  const marking::IonFacts& facts, const marking::Marker& marker,
                                  const marking::Acceptance& acceptance);

// A GIFT file for Moodle's importer, under a category of the given name. GIFT's short
// answers are matched in any letter case, so a wrong answer that differs from a right
// one only in case is left out there.
QByteArray giftBank(const QList<BankQuestion>& questions, const QString& category);

// A Moodle XML quiz file: <quiz> of <question type="shortanswer">, a name's letter case
// ignored, a formula's kept.
QByteArray moodleXmlBank(const QList<BankQuestion>& questions, const QString& category);

// A formula with Unicode subscripts as HTML: "Fe₂O₃" as "Fe<sub>2</sub>O<sub>3</sub>".
QString formulaHtml(const QString& formula);
// Its subscripts as plain digits: "Fe2O3".
QString plainFormula(const QString& formula);

} // namespace ionora::progress
