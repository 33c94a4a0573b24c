/*
 * Tests DeviceModel by feeding it frames built with BuildFrame and checking what Handle emits,
 * without any USB transport. Sent requires every emission to be a Send of one full packet, and
 * ReadStatus parses the status reply the way the editor does. Each test gets a fresh fixture whose
 * model is built from Options, so the F1, Send and Status helpers act on one shared DeviceState
 * and commands take effect in the order they are sent. Some tests call ApplySystemCommand on
 * model.State() directly to see the applied flag. The last helpers and tests cover firmware WRITE
 * blocks with their CHECKSUM request, and the JSON form of DeviceState.
 */
#include "core/frame.h"
#include "sim/devicemodel.h"
#include "sim/statustext.h"
#include "sim/systemcommands.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace zel::sim {
namespace {

// Reads a status reply the way the editor does: total length from characters
// 2 to 5 (64 when not hex), that many characters in 64-byte packets, each
// packet's text up to its first zero byte; then the fields by the grammar.
struct ParsedStatus
{
    // Counts the packets joined into text, so a test can compare it with the number of packets the
    // model actually sent.
    int packetsRead = 0;
    QByteArray text;
    int currentPreset = 0;
    // Holds 61 entries so a preset number 1 to 60 indexes it directly; index 0 is unused, and an
    // entry stays empty when no "PRSnn" tag was found.
    QStringList names = QStringList(61, QString());
    QString password, lock, power;
    bool bgm = false, effectOff = false, micOff = false, musicOff = false;
    QByteArray vol;
};

ParsedStatus ReadStatus(const QList<QByteArray> &packets)
{
    ParsedStatus s;
    if (packets.isEmpty())
        return s;
    // The first packet alone carries the length field, at indices 1 to 4 (characters 2 to 5).
    s.text = PacketText(packets[0]).toByteArray();
    int n = 64;
    // Keeps the 64 fallback when the four characters are not hex or the text is under five
    // characters long, so a garbled header is read as exactly one packet.
    if (!ParseHexField(s.text.mid(1, 4), &n) || s.text.size() < 5)
        n = 64;
    // Rounds up to whole packets: n = 200 gives (200 + 63) / 64 = 4, and n = 64 gives 1.
    const int count = (n + 63) / 64;
    s.packetsRead = 1;
    // Stops early if fewer packets arrived than the length asks for, leaving packetsRead below
    // count.
    for (int i = 1; i < count && i < packets.size(); ++i, ++s.packetsRead)
        s.text += PacketText(packets[i]).toByteArray();
    const QByteArray &t = s.text;
    if (const qsizetype p = t.indexOf("CURPRESET:"); p >= 0)
        s.currentPreset = t.mid(p + 10, 2).trimmed().toInt();
    for (int i = 1; i <= 60; ++i) {
        // Pads the number to two digits: i = 7 searches for "PRS07".
        const qsizetype p = t.indexOf("PRS" + QByteArray::number(i).rightJustified(2, '0'));
        if (p >= 0)
            s.names[i] = QString::fromLatin1(t.mid(p + 8, 12)).trimmed();
    }
    if (const qsizetype p = t.indexOf("SYSTEM("); p >= 0) {
        // Skips the 7-character "SYSTEM(" and keeps the text up to the first ')'.
        QByteArray f = t.mid(p + 7, 100);
        f = f.left(f.indexOf(')'));
        // The first four characters are the password and the remaining words are lock, then power:
        // "2468 UNLOCK LAST" gives "2468", "UNLOCK" and "LAST".
        s.password = QString::fromLatin1(f.left(4));
        const QList<QByteArray> words = f.mid(4).trimmed().split(' ');
        s.lock = QString::fromLatin1(words.value(0));
        // value() returns an empty array when a word is missing, so a short field leaves power
        // empty.
        s.power = QString::fromLatin1(words.value(1).trimmed());
    }
    // These flags only test whether the substring appears anywhere in the text.
    s.bgm = t.contains("INPUT:BGM");
    s.effectOff = t.contains("EF:OFF");
    s.micOff = t.contains("MI:OFF");
    s.musicOff = t.contains("MU:OFF");
    if (const qsizetype p = t.indexOf("VOL("); p >= 0)
        s.vol = t.mid(p, t.indexOf(')', p) - p + 1);
    return s;
}

// The checks are EXPECTs rather than ASSERTs, so a wrong action or size is reported and the packet
// is still returned.
QList<QByteArray> Sent(const QList<Emission> &emissions)
{
    QList<QByteArray> out;
    for (const Emission &e : emissions) {
        EXPECT_EQ(e.action, Emission::Send);
        EXPECT_EQ(e.packet.size(), kPacketSize);
        out.append(e.packet);
    }
    return out;
}

// Uses the queued tail unless told otherwise; the firmware helpers pass kTailVersion.
QByteArray Frame(const char *cls, const QByteArray &value, QLatin1StringView tail = kTailQueued)
{
    return BuildFrame(QString::fromLatin1(cls), QString::fromLatin1(value), tail).frame;
}

class DeviceModelTest : public ::testing::Test
{
protected:
    // Tests read these values back: 4321 in the status SYSTEM field, 1.02 in the F5 reply, and
    // 3000 ms as the delay of the factory-reset answer.
    ModelOptions Options()
    {
        ModelOptions o;
        o.factory.password = QStringLiteral("4321");
        o.factory.binVersion = QStringLiteral("1.02");
        o.factoryDefaultDelayMs = 3000;
        return o;
    }
    QList<Emission> Send(const char *cls, const QByteArray &value = {}) { return model.Handle(Frame(cls, value)); }
    // Refused commands also go through F1, so every F1 command must be answered with exactly one
    // packet, whether or not it was applied.
    void F1(const QByteArray &text) { ASSERT_EQ(Sent(Send("F1", text)).size(), 1) << text.constData(); }
    ParsedStatus Status() { return ReadStatus(Sent(Send("F3"))); }

    // Google Test builds a new fixture for each TEST_F, so every test starts from the factory
    // state.
    DeviceModel model {Options()};
};

TEST_F(DeviceModelTest, StatusTextReadsBackThroughTheGrammar)
{
    // Saves to 27 and then 60, so 60 becomes current; "Last-One 9" also tests a space, a hyphen
    // and a digit inside a name.
    F1("PRESET SAV 27 MY SONG");
    F1("PRESET SAV 60 Last-One 9");
    F1("SYSTEM LOCK LOCK");
    F1("SYSTEM SETUP INIT");
    F1("AUX");
    F1("MUTE MIC ON");
    F1("VOL MIC START 16F04C");
    F1("VOL SURROUND MAX 79F000");

    const QList<QByteArray> packets = Sent(Send("F3"));
    const ParsedStatus s = ReadStatus(packets);
    // If the length field were short, ReadStatus would stop before the last packet and this count
    // would differ.
    EXPECT_EQ(s.packetsRead, packets.size()) << "the length field must cover every packet";
    EXPECT_GT(packets.size(), 2);
    EXPECT_TRUE(s.text.endsWith("00$")) << s.text.right(20).constData();
    EXPECT_EQ(s.currentPreset, 60) << "a save makes the preset current";
    EXPECT_EQ(s.names[27], "MY SONG");
    EXPECT_EQ(s.names[60], "Last-One 9");
    // Presets 1 to 24 come with factory names and 25 starts empty, so the user saves at 27 and 60
    // sit next to factory entries.
    EXPECT_EQ(s.names[1], "STANDARD");
    EXPECT_EQ(s.names[24], "SPEECH");
    EXPECT_TRUE(s.names[25].isEmpty());
    EXPECT_EQ(s.password, "4321");
    EXPECT_EQ(s.lock, "LOCK");
    EXPECT_EQ(s.power, "INIT");
    EXPECT_FALSE(s.bgm);
    EXPECT_TRUE(s.effectOff);
    EXPECT_FALSE(s.micOff) << "microphone is muted";
    EXPECT_TRUE(s.musicOff);
    // Each VOL entry pairs a start code with a maximum: MIC keeps its default maximum 7FF000, and
    // SURROUND gets the 79F000 that was sent.
    EXPECT_TRUE(s.vol.contains("MI:16F04C 7FF000")) << s.vol.constData();
    EXPECT_TRUE(s.vol.contains("SU:00F000 79F000")) << s.vol.constData();
}

TEST_F(DeviceModelTest, StatusLengthFieldIsTheTotalReadByThePacketCount)
{
    // Grow the text a name at a time across several packet boundaries: the
    // editor must always read exactly the packets that hold the text.
    for (int n = 25; n <= 60; ++n) {
        // Each save adds one name, so across 25 to 60 the status text crosses several 64-character
        // packet boundaries.
        F1("PRESET SAV " + QByteArray::number(n) + " NAME" + QByteArray::number(n));
        // Builds the expected text straight from the state, so both the length field and the F3
        // delivery can be checked against it.
        const QByteArray text = BuildStatusText(model.State());
        int length = 0;
        ASSERT_TRUE(ParseHexField(text.mid(1, 4), &length));
        EXPECT_EQ(length, text.size());
        const ParsedStatus s = ReadStatus(Sent(Send("F3")));
        EXPECT_EQ(s.text, text);
        EXPECT_EQ(s.names[n], "NAME" + QString::number(n));
    }
}

TEST_F(DeviceModelTest, RemoteTableSitsAtTheCharacterPositionsTheEditorReads)
{
    std::array<quint8, kRemoteKeyCount> table {};
    for (int k = 0; k < kRemoteKeyCount; ++k)
        table[size_t(k)] = quint8(k < 7 ? k + 1 : 0);
    const QByteArray wire = RemoteWireForm(table);
    // The wire form is 22 characters of tagged fields followed by 104 zeros, 126 characters in
    // all.
    EXPECT_EQ(wire, "HD010203TL040506RE073B" + QByteArray(104, '0'));
    F1("SYSTEM REMOCON " + wire);

    // F3 with the value "SYSTEM REMOCON" asks for the remote-table reply rather than the general
    // status.
    const ParsedStatus s = ReadStatus(Sent(Send("F3", "SYSTEM REMOCON")));
    const QByteArray &t = s.text;
    // Characters 10-15, 18-23, 26-27, 30-133 (counting from 1).
    const QByteArray digits = t.mid(9, 6) + t.mid(17, 6) + t.mid(25, 2) + t.mid(29, 104);
    // 6 + 6 + 2 + 104 = 118 characters; the tags and the two characters after 07 fall outside
    // these positions.
    ASSERT_EQ(digits.size(), 118);
    EXPECT_EQ(digits, "01020304050607" + QByteArray(104, '0'));

    F1("SYSTEM REMOCON RESET");
    EXPECT_EQ(model.State().remote, FactoryRemoteTable());
    // A damaged table is refused and leaves the stored one.
    const auto before = model.State().remote;
    // Keeps the length at 126 but ends in a non-hex character.
    F1("SYSTEM REMOCON " + wire.left(125) + "G");
    // Replaces the leading "HD" tag while keeping the rest of the wire form intact.
    F1("SYSTEM REMOCON XX" + wire.mid(2));
    EXPECT_EQ(model.State().remote, before);
}

TEST_F(DeviceModelTest, PresetOperations)
{
    DeviceState &st = model.State();
    // Copies the factory image before any change so the preset contents can be compared with it
    // later.
    const stDSP3716 factory = st.image;
    ASSERT_TRUE(ApplySystemCommand(st, "PRESET SAV 30 Song A", Options().factory).applied);
    // A save stores the current image, which at this point is still the factory one.
    EXPECT_EQ(ImageBytes(st.presets[29].image), ImageBytes(factory));

    struct Step
    {
        const char *command;
        bool applied;
    };
    // The order matters: "DEL 30" is refused while 30 is current, and only after "PRESET 05" makes
    // 5 current can 30 be renamed and deleted.
    const Step steps[] = {
        {"PRESET SAV 07 Mine", false}, // system preset
        {"PRESET SAV 31 Name-Too-Long1", false}, // 13 characters
        {"PRESET SAV 31 Bad$Name", false}, // character outside the set
        {"PRESET SAV 31 ", false}, // no name
        {"PRESET SAV 61 X", false}, // no such number
        {"PRESET SAV 3 X", false}, // one digit
        {"PRESET REN 32 Nothing", false}, // empty slot
        {"PRESET DEL 32", false}, // empty slot
        {"PRESET DEL 09", false}, // system preset
        {"PRESET DEL 30", false}, // the current preset
        {"PRESET 33", false}, // load an empty slot
        {"PRESET 05", true}, // load a system preset
        {"PRESET REN 30 Song B", true},
        {"PRESET DEL 30", true},
        {"PRESET KILL 30", false},
    };
    for (const Step &s : steps)
        EXPECT_EQ(ApplySystemCommand(st, s.command, Options().factory).applied, s.applied) << s.command;
    EXPECT_EQ(st.currentPreset, 5);
    EXPECT_TRUE(st.presets[29].name.isEmpty());
    EXPECT_EQ(ImageBytes(st.image), ImageBytes(st.presets[4].image));
    // Loading preset 5 changes the image, so a system preset is not a copy of the factory image.
    EXPECT_NE(ImageBytes(st.image), ImageBytes(factory)) << "system presets differ from the factory state";

    // Saving stores the image as it is now; loading brings it back.
    ASSERT_TRUE(ApplySystemCommand(st, "PRESET SAV 40 Edit", Options().factory).applied);
    const QByteArray saved = ImageBytes(st.image);
    // A register write through A1 changes the live image after the save; loading preset 40 must
    // then undo it.
    Send("A1", "E9000A");
    Send("F1", "PRESET 40");
    EXPECT_EQ(ImageBytes(st.image), saved);
}

TEST_F(DeviceModelTest, SystemModesAndEqModes)
{
    const stDSP3716 &img = model.State().image;
    // EACH stores 0 in MicEachOrAll, and ALL is the other mode.
    F1("EACH");
    EXPECT_EQ(img.System.MicEachOrAll, 0);
    // In EACH mode only the named microphone's EQ mode changes.
    F1("MIC2PEQ");
    EXPECT_EQ(img.System.MicEQMode[0], 1);
    EXPECT_EQ(img.System.MicEQMode[1], 0);
    F1("ALL");
    F1("MIC1PEQ"); // in ALL mode microphone 1 stands for all three
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(img.System.MicEQMode), 3), QByteArray(3, 0));
    F1("MUSICPEQ");
    EXPECT_EQ(img.System.MusicEQMode, 0);
    F1("MIC4GEQ"); // refused
    // A password containing a letter is refused and the old one stays.
    F1("SYSTEM PASSWD 12a4");
    EXPECT_EQ(model.State().password, "4321");
    F1("SYSTEM PASSWD 9876");
    EXPECT_EQ(model.State().password, "9876");
    F1("VOL MIC MAX 16F04D"); // not a volume code
    // The refused VOL command leaves the microphone maximum at its default.
    EXPECT_EQ(model.State().limits[kLimitMic].max, "7FF000");
}

TEST_F(DeviceModelTest, FactoryResetRestoresEverythingAndAnswersLate)
{
    F1("PRESET SAV 50 Keep Me");
    F1("SYSTEM PASSWD 1111");
    F1("SYSTEM LOCK LOCK");
    F1("MUTE EFFECT ON");
    // Changes the image through a register write, so the reset has to restore the image as well as
    // the stored settings.
    Send("A1", "A900F000");
    // Set directly on the state, because no command in these tests changes the firmware version.
    model.State().binVersion = QStringLiteral("2.00");

    // Returns two emissions: an immediate acknowledgement, then an answer delayed by
    // factoryDefaultDelayMs from Options.
    const QList<Emission> out = Send("F1", "SYSTEM DEFAULT");
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].delayMs, 0) << "the command itself is acknowledged at once";
    EXPECT_EQ(out[1].delayMs, 3000);
    EXPECT_NE(out[1].packet[0], '\0') << "the late answer must not look like an empty packet";

    const DeviceState &s = model.State();
    FactoryOptions f = Options().factory;
    EXPECT_EQ(ImageBytes(s.image), ImageBytes(FactoryImage()));
    EXPECT_TRUE(s.presets[49].name.isEmpty());
    EXPECT_EQ(s.password, f.password);
    EXPECT_EQ(s.lock, "UNLOCK");
    EXPECT_FALSE(s.muteEffect);
    // After the reset, preset 1 is current again.
    EXPECT_EQ(s.currentPreset, 1);
    EXPECT_EQ(s.binVersion, "2.00") << "a factory reset does not change the firmware";
}

// Checks a few factory-image fields against the editor's start values, including the GEQ centre
// 0x40 and the low-pass value 0x80 that means off.
TEST_F(DeviceModelTest, FactoryImageUsesTheEditorsStartValues)
{
    const stDSP3716 d = FactoryImage();
    EXPECT_EQ(ValueCode(d.Mic.SubDSP[2].InputGain), "5AF000");
    EXPECT_EQ(ValueCode(d.Speaker.MicVolume), "7FF000");
    EXPECT_EQ(d.Mic.SubDSP[0].GEQGain[7], 0x40);
    EXPECT_EQ(d.Mic.SubDSP[0].LPFFreq, 0x80) << "low-pass off";
    EXPECT_EQ(d.System.MicEachOrAll, 1);
    EXPECT_EQ(d.Speaker.LPFType[1], 1);
}

TEST_F(DeviceModelTest, ImageAndUploadRoundTrip)
{
    Send("A1", "A916F04C");
    const QList<QByteArray> packets = Sent(Send("B5"));
    // 23 packets of 64 bytes hold 1472 bytes, enough for the whole frame.
    ASSERT_EQ(packets.size(), 23);
    QByteArray all;
    for (const QByteArray &p : packets)
        all += p;
    const qsizetype end = all.indexOf('$');
    // The header "#0597" gives 0x597 = 1431 characters after its 5-character prefix, so the frame
    // has 1436 characters and ends with '$' at index 1435.
    ASSERT_EQ(end, 1435);
    EXPECT_TRUE(all.startsWith("#0597B5"));
    // Drops the 7-character header and the 3-character tail, leaving 1426 hex characters, two for
    // each image byte.
    const ImageDecodeResult r = ImageFromHex(all.mid(7, end + 1 - 10));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(ValueCode(r.image.Speaker.MicVolume), "16F04C");

    // "A5": the same framing cut into 64-byte messages replaces the image.
    stDSP3716 upload = FactoryImage();
    upload.Speaker.MainVolume = stValue {0x22, 0x00};
    // Sends the upload through the same 64-byte split that a USB transfer uses.
    const QList<QByteArray> parts = SplitIntoPackets(BuildUploadFrame(ImageToHex(upload)).frame);
    ASSERT_EQ(parts.size(), 23);
    for (int i = 0; i < parts.size(); ++i) {
        const QList<Emission> out = model.Handle(parts[i]);
        // The model collects the packets silently and answers only once the frame is complete.
        EXPECT_EQ(out.size(), i + 1 == parts.size() ? 1 : 0) << "one acknowledgement, after the last packet";
    }
    EXPECT_EQ(ImageBytes(model.State().image), ImageBytes(upload));

    // An upload with a bad pair is acknowledged but changes nothing.
    QByteArray badHex = ImageToHex(FactoryImage());
    // Puts a non-hex character inside the image hex, so one byte pair cannot be decoded.
    badHex[10] = 'x';
    for (const QByteArray &p : SplitIntoPackets(BuildUploadFrame(badHex).frame))
        model.Handle(p);
    EXPECT_EQ(ImageBytes(model.State().image), ImageBytes(upload));
}

TEST_F(DeviceModelTest, VersionRepliesAndFaults)
{
    // The F5 reply carries the bin version at characters 8 to 12, followed by a space.
    const QByteArray bin = Sent(model.Handle(BuildVersionRequest(u"F5")))[0];
    EXPECT_EQ(PacketText(bin).toByteArray().mid(7, 5), "1.02 ");
    model.FaultSettings().emptyVersion = true;
    EXPECT_TRUE(PacketText(Sent(model.Handle(BuildVersionRequest(u"F7")))[0]).isEmpty());

    // Fault settings stay set for the rest of the test, so later replies are produced with the
    // earlier faults still on.
    model.FaultSettings().garbleStatus = true;
    const ParsedStatus g = ReadStatus(Sent(Send("F3")));
    EXPECT_EQ(g.packetsRead, 1) << "non-hex length digits are read as one packet";

    model.FaultSettings().nonHexImage = true;
    QByteArray all;
    for (const QByteArray &p : Sent(Send("B5")))
        all += p;
    EXPECT_FALSE(ImageFromHex(all.mid(7, kImageHexSize)).ok());

    // Five image packets are sent, then one Unplug emission, six in all; the setting affects only
    // the next B5 reply.
    model.FaultSettings().unplugAfterB5Packets = 5;
    const QList<Emission> cut = Send("B5");
    ASSERT_EQ(cut.size(), 6);
    EXPECT_EQ(cut.back().action, Emission::Unplug);
    EXPECT_EQ(Send("B5").size(), 23) << "only the next reply is cut";

    // slowMs is reported as the emission's delay rather than applied by the model itself.
    model.FaultSettings().slowMs = 40;
    EXPECT_EQ(Send("A1", "C302")[0].delayMs, 40);
    model.FaultSettings().silent = true;
    EXPECT_TRUE(Send("F3").isEmpty());
}

TEST_F(DeviceModelTest, MalformedFramesGetOneHarmlessAnswer)
{
    // Each entry breaks one framing rule: empty input, a missing '#' or '$', a length off by one,
    // non-hex or lower-case fields, trailing bytes, an impossible length, or an all-zero packet.
    const QByteArray bad[] = {
        QByteArray(),
        "A1AC0000", // no '#'
        "#000BA1AC000000", // no '$'
        "#000CA1AC000000$", // length one too long, short message
        "#000AA1AC000000$", // length one too short
        "#00G5F300$", // non-hex length
        "#0005f300$", // class not upper case
        "#0005F300$junk", // junk after the frame
        "#FFFFB5" + QByteArray(57, 'A'), // claims far more than a frame can be
        QByteArray(64, '\0'),
    };
    for (const QByteArray &m : bad) {
        const QList<Emission> out = model.Handle(m);
        ASSERT_EQ(out.size(), 1) << m.constData();
        // Every malformed message gets the same single NG reply and no other emission.
        EXPECT_EQ(PacketText(out[0].packet).toByteArray(), "#0007NGOK00$");
    }
    // Unknown class, bad register text: acknowledged and logged.
    EXPECT_EQ(Send("ZZ", "1").size(), 1);
    EXPECT_EQ(Send("A1", "AC00000000000000000000").size(), 1);
    // A half-collected upload is abandoned by the next frame, which is served.
    model.Handle(SplitIntoPackets(BuildUploadFrame(ImageToHex(FactoryImage())).frame)[0]);
    // A complete B5 reply is 23 packets, and this count expects one packet beyond those.
    EXPECT_EQ(Sent(Send("B5")).size(), 1 + 23);
}

// Fills the file with i * 7 truncated to a byte and puts the version at bytes 8 to 15, padded with
// spaces: "1.07" becomes "1.07    ".
QByteArray FirmwareFile(int size, const char *version)
{
    QByteArray f(size, '\0');
    for (int i = 0; i < size; ++i)
        f[i] = char(i * 7);
    f.replace(8, 8, QByteArray(version).leftJustified(8, ' '));
    return f;
}

// The editor's block rules: full blocks of 1024 bytes with count 1024, then a
// last block of r bytes (0..1023) whose count field is r + 1.
QList<QByteArray> FirmwareFrames(const char *cls, const QByteArray &data)
{
    QList<QByteArray> out;
    qsizetype offset = 0;
    auto block = [&](qsizetype n, int count) {
        // The value reads "WRITE", then the offset and count as 8 upper-case hex digits each, then
        // the block data as upper-case hex.
        const QByteArray value = "WRITE " + QByteArray::number(offset, 16).toUpper().rightJustified(8, '0') + ' '
            + QByteArray::number(count, 16).toUpper().rightJustified(8, '0') + ' '
            + data.mid(offset, n).toHex().toUpper();
        out.append(Frame(cls, value, kTailVersion));
        offset += n;
    };
    // A 2048-byte file gives two full blocks and a final empty block with count 1, three frames in
    // all.
    while (data.size() - offset >= 1024)
        block(1024, 1024);
    block(data.size() - offset, int(data.size() - offset) + 1);
    return out;
}

// Pads the request to 64 bytes with zeros as a USB packet would be; the answer "OK" or "NG" sits
// at characters 8 and 9.
QByteArray ChecksumAnswer(DeviceModel &model, const char *cls)
{
    QByteArray request = Frame(cls, "CHECKSUM", kTailVersion);
    request.resize(64, '\0');
    return PacketText(Sent(model.Handle(request))[0]).toByteArray().mid(7, 2);
}

TEST_F(DeviceModelTest, FirmwareChecksumNeedsEveryBlockInOrder)
{
    const QByteArray bin = FirmwareFile(2048, "1.07");
    QList<QByteArray> frames = FirmwareFrames("F5", bin);
    ASSERT_EQ(frames.size(), 3);
    // "WRITE " (6) + offset (8) + space + count (8) + space + 2048 hex characters = 2072
    // characters, plus the 10 characters of framing, gives 2082.
    ASSERT_EQ(frames[0].size(), 2082);
    for (const QByteArray &f : frames)
        ASSERT_EQ(Sent(model.Handle(f)).size(), 1);
    EXPECT_EQ(ChecksumAnswer(model, "F5"), "OK");
    // The model takes the version from the data it received, not from Options.
    EXPECT_EQ(model.State().binVersion, "1.07") << "the version is bytes 8..15 of what arrived";

    // Dropping the first 16 bytes leaves 1484 bytes: one full block and a last block of 460 bytes,
    // so two frames.
    const QByteArray frm = FirmwareFile(1500, "xx").mid(16); // sent without its header
    struct Variant
    {
        const char *name;
        QList<int> order; // frame indexes as sent
        const char *answer;
    };
    const Variant variants[] = {
        {"in order", {0, 1}, "OK"},
        {"last block missing", {0}, "NG"},
        {"out of order", {1, 0}, "NG"},
        {"last block repeated", {0, 1, 1}, "NG"},
        {"restarted at offset 0", {0, 0, 1}, "OK"},
        {"nothing sent", {}, "NG"},
    };
    // The variants run in turn on the same model, so each variant's checksum depends on only the
    // frames sent since the previous request.
    for (const Variant &v : variants) {
        const QList<QByteArray> ff = FirmwareFrames("F7", frm);
        for (int i : v.order)
            model.Handle(ff[i]);
        EXPECT_EQ(ChecksumAnswer(model, "F7"), v.answer) << v.name;
    }
    // After a successful F7 checksum, the firmware version becomes frmNewVersion from Options.
    EXPECT_EQ(model.State().frmVersion, Options().frmNewVersion);

    // A last block whose count field is r instead of r + 1 is refused.
    QList<QByteArray> miscounted = FirmwareFrames("F7", frm);
    miscounted[1].replace(miscounted[1].indexOf(" 000001DD "), 10, " 000001DC ");
    for (const QByteArray &f : miscounted)
        model.Handle(f);
    EXPECT_EQ(ChecksumAnswer(model, "F7"), "NG");

    for (const QByteArray &f : FirmwareFrames("F7", frm))
        model.Handle(f);
    // The checksumNg fault forces NG even after a complete, in-order sequence of blocks.
    model.FaultSettings().checksumNg = true;
    EXPECT_EQ(ChecksumAnswer(model, "F7"), "NG");
}

TEST(DevsimState, JsonRoundTripAndDamagedFilesRefused)
{
    DeviceState s = FactoryState(FactoryOptions {});
    ASSERT_TRUE(ApplySystemCommand(s, "PRESET SAV 44 Keep", FactoryOptions {}).applied);
    ASSERT_TRUE(ApplySystemCommand(s, "SYSTEM SETUP INIT", FactoryOptions {}).applied);
    // Changes an image byte and a remote-table entry by hand, so the round trip has to carry
    // fields that commands do not set.
    s.image.Speaker.Time[3] = 0x21;
    s.remote[58] = 0xEE;
    const QByteArray json = StateToJson(s);

    DeviceState back;
    QString error;
    ASSERT_TRUE(StateFromJson(json, &back, &error)) << error.toStdString();
    // Serialising the loaded state again must give the same JSON text.
    EXPECT_EQ(StateToJson(back), json);
    EXPECT_EQ(back.presets[43].name, "Keep");
    EXPECT_EQ(back.power, "INIT");

    const DeviceState untouched = FactoryState(FactoryOptions {});
    // Rejected inputs: truncated JSON, an empty object, an unknown power value, preset number 61,
    // and a name containing '$'.
    for (const QByteArray &bad :
         {QByteArray("{"), QByteArray("{}"), QByteArray(json).replace("\"INIT\"", "\"SOMETIMES\""),
          QByteArray(json).replace("\"currentPreset\": 44", "\"currentPreset\": 61"),
          QByteArray(json).replace("\"Keep\"", "\"Ke$p\"")}) {
        DeviceState target = untouched;
        EXPECT_FALSE(StateFromJson(bad, &target, &error)) << bad.left(40).constData();
        EXPECT_FALSE(error.isEmpty());
        // A refused load must leave the target exactly as it was before the call.
        EXPECT_EQ(StateToJson(target), StateToJson(untouched));
    }
}

} // namespace
} // namespace zel::sim
