/*
 * Builds the editor's setup sheet from what it holds now. LastImageOf picks a base image from the
 * link's reply buffer or its prepared upload frame. ImageOfStore writes every store-held field
 * over that base, and EditorSetupSheet passes the result with a header to BuildSetupSheet. Whether
 * the link is open decides which base comes first, and whether the header carries the preset
 * number, name, device versions and volume-limit fields.
 */
#include "report/editorsheet.h"

#include "sections/volumelimits.h"
#include "state/imagefields.h"
#include "state/store.h"

namespace zel {

namespace {

// Where the image's digits start in a "B5" reply and in an "A5" upload
// frame: '#', four length digits, the class.
constexpr qsizetype kImageInFrame = 7;

// The frame must hold at least the 7-byte prefix plus the whole hex image, and bytes 5 and 6 must
// equal `cls`. A short frame, a wrong class or undecodable hex returns false and leaves *image
// untouched.
bool ImageInFrame(const QByteArray &frame, const char *cls, stDSP3716 *image)
{
    if (frame.size() < kImageInFrame + kImageHexSize || frame.mid(5, 2) != cls)
        return false;
    const ImageDecodeResult decoded = ImageFromHex(frame.mid(kImageInFrame, kImageHexSize));
    if (!decoded.ok())
        return false;
    *image = decoded.image;
    return true;
}

bool Online(const ParameterStore &store)
{
    return store.Link.P_bUSB_OpenYn.load();
}

std::vector<SheetField> DeviceLimits(const ParameterStore &store)
{
    std::vector<SheetField> fields;
    for (const LimitFaderPlace &limit : LimitFaders()) {
        const QString name = QString::fromLatin1(limit.caption);
        // Each limit fader gives two fields, a start volume and a limit, in the order LimitFaders
        // lists them.
        fields.push_back({name + QStringLiteral(" START VOLUME"), LimitStartText(store, limit.c), {}, false});
        fields.push_back({name + QStringLiteral(" VOLUME LIMIT"), LimitMaxText(store, limit.c), {}, false});
    }
    return fields;
}

} // namespace

// Fields with a storeRow are always copied from the store. A field without one is written only
// when its stereo left twin's store row differs from that twin's row in `base`. If the left side
// was never edited, the right side keeps the base's value.
stDSP3716 ImageOfStore(const ParameterStore &store, const stDSP3716 &base)
{
    stDSP3716 image = base;
    for (const ImageField &field : ImageFields()) {
        if (field.storeRow) {
            WriteFieldRow(field, image, field.storeRow(store));
            continue;
        }
        // The store keeps the left side of a stereo output; an edit of it
        // was sent to the right side too.
        const ImageField *left = StereoLeftTwin(field);
        if (left != nullptr && left->storeRow(store) != FieldRow(*left, base))
            WriteFieldRow(field, image, left->storeRow(store));
    }
    return image;
}

stDSP3716 LastImageOf(const ParameterStore &store)
{
    stDSP3716 image {};
    // An ON-LINE reply comes first. Otherwise the prepared upload is used, and only after that is
    // a reply left from an earlier connection used.
    if (Online(store) && ImageInFrame(store.Link.RecvBuffer(), "B5", &image))
        return image;
    if (ImageInFrame(store.Link.UploadFrame(), "A5", &image))
        return image;
    if (ImageInFrame(store.Link.RecvBuffer(), "B5", &image))
        return image;
    return {};
}

QString EditorSheetFileName(const ParameterStore &store)
{
    const int number = store.Link.P_iPreset_Sel_No.load();
    // The number is checked against 1..kPresetCount before it indexes Preset_Names. Offline, out
    // of range or a blank name all fall back to the fixed title.
    if (Online(store) && number >= 1 && number <= kPresetCount) {
        const QString name = store.Link.Status().Preset_Names[std::size_t(number)].trimmed();
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("ZEL-100 setup sheet");
}

SetupSheet EditorSetupSheet(const ParameterStore &store, const QString &programVersion, const QDateTime &now)
{
    SheetHeader header;
    header.date = now.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    header.programVersion = programVersion;
    if (Online(store)) {
        const int number = store.Link.P_iPreset_Sel_No.load();
        // 0 marks a state that is not one of the device's memories, for example when no preset is
        // selected.
        header.presetNumber = number >= 1 && number <= kPresetCount ? number : 0;
        header.presetName = EditorSheetFileName(store);
        header.deviceVersions = QStringLiteral("HW %1 / %2, SW %3 / %4")
                                    .arg(store.P_sVersion_HW_Bin.trimmed(), store.P_sVersion_HW_Frm.trimmed(),
                                         store.P_sVersion_SW_Bin.trimmed(), store.P_sVersion_SW_Frm.trimmed());
        header.deviceFields = DeviceLimits(store);
    } else {
        header.presetName = QStringLiteral("the editor's state (OFF-LINE)");
    }
    return BuildSetupSheet(ImageOfStore(store, LastImageOf(store)), header);
}

} // namespace zel
