/*
 * Lets the teacher choose a set, a count, a paper size and a seed, and turns them into a worksheet
 * that is printed or written as PDF. The constructor loads the catalogue, builds the compound
 * table and offers the sets of the class folder. Both ways out read the controls at the moment of
 * the press, through the same problems(), heading() and paper(), so a printed sheet and a saved
 * one agree as long as the controls are left alone. The print and file choosers are replaceable
 * functions held for the whole process, not per dialog.
 */
#include "worksheetdialog.h"

#include "catalogue/catalogue.h"
#include "namedbutton.h"
#include "platform/errorguard.h"
#include "progress/programsettings.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace ionora {

namespace {

// Gives back a reference to the one stored chooser, so that setPrintChooser can replace it in
// place. The static is made at the first call.
WorksheetDialog::PrintChooser& printChooser()
{
    static WorksheetDialog::PrintChooser chooser = [](QWidget* parent, QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    return chooser;
}

WorksheetDialog::PdfChooser& pdfChooser()
{
    static WorksheetDialog::PdfChooser chooser = [](QWidget* parent, const QString& start) {
        QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Save worksheet"), start,
                                                    QStringLiteral("PDF files (*.pdf)"));
        // A name typed without the ending gets it: "acids" becomes "acids.pdf", while "acids.PDF"
        // stays. An empty path means the chooser was cancelled and must stay empty, because
        // savePdf tests for that.
        if (!path.isEmpty() && !path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        return path;
    };
    return chooser;
}

} // namespace

// Gives back the chooser that was in force, so that a caller can put it back afterwards.
WorksheetDialog::PrintChooser WorksheetDialog::setPrintChooser(PrintChooser chooser)
{
    return std::exchange(printChooser(), std::move(chooser));
}

WorksheetDialog::PdfChooser WorksheetDialog::setPdfChooser(PdfChooser chooser)
{
    return std::exchange(pdfChooser(), std::move(chooser));
}

WorksheetDialog::WorksheetDialog(const QString& installFolder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWorksheet"));
    setWindowTitle(QStringLiteral("Worksheet"));
    Catalogue catalogue(installFolder);
    catalogue.LoadCatalogue();
    // The table has to be filled before the set model is built on it, and the class folder known
    // before the model is refreshed from it.
    m_table = progress::CompoundTable::fromCatalogue(catalogue);
    m_classFolder = progress::ProgramSettings::fromInstallFolder(installFolder).classFolder;
    m_sets = std::make_unique<progress::SetChoiceModel>(m_table);
    m_sets->refresh(m_classFolder);

    m_set = new QComboBox;
    m_set->setObjectName(QStringLiteral("cboSet"));
    // The combo box does not take ownership of the model; m_sets keeps it.
    m_set->setModel(m_sets.get());
    m_count = new QSpinBox;
    m_count->setObjectName(QStringLiteral("spnCount"));
    m_count->setRange(1, progress::TeacherSet::MaxCount);
    m_count->setValue(20);
    m_paper = new QComboBox;
    m_paper->setObjectName(QStringLiteral("cboPaper"));
    m_paper->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});
    // Index 1 is Letter, the same position paper() tests for; reordering the items means changing
    // both.
    if (QLocale().measurementSystem() == QLocale::ImperialUSSystem)
        m_paper->setCurrentIndex(1);
    m_seed = new QSpinBox;
    m_seed->setObjectName(QStringLiteral("spnSeed"));
    m_seed->setRange(0, std::numeric_limits<int>::max());
    // Starts between 0 and 999999, since the upper bound is left out; larger numbers can still be
    // typed.
    m_seed->setValue(int(QRandomGenerator::global()->bounded(1000000)));
    m_seed->setToolTip(QStringLiteral("The same number makes the same sheet again."));
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    if (!m_sets->refused().isEmpty()) {
        QStringList names;
        for (const progress::SetEntry& entry : m_sets->refused())
            names.append(QFileInfo(entry.path).fileName() + QStringLiteral(": ") +
                         entry.reading.refusal);
        m_status->setText(QStringLiteral("Sets of the class folder not offered: %1")
                              .arg(names.join(QStringLiteral("; "))));
    }

    // Each problem of a set's own count, when a set is chosen.
    connect(m_set, &QComboBox::currentIndexChanged, this, [this](int row) {
        // A row without a set gives null, and the count then stays as it was.
        if (const progress::TeacherSet* set = m_sets->set(row))
            m_count->setValue(set->count);
    });

    auto* form = new QFormLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"&Set", m_set}, {"&Problems", m_count}, {"P&aper", m_paper}, {"S&eed", m_seed}};
    for (const auto& [text, field] : rows) {
        auto* label = new QLabel(QString::fromLatin1(text));
        // The buddy is what lets the letter marked with & move the focus to the field.
        label->setBuddy(field);
        form->addRow(label, field);
    }
    QPushButton* printButton = namedButton(QStringLiteral("cmdPrint"), QStringLiteral("&Print…"));
    QPushButton* pdfButton =
        namedButton(QStringLiteral("cmdSavePdf"), QStringLiteral("Save as P&DF…"));
    QPushButton* closeButton = namedButton(QStringLiteral("cmdClose"), QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(printButton, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(pdfButton, &QPushButton::clicked, this, [this] { runGuarded([this] { savePdf(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Null when the chosen row has no set, which the callers take as all compounds.
const progress::TeacherSet* WorksheetDialog::chosenSet() const
{
    return m_sets->set(m_set->currentIndex());
}

// Drawn anew at each call from the set, the count and the seed, so a changed control takes effect
// without any stored list to refresh.
QList<progress::Problem> WorksheetDialog::problems() const
{
    return progress::drawProblems(chosenSet(), m_table, m_count->value(),
                                  std::uint64_t(m_seed->value()));
}

progress::WorksheetHeading WorksheetDialog::heading() const
{
    // A set with an empty title goes under the same heading as no set at all.
    const progress::TeacherSet* set = chosenSet();
    return {set && !set->title.isEmpty() ? set->title : progress::SetChoiceModel::allCompounds(),
            std::uint64_t(m_seed->value())};
}

progress::Paper WorksheetDialog::paper() const
{
    return m_paper->currentIndex() == 1 ? progress::Paper::Letter : progress::Paper::A4;
}

// The result is both shown in the status label and returned, which is why savePdf can ignore the
// return value.
QString WorksheetDialog::saveTo(const QString& path)
{
    const QString why = progress::writeWorksheetPdf(path, problems(), heading(), paper());
    m_status->setText(why.isEmpty()
                          ? QStringLiteral("Saved %1.").arg(QDir::toNativeSeparators(path))
                          : QStringLiteral("Not saved: %1").arg(why));
    return why;
}

void WorksheetDialog::savePdf()
{
    const QString path = pdfChooser()(this, m_classFolder);
    if (!path.isEmpty())
        saveTo(path);
}

void WorksheetDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Page size and margins are set before the chooser runs, so the print dialog opens with the
    // paper picked here. The margins are left, top, right and bottom.
    printer.setPageSize(
        QPageSize(paper() == progress::Paper::A4 ? QPageSize::A4 : QPageSize::Letter));
    printer.setPageMargins(QMarginsF(18, 16, 18, 14), QPageLayout::Millimeter);
    printer.setDocName(heading().title);
    // Nothing is painted on a refusal, and the status keeps its last text.
    if (!printChooser()(this, printer))
        return;
    paintWorksheet(printer, problems(), heading());
    m_status->setText(QStringLiteral("Sent to the printer."));
}

void openWorksheetDialog(QWidget* parent, const QString& installFolder)
{
    // The guard also covers the constructor, which reads the catalogue and the class folder.
    runGuarded([&] {
        WorksheetDialog dialog(installFolder, parent);
        dialog.exec();
    });
}

} // namespace ionora
