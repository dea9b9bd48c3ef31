/*
 * Supplies the set tests with shared input: a compound table built from the generated catalogue,
 * one sample set, and the bytes of a set file put together from raw JSON.
 */
#include "setfixture.h"

#include "installfolder.h"

#include <QFile>

namespace ionora::test {

const progress::CompoundTable& generatedTable()
{
    // Built on the first call and kept until exit, so pointers into the table stay good between
    // tests.
    static const progress::CompoundTable table = [] {
        Catalogue catalogue(InstallFolder::generatedFolder());
        catalogue.LoadCatalogue();
        return progress::CompoundTable::fromCatalogue(catalogue);
    }();
    return table;
}

progress::TeacherSet weekSet()
{
    progress::TeacherSet set;
    set.title = QStringLiteral("Week 3: iron and copper");
    set.cations = {QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("27")};
    set.anions = {QStringLiteral("52"), QStringLiteral("63"), QStringLiteral("56")};
    set.compounds = {QStringLiteral("1156")};
    set.count = 8;
    return set;
}

QByteArray setJson(const QString& fields)
{
    // A null string takes the default ions; an empty one that is not null leaves a trailing comma,
    // which is not valid JSON.
    return (QStringLiteral("{\"format\": \"ionora-set\", \"version\": 1, ") +
            (fields.isNull() ? QStringLiteral("\"cations\": [\"24\"], \"anions\": [\"52\"]")
                             : fields) +
            QStringLiteral("}"))
        .toUtf8();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace ionora::test
