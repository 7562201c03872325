/*
 * Checks how a polyline is thinned for drawing: dense vertices are reduced per whole x pixel,
 * while sparse ones pass through unchanged.
 */
#include "display/chart_polyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace corvane::chart;

TEST(ChartReducePolyline, KeepsFirstExtremesAndLastOfEachColumn) {
    // 1000 vertices over 10 pixel columns, a saw tooth inside each column.
    std::vector<QPointF> in;
    // i / 100 is integer division, so the saw tooth rises by one per column: column 3 spans y 3 to
    // 63.
    for (int i = 0; i < 1000; ++i) in.emplace_back(i / 100.0, (i % 7) * 10.0 + i / 100);
    std::vector<QPointF> out;
    reducePolylineForPixels(in, out);
    // Four vertices at most for each of the 10 columns: first, lowest, highest and last.
    EXPECT_LE(out.size(), 40u);
    EXPECT_EQ(out.front(), in.front());
    EXPECT_EQ(out.back(), in.back());
    for (int column = 0; column < 10; ++column) {
        double lo = 1e9, hi = -1e9, outLo = 1e9, outHi = -1e9;
        for (const QPointF& p : in)
            if (std::floor(p.x()) == column) lo = std::min(lo, p.y()), hi = std::max(hi, p.y());
        for (const QPointF& p : out)
            if (std::floor(p.x()) == column) outLo = std::min(outLo, p.y()), outHi = std::max(outHi, p.y());
        EXPECT_EQ(outLo, lo) << column;
        EXPECT_EQ(outHi, hi) << column;
    }
}

TEST(ChartReducePolyline, SparseLinesAreKeptAsTheyAre) {
    const std::vector<QPointF> in = {{0, 0}, {5, 10}, {10, 0}, {20, 5}};
    std::vector<QPointF> out;
    reducePolylineForPixels(in, out);
    EXPECT_EQ(out, in);
    // out still holds four points here, so a size of 1 shows that a call replaces earlier content.
    reducePolylineForPixels(std::span<const QPointF>(in.data(), 1), out);
    EXPECT_EQ(out.size(), 1u);
    reducePolylineForPixels({}, out);
    EXPECT_TRUE(out.empty());
}
