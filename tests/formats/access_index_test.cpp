// mdbtools never walks an index, so these tests look at the keys and the pages themselves.
#include "formats/access/index_tree.h"
#include "formats/access/sort_key.h"
#include "support/testing.h"

namespace velumo::jet {
namespace {

QByteArray hexKeyOf(QStringView text)
{
    Bytes key;
    EXPECT_TRUE(appendTextKey(key, text));
    return QByteArray::fromStdString(key).toHex();
}

TEST(AccessIndex, TextKeysAreJets)
{
    const std::pair<QStringView, const char*> cases[] = {{u"", "7f0100"},
                                                         {u"Tables", "7f6d4a4c5e516b0100"},
                                                         {u"g0008 26  ", "7f5536363646073a420100"},
                                                         {u"a_É", "7f4a2b03510102020e00"},
                                                         {u"1-2'", "7f383a01010101800b0682800f068000"}};
    for (const auto& [text, key] : cases)
        EXPECT_EQ(hexKeyOf(text), QByteArray(key));
}

TEST(AccessIndex, NumberKeysAscendFromNull)
{
    for (const Type type : {Type::Integer, Type::Long, Type::Double}) {
        Bytes previous;
        appendNullKey(previous);
        for (const double number : {-32768, -256, -1, 0, 1, 255, 256, 32767}) {
            Bytes key;
            appendNumberKey(key, type, number);
            EXPECT_LT(previous, key) << number;
            previous = key;
        }
    }
}

/// Descends a tree, checking each node's entries against its children and each page's link to its left.
struct TreeWalk {
    void visit(PageNumber number)
    {
        const QByteArray page = file.mid(number * pageSize, pageSize);
        const auto word = [&](int offset) { return qFromLittleEndian<quint32>(page.data() + offset); };
        PageNumber& left = lastOfLevel[page[26]];
        EXPECT_EQ(word(12), left);
        if (left != 0) {
            EXPECT_EQ(qFromLittleEndian<quint32>(file.data() + left * pageSize + 16), number);
        }
        left = number;
        for (int start = 0, end = 1; end <= 3616; ++end) {
            if ((page[27 + end / 8] >> end % 8 & 1) == 0)
                continue;
            const QByteArray entry = page.mid(480 + start, end - start);
            start = end;
            if (page[0] == static_cast<char>(PageType::IndexLeaf)) {
                entries.push_back(entry);
            } else {
                visit(qFromBigEndian<quint32>(entry.right(4).data()));
                EXPECT_EQ(entry.chopped(4), entries.back());
            }
        }
        if (word(20) != 0)
            visit(word(20));
    }

    QByteArray file;
    std::vector<QByteArray> entries;
    std::map<int, PageNumber> lastOfLevel;
};

TEST(AccessIndex, ATreeOfAnyDepthLeadsToEveryEntryInOrder)
{
    // A page holds nine of these entries.
    for (const auto& [count, depth] : {std::pair{0, 1}, {9, 1}, {10, 2}, {90, 2}, {91, 3}, {2000, 4}}) {
        const ScratchFolder folder;
        PageFile file(folder.file("index"));
        file.allocate();
        IndexTree tree;
        std::vector<QByteArray> expected;
        for (int row = 0; row < count; ++row) {
            Bytes key = QByteArray::number(row * 37 % 500).rightJustified(380).toStdString();
            tree.add(key, row);
            appendBigEndian<quint32>(key, row);
            expected.push_back(QByteArray::fromStdString(key));
        }
        std::ranges::sort(expected);
        const auto written = tree.write(file, 2);
        file.commit();

        TreeWalk walk{contentOf(file.path())};
        walk.visit(written.root);
        EXPECT_TRUE(walk.entries == expected) << count;
        EXPECT_EQ(walk.lastOfLevel.size(), depth);
        EXPECT_EQ(written.distinctKeys, std::min(count, 500));
    }
}

} // namespace
} // namespace velumo::jet
