#pragma once

#include <QString>

namespace ionora::datagen {

// The code file an ion is listed in: elementsA.txt for cations, elementsB.txt for
// anions and radicals.
enum class IonList { Cation, Anion };

// One row of ions.csv.
struct Ion {
    IonList list = IonList::Cation;
    int position = 0;         // place in its code file, from 1
    QString code;             // names the ion's pictures; part of every compound key
    QString markup;           // element symbols, each followed by its count when above 1: "Cr2O7"
    int charge = 0;           // signed: positive for a cation, negative for an anion
    QString name;             // as a teacher wrote it, without a Stock numeral
    bool multivalent = false; // a metal with more than one common charge
    int line = 0;             // line of ions.csv, for messages
};

} // namespace ionora::datagen
