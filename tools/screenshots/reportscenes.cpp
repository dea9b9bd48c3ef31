/*
 * Registers one scene that fills a temporary folder with results files and then opens that folder
 * in the class report form. Registering writes nothing; the folder and its files are made when the
 * stage runs. The files must be complete before openFolder is called, and the nullptr returned
 * asks for the main window to be grabbed.
 */
#include "classfolder.h"
#include "reports/classreportform.h"
#include "scene.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace ionora::shots {

// The class report over a made-up class of six with a term's work each, the row of
// the third student current, and one file refused.
void addReportScenes(SceneList& scenes)
{
    scenes.push_back(
        {QStringLiteral("frmClassReport"), true, [](Startup& startup) -> QWidget* {
             // Static, so the folder outlives the stage and is still there when the picture is
             // grabbed; it is removed at program exit.
             static QTemporaryDir folder;
             const QStringList rules = {
                 QStringLiteral("charges-unbalanced"), QStringLiteral("roman-numeral"),
                 QStringLiteral("subscript-missing"), QStringLiteral("prefix-used")};
             const QStringList names = {QStringLiteral("Ann Archer"), QStringLiteral("Ben Baker"),
                                        QStringLiteral("Cat Carter"), QStringLiteral("Dan Dunn"),
                                        QStringLiteral("Eve Evans"),  QStringLiteral("Fay Fox")};
             // The index varies the work: Ann (i = 0) gets 200 and one rule, Fay (i = 5) gets 400
             // and two rules, since 1 + 5 % 4 is 2.
             for (int i = 0; i < names.size(); ++i) {
                 const QString login = names[i].section(QLatin1Char(' '), 0, 0).toLower();
                 test::writeResults(
                     folder.path(), login + QStringLiteral(".ionora-results"), {login, names[i]},
                     test::sampleAnswers(200 + 40 * i, quint32(i), rules.mid(0, 1 + i % 4)),
                     test::sampleSets(i * 2, quint32(i)));
             }
             test::writeResults(folder.path(), QStringLiteral("gus.ionora-results"),
                                {QStringLiteral("gus"), QStringLiteral("Gus")}, {});
             QFile broken(folder.filePath(QStringLiteral("hal.ionora-results")));
             broken.open(QIODevice::WriteOnly);
             broken.write("{\"kind\": \"ionora-results\", \"format\": 9}");
             // Closing flushes the buffered text, so the form finds the whole file on disk.
             broken.close();
             openFromMainMenu(startup, QStringLiteral("xClassReport"));
             auto* form =
                 qobject_cast<ClassReportForm*>(child(startup, QStringLiteral("frmClassReport")));
             if (form)
                 form->openFolder(folder.path());
             QApplication::processEvents();
             return nullptr;
         }});
}

} // namespace ionora::shots
