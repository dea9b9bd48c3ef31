#include "cataloguetexts.h"

#include "twincolumns.h"

#include <QDir>

namespace ionora {

void CatalogueTexts::loadIons(const QString& installFolder)
{
    m_ionsPath = QDir(installFolder).filePath(QStringLiteral("ions.tsv"));
    m_ionsRead = false;
    m_ions.clear();
}

void CatalogueTexts::loadCompounds(const QString& installFolder)
{
    m_compoundsPath = QDir(installFolder).filePath(QStringLiteral("catalogue.tsv"));
    m_compoundsRead = false;
    m_compounds.clear();
}

// The first line for a code counts, as the first product record for a key does.
void CatalogueTexts::readIons() const
{
    m_ionsRead = true;
    readTwinColumns(m_ionsPath, {"code", "formula", "uncharged", "name"},
                [this](const QStringList& row) {
                    if (!m_ions.contains(row[0]))
                        m_ions.insert(row[0], {row[1], row[2], row[3]});
                });
}

void CatalogueTexts::readCompounds() const
{
    m_compoundsRead = true;
    readTwinColumns(m_compoundsPath, {"key", "formula"}, [this](const QStringList& row) {
        if (!m_compounds.contains(row[0]))
            m_compounds.insert(row[0], row[1]);
    });
}

QString CatalogueTexts::ion(const QString& kind, const QString& code, Form form) const
{
    if (!m_ionsRead)
        readIons();
    const auto found = m_ions.constFind(code);
    if (found != m_ions.cend()) {
        const QString& formula = form == Form::Charged ? found->formula : found->uncharged;
        if (!found->name.isEmpty() && !formula.isEmpty())
            return found->name + QStringLiteral(" ion, ") + formula;
    }
    return kind + QLatin1Char(' ') + code;
}

QString CatalogueTexts::compound(const QString& key) const
{
    if (!m_compoundsRead)
        readCompounds();
    const QString formula = m_compounds.value(key);
    return formula.isEmpty() ? QStringLiteral("compound ") + key : formula;
}

} // namespace ionora
