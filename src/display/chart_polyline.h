#pragma once

// Reducing a long polyline in pixel coordinates to what a one-pixel pen can show. Where several
// consecutive vertices fall into the same pixel column, only the first, the lowest, the highest
// and the last of them are kept (lowest and highest in the order they occur), so the drawn line
// covers the same pixels while the painter handles a few points per column instead of dozens.

#include <QPointF>
#include <cmath>
#include <span>
#include <vector>

namespace corvane::chart {

// Takes the vertices one by one (so they need not be stored first) and appends the reduced
// polyline to `out`.
class PixelPolylineReducer {
public:
    explicit PixelPolylineReducer(std::vector<QPointF>& out) : m_out(out) { m_out.clear(); }

    // Vertices are expected within ±kMaxPixel of the origin (the widget clamps them there).
    static constexpr double kMaxPixel = 1e6;

    void add(const QPointF& p) {
        // The pixel column by truncation of a positive number (cheaper than floor).
        const long column = static_cast<long>(p.x() + 2 * kMaxPixel);
        if (m_count > 0 && column == m_column) {
            // Selects rather than branches: with noisy traces the comparisons are unpredictable.
            const bool lower = p.y() < m_low.y();
            const bool higher = p.y() > m_high.y();
            m_low = lower ? p : m_low;
            m_lowIndex = lower ? m_count : m_lowIndex;
            m_high = higher ? p : m_high;
            m_highIndex = higher ? m_count : m_highIndex;
            m_last = p;
            ++m_count;
            return;
        }
        flush();
        m_column = column;
        m_first = m_low = m_high = m_last = p;
        m_lowIndex = m_highIndex = 0;
        m_count = 1;
    }

    // Writes the last column; call once after the last vertex.
    void finish() { flush(); }

private:
    void push(const QPointF& p) {
        if (m_out.empty() || m_out.back() != p) m_out.push_back(p);
    }
    void flush() {
        if (m_count == 0) return;
        push(m_first);
        if (m_lowIndex < m_highIndex) {
            push(m_low);
            push(m_high);
        } else {
            push(m_high);
            push(m_low);
        }
        push(m_last);
        m_count = 0;
    }

    std::vector<QPointF>& m_out;
    long m_column = 0;
    QPointF m_first, m_low, m_high, m_last;
    long m_lowIndex = 0, m_highIndex = 0, m_count = 0;
};

// Appends the reduced polyline of `in` to `out` (which is cleared first).
void reducePolylineForPixels(std::span<const QPointF> in, std::vector<QPointF>& out);

}  // namespace corvane::chart
