#pragma once

#include "teacherset.h"

#include <QList>
#include <QString>
#include <cstdint>

class QPagedPaintDevice;

namespace ionora::progress {

enum class Paper { A4, Letter };

// A formula written with Unicode subscripts and superscripts ("SO₄²⁻") in the runs that
// type sets at one height: "SO", the count "4" lowered, the charge "2−" raised.
struct FormulaRun {
    enum class Script { Normal, Sub, Super };
    QString text;
    Script script = Script::Normal;
    bool operator==(const FormulaRun&) const = default;
};
QList<FormulaRun> formulaRuns(const QString& formula);

// What a worksheet shows beside its problems.
struct WorksheetHeading {
    QString title;          // the set's title, or "All compounds"
    std::uint64_t seed = 0; // printed in the footer, so that the same sheet can be made again
};

// The problems on their pages, each with a line to write the answer on: first those
// that ask names, then those that ask formulas, numbered through; then, on a page of its
// own, the answer key. Formulas are set with real subscripts and charges.
void paintWorksheet(QPagedPaintDevice& device, const QList<Problem>& problems,
                    const WorksheetHeading& heading);

// The worksheet as PDF on paper of that size.
QByteArray worksheetPdf(const QList<Problem>& problems, const WorksheetHeading& heading,
                        Paper paper);

// Writes the PDF at path, replacing it in one step; an existing file that is not a PDF is
// left as it was. Gives back why it could not be written, or nothing.
QString writeWorksheetPdf(const QString& path, const QList<Problem>& problems,
                          const WorksheetHeading& heading, Paper paper);

} // namespace ionora::progress
