/*
 * Lays out a worksheet and its answer key on any paged paint device, and can save the result as a
 * PDF. paintWorksheet orders the problems and drives a Sheet, which keeps the painter and the
 * current baseline, starts pages as rows run out of room and draws each row. Formulas pass through
 * formulaRuns, which splits them into stretches of one script for drawFormula to shift and scale.
 * writeWorksheetPdf builds the document in memory with worksheetPdf before replaceFile touches the
 * target.
 */
#include "worksheet.h"

#include "compoundtable.h"
#include "platform/filereplacement.h"
#include "platform/runtimeerror.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace ionora::progress {

namespace {

constexpr int PdfResolution = 300; // dots per inch of a PDF's drawing

QFont textFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

using Script = FormulaRun::Script;

// A subscript or superscript character as the digit or sign it stands for, and which.
std::pair<QChar, Script> scriptOf(QChar c)
{
    // Superscripts 4 to 9 lie in one block, so U+2076 is 2 past U+2074 and gives '6'. The
    // superscripts 0 to 3 and the signs lie elsewhere and need the table; the raised minus becomes
    // a true minus sign, not a hyphen.
    const char16_t u = c.unicode();
    if (u >= 0x2080 && u <= 0x2089)
        return {QChar(u'0' + (u - 0x2080)), Script::Sub};
    if (u >= 0x2074 && u <= 0x2079)
        return {QChar(u'4' + (u - 0x2074)), Script::Super};
    static const std::pair<char16_t, char16_t> supers[] = {
        {0x2070, u'0'}, {0x00B9, u'1'}, {0x00B2, u'2'},
        {0x00B3, u'3'}, {0x207A, u'+'}, {0x207B, u'\u2212'},
    };
    for (const auto& [super, shown] : supers) {
        if (u == super)
            return {QChar(shown), Script::Super};
    }
    return {c, Script::Normal};
}

// Draws a formula as type sets it: the counts smaller and lowered, the charges smaller
// and raised.
void drawFormula(QPainter& painter, double x, double baseline, const QString& formula,
                 const QFont& font)
{
    // The size is taken in points, so font must have been set in points, as textFont does; 12
    // points give 8.16 for the small runs.
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.68);
    const QFontMetricsF full(font, painter.device());
    const QFontMetricsF reduced(small, painter.device());
    double at = x;
    for (const FormulaRun& run : formulaRuns(formula)) {
        const bool normal = run.script == Script::Normal;
        // y grows down the page, so a positive shift lowers a count and a negative one raises a
        // charge.
        const double shift = run.script == Script::Sub     ? full.ascent() * 0.28
                             : run.script == Script::Super ? -full.ascent() * 0.42
                                                           : 0.0;
        painter.setFont(normal ? font : small);
        painter.drawText(QPointF(at, baseline + shift), run.text);
        // The advance has to come from the metrics of the font just drawn with, or the next run
        // would overlap or leave a gap.
        at += (normal ? full : reduced).horizontalAdvance(run.text);
    }
}

class Sheet {
public:
    // Painting starts here and ends when the Sheet is destroyed. The device and the heading are
    // held by reference and must outlive it.
    Sheet(QPagedPaintDevice& device, const WorksheetHeading& heading)
        : m_device(device)
        , m_dpi(device.logicalDpiY())
        , m_painter(&device)
        , m_heading(heading)
    {
        const QRectF page = device.pageLayout().paintRectPixels(m_dpi);
        m_width = page.width();
        m_height = page.height();
    }

    // A page under the heading; a page that only goes on keeps the one before.
    void startPage(const QString& heading = {})
    {
        // A painter begins on a page that already exists; asking for a new one the first time
        // would leave a blank sheet in front.
        if (m_pages > 0)
            m_device.newPage();
        ++m_pages;
        if (!heading.isEmpty())
            m_pageHeading = heading;
        // m_y is the baseline last written on, measured from the top of the printable area. The
        // footer drawn at the end leaves its small font set, so callers choose their own font
        // after startPage.
        m_y = 0;
        m_painter.setPen(Qt::black);
        m_painter.setFont(textFont(15, true));
        m_y += QFontMetricsF(m_painter.font(), &m_device).ascent();
        // A long title is cut with an ellipsis rather than off the page.
        m_painter.drawText(QPointF(0, m_y),
                           QFontMetricsF(m_painter.font(), &m_device)
                               .elidedText(m_pageHeading, Qt::ElideRight, m_width));
        m_y += mm(4);
        footer();
    }

    void nameAndDate()
    {
        m_painter.setFont(textFont(11));
        m_y += mm(6);
        const QString name = QStringLiteral("Name");
        const QString date = QStringLiteral("Date");
        m_painter.drawText(QPointF(0, m_y), name);
        const QFontMetricsF metrics(m_painter.font(), &m_device);
        const double dateAt = m_width * 0.68;
        // On A4 with the PDF's margins the width is 174 mm: the date starts at about 118 mm and
        // the name's line stops 6 mm before it.
        writingLine(metrics.horizontalAdvance(name) + mm(2), dateAt - mm(6));
        m_painter.drawText(QPointF(dateAt, m_y), date);
        writingLine(dateAt + metrics.horizontalAdvance(date) + mm(2), m_width);
        m_y += mm(4);
    }

    void instruction(const QString& text)
    {
        if (m_y + mm(22) > m_height - mm(10))
            startPage();
        // Set only now because startPage above may have changed the font.
        m_painter.setFont(textFont(12, true));
        m_y += mm(12);
        m_painter.drawText(QPointF(0, m_y), text);
        m_y += mm(2);
    }

    // One numbered line: what is given, then a line to write on or the answer.
    void row(int number, const QString& given, bool givenIsFormula, const QString& answer,
             bool answerIsFormula, bool line)
    {
        // Rows to write on get 12 mm, those of the key 8.5 mm. The last 10 mm of the page are kept
        // free for the footer.
        const double rowHeight = mm(line ? 12 : 8.5);
        if (m_y + rowHeight > m_height - mm(10))
            startPage();
        m_y += rowHeight;
        const QFont font = textFont(12);
        m_painter.setFont(font);
        const QString label = QString::number(number) + QLatin1Char('.');
        const QFontMetricsF metrics(font, &m_device);
        // Right-aligned to end at 9 mm, so that the points of "9." and "10." stand under each
        // other.
        m_painter.drawText(QPointF(mm(9) - metrics.horizontalAdvance(label), m_y), label);
        const double givenAt = mm(12);
        // The answer column starts at the same place on the sheet and in the key; with 174 mm of
        // width that is 12 + 66 = 78 mm.
        const double answerAt = givenAt + m_width * 0.38;
        show(givenAt, given, givenIsFormula, font);
        if (line)
            writingLine(answerAt, m_width);
        else
            show(answerAt, answer, answerIsFormula, font);
    }

    int pages() const { return m_pages; }

private:
    // Lengths on the paper in the device's own dots: a printer's are not a PDF's.
    double mm(double millimetres) const { return millimetres * m_dpi / 25.4; }

    void show(double x, const QString& text, bool formula, const QFont& font)
    {
        if (formula) {
            drawFormula(m_painter, x, m_y, text, font);
        } else {
            // Needed after a formula, whose last run may have left the small font set; a key row
            // can show a formula and then a name.
            m_painter.setFont(font);
            m_painter.drawText(QPointF(x, m_y), text);
        }
    }

    void writingLine(double from, double to)
    {
        QPen pen(Qt::black);
        // A width in millimetres keeps the line equally thick at every resolution; it is about 3
        // dots at 300 per inch.
        pen.setWidthF(mm(0.25));
        m_painter.setPen(pen);
        m_painter.drawLine(QPointF(from, m_y + mm(1)), QPointF(to, m_y + mm(1)));
    }

    void footer()
    {
        const QFont font = textFont(8);
        m_painter.setFont(font);
        const QString text = QStringLiteral("Ionora worksheet \u00B7 %1 \u00B7 seed %2")
                                 .arg(m_heading.title)
                                 .arg(m_heading.seed);
        m_painter.setPen(Qt::darkGray);
        const QFontMetricsF metrics(font, &m_device);
        // Cutting in the middle shortens a long title but keeps the end of the text, where the
        // seed stands.
        m_painter.drawText(QPointF(0, m_height - metrics.descent()),
                           metrics.elidedText(text, Qt::ElideMiddle, m_width));
        m_painter.setPen(Qt::black);
    }

    QPagedPaintDevice& m_device;
    int m_dpi;
    QPainter m_painter;
    const WorksheetHeading& m_heading;
    double m_width = 0;
    double m_height = 0;
    QString m_pageHeading;
    double m_y = 0;
    int m_pages = 0;
};

QString notAPdf(const QString&, const QByteArray& beginning)
{
    // An empty file may be replaced too; otherwise the file must begin with the PDF signature.
    if (beginning.isEmpty() || beginning.startsWith("%PDF-"))
        return {};
    return QStringLiteral("it is not a PDF file");
}

} // namespace

QList<FormulaRun> formulaRuns(const QString& formula)
{
    QList<FormulaRun> runs;
    for (const QChar c : formula) {
        const auto [shown, script] = scriptOf(c);
        // A new run starts only where the script changes, so "Fe³⁺" gives "Fe" and a single raised
        // "3+". An empty formula gives no runs.
        if (runs.isEmpty() || runs.back().script != script)
            runs.append({QString(), script});
        runs.back().text += shown;
    }
    return runs;
}

void paintWorksheet(QPagedPaintDevice& device, const QList<Problem>& problems,
                    const WorksheetHeading& heading)
{
    Sheet sheet(device, heading);
    sheet.startPage(heading.title);
    sheet.nameAndDate();
    // Names asked first, then formulas, numbered through; the key keeps the numbers.
    QList<const Problem*> ordered;
    // Keeps the given order within each kind. A problem still marked Both would match neither pass
    // and be left out, so each must already ask for one or the other, as drawProblems ensures.
    for (const SetAsks asks : {SetAsks::Name, SetAsks::Formula}) {
        for (const Problem& problem : problems) {
            if (problem.asks == asks)
                ordered.append(&problem);
        }
    }
    // Both passes walk the same ordered list, which is what makes the key's numbers agree with the
    // sheet's.
    for (const bool key : {false, true}) {
        if (key)
            sheet.startPage(QStringLiteral("Answer key: ") + heading.title);
        // No problem in the list has Both, so the first one always counts as a new section and
        // gets its instruction.
        SetAsks section = SetAsks::Both;
        for (qsizetype i = 0; i < ordered.size(); ++i) {
            const Problem& problem = *ordered[i];
            const bool askName = problem.asks == SetAsks::Name;
            if (!key && problem.asks != section)
                sheet.instruction(askName ? QStringLiteral("Write the name of each compound.")
                                          : QStringLiteral("Write the formula of each compound."));
            section = problem.asks;
            const Compound& compound = *problem.compound;
            // What is given is the opposite of what is asked: a problem that asks the name shows
            // the formula, and the two flags tell row which of its texts to set as a formula.
            sheet.row(int(i) + 1, askName ? compound.formula : compound.name, askName,
                      askName ? compound.name : compound.formula, !askName, !key);
        }
    }
}

QByteArray worksheetPdf(const QList<Problem>& problems, const WorksheetHeading& heading,
                        Paper paper)
{
    QBuffer buffer;
    // The buffer is declared outside the block because the writer writes into it until the block
    // ends; only then is the PDF complete and the data taken.
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setTitle(heading.title);
        writer.setCreator(QStringLiteral("Ionora"));
        // Margins run left, top, right, bottom, which leaves 174 by 267 mm for drawing on A4.
        writer.setPageLayout(
            QPageLayout(QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter),
                        QPageLayout::Portrait, QMarginsF(18, 16, 18, 14), QPageLayout::Millimeter));
        paintWorksheet(writer, problems, heading);
    }
    return buffer.data();
}

QString writeWorksheetPdf(const QString& path, const QList<Problem>& problems,
                          const WorksheetHeading& heading, Paper paper)
{
    // The PDF is finished before replaceFile is entered, so the target is not involved while pages
    // are being drawn.
    try {
        replaceFile(QFileInfo(path).absoluteFilePath(), worksheetPdf(problems, heading, paper),
                    notAPdf);
        return {};
    } catch (const RuntimeError& error) {
        return error.message();
    }
}

} // namespace ionora::progress
