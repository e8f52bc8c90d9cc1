// The main of every test program. The process takes its locale from the environment, as the viewer
// and the tools do (Qt sets it when a Qt program starts), so that a run of the suite under
// LANG=uk_UA.UTF-8 writes and reads every number under the decimal comma, as users there do.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
