#include "platform/ftp.h"
#include "support/ftp_server.h"
#include "support/testing.h"

#include <QDir>

namespace velumo {
namespace {

using testing::AllOf;
using testing::Not;

class Ftp : public testing::Test {
protected:
    ScratchFolder served;
    ScratchFolder local;
    const QString target = local.write("target", "old");
};

TEST_F(Ftp, StripsOnlyTheServersAddressFromTheFrontOfADirectory)
{
    const LoopbackFtpServer server(served.path());
    const QString& address = server.address();
    FtpSession session({address, "tovu", "s3cret"});
    const std::vector<std::pair<QString, QString>> cases{{"/a b/c/", "a b/c"},
                                                         {"", "."},
                                                         {address + "/a b", "a b"},
                                                         {address, "."},
                                                         {"/mirror/" + address, "mirror/" + address}};
    for (const auto& [path, folder] : cases) {
        const QByteArray content = folder.toUtf8() + QByteArray("\n\r\n\0\xFF", 5);
        QDir(served.path()).mkpath(folder);
        served.write(folder + "/file", content);
        session.FtpChangeDirectory(path);
        session.download("file", target);
        EXPECT_EQ(contentOf(target), content);
    }
}

TEST_F(Ftp, AFailedDownloadLeavesTheTarget)
{
    served.write("file", QByteArray(100'000, 'x'));
    const auto failure = [&](const QString& address, const char* name = "file", int seconds = 30) {
        return errorOf([&] {
            FtpSession({address, "tovu", "s3cret", std::chrono::seconds(seconds)}).download(name, target);
        });
    };
    const LoopbackFtpServer stalling(served.path(), LoopbackFtpServer::Fault::Stalls);
    EXPECT_THAT(failure(stalling.address(), "file", 2), HasText("Timeout"));

    const LoopbackFtpServer server(served.path());
    EXPECT_THAT(failure(server.address(), "missing"), HasText("Could not download missing"));
    EXPECT_THAT(failure("me:s3cret@" + server.address()), AllOf(HasText("address"), Not(HasText("s3cret"))));
    {
        const FileSizeLimit fullDisk(50'000);
        EXPECT_THAT(failure(server.address()), HasText(target));
    }
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(local.entries(), QStringList{"target"});
}

} // namespace
} // namespace velumo
