#include "platform/mapped_file.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    velumo::handleFaultsOfMappedFiles();
    testing::InitGoogleMock(&argc, argv);
    // Tests draw into memory, whatever display there is.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
