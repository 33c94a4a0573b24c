/*
 * Converts the packed 713-byte image to and from its hex text and its raw bytes, and writes
 * two-byte values in the code tables' six-character form.
 */
#include "state/dsp3716.h"

#include "core/frame.h"

#include <cstring>

namespace zel {

ImageDecodeResult ImageFromHex(QByteArrayView hex)
{
    ImageDecodeResult result;
    // Digits past the image's 1426 are ignored.
    const QByteArrayView digits = hex.first(std::min<qsizetype>(hex.size(), kImageHexSize));
    const HexDecodeResult decoded = HexToBytes(digits);
    if (!decoded.ok()) {
        result.badPosition = decoded.badPosition;
        return result;
    }
    if (decoded.bytes.size() != kImageSize) {
        // Too short: the first pair that is missing.
        result.badPosition = decoded.bytes.size() * 2;
        return result;
    }
    // Copied only at the exact size; otherwise the image stays zeroed.
    std::memcpy(&result.image, decoded.bytes.constData(), kImageSize);
    return result;
}

QByteArray ImageToHex(const stDSP3716 &image)
{
    return ImageBytes(image).toHex().toUpper();
}

QByteArray ImageBytes(const stDSP3716 &image)
{
    return QByteArray(reinterpret_cast<const char *>(&image), kImageSize);
}

bool ImageFromBytes(QByteArrayView bytes, stDSP3716 *image)
{
    if (bytes.size() != kImageSize)
        return false;
    std::memcpy(image, bytes.data(), kImageSize);
    return true;
}

QString ValueCode(stValue value)
{
    // Same MSB, "F0", LSB layout as Code_Index_Value, so the result can be looked up in the same
    // tables.
    return ByteToHex(value.cValueMSB) + QLatin1StringView("F0") + ByteToHex(value.cValueLSB);
}

} // namespace zel
