// The Qt modules built for Windows from Debian's sources do their work there: Qt Sql's
// SQLite driver (built against Debian's SQLite) keeps a store in a folder named in any
// script, with the journal the progress store uses, and Qt Charts draws.
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QLineSeries>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

class WindowsQtTest : public QObject {
    Q_OBJECT

private slots:
    void sqliteStore_data();
    void sqliteStore();
    void chartDraws();
};

void WindowsQtTest::sqliteStore_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("journal");

    QTest::addRow("write-ahead log") << QStringLiteral("plain") << QStringLiteral("wal");
    QTest::addRow("folder in other scripts")
        << QStringLiteral("\u00e9l\u00e8ves-\u5b66\u751f") << QStringLiteral("wal");
    QTest::addRow("rollback journal") << QStringLiteral("plain") << QStringLiteral("delete");
}

void WindowsQtTest::sqliteStore()
{
    QFETCH(QString, folder);
    QFETCH(QString, journal);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(folder));
    const QString path = dir.filePath(folder + QStringLiteral("/progress.sqlite"));
    {
        // The handle and the query live in this block only: QSqlDatabase::removeDatabase may be
        // called only when no copy of the connection is left, or Qt warns that it is still in use.
        QSqlDatabase store =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("w"));
        store.setDatabaseName(path);
        QVERIFY2(store.open(), qPrintable(store.lastError().text()));
        QSqlQuery query(store);
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=") + journal));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), journal);
        QVERIFY(
            query.exec(QStringLiteral("CREATE TABLE answer (compound INTEGER, right INTEGER)")));
        QVERIFY(store.transaction());
        QVERIFY(query.exec(QStringLiteral("INSERT INTO answer VALUES (1153, 1), (11, 0)")));
        QVERIFY(store.commit());
        QVERIFY(query.exec(QStringLiteral("SELECT sqlite_version()")));
        // SQLITE_VERSION comes from the header at build time, sqlite_version() from the library
        // that runs; the two differ if another SQLite is loaded.
        QVERIFY(query.next());
        // Debian's SQLite, as built with the driver.
        QCOMPARE(query.value(0).toString(), QStringLiteral(SQLITE_VERSION));
        store.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("w"));
    QVERIFY(QFileInfo::exists(path));
    {
        // A second connection under another name reads the file afresh, so the sums come from what
        // was committed to disk: 1 + 0 = 1 right out of 2 rows.
        QSqlDatabase store =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("r"));
        store.setDatabaseName(path);
        QVERIFY(store.open());
        QSqlQuery query(QStringLiteral("SELECT SUM(right), COUNT(*) FROM answer"), store);
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        QCOMPARE(query.value(1).toInt(), 2);
        store.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("r"));
}

void WindowsQtTest::chartDraws()
{
    auto* series = new QLineSeries;
    series->append(0, 2);
    series->append(1, 4);
    series->append(2, 5);
    QChartView view;
    // The chart takes ownership of the series, which is why it is made with new and not deleted
    // here.
    view.chart()->addSeries(series);
    view.chart()->createDefaultAxes();
    view.chart()->legend()->hide();
    view.chart()->setBackgroundBrush(Qt::white);
    series->setPen(QPen(Qt::red, 4));
    view.resize(320, 240);
    const QImage picture = view.grab().toImage();
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Adds 1 for each pixel that is clearly red. The line's pure red (255, 0, 0) counts,
            // while an edge pixel blended half with white, about (255, 128, 128), does not.
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    }
    QVERIFY2(red > 100, qPrintable(QString::number(red)));
}

QTEST_MAIN(WindowsQtTest)
#include "tst_windowsqt.moc"
