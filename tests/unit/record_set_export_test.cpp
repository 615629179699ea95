/*
 * Checks how ExcelWriter::ProcessRecordSet turns the rows of a SQLite query into worksheet cell
 * records, which cells() reads back as short strings such as "N 1,0 12". Each test gets an empty
 * in-memory database on its own named connection, and a writer that writes through stream_ into
 * buffer_. The cases cover the header row, blanks for NULL and empty values, how a scan of the
 * first rows picks number or text for a column, a caller's column dictionary that the writer
 * extends or sets aside, and calls that follow each other on continuing rows.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QtEndian>
#include <bit>

#include "app/platform/binary_stream.h"
#include "app/platform/dictionary.h"
#include "app/platform/record_set.h"
#include "listing/excel_writer.h"
#include "listing/excel_writer_column.h"

namespace {

// The cell records of a worksheet stream: "L r,c text", "N r,c value" or "B r,c".
QStringList cells(const QByteArray& sheet) {
    QStringList out;
    const auto word = [&sheet](qsizetype at) {
        return qFromLittleEndian<quint16>(sheet.constData() + at);
    };
    // Each record is a 16-bit type, a 16-bit body length, then the body, whose first two words are
    // row and column; the next record starts 4 + length bytes on, so a length word of 9 moves 13
    // bytes.
    for (qsizetype at = 0; at + 4 <= sheet.size(); at += 4 + word(at + 2)) {
        const QString where = QStringLiteral("%1,%2").arg(word(at + 4)).arg(word(at + 6));
        switch (word(at)) {
            case 0x0204:
                // Label text is read as Latin-1, its length from the word at offset 10 and its
                // bytes from offset 12.
                out << "L " + where + " " + QString::fromLatin1(sheet.mid(at + 12, word(at + 10)));
                break;
            case 0x0203:
                // The eight bytes at offset 10 are a little-endian double, moved into a double
                // with bit_cast.
                out << "N " + where + " " +
                           QString::number(std::bit_cast<double>(
                               qFromLittleEndian<quint64>(sheet.constData() + at + 10)));
                break;
            case 0x0201:
                out << "B " + where;
                break;
            default:
                // Any other type is shown as its hex code, so a stray record breaks the comparison
                // instead of being skipped.
                out << QStringLiteral("record %1").arg(word(at), 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}

class RecordSetExport : public testing::Test {
protected:
    void SetUp() override {
        // A named connection so that TearDown can remove it; ":memory:" gives each test an empty
        // database.
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db_.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db_.open()) << db_.lastError().text().toStdString();
        buffer_.open(QIODevice::WriteOnly);
    }
    void TearDown() override {
        db_.close();
        // The handle is dropped before removeDatabase, which Qt otherwise reports as a connection
        // still in use.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
    }

    void exec(const QString& sql) {
        QSqlQuery q(db_);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    RecordSet records(const QString& sql) {
        QSqlQuery q(db_);
        // EXPECT rather than ASSERT, because gtest's ASSERT can only return from a function
        // returning void.
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return RecordSet(std::move(q));
    }
    QStringList written() const { return cells(buffer_.data()); }

    // Members are made in declaration order and each takes the one before it, so this order must
    // stay.
    QBuffer buffer_;
    BinaryStream stream_{buffer_};
    ExcelWriter writer_{&stream_};

private:
    const QString connection_ = QStringLiteral("record_set_export");
    QSqlDatabase db_;
};

TEST_F(RecordSetExport, GuessesKindsAndWritesHeaderNumbersTextsAndBlanks) {
    exec("CREATE TABLE t (id, title)");
    exec("INSERT INTO t VALUES (1, 'x'), (2, NULL)");
    RecordSet rs = records("SELECT id, title FROM t ORDER BY id");
    // Header on, up to 10 rows scanned: the header takes row 0, the NULL title becomes a blank,
    // and currentRow ends at 3, one past the last record.
    writer_.ProcessRecordSet(&rs, nullptr, true, 10);
    EXPECT_EQ(written(),
              QStringList({"L 0,0 id", "L 0,1 title", "N 1,0 1", "L 1,1 x", "N 2,0 2", "B 2,1"}));
    EXPECT_EQ(writer_.currentRow(), 3);
    EXPECT_TRUE(rs.IsEOF());
}

TEST_F(RecordSetExport, AnEmptyValueIsABlankAndStillTakesItsColumn) {
    // No table: the three literals give one row, and the empty q still moves r to column 2.
    RecordSet rs = records("SELECT 'a' AS p, '' AS q, 'c' AS r");
    writer_.ProcessRecordSet(&rs, nullptr, false, 10);
    EXPECT_EQ(written(), QStringList({"L 0,0 a", "B 0,1", "L 0,2 c"}));
}

struct GuessCase {
    const char* name;
    QStringList values;
    // How many rows the writer reads to guess each column's kind; 0 reads none and leaves every
    // value a text.
    qint64 scanRows;
    QStringList expected;
};
void PrintTo(const GuessCase& c, std::ostream* os) {
    *os << c.name;
}

class KindGuess : public RecordSetExport, public testing::WithParamInterface<GuessCase> {};

TEST_P(KindGuess, DecidesHowTheColumnIsWritten) {
    // n keeps insertion order for the ORDER BY, so each value lands on the row it is listed at.
    exec("CREATE TABLE t (n INTEGER PRIMARY KEY, v TEXT)");
    for (const QString& v : GetParam().values) {
        exec("INSERT INTO t (v) VALUES ('" + v + "')");
    }
    RecordSet rs = records("SELECT v FROM t ORDER BY n");
    writer_.ProcessRecordSet(&rs, nullptr, false, GetParam().scanRows);
    EXPECT_EQ(written(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    RecordSetExport, KindGuess,
    testing::Values(
        GuessCase{"IntegersAreNumbers", {"12", "-3"}, 10, {"N 0,0 12", "N 1,0 -3"}},
        GuessCase{"IntegerThenFloat", {"12", "3.5"}, 10, {"N 0,0 12", "N 1,0 3.5"}},
        GuessCase{"FloatThenInteger", {"3.5", "12"}, 10, {"N 0,0 3.5", "N 1,0 12"}},
        GuessCase{"OneTextMakesText", {"12", "x", "4"}, 10, {"L 0,0 12", "L 1,0 x", "L 2,0 4"}},
        GuessCase{"TextThenNumbers", {"x", "12"}, 10, {"L 0,0 x", "L 1,0 12"}},
        GuessCase{"NoScanWritesTexts", {"12", "3.5"}, 0, {"L 0,0 12", "L 1,0 3.5"}},
        GuessCase{"ExponentsAreText", {"1e5"}, 10, {"L 0,0 1e5"}},
        // The scan stops after one row; the text below it must not become a silent 0.
        GuessCase{"TextBelowTheScannedRows", {"12", "x"}, 1, {"N 0,0 12", "L 1,0 x"}},
        GuessCase{"FloatBelowAnIntegerScan", {"12", "3.5"}, 1, {"N 0,0 12", "N 1,0 3"}}),
    [](const testing::TestParamInfo<GuessCase>& info) { return std::string(info.param.name); });

TEST_F(RecordSetExport, FollowsTheCallersColumnsAndAddsTheMissingFields) {
    exec("CREATE TABLE t (item TEXT, price TEXT)");
    exec("INSERT INTO t VALUES ('12', '3'), ('b', ''), ('c', '2.25')");
    // The dictionary names only price, typed kFloat with its own heading; the header cells still
    // follow the query's field order.
    Dictionary columns;
    ExcelWriterColumn price;
    price.type = ExcelWriterColumn::kFloat;
    price.name = "Price (EUR)";
    columns.setValue("price", price);
    RecordSet rs = records("SELECT item, price FROM t ORDER BY rowid");
    writer_.ProcessRecordSet(&rs, &columns, true, 10);
    // No scan: "item" stays unknown and is written as text, "12" included.
    EXPECT_EQ(written(), QStringList({"L 0,0 item", "L 0,1 Price (EUR)", "L 1,0 12", "N 1,1 3",
                                      "L 2,0 b", "B 2,1", "L 3,0 c", "N 3,1 2.25"}));
    // The writer appends the field it lacked, item, after the caller's entry.
    ASSERT_EQ(columns.Count(), 2);
    EXPECT_EQ(columns.Key(0), "price");
    EXPECT_EQ(columns.Key(1), "item");
    EXPECT_EQ(std::any_cast<ExcelWriterColumn>(columns.Value("item")).type,
              ExcelWriterColumn::kUnknown);
}

// The caller's dictionary is used, yet under one field's name it holds something else: that
// field gets a default column in its place instead of failing the header or the records.
TEST_F(RecordSetExport, AValueOfAnotherTypeUnderAFieldsNameBecomesADefaultColumn) {
    exec("CREATE TABLE t (price TEXT, item TEXT)");
    exec("INSERT INTO t VALUES ('3', '12'), ('2.5', 'b')");
    Dictionary columns;
    ExcelWriterColumn price;
    price.type = ExcelWriterColumn::kFloat;
    columns.setValue("price", price);
    // A string, not a column, under a field's name.
    columns.setValue("item", QStringLiteral("a note, not a column"));
    RecordSet rs = records("SELECT price, item FROM t ORDER BY rowid");
    EXPECT_NO_THROW(writer_.ProcessRecordSet(&rs, &columns, true, 10));
    // No scan runs for a caller's dictionary: the replaced column stays unknown, so its "12" is
    // a text while the caller's price column gives numbers.
    EXPECT_EQ(written(), QStringList({"L 0,0 price", "L 0,1 item", "N 1,0 3", "L 1,1 12",
                                      "N 2,0 2.5", "L 2,1 b"}));
    ASSERT_EQ(columns.Count(), 2);
    // The pointer form of any_cast gives nullptr instead of throwing on another type, so this
    // assert shows a column now stands there.
    const auto* replaced = std::any_cast<ExcelWriterColumn>(&columns.Value("item"));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->type, ExcelWriterColumn::kUnknown);
    EXPECT_TRUE(replaced->name.isEmpty());
}

TEST_F(RecordSetExport, ADictionaryNotStartingWithAColumnIsIgnoredAndLeftAlone) {
    exec("CREATE TABLE t (id, title)");
    exec("INSERT INTO t VALUES (7, 'x')");
    Dictionary columns;
    // The first value is not a column, so the whole dictionary is set aside: the scan runs,
    // "Heading" is not used and both entries stay as given.
    columns.setValue("id", QStringLiteral("not a column"));
    ExcelWriterColumn title;
    title.name = "Heading";
    columns.setValue("title", title);
    RecordSet rs = records("SELECT id, title FROM t");
    writer_.ProcessRecordSet(&rs, &columns, true, 10);
    EXPECT_EQ(written(), QStringList({"L 0,0 id", "L 0,1 title", "N 1,0 7", "L 1,1 x"}));
    EXPECT_EQ(columns.Count(), 2);
    EXPECT_EQ(std::any_cast<QString>(columns.Value("id")), "not a column");
}

TEST_F(RecordSetExport, NoRecordsGiveTheHeaderOnlyAndCallsFollowEachOther) {
    exec("CREATE TABLE t (a, b)");
    RecordSet empty = records("SELECT a, b FROM t");
    // No rows: only the header is written and currentRow is 1.
    writer_.ProcessRecordSet(&empty, nullptr, true, 10);
    EXPECT_EQ(writer_.currentRow(), 1);
    exec("INSERT INTO t VALUES ('p', 'q')");
    RecordSet one = records("SELECT a, b FROM t");
    // The second call starts at row 1 and writes its own header there before its record.
    writer_.ProcessRecordSet(&one, nullptr, true, 10);
    EXPECT_EQ(written(),
              QStringList({"L 0,0 a", "L 0,1 b", "L 1,0 a", "L 1,1 b", "L 2,0 p", "L 2,1 q"}));
    EXPECT_EQ(writer_.currentRow(), 3);
}

TEST_F(RecordSetExport, WithoutRecordsOnlyTheCallersHeaderIsWrittenInKeyOrder) {
    // With neither records nor dictionary nothing is written and the row stays 0.
    writer_.ProcessRecordSet(nullptr, nullptr, true, 10);
    EXPECT_TRUE(written().isEmpty());
    EXPECT_EQ(writer_.currentRow(), 0);

    Dictionary columns;
    columns.setValue("zeta", ExcelWriterColumn{});
    ExcelWriterColumn named;
    named.name = "Alpha";
    columns.setValue("alpha", named);
    writer_.ProcessRecordSet(nullptr, &columns, false, 10);
    EXPECT_TRUE(written().isEmpty());
    // Header cells come in insertion order, zeta before alpha, each with its name or else its key.
    writer_.ProcessRecordSet(nullptr, &columns, true, 10);
    EXPECT_EQ(written(), QStringList({"L 0,0 zeta", "L 0,1 Alpha"}));
    EXPECT_EQ(writer_.currentRow(), 1);

    // A later value that is not a column cannot make a header cell; the cells before it stay.
    columns.setValue("other", 42);
    // 42 is no column, so the cast throws partway through this header; mid(2) skips the first
    // header's two cells, and the two written before the throw stay at row 1.
    EXPECT_THROW(writer_.ProcessRecordSet(nullptr, &columns, true, 10), std::bad_any_cast);
    EXPECT_EQ(written().mid(2), QStringList({"L 1,0 zeta", "L 1,1 Alpha"}));
}

}  // namespace
