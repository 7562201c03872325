/*
 * Checks that a Result or Status holds either a value or an error text, and converts to true only
 * on success.
 */
#include "core/result.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

Result<int> parsePositive(int v) {
    if (v <= 0) return Result<int>::failure("The value must be positive");
    return v;
}

TEST(Result, CarriesTheValueOrTheMessageNeverBoth) {
    const Result<int> good = parsePositive(3);
    ASSERT_TRUE(good);
    EXPECT_EQ(good.value(), 3);
    EXPECT_TRUE(good.error().isEmpty());

    const Result<int> bad = parsePositive(-1);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "The value must be positive");
    EXPECT_EQ(bad.valueOr(7), 7);
}

// An empty message is replaced by some text, so callers can show error() after any failure.
TEST(Result, AFailureWithoutATextStillFailsAndSaysSo) {
    const Status s = Status::failure(QString());
    EXPECT_FALSE(s);
    EXPECT_FALSE(s.error().isEmpty());
    const Result<QString> r = Result<QString>::failure(QString());
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error().isEmpty());
}

TEST(Result, HoldsMoveOnlyValuesAndKeepsOnlyTheMessageAsStatus) {
    Result<std::unique_ptr<int>> r = std::make_unique<int>(5);
    ASSERT_TRUE(r);
    // Moving the Result lets value() hand over the pointer, which cannot be copied.
    std::unique_ptr<int> taken = std::move(r).value();
    EXPECT_EQ(*taken, 5);

    // statusOf drops the value and keeps success or the message.
    EXPECT_TRUE(statusOf(parsePositive(1)));
    EXPECT_EQ(statusOf(parsePositive(0)).error(), "The value must be positive");
}

}  // namespace
}  // namespace corvane
