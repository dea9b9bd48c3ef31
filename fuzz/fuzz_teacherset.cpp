// A teacher's set file from another user, read against the generated catalogue. Whatever
// the bytes, the reader gives a set or a reason, never both; a set it gives holds only
// codes the catalogue knows and at least one compound, a count in range and a title of
// one plain line, and is written and read back as it was; problems drawn from it stay
// in it.

#include "catalogue/catalogue.h"
#include "fuzzcheck.h"
#include "progress/compoundtable.h"
#include "progress/teacherset.h"

#include <cstddef>
#include <cstdint>

using namespace ionora;
using namespace ionora::fuzz;
using progress::TeacherSet;

namespace {

const progress::CompoundTable& table()
{
    static const progress::CompoundTable once = [] {
        Catalogue catalogue(QStringLiteral(IONORA_GENERATED_DIR));
        catalogue.LoadCatalogue();
        auto loaded = progress::CompoundTable::fromCatalogue(catalogue);
        require(!loaded.compounds().isEmpty(), "the generated catalogue has compounds");
        return loaded;
    }();
    return once;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const progress::SetReading reading = progress::parseSet(bytes, table());
    require(reading.set.has_value() == reading.refusal.isEmpty(),
            "a set file is read, or refused with a reason");
    if (!reading.set)
        return 0;
    const TeacherSet& set = *reading.set;
    for (const QString& code : set.cations)
        require(table().hasCation(code), "a set's cations are the catalogue's");
    for (const QString& code : set.anions)
        require(table().hasAnion(code), "a set's anions are the catalogue's");
    for (const QString& key : set.compounds)
        require(table().find(key) != nullptr, "a set's compounds are the catalogue's");
    require(set.count >= 1 && set.count <= TeacherSet::MaxCount, "a set's count is in range");
    require(set.title.size() <= 120, "a title is short");
    for (const QChar c : set.title)
        require(c.category() != QChar::Other_Control, "a title is one plain line");

    const progress::SetReading again = progress::parseSet(progress::setBytes(set), table());
    require(again.set && *again.set == set && again.unknown.isEmpty(),
            "a set read is written and read back as it was");

    const QList<const progress::Compound*> inSet = progress::setCompounds(set, table());
    require(!inSet.isEmpty(), "a set read holds a compound");
    const std::uint64_t seed = size > 0 ? data[0] : 0;
    for (const progress::Problem& problem : progress::drawProblems(&set, table(), 30, seed))
        require(inSet.contains(problem.compound), "problems are drawn from the set");
    return 0;
}
