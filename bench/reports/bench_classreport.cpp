/*
 * Times the class report twice over the same folder: read by ClassReport alone, and opened as a
 * window from the main menu. The difference between the two is roughly what the window adds. Both
 * check that all students arrived, so a partly read class cannot pass for a fast one. A main that
 * creates the QApplication has to be linked in.
 */
#include "classfolder.h"
#include "progress/classreport.h"
#include "reports/classreportform.h"
#include "shell/mainwindow.h"
#include "startedprogram.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// A class of 40 with a school year's work each (about 5,000 answers a student), read
// from its folder and shown: the teacher's report must open in under a second.

namespace {

const QStringList rules = {QStringLiteral("charges-unbalanced"), QStringLiteral("roman-numeral"),
                           QStringLiteral("subscript-missing"),  QStringLiteral("prefix-used"),
                           QStringLiteral("charge-missing"),     QStringLiteral("wrong-ion-name")};

constexpr int students = 40;
constexpr int answersEach = 5000;

// Builds the folder on the first call and shares it afterwards, as writing 40 files with 200,000
// answers in all is slow. The benchmarks call it before their loops, which keeps that out of the
// timing. The folder is deleted when the program ends.
QString classFolder()
{
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        auto made = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < students; ++i) {
            // Padded to two digits: index 7 gives student07.
            const QString login = QStringLiteral("student%1").arg(i, 2, 10, QLatin1Char('0'));
            ionora::test::writeResults(made->path(), login + QStringLiteral(".ionora-results"),
                                       {login, QStringLiteral("Student %1").arg(i)},
                                       ionora::test::sampleAnswers(answersEach, quint32(i), rules),
                                       ionora::test::sampleSets(200, quint32(i)));
        }
        return made;
    }();
    return folder->path();
}

} // namespace

// The files read, checked and counted.
static void BM_ReadClassFolder(benchmark::State& state)
{
    const QString folder = classFolder();
    for (auto _ : state) {
        const ionora::progress::ClassReport report = ionora::progress::ClassReport::read(folder);
        if (report.students.size() != students || !report.allRead()) {
            state.SkipWithError("the class was not read whole");
            break;
        }
        benchmark::DoNotOptimize(report.rules.size());
    }
}
BENCHMARK(BM_ReadClassFolder)->Unit(benchmark::kMillisecond);

// The window opened from the main menu on the class folder, its first student's
// answers shown; closing it is not timed.
static void BM_OpenClassReport(benchmark::State& state)
{
    const QString folder = classFolder();
    // The configuration written here points the program at the class folder.
    ionora::test::StartedProgram session([&](const ionora::test::InstallFolder& install) {
        install.write(QStringLiteral("ionora.conf"),
                      "[class]\nfolder=" + QFile::encodeName(folder) + "\n");
    });
    for (auto _ : state) {
        session.choose(QStringLiteral("xClassReport"));
        QApplication::processEvents();

        state.PauseTiming();
        auto* form =
            qobject_cast<ionora::ClassReportForm*>(session.form(QStringLiteral("frmClassReport")));
        // Read before the form is closed, since the form may not outlive closeChild. The cast
        // gives null for a missing form or one of another type, and both count as not whole.
        const bool whole = form && form->report().students.size() == students;
        if (form)
            session.main()->closeChild(form);
        // processEvents does not deliver deferred deletions here, so they are sent explicitly;
        // closed windows could otherwise pile up over the iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the class report did not open on the whole class");
            break;
        }
    }
}
BENCHMARK(BM_OpenClassReport)->Unit(benchmark::kMillisecond);
