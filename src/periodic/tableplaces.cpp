/*
 * Answers which element stands where in the table and where a key leads from it. The places come
 * from PeriodicForm's cell positions, read once on first use into a two-way index that the lookups
 * share. A number or place outside the table gives zeros, and moveFrom takes a zero row to mean no
 * element.
 */
#include "tableplaces.h"

#include "periodicform.h"

#include <array>

namespace ionora::tableplaces {

namespace {

struct Grid {
    std::array<TablePlace, PeriodicForm::CellCount + 1> places{};
    std::array<std::array<int, Columns + 1>, Rows + 1> elements{};
};

const Grid& grid()
{
    // PeriodicForm::tablePlace must not call placeOf or elementAt: re-entering this initialisation
    // is undefined behaviour.
    static const Grid built = [] {
        Grid g;
        for (int n = 1; n <= PeriodicForm::CellCount; ++n) {
            g.places[n] = PeriodicForm::tablePlace(n);
            // Unchecked indexing: each row must lie within 0 to 9 and each column within 0 to 18.
            g.elements[g.places[n].row][g.places[n].column] = n;
        }
        return g;
    }();
    return built;
}

// The first element from a place onward in one direction, the place itself left out.
int nextAlong(TablePlace from, int rowStep, int columnStep)
{
    for (TablePlace p{from.row + rowStep, from.column + columnStep};
         p.row >= 1 && p.row <= Rows && p.column >= 1 && p.column <= Columns;
         p.row += rowStep, p.column += columnStep) {
        if (const int n = elementAt(p))
            return n;
    }
    return 0;
}

} // namespace

TablePlace placeOf(int n)
{
    return n >= 1 && n <= PeriodicForm::CellCount ? grid().places[n] : TablePlace{};
}

int elementAt(TablePlace place)
{
    if (place.row < 1 || place.row > Rows || place.column < 1 || place.column > Columns)
        return 0;
    return grid().elements[place.row][place.column];
}

int periodOf(int n)
{
    const TablePlace place = placeOf(n);
    if (place.row == LanthanoidRow)
        return 6;
    if (place.row == ActinoidRow)
        return 7;
    return place.row;
}

int groupOf(int n)
{
    const TablePlace place = placeOf(n);
    return place.row > 7 ? 0 : place.column;
}

std::optional<int> moveFrom(int n, Qt::Key key)
{
    const TablePlace place = placeOf(n);
    if (place.row == 0)
        return std::nullopt;
    int to = 0;
    switch (key) {
    case Qt::Key_Left:
        to = nextAlong(place, 0, -1);
        break;
    case Qt::Key_Right:
        to = nextAlong(place, 0, 1);
        break;
    case Qt::Key_Up:
        to = nextAlong(place, -1, 0);
        break;
    case Qt::Key_Down:
        to = nextAlong(place, 1, 0);
        // Group 3 ends with lawrencium; the detached rows below it begin one column to
        // its right, where Down from lawrencium goes on.
        if (!to && place.row < LanthanoidRow) {
            // From row 7, column 3 the search starts at column 4 and looks at row 8 first.
            const int below = nextAlong({place.row, place.column + 1}, 1, 0);
            if (below && placeOf(below).row >= LanthanoidRow)
                to = below;
        }
        break;
    case Qt::Key_Home:
        // Column 0 lies outside the grid, so the first step lands on column 1 and the search can
        // find n itself.
        to = nextAlong({place.row, 0}, 0, 1);
        break;
    case Qt::Key_End:
        to = nextAlong({place.row, Columns + 1}, 0, -1);
        break;
    default:
        return std::nullopt;
    }
    // Returning n rather than nothing marks the key as a movement key even at an edge.
    return to ? to : n;
}

} // namespace ionora::tableplaces
