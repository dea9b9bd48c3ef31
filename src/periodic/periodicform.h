#pragma once

#include "shell/childform.h"
#include "tableplaces.h"

#include <QPoint>
#include <array>
#include <vector>

namespace ionora {

class ImageCell;

// Form1, the periodic table: every element's picture cell in a grid of 18 groups and
// 7 periods, with the lanthanoids and actinoids in two detached rows below. The
// constructor is the window's load: it reads both element files and every picture
// they name, and puts each picture into the cell its record names.
class PeriodicForm : public ChildForm {
    Q_OBJECT

public:
    static constexpr int CellCount = 118;

    explicit PeriodicForm(Shell& shell);

    // Where element n's cell sits, in twips from the top-left corner of the client
    // area; cell 0 is the template cell above the table.
    static QPoint cellPosition(int n);
    // Its row and column as a reader of the table counts them (TablePlace), taken from
    // that position.
    static TablePlace tablePlace(int n);

    // A grid line from (x1, y1) to (x2, y2), in twips; one of the two is level.
    struct GridLine {
        int x1, y1, x2, y2;
    };
    // Line1: the borders of the main table; Line2: those of the detached rows.
    static const std::vector<GridLine>& mainTableLines();
    static const std::vector<GridLine>& detachedRowLines();

    // The element cells, 1 to 118, and which one an object is (0 for any other).
    ImageCell* elementCell(int n) const { return m_cells.at(n); }
    int elementNumber(const QObject* object) const;
    // The cell that has the keyboard focus while the table has it.
    int currentCell() const { return m_current; }
    // The object that stands for the table to assistive tools, and the table's title.
    QObject* tableObject() const { return m_table; }
    // The objects that stand for its rows (1 to 9), and which row one is (0 for any
    // other object).
    QObject* rowObject(int row) const { return m_rows.at(row); }
    int rowNumber(const QObject* object) const;
    static QString tableTitle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildControls();
    void load();
    void focusCell(int n);
    void showFocusFrame();

    std::array<ImageCell*, CellCount + 1> m_cells{}; // Image1(0) to Image1(118)
    QObject* m_table = nullptr;
    std::array<QObject*, tableplaces::Rows + 1> m_rows{};
    int m_current = 1;
    bool m_keyboardUsed = false;
};

} // namespace ionora
