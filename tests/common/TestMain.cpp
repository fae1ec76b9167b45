#include "platform/ui/Application.h"
#include <gtest/gtest.h>

// Widget tests need an application object; the offscreen platform is set by
// CTest, and defaulted here for runs by hand.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
