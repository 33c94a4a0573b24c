#include "eq/compcurve.h"

namespace zel {

namespace {

constexpr CpLineTable BuildCpLine()
{
    CpLineTable line {};
    int y = kCompGraphHeight;
    for (int j = 0; j < kCompGraphWidth; ++j) {
        line[j] = CpPoint {j, y};
        if (j % 5 != 0)
            --y;
    }
    return line;
}

constexpr CpLineTable kCpLine = BuildCpLine();

} // namespace

const CpLineTable &CP_Line()
{
    return kCpLine;
}

CpPoint CompressorCurveRows(bool snapThreshold, int X, int Y, int iSecond_Y, std::span<int, kCompGraphWidth> rows)
{
    // 64-bit so a ball far outside the picture cannot overflow.
    const long long t = static_cast<long long>(X) - kCompBallToColumn;
    const long long e = static_cast<long long>(iSecond_Y) - kCompBallToRow;
    CpPoint result {X, Y};

    // A threshold left of the picture leaves no threshold column; the
    // segment then starts from the unity line's first row.
    long long h = kCpLine[0].y;
    bool inSegment = false;
    float slope = 0.0F;
    float acc = 0.0F;
    for (int i = 0; i < kCompGraphWidth; ++i) {
        const CpPoint &pt = kCpLine[i];
        if (pt.x < t) {
            rows[i] = pt.y;
            continue;
        }
        if (pt.x == t) {
            h = pt.y;
            rows[i] = pt.y;
            if (snapThreshold)
                result = CpPoint {pt.x + kCompBallToColumn, pt.y + kCompBallToRow};
            continue;
        }
        if (!inSegment) {
            inSegment = true;
            slope = static_cast<float>(h - e) / static_cast<float>(kCompGraphWidth - i);
            acc = slope;
        } else {
            acc += slope;
        }
        if (acc > 1.0F) {
            acc -= 1.0F;
            --h;
        }
        rows[i] = static_cast<int>(h);
    }
    return result;
}

} // namespace zel
