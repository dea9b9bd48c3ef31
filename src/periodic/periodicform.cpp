#include "periodicform.h"

#include "cellface.h"
#include "elementtable.h"
#include "imagecell.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "shell/module1.h"
#include "tableaccess.h"

#include <QKeyEvent>
#include <QLabel>
#include <list>

namespace ionora {

namespace {

const QColor lightYellow(fromBgr(0xC0FFFF));

constexpr int cellSize = 570;
constexpr int square = 600;
constexpr int tableLeft = 1800;
constexpr int tableTop = 1800;
constexpr int markerColumn = 3000;
constexpr int groupThreeLeft = 3600;
constexpr int detachedLeft = 4080;
constexpr int lanthanoidTop = 6120;
constexpr int actinoidTop = 6720;
constexpr int lineWidthPixels = 2;

// Cells 90 and 91 start as blank white cells instead of the placeholder.
constexpr int firstBlankCell = 90;
constexpr int lastBlankCell = 91;

QString memberName(const QString& array, int index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

int groupLeft(int group)
{
    return group <= 2 ? tableLeft + square * (group - 1) : groupThreeLeft + square * (group - 3);
}

int periodTop(int period)
{
    return tableTop + square * (period - 1);
}

// The pictures that belong to the window's design: drawn, not read, so that nothing
// but the data can fail; drawn at the screen's device pixel ratio, so they are as sharp
// as the text beside them.
struct DesignPictures {
    explicit DesignPictures(qreal ratio)
        : devicePixelRatio(ratio)
    {
    }

    qreal devicePixelRatio;
    QImage placeholder = placeholderCellImage(devicePixelRatio);
    QImage blank = blankCellImage(devicePixelRatio);
    QImage lanthanoids =
        markerCellImage(QStringLiteral("57-70"), QStringLiteral("*"), devicePixelRatio);
    QImage actinoids =
        markerCellImage(QStringLiteral("89-102"), QStringLiteral("**"), devicePixelRatio);
};

// Drawn once for each ratio, since they never change.
const DesignPictures& designPictures(qreal devicePixelRatio)
{
    static std::list<DesignPictures> drawn;
    for (const DesignPictures& pictures : drawn) {
        if (pictures.devicePixelRatio == devicePixelRatio)
            return pictures;
    }
    return drawn.emplace_back(devicePixelRatio);
}

void addLine(QWidget* form, const QString& array, int index, const PeriodicForm::GridLine& line)
{
    auto* widget = new QWidget(form);
    widget->setObjectName(memberName(array, index));
    setBackground(widget, Qt::black);
    // The line's two pixels straddle its position, so that it meets the lines across it.
    const int left = twips(std::min(line.x1, line.x2));
    const int top = twips(std::min(line.y1, line.y2));
    const int length = line.y1 == line.y2 ? twips(std::abs(line.x2 - line.x1))
                                          : twips(std::abs(line.y2 - line.y1));
    if (line.y1 == line.y2)
        widget->setGeometry(left - 1, top - 1, length + lineWidthPixels, lineWidthPixels);
    else
        widget->setGeometry(left - 1, top - 1, lineWidthPixels, length + lineWidthPixels);
}

QLabel* addLabel(QWidget* form, const QString& name, const QString& text, const QFont& font,
                 int left, int top, int width, int height)
{
    auto* label = new QLabel(text, form);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackground(label, lightYellow);
    placeTwips(label, left, top, width, height);
    return label;
}

} // namespace

QPoint PeriodicForm::cellPosition(int n)
{
    if (n == 0)
        return {9120, 360};
    if (n >= 57 && n <= 70)
        return {detachedLeft + square * (n - 57), lanthanoidTop};
    if (n >= 89 && n <= 102)
        return {detachedLeft + square * (n - 89), actinoidTop};

    // Each period of the main table: its first element, in group 1, and its last, in
    // group 18. The first two stand in groups 1 and 2 (hydrogen alone in period 1), the
    // others count back from group 18.
    struct Period {
        int first;
        int last;
    };
    static constexpr Period periods[] = {{1, 2},   {3, 10},  {11, 18}, {19, 36},
                                         {37, 54}, {55, 86}, {87, 118}};
    for (int p = 0; p < 7; ++p) {
        const Period& period = periods[p];
        if (n < period.first || n > period.last)
            continue;
        const int offset = n - period.first;
        const int group = offset < 2 && n != 2 ? offset + 1 : 18 - (period.last - n);
        return {groupLeft(group), periodTop(p + 1)};
    }
    return {};
}

// Groups 1 and 2 stand left of the marker column, groups 3 to 18 right of it; a cell of
// the detached rows counts under the column it overlaps most.
TablePlace PeriodicForm::tablePlace(int n)
{
    const QPoint at = cellPosition(n);
    TablePlace place;
    place.column = at.x() < groupThreeLeft ? (at.x() - tableLeft) / square + 1
                                           : (at.x() - groupThreeLeft + square / 2) / square + 3;
    if (at.y() == lanthanoidTop)
        place.row = tableplaces::LanthanoidRow;
    else if (at.y() == actinoidTop)
        place.row = tableplaces::ActinoidRow;
    else
        place.row = (at.y() - tableTop) / square + 1;
    return place;
}

const std::vector<PeriodicForm::GridLine>& PeriodicForm::mainTableLines()
{
    static const std::vector<GridLine> lines = [] {
        std::vector<GridLine> list;
        const int right = 13200;
        const auto level = [&](int y, int x1, int x2) {
            list.push_back({x1, y, x2, y});
        };
        const auto upright = [&](int x, int y1, int y2) {
            list.push_back({x, y1, x, y2});
        };
        level(1800, 1800, 2400);
        level(1800, 12600, right);
        for (int y : {2400, 3000}) {
            level(y, 1800, 3000);
            level(y, 9600, right);
        }
        for (int y : {3600, 4200}) {
            level(y, 1800, 3000);
            level(y, 3600, right);
        }
        for (int y : {4800, 5400, 6000})
            level(y, 1800, right);
        upright(1800, 1800, 6000);
        upright(2400, 1800, 6000);
        upright(3000, 2400, 6000);
        for (int x = 3600; x <= 9000; x += square)
            upright(x, 3600, 6000);
        for (int x = 9600; x <= 12000; x += square)
            upright(x, 2400, 6000);
        upright(12600, 1800, 6000);
        upright(right, 1800, 6000);
        return list;
    }();
    return lines;
}

const std::vector<PeriodicForm::GridLine>& PeriodicForm::detachedRowLines()
{
    static const std::vector<GridLine> lines = [] {
        std::vector<GridLine> list;
        const int right = 12480;
        for (int y : {6120, 6720, 7320})
            list.push_back({detachedLeft, y, right, y});
        for (int x = detachedLeft; x <= right; x += square)
            list.push_back({x, lanthanoidTop, x, 7320});
        return list;
    }();
    return lines;
}

PeriodicForm::PeriodicForm(Shell& shell)
    : ChildForm(shell, QStringLiteral("Form1"), QStringLiteral("Marovant"), Frame::NoControlBox,
                Opening::Maximized)
{
    setFont(sansFont(8));
    installTableAccessibility();
    setBackground(this, lightYellow);
    m_table = new QObject(this);
    for (int row = 1; row <= tableplaces::Rows; ++row)
        m_rows[row] = new QObject(m_table);
    buildControls();
    addMenuCommand(QStringLiteral("xForm1"), QStringLiteral("Exit"), [this] { closeForm(); });
    load();
}

QString PeriodicForm::tableTitle()
{
    return QStringLiteral("Periodic Table of the Elements");
}

int PeriodicForm::elementNumber(const QObject* object) const
{
    for (int n = 1; n <= CellCount; ++n) {
        if (m_cells[n] && m_cells[n] == object)
            return n;
    }
    return 0;
}

int PeriodicForm::rowNumber(const QObject* object) const
{
    for (int row = 1; row <= tableplaces::Rows; ++row) {
        if (m_rows[row] && m_rows[row] == object)
            return row;
    }
    return 0;
}

// The arrow keys, Home and End move the focus through the table and change nothing
// else; any other key, and any key with a modifier, goes on as before.
bool PeriodicForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int n = elementNumber(watched);
        if (n)
            showFocusFrame();
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (n && plain) {
            if (const std::optional<int> to = tableplaces::moveFrom(n, Qt::Key(key->key()))) {
                focusCell(*to);
                return true;
            }
        }
    }
    return ChildForm::eventFilter(watched, event);
}

// The table is the window's one stop in the tab order: Tab and Shift+Tab keep the focus
// on the cell last reached instead of handing it to the window's frame.
bool PeriodicForm::focusNextPrevChild(bool)
{
    focusCell(m_current);
    return true;
}

// One cell at a time is in the tab order, so that Tab enters the table at the cell last
// reached and leaves it at once.
// Once the keyboard has been used in the table, the cell with the focus shows it.
void PeriodicForm::showFocusFrame()
{
    if (std::exchange(m_keyboardUsed, true))
        return;
    for (int n = 1; n <= CellCount; ++n)
        m_cells[n]->setFocusFrameShown(true);
}

void PeriodicForm::focusCell(int n)
{
    ImageCell* cell = m_cells[n];
    cell->setFocusPolicy(Qt::TabFocus);
    cell->setFocus(Qt::OtherFocusReason);
    if (n != m_current)
        m_cells[m_current]->setFocusPolicy(Qt::NoFocus);
    m_current = n;
}

void PeriodicForm::buildControls()
{
    // The lines lie under the cells, which cover the pixel of a line that meets them.
    for (int i = 0; i < int(mainTableLines().size()); ++i)
        addLine(this, QStringLiteral("Line1"), i, mainTableLines()[i]);
    for (int i = 0; i < int(detachedRowLines().size()); ++i)
        addLine(this, QStringLiteral("Line2"), i, detachedRowLines()[i]);

    const DesignPictures& design = designPictures(devicePixelRatioF());
    const QPixmap placeholder = QPixmap::fromImage(design.placeholder);
    const QPixmap blankCell = QPixmap::fromImage(design.blank);
    for (int n = 0; n <= CellCount; ++n) {
        auto* cell = new ImageCell(this);
        m_cells[n] = cell;
        cell->setObjectName(memberName(QStringLiteral("Image1"), n));
        const QPoint at = cellPosition(n);
        placeTwips(cell, at.x(), at.y(), cellSize, cellSize);
        const bool blank = n >= firstBlankCell && n <= lastBlankCell;
        cell->setPixmap(blank ? blankCell : placeholder);
        cell->setAccessibleName(QStringLiteral("cell %1, no element").arg(n));
        cell->setDraggable(n != 0);
        if (n != 0) {
            cell->setFocusPolicy(n == m_current ? Qt::TabFocus : Qt::NoFocus);
            cell->installEventFilter(this);
        }
    }

    const auto addMarker = [this](int index, int top, const QImage& picture,
                                  const QString& description) {
        auto* marker = new ImageCell(this);
        marker->setObjectName(memberName(QStringLiteral("Image4"), index));
        placeTwips(marker, markerColumn, top, cellSize, cellSize);
        marker->setPixmap(QPixmap::fromImage(picture));
        marker->setAccessibleName(description);
    };
    addMarker(1, periodTop(6), design.lanthanoids,
              QStringLiteral("57-70: the lanthanoids, in the row marked *"));
    addMarker(0, periodTop(7), design.actinoids,
              QStringLiteral("89-102: the actinoids, in the row marked **"));

    addLabel(this, QStringLiteral("Label4"), tableTitle(), sansFont(12, true), 5520, 1200, 4215,
             615);
    addLabel(this, QStringLiteral("Label1"), QStringLiteral("*Lanthanoids"), font(), 2520, 6240,
             1215, 255);
    addLabel(this, QStringLiteral("Label2"), QStringLiteral("**Actinoids"), font(), 2520, 6840,
             1215, 255);
}

void PeriodicForm::load()
{
    const ElementTable table = ElementTable::read(module().installFolder(), devicePixelRatioF());
    for (int slot = 1; slot <= table.count; ++slot) {
        const ElementRecord& record = table.records[slot];
        ImageCell* cell = m_cells[record.cellNumber];
        cell->setPixmap(record.picture);
        // What a screen reader says of the cell: "26 Fe iron 55.845, transition metal".
        cell->setAccessibleName(
            QStringList{record.cell, record.stem, record.value2, record.value4}.join(' '));
    }
    m_cells[0]->hide();
}

} // namespace ionora
