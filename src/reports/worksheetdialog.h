#pragma once

#include "progress/compoundtable.h"
#include "progress/setlist.h"
#include "progress/worksheet.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QSpinBox;

namespace ionora {

// "Worksheet…": a worksheet of problems from a set of the class folder (or all
// compounds) with its answer key, printed or saved as PDF (frmWorksheet).
class WorksheetDialog : public QDialog {
    Q_OBJECT

public:
    WorksheetDialog(const QString& installFolder, QWidget* parent = nullptr);

    // The problems the controls ask for now, and the heading they go under.
    QList<progress::Problem> problems() const;
    progress::WorksheetHeading heading() const;

    // Writes the PDF; gives back why it could not, or nothing.
    QString saveTo(const QString& path);

    // The printer's own dialog and the file chooser; a test replaces them so that
    // nothing waits for a person. The print dialog gives back whether to print.
    using PrintChooser = std::function<bool(QWidget* parent, QPrinter& printer)>;
    using PdfChooser = std::function<QString(QWidget* parent, const QString& start)>;
    static PrintChooser setPrintChooser(PrintChooser chooser);
    static PdfChooser setPdfChooser(PdfChooser chooser);

private:
    void print();
    void savePdf();
    progress::Paper paper() const;
    const progress::TeacherSet* chosenSet() const;

    progress::CompoundTable m_table;
    QString m_classFolder;
    std::unique_ptr<progress::SetChoiceModel> m_sets;
    QComboBox* m_set;
    QSpinBox* m_count;
    QComboBox* m_paper;
    QSpinBox* m_seed;
    QLabel* m_status;
};

// Opens the worksheet dialog over parent, modal, for the catalogue of the install folder.
void openWorksheetDialog(QWidget* parent, const QString& installFolder);

} // namespace ionora
