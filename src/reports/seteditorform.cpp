/*
 * Lets a teacher put together a problem set, open one from a file and save it. The widgets hold
 * most of the set: set() gathers a TeacherSet from them and showSet spreads one over them, so the
 * two must cover the same fields. What a file holds but no widget can show, such as ion codes
 * without a row and the compound keys, is kept in members and goes back into the set on saving.
 * Opening and saving report their result in the status label.
 */
#include "seteditorform.h"

#include "namedbutton.h"
#include "platform/errorguard.h"
#include "progress/programsettings.h"
#include "shell/module1.h"
#include "shell/shell.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ionora {

namespace {

// The ion's code, kept beside the text of the row; sets are matched and saved by code, not by the
// words shown.
constexpr int CodeRole = Qt::UserRole + 1;

// The editor made last: the open one, since the shell opens one at a time.
QPointer<SetEditorForm>& latestEditor()
{
    // A QPointer turns null when its editor is destroyed, so a closed editor is not reached
    // through it.
    static QPointer<SetEditorForm> editor;
    return editor;
}

SetEditorForm::FileChooser& chooser()
{
    // One function serves both dialogs, told apart by save. An empty answer is a cancel.
    static SetEditorForm::FileChooser chooser = [](QWidget* parent, bool save,
                                                   const QString& start) {
        const QString filter = QStringLiteral("Ionora sets (*.%1)").arg(progress::setSuffix());
        if (save) {
            QString path =
                QFileDialog::getSaveFileName(parent, QStringLiteral("Save set"), start, filter);
            // The suffix is added, not exchanged: "week3" and "week3.txt" both keep what was typed
            // and gain the set suffix after it.
            if (!path.isEmpty() && QFileInfo(path).suffix() != progress::setSuffix())
                path += QLatin1Char('.') + progress::setSuffix();
            return path;
        }
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Open set"), start, filter);
    };
    return chooser;
}

// Makes a list with a check box per ion, all unchecked. It has no parent yet; the layout of the
// window takes it over later.
QListWidget* ionList(const QString& name, const QList<progress::IonChoice>& ions,
                     const Catalogue& catalogue, const QString& accessibleName)
{
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    list->setIconSize(QSize(48, 24));
    for (const progress::IonChoice& ion : ions) {
        // Passing the list to the constructor adds the item to it, and the list then owns the
        // item.
        auto* item = new QListWidgetItem(ion.text, list);
        item->setData(CodeRole, ion.code);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Needed even though it is unchecked: a row without a check state shows no box at all.
        item->setCheckState(Qt::Unchecked);
        // The ion's picture, as the builders show it; a picture that is not there is
        // no matter here.
        try {
            // The try block stands inside the loop, so a missing picture costs one ion its icon
            // and the rest of the list is still built. A file that cannot be read as a picture
            // gives a null pixmap and is passed over.
            const QPixmap picture(catalogue.StorePicturePath(QStringLiteral("C"), ion.code));
            if (!picture.isNull())
                item->setIcon(QIcon(picture));
        } catch (const RuntimeError&) {
        }
    }
    return list;
}

// The codes come out in the order of the rows, not in the order in which they were ticked.
QStringList checkedCodes(const QListWidget* list)
{
    QStringList codes;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            codes.append(list->item(row)->data(CodeRole).toString());
    }
    return codes;
}

// Checks the rows of the codes; gives back the codes no row holds.
QStringList check(QListWidget* list, const QStringList& codes)
{
    // Starts with all the codes and strikes out those that have a row. With rows A, B, C and codes
    // B, X, row B is checked, A and C are unchecked, and X is given back for the caller to keep.
    QStringList others = codes;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        const bool on = codes.contains(item->data(CodeRole).toString());
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        others.removeAll(item->data(CodeRole).toString());
    }
    return others;
}

QCheckBox* checkBox(const QString& name, const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    return box;
}

// A file name from a title: letters, digits, blanks and dashes, never a path.
QString fileNameOf(const QString& title)
{
    QString name;
    for (const QChar c : title) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-'))
            name += c;
        else if (!name.endsWith(QLatin1Char(' ')))
            name += QLatin1Char(' ');
    }
    name = name.simplified().left(80);
    return (name.isEmpty() ? QStringLiteral("set") : name) + QLatin1Char('.') +
           progress::setSuffix();
}

} // namespace

// Gives back the chooser it replaces, so that a test can restore it.
SetEditorForm::FileChooser SetEditorForm::setFileChooser(FileChooser replacement)
{
    return std::exchange(chooser(), std::move(replacement));
}

// Loads the catalogue first, since the ion lists are filled from the table made from it, and
// connects the signals last, when the widgets that updateCompounds reads and writes are all there.
SetEditorForm::SetEditorForm(Shell& shell)
    : ChildForm(shell, formName(), QStringLiteral("Problem Set"), Frame::ControlBox,
                Opening::Maximized)
{
    // Needed only in this constructor: m_table keeps what later checks and readings use, and the
    // lists have taken their pictures by then.
    Catalogue catalogue(module().installFolder());
    catalogue.LoadCatalogue();
    m_table = progress::CompoundTable::fromCatalogue(catalogue);
    m_classFolder =
        progress::ProgramSettings::fromInstallFolder(module().installFolder()).classFolder;

    // Registers this window as the one openSetEditor is to load a file into.
    latestEditor() = this;
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("txtTitle"));
    // A title from a file is held to this too: the line edit cuts a longer one when showSet sets
    // it.
    m_title->setMaxLength(120);
    m_cations = ionList(QStringLiteral("lstCations"), m_table.cations(), catalogue,
                        QStringLiteral("Cations"));
    m_anions = ionList(QStringLiteral("lstAnions"), m_table.anions(), catalogue,
                       QStringLiteral("Anions and radicals"));
    m_count = new QSpinBox;
    m_count->setObjectName(QStringLiteral("spnCount"));
    m_count->setRange(1, progress::TeacherSet::MaxCount);
    m_count->setValue(10);

    auto* asksBox = new QGroupBox(QStringLiteral("Asks for"));
    asksBox->setObjectName(QStringLiteral("fraAsks"));
    auto* asksLayout = new QHBoxLayout(asksBox);
    m_asks = new QButtonGroup(this);
    const std::pair<progress::SetAsks, const char*> asks[] = {
        {progress::SetAsks::Both, "Both"},
        {progress::SetAsks::Name, "Names from formulas"},
        {progress::SetAsks::Formula, "Formulas from names"},
    };
    // The button's id is the number of the enum value, which lets set() turn checkedId() back into
    // a SetAsks and showSet find the button for one.
    for (const auto& [kind, text] : asks) {
        auto* option = new QRadioButton(QString::fromLatin1(text));
        option->setObjectName(QStringLiteral("optAsks(%1)").arg(int(kind)));
        m_asks->addButton(option, int(kind));
        asksLayout->addWidget(option);
    }
    // The group is exclusive, so once one option is checked there is always one, and checkedId()
    // does not fall to -1.
    m_asks->button(int(progress::SetAsks::Both))->setChecked(true);

    auto* acceptsBox = new QGroupBox(QStringLiteral("Also right"));
    acceptsBox->setObjectName(QStringLiteral("fraAccepts"));
    auto* acceptsLayout = new QVBoxLayout(acceptsBox);
    m_classical = checkBox(QStringLiteral("chkClassical"),
                           QStringLiteral("Classical names (ferric chloride)"));
    m_british = checkBox(QStringLiteral("chkBritish"),
                         QStringLiteral("British spellings (sulphate, aluminium)"));
    m_brackets = checkBox(QStringLiteral("chkBrackets"),
                          QStringLiteral("Brackets round a single polyatomic ion (Li(OH))"));
    m_oxidation = checkBox(QStringLiteral("chkOxidation"),
                           QStringLiteral("Oxidation numbers on the anion (sulfate(VI))"));
    for (QCheckBox* box : {m_classical, m_british, m_brackets, m_oxidation})
        acceptsLayout->addWidget(box);

    m_compounds = new QLabel;
    m_compounds->setObjectName(QStringLiteral("lblCompounds"));
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);

    QPushButton* openButton = namedButton(QStringLiteral("cmdOpen"), QStringLiteral("&Open…"));
    QPushButton* saveButton = namedButton(QStringLiteral("cmdSave"), QStringLiteral("&Save As…"));
    m_saveClass =
        namedButton(QStringLiteral("cmdSaveClass"), QStringLiteral("Save to &Class Folder"));
    // Without a class folder the button is off and its tooltip says why.
    m_saveClass->setEnabled(!m_classFolder.isEmpty());
    if (m_classFolder.isEmpty())
        m_saveClass->setToolTip(QStringLiteral("No class folder is set in ionora.conf."));
    QPushButton* closeButton = namedButton(QStringLiteral("cmdClose"), QStringLiteral("Close"));

    auto* form = new QFormLayout;
    auto* titleLabel = new QLabel(QStringLiteral("&Title"));
    titleLabel->setBuddy(m_title);
    form->addRow(titleLabel, m_title);
    auto* countLabel = new QLabel(QStringLiteral("&Problems"));
    countLabel->setBuddy(m_count);
    form->addRow(countLabel, m_count);

    auto* lists = new QHBoxLayout;
    // The letters after the ampersands are the Alt shortcuts, passed to the list through the
    // label's buddy. T, P, A, N, O, S and C are taken in this window; a new caption needs another
    // letter.
    for (auto [list, caption] :
         {std::pair{m_cations, "C&ations"}, std::pair{m_anions, "A&nions and radicals"}}) {
        auto* column = new QVBoxLayout;
        auto* label = new QLabel(QString::fromUtf8(caption));
        label->setBuddy(list);
        column->addWidget(label);
        column->addWidget(list);
        lists->addLayout(column);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(m_saveClass);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    // Putting the layout on the window makes it the parent, and so the owner, of the widgets made
    // above without one.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(lists, 1);
    layout->addWidget(m_compounds);
    layout->addWidget(asksBox);
    layout->addWidget(acceptsBox);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    setNormalSize(QSize(720, 640));

    // Starts with an empty set. The count and the choice made above give way to the defaults of
    // TeacherSet, and the line with the number of compounds gets its first text.
    showSet(progress::TeacherSet{});
    connect(m_cations, &QListWidget::itemChanged, this, &SetEditorForm::updateCompounds);
    connect(m_anions, &QListWidget::itemChanged, this, &SetEditorForm::updateCompounds);
    connect(openButton, &QPushButton::clicked, this, [this] { runGuarded([this] { open(); }); });
    connect(saveButton, &QPushButton::clicked, this, [this] { runGuarded([this] { saveAs(); }); });
    connect(m_saveClass, &QPushButton::clicked, this,
            [this] { runGuarded([this] { saveToClassFolder(); }); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeForm(); });
}

// Builds the set from what the window shows now. It is made anew at each call, so counting,
// checking and saving work from the same reading of the widgets.
progress::TeacherSet SetEditorForm::set() const
{
    progress::TeacherSet set;
    set.title = m_title->text().simplified();
    // Codes without a row are put back after the checked ones; without this, opening a set and
    // saving it again would drop them silently.
    set.cations = checkedCodes(m_cations) + m_otherCations;
    set.anions = checkedCodes(m_anions) + m_otherAnions;
    set.compounds = m_compoundKeys;
    set.count = m_count->value();
    set.asks = progress::SetAsks(m_asks->checkedId());
    // Filled by position, so this order must match the fields of the acceptance struct; showSet
    // reads the same four by name.
    set.acceptance = {m_classical->isChecked(), m_british->isChecked(), m_brackets->isChecked(),
                      m_oxidation->isChecked()};
    return set;
}

// The reverse of set(). It replaces everything the window holds, including the codes and compound
// keys left from the set shown before.
void SetEditorForm::showSet(const progress::TeacherSet& set)
{
    m_title->setText(set.title);
    {
        // Each change of a check box would otherwise run updateCompounds while the lists still
        // hold a mixture of the old set and the new; the count is made once, at the end.
        const QSignalBlocker cations(m_cations);
        const QSignalBlocker anions(m_anions);
        m_otherCations = check(m_cations, set.cations);
        m_otherAnions = check(m_anions, set.anions);
    }
    m_compoundKeys = set.compounds;
    // The spin box holds the number within its range, so a count below 1 shows, and would be
    // saved, as 1.
    m_count->setValue(set.count);
    m_asks->button(int(set.asks))->setChecked(true);
    m_classical->setChecked(set.acceptance.classicalNames);
    m_british->setChecked(set.acceptance.britishSpellings);
    m_brackets->setChecked(set.acceptance.bracketsRoundSingleIon);
    m_oxidation->setChecked(set.acceptance.anionOxidationNumbers);
    updateCompounds();
}

// Counts with the same setCompounds call that saveTo uses to turn an empty set away, so the number
// shown and that check agree. Runs after each tick and once at the end of showSet.
void SetEditorForm::updateCompounds()
{
    const qsizetype count = progress::setCompounds(set(), m_table).size();
    m_compounds->setText(count == 1 ? QStringLiteral("The set holds 1 compound.")
                                    : QStringLiteral("The set holds %1 compounds.").arg(count));
}

// A refused file leaves the set in the window untouched and changes only the status line. Entries
// the catalogue does not know do not stop the opening; they are named in the status and the result
// is still true.
bool SetEditorForm::openFile(const QString& path)
{
    const progress::SetReading reading = progress::readSet(path, m_table);
    if (!reading.set) {
        m_status->setText(QStringLiteral("Not opened: %1").arg(reading.refusal));
        return false;
    }
    showSet(*reading.set);
    QString text = QStringLiteral("Opened %1.").arg(QDir::toNativeSeparators(path));
    if (!reading.unknown.isEmpty())
        text += QStringLiteral(" Not in this catalogue, left out: %1.")
                    .arg(reading.unknown.join(QStringLiteral(", ")));
    m_status->setText(text);
    return true;
}

// Gives back an empty string on success and otherwise the reason, which is also shown in the
// status line. A set without compounds is turned away before the file is touched.
QString SetEditorForm::saveTo(const QString& path)
{
    const progress::TeacherSet shown = set();
    QString why;
    if (progress::setCompounds(shown, m_table).isEmpty())
        why = QStringLiteral("The set holds no compound: choose at least one cation and one "
                             "anion.");
    else
        why = progress::writeSet(path, shown);
    m_status->setText(why.isEmpty()
                          ? QStringLiteral("Saved %1.").arg(QDir::toNativeSeparators(path))
                          : QStringLiteral("Not saved: %1").arg(why));
    return why;
}

// Joins the class folder and a file name made from the title; empty when no class folder is set,
// so callers must test for that before saving.
QString SetEditorForm::classFolderPath() const
{
    if (m_classFolder.isEmpty())
        return {};
    return QDir(m_classFolder).filePath(fileNameOf(m_title->text()));
}

void SetEditorForm::saveAs()
{
    // The dialog opens at the class folder, if one is set. The result of saveTo is not needed
    // here, as the status line already tells it.
    const QString path = chooser()(this, true, m_classFolder);
    if (!path.isEmpty())
        saveTo(path);
}

void SetEditorForm::saveToClassFolder()
{
    if (!m_classFolder.isEmpty())
        saveTo(classFolderPath());
}

void SetEditorForm::open()
{
    const QString path = chooser()(this, false, m_classFolder);
    if (!path.isEmpty())
        openFile(path);
}

// The order matters: openChild comes first, since it is the constructor that sets latestEditor. An
// empty path just brings up the editor. A file that is refused leaves the editor open with the
// reason in its status line.
void openSetEditor(Shell& shell, const QString& path)
{
    shell.openChild(SetEditorForm::formName());
    if (!path.isEmpty() && latestEditor())
        latestEditor()->openFile(path);
}

} // namespace ionora
