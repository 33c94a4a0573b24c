#include "controls/nearfind.h"

namespace zel {

namespace {

// The bracket search shared by the integer and point tables. `at(i)` gives
// the value of row i; rows 0..N must exist.
template<typename Get>
int Bracket(int position, int N, int &index, Get at)
{
    index = -1;
    if (N == 0) {
        // A single row has no bracket; at or above it is that row.
        if (position >= at(0)) {
            index = 0;
            return at(0);
        }
        return 0;
    }
    for (int i = 0; i < N; ++i) {
        const int d = at(i);
        const int r = at(i + 1);
        if (d <= position && position < r) {
            if (position - d < r - position) {
                index = i;
                return d;
            }
            index = i + 1;
            return r;
        }
        if (position >= r && i == N - 1) {
            index = N;
            return r;
        }
    }
    return 0;
}

bool RowsExist(int N, size_t size)
{
    return N >= 0 && static_cast<size_t>(N) < size;
}

} // namespace

int Near_Find_Value_Int(int position, std::span<const int> table, int &index, int N)
{
    if (!RowsExist(N, table.size())) {
        index = -1;
        return 0;
    }
    return Bracket(position, N, index, [&](int i) { return table[static_cast<size_t>(i)]; });
}

int Near_Find_Value_Point_X(int position, std::span<const QPoint> points, int &index, int N)
{
    if (!RowsExist(N, points.size())) {
        index = -1;
        return 0;
    }
    return Bracket(position, N, index, [&](int i) { return points[static_cast<size_t>(i)].x(); });
}

float Near_Find_Value(std::span<const float> table, int last, int &index, float value)
{
    if (!RowsExist(last, table.size())) {
        index = -1;
        return 0.0f;
    }
    const auto t = [&](int i) { return table[static_cast<size_t>(i)]; };
    for (int i = 0; i < last; ++i) {
        if (t(i) <= value && value < t(i + 1)) {
            if (value - t(i) < t(i + 1) - value) {
                index = i;
                return t(i);
            }
            index = i + 1;
            return t(i + 1);
        }
    }
    if (value >= t(last)) {
        index = last;
        return t(last);
    }
    // Below the first entry (or NaN): callers index their tables with the
    // result, so hand back the first row rather than -1.
    index = 0;
    return t(0);
}

} // namespace zel
