#pragma once

// The series-section matching calculator as the charts' double-click sees it: close it (its close
// removes the items of class 11 from the chart), then open it with the read-out's frequency (MHz),
// load resistance and load reactance (ohms); a value the read-out does not hold is left empty.

#include <functional>
#include <optional>

namespace corvane {

struct MatchingCalculatorLink {
    std::function<void()> close;
    std::function<void(std::optional<double> fMHz, std::optional<double> r, std::optional<double> x)> open;
};

}  // namespace corvane
