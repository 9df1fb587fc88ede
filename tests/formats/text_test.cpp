/*
 * Checks text going both ways: bytes are decoded and split into records by DelimitedReader or
 * openDelimitedText, and rows or lines go out through DelimitedWriter and TextWriter. The reader
 * tests turn each record into one string with recordsOf, so that a table of inputs can be compared
 * at once. Files are written to a ScratchFolder of the test's own, and their content is compared
 * after finish() or commit().
 */
#include "formats/text/delimited_reader.h"
#include "formats/text/encoding.h"
#include "formats/text/text_writer.h"
#include "support/rows.h"
#include "support/testing.h"

namespace velumo {
namespace {

/// Each record as "line:field|<quoted field>", with "!" after an unclosed quote.
QStringList recordsOf(const QByteArray& content)
{
    const ScratchFolder folder;
    DelimitedReader reader(folder.write("in.csv", content));
    QStringList records;
    for (std::vector<DelimitedReader::Field> fields; reader.next(fields);) {
        QStringList texts;
        for (const auto& field : fields)
            texts << (field.quoted ? "<" + field.text + ">" : field.text);
        records << QString::number(reader.line()) + ":" + texts.join('|') +
                       (reader.hasUnclosedQuote() ? "!" : "");
    }
    return records;
}

TEST(Encoding, EveryByteAgreesWithPython)
{
    QByteArray bytes;
    for (int code = 1; code < 256; ++code)
        bytes += static_cast<char>(code);
    // Python's cp1252 has no character for a few bytes, such as 0x81. 'ignore' turns those into
    // empty text, and chr(b) then puts the control character of the same number in their place.
    const QString expected = outputOfPython(
        "print(''.join(bytes([b]).decode('cp1252', 'ignore') or chr(b) for b in range(1, 256)), end='')");
    EXPECT_EQ(decodeText(bytes), expected);
    EXPECT_EQ(toWindows1252(expected), bytes);
    // The emoji is two UTF-16 units but must give one question mark. U+0080 has no byte either,
    // because 0x80 is the euro sign.
    EXPECT_EQ(toWindows1252(u"≤ 😀 \x80"), "? ? ?");
}

TEST(DelimitedReader, SplitsRecordsAndCountsLines)
{
    // An empty line is a record with one empty field, while a final 0x1A is none. An unclosed
    // quote ends with its own line, even when a later line holds another quote, so one bad record
    // can't swallow the next.
    const std::vector<std::pair<QByteArray, QStringList>> cases{
        {"a,b\r\nc\nd\re,", {"1:a|b", "2:c", "3:d", "4:e|"}},
        {"a\n\n,\r\n\x1A", {"1:a", "2:", "3:|"}},
        {R"( a , "$1,050.00" ,"","say ""hi""",5" x)", {R"(1: a |<$1,050.00>|<>|<say "hi">|5" x)"}},
        {"\"a\r\nb\nc\",d\r\ne", {"1:<a\r\nb\nc>|d", "4:e"}},
        {"\"5\" needle,b", {"1:<5 needle>|b"}},
        {"1,\"open,x\r\n2,y", {"1:1|<open,x>!", "2:2|y"}},
        {"3,\"", {"1:3|<>!"}},
        {"\"a\"\"\"\"b\",\"\"\"x\"\"\"", {"1:<a\"\"b>|<\"x\">"}},
        {"\"a\"\"b", {"1:<a\"b>!"}},
        {"1,\"open\n2,\"12.50\"\n", {"1:1|<open>!", "2:2|<12.50>"}},
        {"\xEF\xBB\xBF\"caf\xC3\xA9\"", {"1:<café>"}},
        {"caf\xC3\xA9", {"1:café"}},
        {"\x80,caf\xE9", {"1:€|café"}},
        {"caf\xE9", {"1:café"}},
    };
    for (const auto& [content, expected] : cases)
        EXPECT_EQ(recordsOf(content), expected) << content.toStdString();
}

TEST(DelimitedReader, TableHasOneValueForEachName)
{
    const ScratchFolder folder;
    // Surplus fields are dropped and short records filled with Null. An empty field is Null
    // without quotes but empty text with them.
    const auto table =
        openDelimitedText(folder.write("in.csv", "CODE,\"S1, new\"\n00100,,surplus\n7\n\"\",1\n"));
    EXPECT_EQ(namesAndRowsOf(*table), (Rows{{"CODE", "S1, new"}, {"00100", {}}, {"7", {}}, {"", "1"}}));

    const QString cut = folder.write("cut.csv", "CODE,S1\n1,2\n3,\"1,0");
    EXPECT_THAT(errorOf([&] { namesAndRowsOf(*openDelimitedText(cut)); }),
                testing::AllOf(HasText(cut), HasText("line 3")));
}

TEST(DelimitedWriter, QuotesByColumn)
{
    const ScratchFolder folder;
    const QString path = folder.file("out.csv");
    for (const bool trailingComma : {false, true}) {
        DelimitedWriter writer(path, {{Quoting::Always, Quoting::WhenNeeded}, trailingComma});
        writer.writeCaptions({"Code", "My \"best\"", ""});
        for (const Row& row : Rows{{100, 45.5}, {{}, {}}, {"5\" é€", "a,b"}, {"", "a\nb"}, {" ", "a\"b"}})
            writer.write(row);
        // A row of the wrong length must leave no trace, since finish() still has to give exactly
        // the rows before it.
        EXPECT_THAT(errorOf([&] { writer.write({1}); }), HasText(path));
        writer.finish();

        const QByteArray end = trailingComma ? ",\r\n" : "\r\n";
        EXPECT_EQ(contentOf(path), "\"Code\",\"My \"\"best\"\"\",\"\"\r\n\"100\",45.5" + end + "\"\"," + end +
                                       "\"5\"\" \xE9\x80\",\"a,b\"" + end + "\"\",\"a\nb\"" + end +
                                       "\" \",\"a\"\"b\"" + end);
    }
}

TEST(TextWriter, LongFileIsWholeAndAFullDiskLeavesTheOldOne)
{
    const ScratchFolder folder;
    const QString path = folder.file("out.txt");
    const auto writeLines = [&](const QString& line) {
        TextWriter writer(path);
        for (int i = 0; i < 50'000; ++i)
            writer.writeLine(line);
        writer.commit();
    };
    writeLines("old");
    {
        // Each run writes 50,000 lines of 5 bytes, so the limit strikes at 100,000 of 250,000
        // bytes, before commit() is reached or while it runs.
        const FileSizeLimit fullDisk(100'000);
        EXPECT_THAT(errorOf([&] { writeLines("new"); }), HasText(path));
    }
    EXPECT_TRUE(contentOf(path) == QByteArray("old\r\n").repeated(50'000));
    EXPECT_EQ(folder.entries(), QStringList{"out.txt"});
}

} // namespace
} // namespace velumo
