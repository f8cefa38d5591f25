/*
 * Checks that PooledFunction passes arguments and results through, copies, moves and releases what
 * it captured, and counts as empty when made from something that cannot be called.
 */
#include "platform/engine/PooledFunction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Zandrel {
namespace {

TEST(PooledFunctionTest, CallsWhatItWasMadeFromWithItsArguments) {
    std::string heard;
    auto tag = std::make_shared<std::string>("bubble");
    PooledFunction<int(int, const std::string&)> call = [&heard, tag](int n,
                                                                      const std::string& word) {
        heard = *tag + " " + word;
        return n * 2;
    };
    ASSERT_TRUE(call);
    EXPECT_EQ(call(21, "pops"), 42);
    EXPECT_EQ(heard, "bubble pops");
}

TEST(PooledFunctionTest, CopiesKeepTheirOwnCaptureAndLetGoOfIt) {
    // The use count tells how many captures are alive: one for this pointer and one for each
    // function holding a copy.
    auto capture = std::make_shared<int>(7);
    {
        PooledFunction<int()> first = [capture] { return *capture; };
        EXPECT_EQ(capture.use_count(), 2);
        PooledFunction<int()> copy = first;
        EXPECT_EQ(capture.use_count(), 3);
        // Moving hands the capture over, so the count stays at 3 and the source is empty.
        PooledFunction<int()> moved = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(capture.use_count(), 3);
        EXPECT_EQ(copy(), 7);
        EXPECT_EQ(moved(), 7);
        // Assigning null must release the capture at once, not at the end of the scope.
        copy = nullptr;
        EXPECT_EQ(capture.use_count(), 2);
    }
    EXPECT_EQ(capture.use_count(), 1);
}

TEST(PooledFunctionTest, NothingToCallMakesAnEmptyOne) {
    PooledFunction<void()> none;
    PooledFunction<void()> null = nullptr;
    // An empty std::function or a null pointer must not be wrapped as something callable, or the
    // test for emptiness would pass and the call fail later.
    PooledFunction<void()> emptyStd = std::function<void()>();
    void (*noPointer)() = nullptr;
    PooledFunction<void()> fromNullPointer = noPointer;
    EXPECT_FALSE(none);
    EXPECT_FALSE(null);
    EXPECT_FALSE(emptyStd);
    EXPECT_FALSE(fromNullPointer);
    EXPECT_THROW(none(), std::bad_function_call);
}

}  // namespace
}  // namespace Zandrel
