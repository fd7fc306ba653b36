#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "stats/confidence_level.h"
#include "stats/two_groups.h"

namespace brokval::stats {

// The catalogue of statistics that can be asked for by name, in catalogue
// order. The columns of one method family are neighbours.
enum class Column : std::size_t {
    p1, p2, diff,
    wilson1_lo, wilson1_hi, wilson2_lo, wilson2_hi,
    exact1_lo, exact1_hi, exact2_lo, exact2_hi,
    wald_lo, wald_hi,
    newcombe_lo, newcombe_hi,
    ac_lo, ac_hi,
    z, p_z, p_yates,
    p_fisher,
    h,
    rr, rr_lo, rr_hi,
    odds_ratio, or_lo, or_hi,
};
inline constexpr std::size_t kColumnCount = static_cast<std::size_t>(Column::or_hi) + 1;

struct ColumnInfo {
    std::string_view name;
    std::string_view what;
    std::string_view reference;  // what the value agrees with
};

// Indexed by Column.
std::span<const ColumnInfo, kColumnCount> ColumnCatalogue();
std::optional<Column> FindColumn(std::string_view name);

// Columns asked for, in the order asked, with the method families they need,
// so that a row computes only those (the exact interval and test cost most).
class ColumnSelection {
public:
    void Add(Column column);
    bool Contains(Column column) const;
    const std::vector<Column>& columns() const { return columns_; }
    std::uint32_t families() const { return families_; }

    static ColumnSelection All();

private:
    std::vector<Column> columns_;
    std::uint32_t families_ = 0;
};

using ColumnValues = std::array<double, kColumnCount>;

// Fills the values of the families `selection` needs; NA where a value is
// undefined (a group without observations makes every two-group value NA).
void ComputeColumns(const TwoGroups& groups, const ConfidenceLevel& level, const ColumnSelection& selection,
                    ColumnValues& values);

}  // namespace brokval::stats
