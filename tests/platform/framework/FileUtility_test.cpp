#include "platform/framework/FileUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace Zandrel {
namespace {

// A file under /proc says it is empty and still has contents, like a file that grows while read.
TEST(FileUtilityTest, ReadStopsAtTheLimitEvenWhenTheSizeSaidLess) {
    std::string text, error;
    ASSERT_TRUE(ReadWholeFile("/proc/self/status", text, error)) << error;
    ASSERT_GT(text.size(), 10u);

    EXPECT_FALSE(ReadWholeFile("/proc/self/status", text, error, 10));
    EXPECT_EQ(error, "larger than 10 bytes");
}

}  // namespace
}  // namespace Zandrel
