#pragma once

// Snapping a mouse position or a value onto a table of rising entries: of the
// two entries that bracket it, the nearer one wins, the upper one on a tie; at
// or above the last entry gives the last row.

#include <QPoint>

#include <span>

namespace zel {

// Searches rows 0..N of `table`. Returns the pixel value of the row found and
// sets `index` to it. Below table[0] (or with N outside the table) `index`
// is -1 and the result 0: callers decide what "not found" means to them.
int Near_Find_Value_Int(int position, std::span<const int> table, int &index, int N);

// The same search on the x of each point.
int Near_Find_Value_Point_X(int position, std::span<const QPoint> points, int &index, int N);

// The same rule on a rising float table t[0..last]. Callers clamp their
// input, but a value below t[0] (or NaN) still yields row 0 and t[0], so a
// caller that indexes with the result can never read outside the table. With
// `last` outside the table the index is -1 and the result 0.
float Near_Find_Value(std::span<const float> table, int last, int &index, float value);

} // namespace zel
