// Test main for the Qt folders: one QApplication for the whole run, offscreen by default.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no windows, and must work without any display. InitGoogleTest
    // has taken the flag out of argv by now, so ask GoogleTest for it.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
