/*
 * Prints a class report on a paged device through one painter: a class summary first, then one
 * page for each student. printClassReport starts the painter and hands a PageWriter to
 * printSummary and then to printStudent for each student. The PageWriter keeps the vertical
 * position and line height they share, so text goes down the page in the order of the calls. The
 * summary may run over several pages, while a student's part checks the room left and cuts its
 * tables short to stay on one.
 */
#include "classreport.h"

#include "marking/marker.h"
#include "platform/localpath.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

namespace ionora::progress {

namespace {

QString shortTime(const QDateTime& when)
{
    return when.isValid() ? when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                          : QStringLiteral("never");
}

// Writes lines and table rows down the page, and starts a new page when one is full.
class PageWriter {
public:
    // The painter must already have begun on the device, and both must outlive the writer, which
    // keeps references. Setting the body font here gives m_lineHeight its first value; at 0,
    // fits() would hold for any number of lines.
    PageWriter(QPainter& painter, QPagedPaintDevice& device)
        : m_painter(painter)
        , m_device(device)
        , m_area(0, 0, device.width(), device.height())
    {
        setFont(10, false);
    }

    void setFont(int points, bool bold)
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(points);
        font.setBold(bold);
        m_painter.setFont(font);
        // Measured against the device, since the same point size takes more units on a fine
        // printer than on a screen.
        m_lineHeight = QFontMetrics(font, &m_device).lineSpacing();
    }

    void newPage()
    {
        m_device.newPage();
        m_y = 0;
    }

    // Whether lines more lines still fit on this page.
    bool fits(int lines) const { return m_y + lines * m_lineHeight <= m_area.height(); }

    void heading(const QString& text)
    {
        // The large font is set before line() so that the room check and the step down use its
        // height; the gap after it is half a body line.
        setFont(16, true);
        line(text);
        setFont(10, false);
        m_y += m_lineHeight / 2;
    }

    // One call is one line: text too wide is cut with an ellipsis, not wrapped, so callers can
    // count lines for fits().
    void line(const QString& text)
    {
        if (!fits(1))
            newPage();
        const QFontMetrics metrics(m_painter.font(), &m_device);
        m_painter.drawText(QRect(0, m_y, m_area.width(), m_lineHeight),
                           Qt::AlignLeft | Qt::AlignVCenter,
                           metrics.elidedText(text, Qt::ElideRight, m_area.width()));
        m_y += m_lineHeight;
    }

    void gap() { m_y += m_lineHeight / 2; }

    // A row of cells across the page, each in its share of the width (shares sum to 100).
    void row(const QStringList& cells, const QList<int>& shares, bool bold = false)
    {
        if (!fits(1))
            newPage();
        setFont(9, bold);
        const QFontMetrics metrics(m_painter.font(), &m_device);
        int x = 0;
        // The shorter list ends the row, so the student's two-column rule table can use the three
        // ruleShares.
        for (qsizetype i = 0; i < cells.size() && i < shares.size(); ++i) {
            // Each width rounds down, so shares that sum to 100 cannot pass the right edge: of
            // 1999 units, a share of 19 gets 379.
            const int width = m_area.width() * shares[i] / 100;
            // One average character is left blank so that neighbouring cells do not touch.
            const int inner = width - metrics.averageCharWidth();
            m_painter.drawText(QRect(x, m_y, inner, m_lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                               metrics.elidedText(cells[i], Qt::ElideRight, inner));
            x += width;
        }
        m_y += m_lineHeight;
        setFont(10, false);
    }

private:
    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    QRect m_area;
    int m_y = 0;
    int m_lineHeight = 0;
};

// Percent of the page width by column, in the order of the cells given to row(): 20 + 10 + 8 + 12
// + 6 + 19 + 25 = 100. A new column needs its share here.
const QList<int> classShares = {20, 10, 8, 12, 6, 19, 25};
const QList<int> ruleShares = {50, 25, 25};
const QList<int> answerShares = {19, 11, 13, 22, 14, 21};

void printSummary(PageWriter& page, const ClassReport& report)
{
    page.heading(QStringLiteral("Class report: %1").arg(shownPath(report.folder)));
    page.line(QStringLiteral("%1 students, printed %2")
                  .arg(report.students.size())
                  .arg(shortTime(QDateTime::currentDateTime())));
    page.gap();
    page.row({QStringLiteral("Name"), QStringLiteral("Login"), QStringLiteral("Answers"),
              QStringLiteral("Right"), QStringLiteral("Sets"), QStringLiteral("Last active"),
              QStringLiteral("Mistake made most")},
             classShares, true);
    for (const StudentReport& student : report.students) {
        const Account& account = student.results.account;
        QString name = account.fullName;
        if (!student.ownerNote.isEmpty())
            name += QStringLiteral(" (%1)").arg(student.ownerNote);
        page.row({name, account.login, QString::number(student.answers),
                  QStringLiteral("%1 (%2%)").arg(student.right).arg(student.percent()),
                  QString::number(student.sets), shortTime(student.lastActive),
                  marking::ruleTitle(student.mostBroken)},
                 classShares);
    }
    if (!report.rules.isEmpty()) {
        page.gap();
        page.row(
            {QStringLiteral("Rule"), QStringLiteral("Times broken"), QStringLiteral("Students")},
            ruleShares, true);
        for (const RuleTally& tally : report.rules)
            page.row({marking::ruleTitle(tally.rule), QString::number(tally.times),
                      QString::number(tally.students)},
                     ruleShares);
    }
    if (!report.folderProblem.isEmpty() || !report.refused.isEmpty()) {
        page.gap();
        page.line(QStringLiteral("Files not read:"));
        if (!report.folderProblem.isEmpty())
            page.line(QStringLiteral("%1: %2").arg(shownPath(report.folder), report.folderProblem));
        for (const RefusedFile& file : report.refused)
            page.line(QStringLiteral("%1: %2").arg(shownPath(file.fileName), file.reason));
    }
}

// One page: the student's figures, the rules they broke, and their latest answers as
// many as the page holds.
void printStudent(PageWriter& page, const StudentReport& student)
{
    page.newPage();
    const Account& account = student.results.account;
    page.heading(QStringLiteral("%1 (%2)").arg(account.fullName, account.login));
    if (!student.ownerNote.isEmpty())
        page.line(student.ownerNote);
    page.line(QStringLiteral("%1 answers, %2 right (%3%), sets finished: %4, last active %5")
                  .arg(student.answers)
                  .arg(student.right)
                  .arg(student.percent())
                  .arg(student.sets)
                  .arg(shortTime(student.lastActive)));
    QList<RuleTally> broken;
    for (auto it = student.broken.cbegin(); it != student.broken.cend(); ++it)
        broken.append({it.key(), it.value(), 1});
    // Most often broken first; equal counts go by rule, so the order is the same at each printing.
    std::sort(broken.begin(), broken.end(), [](const RuleTally& a, const RuleTally& b) {
        return a.times != b.times ? a.times > b.times : a.rule < b.rule;
    });
    if (!broken.isEmpty()) {
        page.gap();
        page.row({QStringLiteral("Rule"), QStringLiteral("Times broken")}, ruleShares, true);
        for (const RuleTally& tally : broken) {
            // Stops while the page still has room, so the rarest rules are the ones left off.
            if (!page.fits(4))
                break;
            page.row({marking::ruleTitle(tally.rule), QString::number(tally.times)}, ruleShares);
        }
    }
    const QList<AnswerRecord> answers = student.newestFirst();
    // Four lines cover the half-line gap, the headings, one answer and the closing count.
    if (answers.isEmpty() || !page.fits(4))
        return;
    page.gap();
    page.row({QStringLiteral("When"), QStringLiteral("Compound"), QStringLiteral("Asked"),
              QStringLiteral("Typed"), QStringLiteral("Outcome"), QStringLiteral("Rule")},
             answerShares, true);
    qsizetype shown = 0;
    for (const AnswerRecord& answer : answers) {
        // One line for this answer and one for the count below, which therefore cannot start a
        // second page.
        if (!page.fits(2))
            break;
        page.row({shortTime(answer.when), answer.compoundKey, askedWords(answer.asked),
                  answer.typed, outcomeWords(answer.outcome), marking::ruleTitle(answer.rule)},
                 answerShares);
        ++shown;
    }
    if (shown < answers.size())
        page.line(QStringLiteral("and %1 earlier answers").arg(answers.size() - shown));
}

} // namespace

bool printClassReport(const ClassReport& report, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PageWriter page(painter, device);
    printSummary(page, report);
    for (const StudentReport& student : report.students)
        printStudent(page, student);
    // Ended here and not by the destructor, because finishing the output can fail too.
    return painter.end();
}

} // namespace ionora::progress
