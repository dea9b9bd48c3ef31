#pragma once

#include <QHash>
#include <QString>

namespace ionora {

// What the catalogue's pictures show, in words, for assistive tools. The generator
// writes two text twins beside the data: ions.tsv (each ion's code, its formula with
// and without its charge, and its name) and catalogue.tsv (each compound's key and
// formula, among the teachers' columns). They serve accessibility only: a twin that is
// missing, unreadable or of another layout, or that has no line for a code, is no
// error, and the text falls back to the kind of picture and its code ("cation 11").
//
// A load forgets what an earlier one read; the twin itself is read when the first text
// is asked for after the load, so that a catalogue load that shows no ion (the welcome
// screen's, at start-up) costs nothing more.
class CatalogueTexts {
public:
    // Which of an ion's two pictures a list shows: prefix "C" or "F".
    enum class Form { Charged, Uncharged };

    void loadIons(const QString& installFolder);
    void loadCompounds(const QString& installFolder);

    // "lithium ion, Li⁺" ("lithium ion, Li" uncharged), else "<kind> <code>".
    QString ion(const QString& kind, const QString& code, Form form) const;
    // "Li₂O", else "compound <key>".
    QString compound(const QString& key) const;

private:
    struct IonText {
        QString formula;
        QString uncharged;
        QString name;
    };

    void readIons() const;
    void readCompounds() const;

    QString m_ionsPath;
    QString m_compoundsPath;
    mutable bool m_ionsRead = true; // nothing to read before the first load
    mutable bool m_compoundsRead = true;
    mutable QHash<QString, IonText> m_ions;
    mutable QHash<QString, QString> m_compounds;
};

} // namespace ionora
