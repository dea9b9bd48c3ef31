// Bytes read as a results file that another account's Ionora wrote. Whatever they hold,
// the file is either read or refused with one of the reasons the class report shows;
// what was read, written again, reads back, and is written the same once more: the
// program never writes a file it would refuse, nor one that changes on every writing.

#include "fuzzcheck.h"
#include "progress/resultsfile.h"

#include <cstddef>
#include <cstdint>

using namespace ionora;
using namespace ionora::fuzz;
using namespace ionora::progress;

namespace {

QByteArray writtenAgain(const ResultsFile& results)
{
    return resultsFileBytes(results.account, results.answers, results.sets, results.written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ResultsReading reading =
        parseResultsFile(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!reading.results) {
        require(reading.refusal.startsWith(QLatin1String("not a results file")) ||
                    (reading.refusal.startsWith(QLatin1String("format ")) &&
                     reading.refusal.endsWith(QLatin1String(" is newer than this program"))),
                "a refused file is refused with one of the known reasons");
        return 0;
    }
    require(reading.refusal.isEmpty(), "a file that is read has no reason for refusal");
    const QByteArray first = writtenAgain(*reading.results);
    require(looksLikeResultsFile(first), "a written file starts as a results file");
    const ResultsReading again = parseResultsFile(first);
    require(again.results.has_value(), "what was read, written again, reads back");
    require(again.results->answers.size() == reading.results->answers.size() &&
                again.results->sets.size() == reading.results->sets.size(),
            "every answer and set is written again");
    require(writtenAgain(*again.results) == first, "a file written twice is written the same");
    return 0;
}
