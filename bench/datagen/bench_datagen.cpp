/*
 * Times how fast the data generator refuses a damaged source. Each benchmark copies the shipped
 * sources to a temporary folder with one file left out, and puts something unusable in its place:
 * a link, a pipe, a folder, an oversized file or a bad row. DamagedSources::refuse then calls the
 * generator until the state ends; a SourceError is the expected result, and a normal return fails
 * the benchmark. The copying and the damage come before that loop, so they are not timed.
 */
#include "generator.h"
#include "sourceerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A copy of the shipped sources with one of them damaged, and an empty install folder.
class DamagedSources {
public:
    // The named source is copied with the rest and then removed, because neither a link nor a pipe
    // can be made under a name that exists. The caller fills the gap before calling refuse.
    explicit DamagedSources(const QString& source)
    {
        QDir().mkpath(m_data);
        const QDir shipped(QStringLiteral(IONORA_SOURCE_DATA_DIR));
        for (const QString& name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), QDir(m_data).filePath(name));
        m_source = QDir(m_data).filePath(source);
        QFile::remove(m_source);
    }

    const QString& source() const { return m_source; }
    QByteArray sourceName() const { return QFile::encodeName(m_source); }

    void write(const QByteArray& bytes) const
    {
        QFile file(m_source);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    // Runs the generator, which must refuse the sources, until the state says stop.
    void refuse(benchmark::State& state) const
    {
        for (auto _ : state) {
            // Only SourceError counts as a refusal; an exception of another type would leave the
            // benchmark.
            try {
                ionora::datagen::generate(m_data, m_install);
                state.SkipWithError("the damaged sources were accepted");
                return;
            } catch (const ionora::datagen::SourceError& error) {
                benchmark::DoNotOptimize(error.message().size());
            }
        }
    }

private:
    // Declared first because the paths below are built from it; its destructor removes the whole
    // tree.
    QTemporaryDir m_dir;
    QString m_data = m_dir.filePath(QStringLiteral("data"));
    QString m_install = m_dir.filePath(QStringLiteral("install"));
    QString m_source;
};

// Read from the shipped folder, since DamagedSources has already removed its own copy. Empty when
// the file cannot be opened.
QByteArray shippedIons()
{
    QFile file(QStringLiteral(IONORA_SOURCE_DATA_DIR "/ions.csv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The row must match ions.csv to the letter; otherwise nothing is replaced and the generator gets
// the file undamaged.
QByteArray ionsWith(const QByteArray& row)
{
    return shippedIons().replace("cation,7,17,Al,+3,aluminum,no", row);
}

} // namespace

// Each hostile source is refused at once: by what it is, by its size before it is read,
// or by its row after a read of the source's few kilobytes.
static void BM_RefusedLinkToDevZero(benchmark::State& state)
{
    DamagedSources sources(QStringLiteral("ions.csv"));
    // The device has no end, so reading it to the end would never return.
    QFile::link(QStringLiteral("/dev/zero"), sources.source());
    sources.refuse(state);
}
BENCHMARK(BM_RefusedLinkToDevZero)->Unit(benchmark::kMicrosecond);

static void BM_RefusedSparseTerabyte(benchmark::State& state)
{
    DamagedSources sources(QStringLiteral("elements.csv"));
    // truncate needs an existing file. It then stretches this one to 2^40 = 1,099,511,627,776
    // bytes without writing them.
    sources.write({});
    if (::truncate(sources.sourceName().constData(), qint64(1) << 40) != 0)
        state.SkipWithError("no sparse file here");
    sources.refuse(state);
}
BENCHMARK(BM_RefusedSparseTerabyte)->Unit(benchmark::kMicrosecond);

static void BM_RefusedNamedPipe(benchmark::State& state)
{
    // Opening a pipe for reading normally waits for a writer, and none comes here: a plain open
    // would hang.
    DamagedSources sources(QStringLiteral("license.txt"));
    ::mkfifo(sources.sourceName().constData(), 0600);
    sources.refuse(state);
}
BENCHMARK(BM_RefusedNamedPipe)->Unit(benchmark::kMicrosecond);

static void BM_RefusedFolder(benchmark::State& state)
{
    DamagedSources sources(QStringLiteral("registry.reg"));
    QDir().mkpath(sources.source());
    sources.refuse(state);
}
BENCHMARK(BM_RefusedFolder)->Unit(benchmark::kMicrosecond);

static void BM_RefusedTermsOverTheLimit(benchmark::State& state)
{
    DamagedSources sources(QStringLiteral("license.txt"));
    sources.write(QByteArray(1024 * 1024 + 1, 'a'));
    sources.refuse(state);
}
BENCHMARK(BM_RefusedTermsOverTheLimit)->Unit(benchmark::kMicrosecond);

static void BM_RefusedAbsurdCount(benchmark::State& state)
{
    DamagedSources sources(QStringLiteral("ions.csv"));
    // The count 99999999999 does not fit a 32-bit integer, whose largest value is 2147483647.
    sources.write(ionsWith("cation,7,17,Al99999999999,+3,aluminum,no"));
    sources.refuse(state);
}
BENCHMARK(BM_RefusedAbsurdCount)->Unit(benchmark::kMicrosecond);

static void BM_RefusedUnknownSymbol(benchmark::State& state)
{
    DamagedSources sources(QStringLiteral("ions.csv"));
    sources.write(ionsWith("cation,7,17,Xx,+3,aluminum,no"));
    sources.refuse(state);
}
BENCHMARK(BM_RefusedUnknownSymbol)->Unit(benchmark::kMicrosecond);

static void BM_RefusedNulByte(benchmark::State& state)
{
    DamagedSources sources(QStringLiteral("ions.csv"));
    // A zero byte inside the literal would end the text there, so it is put in afterwards in place
    // of the '#'.
    sources.write(ionsWith(QByteArray("cation,7,17,Al,+3,alu#minum,no").replace('#', '\0')));
    sources.refuse(state);
}
BENCHMARK(BM_RefusedNulByte)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
