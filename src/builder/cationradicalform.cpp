#include "cationradicalform.h"

#include "platform/clickwatcher.h"
#include "platform/errorguard.h"
#include "platform/picturebox.h"

#include <QPainter>

namespace ionora {

namespace {

// The radical list's rows lie as the anion list's, except that its eighth picture
// sits lower.
constexpr RowLayout radicalRows = [] {
    RowLayout rows = anionRows;
    rows.pictureTops[7] = 5640;
    return rows;
}();

// Seven radicals of group D (AnionCode positions 6 to 12) or E (13 to 19).
constexpr IonGroup groupDCharged = {"C", 6, 7, 5415};
constexpr IonGroup groupDUncharged = {"F", 6, 7, 5415};
constexpr IonGroup groupECharged = {"C", 13, 7, 5415};
constexpr IonGroup groupEUncharged = {"F", 13, 7, 5415};

} // namespace

const BuilderDesign& CationRadicalForm::design()
{
    static const BuilderDesign form2 = {
        .formName = QStringLiteral("Form2"),
        .caption = QStringLiteral("Cations And Radicals"),
        .frame = ChildForm::Frame::NoControlBox,
        .title = QStringLiteral("Combine Cations With Radicals"),
        .titlePlace = {4440, 240, 6255, 495},
        .titleAlignment = Qt::AlignLeft,
        .titleColour = QColor(64, 64, 64),
        .compoundPicture = {4560, 840, 1850, 540},
        .showCompound = {6840, 840, 1455, 615},
        .compoundName = {8640, 960, 5175, 495},
        .cationGroupFrame = {480, 2880, 3975, 3495},
        .cationGroupOptions = {{
            {QStringLiteral("Group A -charge"), {120, 480, 1695, 255}},
            {QStringLiteral("Group A  - no charge"), {1920, 480, 1815, 255}},
            {QStringLiteral("Group B- charge"), {120, 1200, 1695, 255}},
            {QStringLiteral("Group B - no charge"), {1920, 1200, 1815, 255}},
            {QStringLiteral("Group C - charge"), {120, 1920, 1695, 255}},
            {QStringLiteral("Group C- no charge"), {1920, 1920, 1695, 255}},
        }},
        .cationButton = {QStringLiteral("Command1"),
                         QStringLiteral("Cations"),
                         {1320, 5280, 1335, 615}},
        .cationListLeft = 4680,
        .cationListTop = 1680,
        .partner = QStringLiteral("Radicals"),
        .partnerKind = QStringLiteral("radical"),
        .partnerListLeft = 7440,
        .partnerListTop = 1680,
        .partnerLoadHeight = 5535,
        .partnerRows = radicalRows,
        .partnerGroupFrame = {10320, 3000, 4095, 2775},
        .partnerOptions =
            {
                {0, QStringLiteral("Group D - charge"), {240, 480, 1695, 375}, groupDCharged},
                {1, QStringLiteral("Group D - no charge"), {2040, 480, 1935, 375}, groupDUncharged},
                {2, QStringLiteral("Group E - charge"), {240, 1200, 1575, 375}, groupECharged},
                {3,
                 QStringLiteral("Group E - no charge"),
                 {2040, 1200, 1815, 375},
                 groupEUncharged},
            },
        .partnerOptionAtOpening = 0,
        .partnerButton = {QStringLiteral("Command3"),
                          QStringLiteral("Radicals"),
                          {11640, 4920, 1215, 615}},
        .partnerGroupsName = QStringLiteral("Radical groups"),
        .partnerListName = QStringLiteral("Radical list"),
        .partnerButtonDescription =
            QStringLiteral("Lists the radicals of the group chosen in Radical groups"),
        .helpCommand = QStringLiteral("xform10"),
        .directionsForm = QStringLiteral("Form10"),
        .exitCommand = QStringLiteral("xForm2"),
    };
    return form2;
}

CationRadicalForm::CationRadicalForm(Shell& shell)
    : BuilderForm(shell, design())
{
    for (int row = 0; row < ListRows; ++row) {
        auto* watcher = new ClickWatcher(partnerList().picture(row));
        connect(watcher, &ClickWatcher::clicked, this,
                guarded([this, row] { writeLine(partnerList().code(row)); }));
    }
}

void CationRadicalForm::partnerGroupChosen(int option)
{
    m_anionGroup = option;
}

// "Radicals" (Command3): the chosen group's seven radicals. The compound shown, the
// chosen row and SelectedAnion stay as they were.
void CationRadicalForm::listPartnerGroup()
{
    const IonGroup& group = partnerGroup(m_anionGroup);
    partnerList().setHeight(group.frameHeight);
    fillPartnerRows(group);
}

void CationRadicalForm::showCompound()
{
    clearWriting();
    BuilderForm::showCompound();
}

void CationRadicalForm::cationListResized()
{
    clearWriting();
}

// Only the band of the window that the lines take up is drawn again.
QRect CationRadicalForm::linesRect(int first, int count) const
{
    const int lineHeight = QFontMetrics(font()).height();
    return QRect(0, first * lineHeight, width(), count * lineHeight);
}

void CationRadicalForm::writeLine(const QString& text)
{
    m_writtenLines.append(text);
    update(linesRect(int(m_writtenLines.size()) - 1, 1));
    updateWrittenText();
}

void CationRadicalForm::clearWriting()
{
    if (m_writtenLines.isEmpty())
        return;
    update(linesRect(0, int(m_writtenLines.size())));
    m_writtenLines.clear();
    updateWrittenText();
}

// Assistive tools read what is written on the surface, line by line, as the
// description of the window's client area.
void CationRadicalForm::updateWrittenText()
{
    setAccessibleDescription(m_writtenLines.join(QLatin1Char('\n')));
}

// The written lines stay on the window: they are drawn again with every repaint,
// one below the other from the top-left corner, in the window's font.
void CationRadicalForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    int baseline = metrics.ascent();
    for (const QString& line : m_writtenLines) {
        painter.drawText(0, baseline, line);
        baseline += metrics.height();
    }
}

} // namespace ionora
