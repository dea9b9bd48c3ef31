#include "builderform.h"

#include "platform/announcement.h"
#include "platform/answerbox.h"
#include "platform/errorguard.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/picturebox.h"
#include "platform/verdictview.h"
#include "progress/studentprogress.h"
#include "shell/module1.h"
#include "shell/shell.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace ionora {

namespace {

const QColor lightGreen(192, 255, 192);
const QColor cationColour(255, 0, 0);
const QColor partnerColour(0, 0, 255);
// What an ion of the cation list is called where its name is unknown: "cation 11".
const QString cationKind = QStringLiteral("cation");

// The load lists Group A with its lower edge a little below where "Cations" later
// puts it for the same group.
constexpr int cationLoadHeight = 5535;

void place(QWidget* widget, const Place& at)
{
    placeTwips(widget, at.left, at.top, at.width, at.height);
}

QGroupBox* addGroupFrame(QWidget* form, const QString& name, const QString& caption,
                         const QColor& colour, const Place& at)
{
    auto* frame = new QGroupBox(caption, form);
    frame->setObjectName(name);
    frame->setFont(sansFont(12, true));
    setTextColour(frame, colour);
    place(frame, at);
    return frame;
}

// An option of a group frame: the frame's colour, the window's own font.
void addGroupOption(QGroupBox* frame, QButtonGroup* group, const QString& array, int index,
                    const QString& caption, const Place& at)
{
    // The option's parent is the frame, so its place counts from the frame's corner, not the
    // window's. The id passed to addButton is the number that idToggled and checkedId report
    // later.
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(memberName(array, index));
    option->setFont(sansFont(8));
    place(option, at);
    group->addButton(option, index);
}

QPushButton* addButton(QWidget* form, const ButtonFace& face)
{
    auto* button = new QPushButton(face.caption, form);
    button->setObjectName(face.name);
    place(button, face.place);
    return button;
}

QLabel* addLabel(QWidget* form, const QString& name, const QString& text, const QFont& font,
                 const Place& at, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, form);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(alignment);
    // Without this, QLabel guesses the format and may take a text for rich text.
    label->setTextFormat(Qt::PlainText);
    place(label, at);
    return label;
}

} // namespace

BuilderForm::BuilderForm(Shell& shell, const BuilderDesign& design)
    : ChildForm(shell, design.formName, design.caption, design.frame, Opening::Maximized)
    , m_design(design)
    , m_cationList(
          this, {QStringLiteral("Frame1"), QStringLiteral("Option1"), QStringLiteral("Picture2")},
          QStringLiteral("Cations"), cationColour, design.cationListLeft, design.cationListTop,
          cationRows)
    , m_partnerList(
          this, {QStringLiteral("Frame2"), QStringLiteral("Option2"), QStringLiteral("Picture3")},
          design.partner, partnerColour, design.partnerListLeft, design.partnerListTop,
          design.partnerRows)
{
    setFont(sansFont(8));
    setBackground(this, lightGreen);
    buildControls();
    addMenuCommand(design.helpCommand, QStringLiteral("Help"),
                   [this] { this->shell().openChild(m_design.directionsForm); });
    addMenuCommand(design.exitCommand, QStringLiteral("Exit"), [this] { closeForm(); });
    load();
    connectHandlers();
    addAnswerControls();
}

void BuilderForm::buildControls()
{
    const BuilderDesign& design = m_design;
    QLabel* title = addLabel(this, QStringLiteral("Label2"), design.title, sansFont(18, true),
                             design.titlePlace, design.titleAlignment | Qt::AlignTop);
    // The colour is optional: Form3 has none and keeps the label's default, Form2 sets a dark
    // grey.
    if (design.titleColour)
        setTextColour(title, *design.titleColour);

    m_compoundPicture = new PictureBox(this);
    m_compoundPicture->setObjectName(QStringLiteral("Picture1"));
    place(m_compoundPicture, design.compoundPicture);

    m_showButton = addButton(
        this, {QStringLiteral("Command2"), QStringLiteral("Show Compound"), design.showCompound});

    // Before the first name is found there is nothing to show.
    m_compoundName = addLabel(this, QStringLiteral("Label1"), QString(), sansFont(12, true),
                              design.compoundName, Qt::AlignLeft | Qt::AlignTop);

    QGroupBox* cationFrame =
        addGroupFrame(this, QStringLiteral("Frame4"), QStringLiteral("Cations"), cationColour,
                      design.cationGroupFrame);
    m_cationOptions = new QButtonGroup(cationFrame);
    // The position in the design's array becomes the option's id and later the index into
    // cationGroups, so both must keep the same order.
    for (int index = 0; index < int(design.cationGroupOptions.size()); ++index) {
        const OptionFace& option = design.cationGroupOptions[index];
        addGroupOption(cationFrame, m_cationOptions, QStringLiteral("Option3"), index,
                       option.caption, option.place);
    }
    m_cationOptions->button(0)->setChecked(true);
    // The buttons lie over the empty lower part of their group frames.
    m_cationButton = addButton(this, design.cationButton);
    m_cationButton->setAccessibleDescription(
        QStringLiteral("Lists the cations of the group chosen in Cation groups"));

    QGroupBox* partnerFrame = addGroupFrame(this, QStringLiteral("Frame5"), design.partner,
                                            partnerColour, design.partnerGroupFrame);
    m_partnerOptions = new QButtonGroup(partnerFrame);
    // Partner options carry their own index, which need not follow their order: Form3 creates
    // option 1 before option 0.
    for (const PartnerOption& option : design.partnerOptions)
        addGroupOption(partnerFrame, m_partnerOptions, QStringLiteral("Option4"), option.index,
                       option.caption, option.place);
    // The opening option must be the index of one of the options just added, since button()
    // returns null for an unknown id.
    m_partnerOptions->button(design.partnerOptionAtOpening)->setChecked(true);
    m_partnerButton = addButton(this, design.partnerButton);
    m_partnerButton->setAccessibleDescription(design.partnerButtonDescription);

    // Frame4 and Frame1 are both captioned "Cations", Frame5 and Frame2 both with the
    // partner; their names tell them apart.
    cationFrame->setAccessibleName(QStringLiteral("Cation groups"));
    m_cationList.frame()->setAccessibleName(QStringLiteral("Cation list"));
    partnerFrame->setAccessibleName(design.partnerGroupsName);
    m_partnerList.frame()->setAccessibleName(design.partnerListName);

    // Row 0 in both lists agrees with the starting values of m_selectedCation and m_selectedAnion.
    // No handler is connected yet to copy the choice into them.
    m_cationList.choose(0);
    m_partnerList.choose(0);
}

void BuilderForm::load()
{
    m_cationList.clearPictures();
    m_partnerList.clearPictures();
    hideCompound();

    // Has to come before the fills below, which read CationCode and AnionCode.
    catalogue().LoadCatalogue();

    // The groups whose options are chosen at opening.
    const IonGroup& cations = cationGroups[0];
    fillRows(m_cationList, cationKind, cations, catalogue().CationCode);
    m_cationList.setHeight(cationLoadHeight);
    // The fill covered rows 0 to cations.rows - 1; the rows after them have no ion in this group.
    m_cationList.hideRowsFrom(cations.rows);

    const IonGroup& partners = partnerGroup(m_design.partnerOptionAtOpening);
    fillPartnerRows(partners);
    m_partnerList.setHeight(m_design.partnerLoadHeight);
    m_partnerList.hideRowsFrom(partners.rows);
}

void BuilderForm::connectHandlers()
{
    // An option's handler runs only when the choice changes, as when the option is
    // chosen through "Cations".
    connect(m_cationOptions, &QButtonGroup::idToggled, this,
            guarded([this](int index, bool chosen) {
                if (chosen)
                    m_cationGroup = index;
            }));
    connect(m_partnerOptions, &QButtonGroup::idToggled, this,
            guarded([this](int index, bool chosen) {
                if (chosen)
                    partnerGroupChosen(index);
            }));
    // Choosing a row keeps it as the list's selection and hides the compound shown.
    const auto connectRows = [this](IonList& list, int& selected) {
        connect(list.options(), &QButtonGroup::idToggled, this,
                guarded([this, &selected](int row, bool chosen) {
                    if (!chosen)
                        return;
                    selected = row;
                    hideCompound();
                }));
    };
    connectRows(m_cationList, m_selectedCation);
    connectRows(m_partnerList, m_selectedAnion);

    connect(m_cationButton, &QPushButton::clicked, this, guarded([this] { listCationGroup(); }));
    connect(m_partnerButton, &QPushButton::clicked, this, guarded([this] {
                listPartnerGroup();
                announceList(m_partnerList, m_partnerOptions, m_design.partnerKind,
                             m_partnerButton);
            }));
    connect(m_showButton, &QPushButton::clicked, this, guarded([this] { showCompound(); }));
}

Catalogue& BuilderForm::catalogue() const
{
    return module().catalogue;
}

// Searches by the option's index, not its position: in Form3 partnerGroup(1) returns the first
// entry, the charged anions. The option must be in the design, which Q_ASSERT checks in debug
// builds. The result refers into the design record.
const IonGroup& BuilderForm::partnerGroup(int option) const
{
    const auto& options = m_design.partnerOptions;
    const auto found = std::find_if(options.begin(), options.end(),
                                    [option](const PartnerOption& o) { return o.index == option; });
    Q_ASSERT(found != options.end());
    return found->group;
}

void BuilderForm::fillRows(IonList& list, const QString& kind, const IonGroup& group,
                           const CodeTable& codes)
{
    // The prefix serves twice: it goes into the picture path, and "C" selects the charged form of
    // the ion's text while another prefix selects the uncharged one.
    const QString prefix = QString::fromLatin1(group.prefix);
    const auto form = prefix == QLatin1String("C") ? CatalogueTexts::Form::Charged
                                                   : CatalogueTexts::Form::Uncharged;
    // Rows count from 0 while the group starts at its own table position. A group with
    // firstPosition 6 and 7 rows puts positions 6 to 12 into rows 0 to 6. The last position must
    // stay within CodeCapacity.
    for (int row = 0; row < group.rows; ++row) {
        const QString& code = codes[group.firstPosition + row];
        list.fillRow(row, catalogue().StorePicturePath(prefix, code), code,
                     catalogue().texts.ion(kind, code, form));
    }
}

// Radicals come from AnionCode as well, at positions after the five anions; only the kind used for
// naming differs between the windows.
void BuilderForm::fillPartnerRows(const IonGroup& group)
{
    fillRows(m_partnerList, m_design.partnerKind, group, catalogue().AnionCode);
}

void BuilderForm::hideCompound()
{
    m_compoundPicture->hide();
    m_compoundName->hide();
}

void BuilderForm::listCationGroup()
{
    // Choosing row 0 runs a list's row handler only if its choice changes: with rows
    // 0 chosen in both lists a compound shown stays shown.
    m_cationList.choose(0);
    m_partnerList.choose(0);

    const IonGroup& group = cationGroups[m_cationGroup];
    m_cationList.setHeight(group.frameHeight);
    cationListResized();
    fillRows(m_cationList, cationKind, group, catalogue().CationCode);
    m_cationList.hideRowsFrom(group.rows);
    announceList(m_cationList, m_cationOptions, cationKind, m_cationButton);
}

// A list refilled says so, as a sighted student sees it change: "Cation list: Group
// B-Charge, 6 cations".
void BuilderForm::announceList(IonList& list, const QButtonGroup* groups, const QString& kind,
                               QWidget* origin)
{
    const QList<QAbstractButton*> rows = list.options()->buttons();
    const auto shown = std::count_if(rows.begin(), rows.end(),
                                     [](const QAbstractButton* row) { return !row->isHidden(); });
    const QAbstractButton* group = groups->checkedButton();
    announce(origin, QStringLiteral("%1: %2, %3 %4%5")
                         .arg(list.frame()->accessibleName(),
                              group ? group->text().remove(u'&') : QString())
                         .arg(shown)
                         .arg(kind, shown == 1 ? QString() : QStringLiteral("s")));
}

void BuilderForm::showCompound()
{
    m_compoundPicture->show();
    m_compoundName->show();

    Catalogue& tables = catalogue();
    tables.CompoundKey = m_cationList.code(m_selectedCation) + m_partnerList.code(m_selectedAnion);
    m_compoundPicture->loadPicture(
        tables.StorePicturePath(QStringLiteral("F"), tables.CompoundKey));
    m_compoundPicture->setShownText(tables.texts.compound(tables.CompoundKey));
    // A key that no record has leaves the name shown before.
    if (const std::optional<QString> name = tables.FindProductName(tables.CompoundKey))
        m_compoundName->setText(*name);

    // One notice for everything the press shows: the verdict first, as the answer to
    // what the student asked, then the compound.
    const QString verdict = markAnswers();
    announce(m_showButton,
             spokenTogether({verdict, m_compoundPicture->shownText(), m_compoundName->text()}));
}

void BuilderForm::addAnswerControls()
{
    marking::Marker marker = marking::Marker::fromInstallFolder(module().installFolder());
    if (!marker.available())
        return;
    m_marker.emplace(std::move(marker));

    // Two rows of a label and its box, the verdict below them.
    const Place& at = m_design.answers;
    constexpr int labelWidth = 1080;
    constexpr int rowHeight = 375;
    constexpr int rowPitch = 480;
    const QFont labelFont = sansFont(8);
    const QFont answerFont = sansFont(10);
    const auto addRow = [&](int row, const QString& name, const QString& caption) {
        const int top = at.top + row * rowPitch;
        return addAnswerBox(this, name, caption, int(marking::Marker::MaxAnswerLength), labelFont,
                            answerFont, QRect(at.left, top, labelWidth, rowHeight),
                            QRect(at.left + labelWidth, top, at.width - labelWidth, rowHeight));
    };
    m_formulaBox = addRow(0, QStringLiteral("txtFormula"), QStringLiteral("Formula:"));
    m_nameBox = addRow(1, QStringLiteral("txtName"), QStringLiteral("Name:"));
    // The verdict below the boxes, and "How?" before it under their labels.
    const int verdictTop = at.top + 2 * rowPitch;
    m_verdict = addWrappedLabel(
        this, QStringLiteral("lblVerdict"), answerFont,
        QRect(at.left + labelWidth, verdictTop, at.width - labelWidth, at.height - 2 * rowPitch));
    auto* how = new QPushButton(QStringLiteral("How?"), this);
    how->setObjectName(QStringLiteral("cmdHow"));
    how->setFont(labelFont);
    placeTwips(how, at.left, verdictTop, labelWidth - 120, rowHeight);
    m_verdictView = new VerdictView(m_verdict, how);

    // Enter in the formula box marks the formula and goes on to the name box; Enter in
    // the name box is "Show Compound". With nothing typed, Enter is "Show Compound".
    connect(m_formulaBox, &QLineEdit::returnPressed, this, guarded([this] {
                if (typedAnswer(m_formulaBox).isEmpty()) {
                    m_showButton->click();
                    return;
                }
                announce(m_formulaBox, markAnswers(true));
                m_nameBox->setFocus(Qt::TabFocusReason);
            }));
    connect(m_nameBox, &QLineEdit::returnPressed, m_showButton, &QAbstractButton::click);
    // A verdict belongs to what was typed: an edit takes it away.
    for (QLineEdit* box : {m_formulaBox, m_nameBox})
        connect(box, &QLineEdit::textEdited, m_verdictView, &VerdictView::clear);

    // A verdict and what was typed belong to the ions: another ion chosen, or a list or
    // group changed, takes both away.
    const auto clearAnswers = [this] {
        m_verdictView->clear();
        m_formulaBox->clear();
        m_nameBox->clear();
    };
    for (QButtonGroup* options :
         {m_cationOptions, m_partnerOptions, m_cationList.options(), m_partnerList.options()}) {
        connect(options, &QButtonGroup::idToggled, m_verdict, [clearAnswers](int, bool chosen) {
            if (chosen)
                clearAnswers();
        });
    }
    for (QPushButton* button : {m_cationButton, m_partnerButton})
        connect(button, &QPushButton::clicked, m_verdict, clearAnswers);
}

QString BuilderForm::markAnswers(bool formulaOnly)
{
    if (!m_marker)
        return {};
    const QString cation = m_cationList.code(m_selectedCation);
    const QString partner = m_partnerList.code(m_selectedAnion);

    struct Answer {
        QLineEdit* box;
        marking::AnswerKind kind;
        QString what;
    };
    const Answer answers[] = {
        {m_formulaBox, marking::AnswerKind::Formula, QStringLiteral("Formula")},
        {m_nameBox, marking::AnswerKind::Name, QStringLiteral("Name")},
    };
    QList<VerdictView::Part> parts;
    for (const Answer& answer : answers) {
        const QString typed = typedAnswer(answer.box);
        if (typed.isEmpty() || (formulaOnly && answer.box != m_formulaBox))
            continue;
        const marking::Verdict verdict = m_marker->mark(cation, partner, answer.kind, typed);
        if (m_progress)
            m_progress->recordAnswer(module().installFolder(), objectName(),
                                     catalogue().CompoundKey, answer.kind, typed, verdict, false);
        parts.append({answer.what, verdict.text,
                      verdict.outcome == marking::Verdict::Outcome::Right,
                      m_marker->workedSteps(cation, partner, answer.kind)});
    }
    if (parts.isEmpty())
        return {};
    // One answer is given its verdict as it stands; two say which is which.
    if (parts.size() == 1)
        parts.first().heading.clear();
    return m_verdictView->show(parts);
}

// Does nothing by default, which suits a window that reads its option only when the list button is
// pressed; Form2 overrides it to remember the group.
void BuilderForm::partnerGroupChosen(int) {}

void BuilderForm::cationListResized() {}

} // namespace ionora
