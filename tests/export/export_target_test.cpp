#include "export/export_target.h"
#include "support/testing.h"

namespace velumo {
namespace {

TEST(ExportTarget, OnlyTheExtensionSaysWhatIsWritten)
{
    const std::vector kinds{FileKind::Text, FileKind::Access};
    EXPECT_EQ(kindOfFile("/a/codes.mdb.csv", kinds), FileKind::Text);
    EXPECT_EQ(kindOfFile("/a.csv/Codes.MDB", kinds), FileKind::Access);
    for (const char* name : {"/a/codes.xls", "/a/codes.txt", "/a/codes.xcsv"})
        EXPECT_THAT(errorOf([&] { kindOfFile(name, kinds); }), HasText("ends in .csv or .mdb")) << name;

    EXPECT_EQ(withExtensionOf("Access 2000 (*.mdb)", "/a.b/fees"), "/a.b/fees.mdb");
    EXPECT_EQ(withExtensionOf("Access 2000 (*.mdb)", "/a/fees."), "/a/fees.mdb");
    EXPECT_EQ(withExtensionOf("Access 2000 (*.mdb)", "/a/fees.csv"), "/a/fees.csv");
}

} // namespace
} // namespace velumo
