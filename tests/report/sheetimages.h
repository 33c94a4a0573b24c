#pragma once

// State images for the setup sheet tests.

#include "sim/devicestate.h"
#include "state/imagefields.h"

namespace zel::test {

// An image whose every field sits on a row of its scale, differing from
// the factory image in many places, with curves that are not flat.
inline stDSP3716 VariedSheetImage()
{
    stDSP3716 image = sim::FactoryImage();
    int i = 0;
    for (const ImageField &field : ImageFields())
        WriteFieldRow(field, image, (i++ * 7) % FieldRowCount(field));
    return image;
}

inline void SetField(stDSP3716 &image, const char *name, int row)
{
    WriteFieldRow(*FindImageField(QString::fromLatin1(name)), image, row);
}

} // namespace zel::test
