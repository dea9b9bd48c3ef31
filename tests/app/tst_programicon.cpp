#include "app/programicon.h"
#include "installfolder.h"
#include "platform/appearance.h"
#include "shell/childform.h"
#include "shell/mainwindow.h"
#include "startedprogram.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace ionora;
using ionora::test::InstallFolder;
using ionora::test::StartedProgram;

namespace {

// A one-colour stand-in for the desktop icon the install puts in the theme.
const QColor themeColour(200, 30, 40);

// An icon theme folder as the install lays it out, with or without the program's
// icon in it.
class IconTheme {
public:
    explicit IconTheme(bool withProgramIcon)
    {
        QDir theme(m_dir.filePath(QStringLiteral("hicolor")));
        theme.mkpath(QStringLiteral("48x48/apps"));
        QFile index(theme.filePath(QStringLiteral("index.theme")));
        index.open(QIODevice::WriteOnly);
        index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                    "[48x48/apps]\nSize=48\nContext=Applications\nType=Threshold\n");
        index.close();
        if (withProgramIcon) {
            QImage icon(48, 48, QImage::Format_ARGB32);
            icon.fill(themeColour);
            icon.save(theme.filePath(QStringLiteral("48x48/apps/ionora.png")));
        }
        m_searchPaths = QIcon::themeSearchPaths();
        m_themeName = QIcon::themeName();
        QIcon::setThemeSearchPaths({m_dir.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    ~IconTheme()
    {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setThemeName(m_themeName);
        QApplication::setWindowIcon({});
    }

private:
    QTemporaryDir m_dir;
    QStringList m_searchPaths;
    QString m_themeName;
};

QImage shown(const QIcon& icon)
{
    return icon.pixmap(48).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpAppearance(); }
    void themeIconFirst_data();
    void themeIconFirst();
    void everyWindowShowsIt();
};

void ProgramIconTest::themeIconFirst_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("the theme holds the program's icon") << true;
    QTest::newRow("the theme lacks it: the install folder's small logo") << false;
}

// The icon the desktop entry names comes first; without it the small logo of the
// install folder serves.
void ProgramIconTest::themeIconFirst()
{
    QFETCH(bool, installed);
    const IconTheme theme(installed);
    const InstallFolder folder;
    const QIcon icon = programIcon(folder.path());
    QVERIFY(!icon.isNull());
    const QImage image = shown(icon);
    if (installed) {
        QCOMPARE(image.size(), QSize(48, 48));
        QCOMPARE(image.pixelColor(24, 24), themeColour);
    } else {
        const QImage logo = shown(QIcon(folder.filePath(QStringLiteral("logosmall.bmp"))));
        QVERIFY(!logo.isNull());
        QCOMPARE(image, logo);
    }
}

// The main window (and with it its entry in the task bar) and a maximized child,
// whose icon stands in the menu bar, all show the program's icon.
void ProgramIconTest::everyWindowShowsIt()
{
    const IconTheme theme(true);
    StartedProgram program([](const InstallFolder& folder) { setUpProgramIcon(folder.path()); });
    QVERIFY(program.started());
    QCOMPARE(shown(program.main()->windowIcon()).pixelColor(24, 24), themeColour);

    QVERIFY(program.choose(QStringLiteral("xform3")));
    auto* builder = qobject_cast<QMdiSubWindow*>(program.form(QStringLiteral("Form3"))->parentWidget());
    QVERIFY(builder->isMaximized());
    QCOMPARE(shown(builder->windowIcon()).pixelColor(24, 24), themeColour);
}

QTEST_MAIN(ProgramIconTest)
#include "tst_programicon.moc"
