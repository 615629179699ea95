#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class BinaryStream;
class Dictionary;
class RecordSet;

// Writes one worksheet as a plain run of BIFF records: BOF, cell records, EOF, each written to
// the output the moment it is asked for. No workbook globals, dimensions or formats: a reader
// finds every cell at the row and column of its own record. All numbers are little-endian.
class ExcelWriter {
public:
    // A writer made without a stream says so once and then fails every record with
    // NilObjectException, writing nothing. The stream is switched to little-endian; the caller
    // keeps it open and closes it.
    explicit ExcelWriter(BinaryStream* stream);
    virtual ~ExcelWriter() = default;
    ExcelWriter(const ExcelWriter&) = delete;
    ExcelWriter& operator=(const ExcelWriter&) = delete;

    virtual void BeginWrite();
    virtual void EndWrite();
    // A text cell (LABEL).
    virtual void WriteCell(qint64 row, qint64 column, const QString& text);
    // An integer cell (RK): keeps values from -2^29 to 2^29 - 1.
    virtual void WriteInt(qint64 row, qint64 column, qint32 value);
    // A number cell (NUMBER).
    virtual void WriteDouble(qint64 row, qint64 column, double value);
    // An empty cell (BLANK).
    virtual void WriteCell(qint64 row, qint64 column);
    // The records of `records` as rows of cells below the current row, after a header row when
    // `writeHeader`. `columns` (field name -> ExcelWriterColumn) says how each field is written;
    // without a usable one, the kind of each column is guessed from its first `scanRows`
    // records. Fields missing from the caller's `columns` are added to it.
    virtual void ProcessRecordSet(RecordSet* records, Dictionary* columns, bool writeHeader,
                                  qint64 scanRows);
    virtual void WriteDouble(qint64 row, qint64 column, double value, const QString& format);

    // Where the next record-set row and cell go.
    qint64 currentRow() const { return row; }
    qint64 currentColumn() const { return col; }

    // The longest text a LABEL record can carry: its length field counts 8 more bytes.
    static constexpr int kMaxLabelLength = 0xFFFF - 8;
    // A text as a LABEL stores it: ASCII ('?' for anything else), without CR and LF, cut to
    // the longest a record can hold.
    static QByteArray labelText(const QString& text);

private:
    void init(BinaryStream* stream);
    void WriteBIFF(const QByteArray& record);

    BinaryStream* bstream = nullptr;
    qint64 row = 0;
    qint64 col = 0;
};
