/*
 * Pins the exact bytes ExcelWriter emits for each record, written through a BinaryStream over a
 * QBuffer. It also checks overlong text, a missing stream and a failing device. Sheet builds the
 * buffer, stream and writer in that order. MsgBoxRecorder stands in as the installed Platform
 * while it lives, so the message a writer without a stream shows can be read back.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "app/platform/binary_stream.h"
#include "app/platform/exceptions.h"
#include "app/platform/platform.h"
#include "listing/excel_writer.h"
#include "support/fail_device.h"

namespace {

QByteArray hex(const char* spaced) {
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// Records what the writer shows; nothing else of the desktop is needed here.
class MsgBoxRecorder : public Platform {
public:
    // Installing on construction and clearing on destruction limits the recording to the
    // recorder's scope, so it must exist before the writer whose message it should catch.
    MsgBoxRecorder() { installPlatform(this); }
    ~MsgBoxRecorder() override { installPlatform(nullptr); }
    QStringList shown;

    FolderItem OpenDialog(const QString&, const FileType&) override { return {}; }
    FolderItem SaveAsDialog(const QString&, const FileType&, const QString&) override { return {}; }
    FolderItem SelectFolder() override { return {}; }
    FolderItem GetSaveFolderItem(const QString&, const QString&) override { return {}; }
    int runModal(QDialog&) override { return 0; }
    void ShowURL(const QString&) override {}
    void Launch(const FolderItem&) override {}
    void MsgBox(const QString& text) override { shown << text; }
    FolderItem TemporaryFolder() override { return {}; }
};

// A writer over a fresh buffer; `bytes()` is everything written so far.
class Sheet {
public:
    // Members are built in declaration order, so stream_ and writer_ wrap buffer_ before this body
    // opens it; nothing is written until then.
    Sheet() { buffer_.open(QIODevice::WriteOnly); }
    ExcelWriter& writer() { return writer_; }
    QByteArray bytes() const { return buffer_.data(); }

private:
    QBuffer buffer_;
    BinaryStream stream_{buffer_};
    ExcelWriter writer_{&stream_};
};

struct RecordCase {
    const char* name;
    std::function<void(ExcelWriter&)> write;
    QByteArray expected;
};

// gtest prints a failing parameter through PrintTo, so the row's name is printed instead of its
// function and bytes.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordBytes : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordBytes, AreExactlyTheseBytes) {
    Sheet sheet;
    GetParam().write(sheet.writer());
    // Comparing hex text rather than raw arrays makes a mismatch readable byte by byte.
    EXPECT_EQ(sheet.bytes().toHex(' ').toStdString(), GetParam().expected.toHex(' ').toStdString());
}

// "Bank content" has 12 characters, and its record length 0x14 is 8 + 12. "a\r\nb" loses its line
// ends and keeps 2 characters. Each character outside ASCII becomes one '?', the emoji included,
// while ;<& pass unchanged. A format string leaves the number's bytes as they are, and row and
// column keep only their low 16 bits. The writer keeps no state between calls, so it writes the
// same cell twice and after EndWrite.
INSTANTIATE_TEST_SUITE_P(
    ExcelWriter, RecordBytes,
    testing::Values(
        RecordCase{"Bof", [](ExcelWriter& w) { w.BeginWrite(); },
                   hex("09 08 08 00 00 00 10 00 00 00 00 00")},
        RecordCase{"Eof", [](ExcelWriter& w) { w.EndWrite(); }, hex("0A 00 00 00")},
        RecordCase{"EmptySheet",
                   [](ExcelWriter& w) {
                       w.BeginWrite();
                       w.EndWrite();
                   },
                   hex("09 08 08 00 00 00 10 00 00 00 00 00 0A 00 00 00")},
        RecordCase{"Label", [](ExcelWriter& w) { w.WriteCell(0, 0, "Bank content"); },
                   hex("04 02 14 00 00 00 00 00 00 00 0C 00") + "Bank content"},
        RecordCase{"LabelLosesLineEnds", [](ExcelWriter& w) { w.WriteCell(3, 1, "a\r\nb"); },
                   hex("04 02 0A 00 03 00 01 00 00 00 02 00") + "ab"},
        RecordCase{"EmptyLabel", [](ExcelWriter& w) { w.WriteCell(5, 1, ""); },
                   hex("04 02 08 00 05 00 01 00 00 00 00 00")},
        RecordCase{"LabelOutsideAscii",
                   [](ExcelWriter& w) {
                       w.WriteCell(0, 1, QString::fromUtf8("S\xC3\xA9r \xF0\x9F\x8E\xB9;<&"));
                   },
                   hex("04 02 10 00 00 00 01 00 00 00 08 00") + "S?r ?;<&"},
        RecordCase{"Number", [](ExcelWriter& w) { w.WriteDouble(1, 2, 1.5); },
                   hex("03 02 0E 00 01 00 02 00 00 00 00 00 00 00 00 00 F8 3F")},
        RecordCase{"NumberWithFormatIsAPlainNumber",
                   [](ExcelWriter& w) { w.WriteDouble(1, 2, 1.5, "0.00"); },
                   hex("03 02 0E 00 01 00 02 00 00 00 00 00 00 00 00 00 F8 3F")},
        RecordCase{"RkOne", [](ExcelWriter& w) { w.WriteInt(1, 2, 1); },
                   hex("7E 02 0A 00 01 00 02 00 00 00 06 00 00 00")},
        RecordCase{"RkZero", [](ExcelWriter& w) { w.WriteInt(0, 0, 0); },
                   hex("7E 02 0A 00 00 00 00 00 00 00 02 00 00 00")},
        RecordCase{"RkMinusOne", [](ExcelWriter& w) { w.WriteInt(0, 0, -1); },
                   hex("7E 02 0A 00 00 00 00 00 00 00 FE FF FF FF")},
        RecordCase{"RkHundred", [](ExcelWriter& w) { w.WriteInt(0, 0, 100); },
                   hex("7E 02 0A 00 00 00 00 00 00 00 92 01 00 00")},
        RecordCase{"RkLargest", [](ExcelWriter& w) { w.WriteInt(0, 0, 536870911); },
                   hex("7E 02 0A 00 00 00 00 00 00 00 FE FF FF 7F")},
        RecordCase{"BlankCarriesXf17", [](ExcelWriter& w) { w.WriteCell(2, 3); },
                   hex("01 02 06 00 02 00 03 00 17 00")},
        RecordCase{"RowAndColumnKeepLow16Bits",
                   [](ExcelWriter& w) { w.WriteCell(0x10002, 0x10003); },
                   hex("01 02 06 00 02 00 03 00 17 00")},
        RecordCase{"SameCellTwiceAndAfterEof",
                   [](ExcelWriter& w) {
                       w.EndWrite();
                       w.WriteCell(0, 0);
                       w.WriteCell(0, 0);
                   },
                   hex("0A 00 00 00 01 02 06 00 00 00 00 00 17 00 01 02 06 00 00 00 00 00 17 00")}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// Building the writer is enough to switch the caller's stream, so a later direct write of 0x0102
// comes out low byte first.
TEST(ExcelWriter, SwitchesTheCallersStreamToLittleEndian) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BinaryStream stream(buffer);
    ExcelWriter writer(&stream);
    EXPECT_TRUE(stream.LittleEndian);
    stream.WriteUInt16(0x0102);
    EXPECT_EQ(buffer.data(), hex("02 01"));
}

// The record length at bytes 2 and 3 reaches 0xFFFF, so the buffer is 4 + 0xFFFF bytes, and the
// text length at bytes 10 and 11 is 0xFFFF - 8 = 0xFFF7. The characters past the limit are cut.
TEST(ExcelWriter, LongestTextFillsTheLengthFieldAndLongerIsCut) {
    Sheet sheet;
    sheet.writer().WriteCell(0, 0, QString(ExcelWriter::kMaxLabelLength + 10, 'x'));
    const QByteArray b = sheet.bytes();
    ASSERT_EQ(b.size(), 4 + 0xFFFF);
    EXPECT_EQ(b.mid(2, 2), hex("FF FF"));
    EXPECT_EQ(b.mid(10, 2), hex("F7 FF"));
}

// Only the constructor shows the message; each later call throws NilObjectException and adds none,
// so one entry remains.
TEST(ExcelWriter, WithoutAStreamSaysSoOnceAndWritesNothing) {
    MsgBoxRecorder recorder;
    ExcelWriter writer(nullptr);
    EXPECT_EQ(recorder.shown,
              QStringList{"ExcelWriter: Constructor requires valid BinaryStream as parameter"});
    EXPECT_THROW(writer.BeginWrite(), NilObjectException);
    EXPECT_THROW(writer.WriteCell(0, 0, "x"), NilObjectException);
    EXPECT_THROW(writer.WriteCell(0, 0), NilObjectException);
    EXPECT_THROW(writer.WriteDouble(0, 0, 1.0), NilObjectException);
    EXPECT_THROW(writer.WriteInt(0, 0, 1), NilObjectException);
    EXPECT_THROW(writer.EndWrite(), NilObjectException);
    EXPECT_EQ(recorder.shown.size(), 1);
}

TEST(ExcelWriter, AFailingDeviceRaisesIOExceptionAndKeepsWhatWasWritten) {
    // The device keeps 14 bytes: the 12 of BeginWrite and the first two of the label record. Each
    // later write, EndWrite included, throws IOException, and the kept bytes stay.
    fixtures::FailDevice device(14);
    device.open(QIODevice::WriteOnly);
    BinaryStream stream(device);
    ExcelWriter writer(&stream);
    writer.BeginWrite();
    EXPECT_THROW(writer.WriteCell(0, 0, "Bank content"), IOException);
    EXPECT_THROW(writer.EndWrite(), IOException);
    EXPECT_EQ(device.data(), hex("09 08 08 00 00 00 10 00 00 00 00 00 04 02"));
}

}  // namespace
