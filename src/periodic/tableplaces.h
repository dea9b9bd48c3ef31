#pragma once

#include <Qt>
#include <optional>

namespace ionora {

// Where an element stands in the periodic table as a reader of the table sees it: its
// row (periods 1 to 7, then the lanthanoid row 8 and the actinoid row 9) and its column
// (groups 1 to 18; the detached rows fall under the columns their cells stand under).
// Both count from 1. The marker column between groups 2 and 3 holds no element and is
// not a column of its own.
struct TablePlace {
    int row = 0;
    int column = 0;
    bool operator==(const TablePlace&) const = default;
};

namespace tableplaces {

constexpr int Rows = 9;
constexpr int Columns = 18;
constexpr int LanthanoidRow = 8;
constexpr int ActinoidRow = 9;

// The place of element n (1 to 118), taken from where its cell sits in the window.
TablePlace placeOf(int n);
// The element at a place, or 0 for an empty place or one outside the table.
int elementAt(TablePlace place);

// The element's period, and its group (0 for the lanthanoids and actinoids of the
// detached rows, which stand in no group).
int periodOf(int n);
int groupOf(int n);

// Where a key moves from element n: the arrow keys to the next element in that
// direction along the row or the column, passing over empty places (Down from the foot
// of a column that the detached rows begin just right of, lawrencium's, to the first
// detached row's first element); Home and End to the first and last element of the row. Where
// nothing lies that way, n itself; for any other key, nothing.
std::optional<int> moveFrom(int n, Qt::Key key);

} // namespace tableplaces

} // namespace ionora
