#include "platform/mapped_file.h"
#include "support/testing.h"

#include <unistd.h>

namespace velumo {
namespace {

TEST(MappedFile, APageCutOffTheFileReadsAsZerosAndIsTold)
{
    const ScratchFolder folder;
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const QString path = folder.write("pages", QByteArray(2 * page, 'x'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const MappedFile mapped(file.handle(), 2 * page);
    ASSERT_TRUE(mapped.isMapped());
    EXPECT_EQ(mapped.bytes(page, 3), "xxx");
    ASSERT_TRUE(QFile::resize(path, page));
    EXPECT_EQ(mapped.bytes(page - 3, 3), "xxx");
    EXPECT_FALSE(mapped.hasFailed());
    EXPECT_EQ(mapped.bytes(page, 3), std::string(3, '\0'));
    EXPECT_TRUE(mapped.hasFailed());
}

} // namespace
} // namespace velumo
