#pragma once

// The device's whole DSP state: one packed image of 713 bytes, exchanged as
// 1426 hexadecimal digits in "B5" replies, "A5" uploads and preset files.
// Every field is one byte holding a device code (usually 0x00 .. 0x7F);
// two-byte values are stValue (high part first).

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace zel {

#pragma pack(push, 1)

struct stValue
{
    quint8 cValueMSB;
    quint8 cValueLSB;
};

// One input channel's processing (microphones and both music channels).
struct stSubDSP
{
    stValue InputGain;
    quint8 NoiseGate;
    quint8 HPFFreq;
    quint8 LPFFreq;
    quint8 CompressorOnOff;
    quint8 CompressorAttack;
    quint8 CompressorRelease;
    quint8 CompressorThreshold;
    quint8 CompressorRatio;
    quint8 CompressorGain;
    quint8 Spare;
    quint8 PEQOnOff;
    quint8 GEQGain[15];
    quint8 PEQGain[15];
    stValue PEQFreq[15];
    quint8 PEQQ[15];
};

struct stMusic
{
    stSubDSP SubDSP[2];
    quint8 MusicHQPitchSftOnOff;
    quint8 MusicHQPitchSftCoarse;
    quint8 MusicHQPitchSftFineTune;
};

struct stReverb
{
    quint8 Preset;
    quint8 ToneFreq;
    quint8 ToneGain;
    quint8 PreHP;
    quint8 Level;
    quint8 Time;
    quint8 HDamp;
    quint8 Thresgate;
    quint8 PreDelayTime;
    quint8 FxBalance;
    quint8 Phase[2];
};

struct stEcho
{
    quint8 Preset;
    quint8 PreHP;
    quint8 ToneGain;
    quint8 ToneFreq;
    quint8 InputLevel;
    quint8 Level;
    quint8 DelayTime;
    quint8 Feedback;
    quint8 LDamp;
    quint8 TapLevel[2][4];
    quint8 TapTime[4];
    quint8 RevSend;
    quint8 Phase[2];
    stValue PreLowPass;
    quint8 HDamp;
};

struct stMic
{
    stSubDSP SubDSP[3];
    quint8 MicFreqSftOnOff;
    quint8 MicFreqSftAmount;
    quint8 MicFreqSftPostHP;
    stReverb Reverb;
    stEcho Echo;
};

// Output numbers of the per-output arrays: 0 MAIN L, 1 MAIN R, 2 SURROUND L,
// 3 SURROUND R, 4 CENTER, 5 SUBWOOFER, 6 RECORD L, 7 RECORD R. Filter
// arrays of two: 0 CENTER, 1 SUBWOOFER.
struct stSpeaker
{
    stValue MainVolume;
    stValue SurrVolume;
    stValue CenterVolume;
    stValue SubwooferVolume;
    quint8 LPFType[2];
    stValue LPFFreq[2];
    quint8 HPFType[2];
    stValue HPFFreq[2];
    stValue FromMic[8];
    stValue FromMusic[16];
    stValue FromFx[16];
    quint8 LimiterOnOff[6];
    quint8 LimiterThreshold[6];
    quint8 LimiterAttack[6];
    quint8 LimiterRelease[6];
    quint8 Time[6];
    quint8 Balance;
    quint8 Phase[6];
    quint8 Band3EQOnOff[6];
    quint8 Band3EQGain[3][6]; // [band][output]
    stValue Band3EQFreq[3][6];
    quint8 Band3EQQ[3][6];
    stValue MusicVolume;
    stValue MicVolume;
    stValue FxVolume;
    stValue RecVolume;
};

struct stSystem
{
    quint8 MicEachOrAll; // 1 = "ALL"
    quint8 MicEQMode[3]; // 1 = "GEQ"
    quint8 MusicEQMode; // 1 = "GEQ"
};

struct stDSP3716
{
    stMusic Music;
    stMic Mic;
    stSpeaker Speaker;
    stSystem System;
};

#pragma pack(pop)

inline constexpr int kImageSize = 713;
inline constexpr int kImageHexSize = 2 * kImageSize;

static_assert(sizeof(stValue) == 2);
static_assert(sizeof(stSubDSP) == 88);
static_assert(sizeof(stMusic) == 179);
static_assert(sizeof(stReverb) == 12);
static_assert(sizeof(stEcho) == 27);
static_assert(sizeof(stMic) == 306);
static_assert(sizeof(stSpeaker) == 223);
static_assert(sizeof(stSystem) == 5);
static_assert(sizeof(stDSP3716) == kImageSize);

static_assert(offsetof(stSubDSP, GEQGain) == 13);
static_assert(offsetof(stSubDSP, PEQGain) == 28);
static_assert(offsetof(stSubDSP, PEQFreq) == 43);
static_assert(offsetof(stSubDSP, PEQQ) == 73);
static_assert(offsetof(stEcho, TapLevel) == 9);
static_assert(offsetof(stEcho, TapTime) == 17);
static_assert(offsetof(stEcho, PreLowPass) == 24);
static_assert(offsetof(stSpeaker, FromMic) == 20);
static_assert(offsetof(stSpeaker, FromMusic) == 36);
static_assert(offsetof(stSpeaker, FromFx) == 68);
static_assert(offsetof(stSpeaker, LimiterOnOff) == 100);
static_assert(offsetof(stSpeaker, Phase) == 131);
static_assert(offsetof(stSpeaker, Band3EQGain) == 143);
static_assert(offsetof(stSpeaker, Band3EQFreq) == 161);
static_assert(offsetof(stSpeaker, Band3EQQ) == 197);
static_assert(offsetof(stSpeaker, MusicVolume) == 215);
static_assert(offsetof(stSpeaker, RecVolume) == 221);

// Absolute offsets inside the image.
static_assert(offsetof(stDSP3716, Mic) == 179);
static_assert(offsetof(stDSP3716, Mic) + offsetof(stMic, SubDSP) + sizeof(stSubDSP) == 179 + 88);
static_assert(offsetof(stDSP3716, Mic) + offsetof(stMic, Reverb) == 446);
static_assert(offsetof(stDSP3716, Mic) + offsetof(stMic, Echo) == 458);
static_assert(offsetof(stDSP3716, Speaker) == 485);
static_assert(offsetof(stDSP3716, Speaker) + offsetof(stSpeaker, Band3EQFreq) == 646);
static_assert(offsetof(stDSP3716, System) == 708);
static_assert(offsetof(stDSP3716, System) + offsetof(stSystem, MusicEQMode) == 712);

// Absolute offset of the Band3EQFreq entry of band b and output o.
constexpr int Band3EQFreqOffset(int band, int output)
{
    return 646 + 12 * band + 2 * output;
}

struct ImageDecodeResult
{
    stDSP3716 image {};
    // Character offset of the first pair that is not hexadecimal, or of the
    // end of the text when it is shorter than 1426 digits; -1 on success.
    qsizetype badPosition = -1;
    bool ok() const { return badPosition < 0; }
};

// Decodes the first 1426 hex digits (either case) of the text into the image.
// Never reads past the text; a short text or a bad pair is reported with its
// character offset and leaves the image zeroed.
ImageDecodeResult ImageFromHex(QByteArrayView hex);

// 1426 upper-case hex digits, no separators.
QByteArray ImageToHex(const stDSP3716 &image);

// The image's raw bytes, and back (a text of other than 713 bytes is refused).
QByteArray ImageBytes(const stDSP3716 &image);
bool ImageFromBytes(QByteArrayView bytes, stDSP3716 *image);

namespace detail {
template<typename Table>
int TableSize(const Table &table)
{
    return int(std::size(table));
}
template<typename Table>
int FindText(const Table &table, int highIndex, QAnyStringView text)
{
    // The caller's highest index is trusted only as far as the table goes.
    const int last = std::min(highIndex, TableSize(table) - 1);
    for (int i = 0; i <= last; ++i) {
        if (QAnyStringView::compare(QAnyStringView(table[i]), text) == 0)
            return i;
    }
    return -1;
}
} // namespace detail

// Index (0 .. highIndex) of the first table entry equal to the byte written
// as two upper-case hex digits; -1 when there is none. Works on any indexable
// table of texts (QStringList, arrays of QString or of C strings).
template<typename Table>
int Code_Index_Byte(const Table &table, int highIndex, quint8 byte)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const char code[2] = {digits[byte >> 4], digits[byte & 0x0F]};
    return detail::FindText(table, highIndex, QLatin1StringView(code, 2));
}

// The same for a two-byte value, written as MSB, "F0", LSB ("16F04C").
template<typename Table>
int Code_Index_Value(const Table &table, int highIndex, quint8 msb, quint8 lsb)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const char code[6] = {digits[msb >> 4], digits[msb & 0x0F], 'F', '0', digits[lsb >> 4], digits[lsb & 0x0F]};
    return detail::FindText(table, highIndex, QLatin1StringView(code, 6));
}

// Index of the first entry equal to the text; -1 when there is none.
template<typename Table>
int Code_Index_Text(const Table &table, int highIndex, QAnyStringView text)
{
    return detail::FindText(table, highIndex, text);
}

// Six-character code of a two-byte value, as the code tables write it.
QString ValueCode(stValue value);

} // namespace zel
