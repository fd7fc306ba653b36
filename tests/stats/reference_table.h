#pragma once

// A committed reference table (data/, made by the scripts in tools/): a
// header line, then one line a table: level, x1, n1, x2, n2 and the values by
// column name, as text ("NA", "Inf", an empty field where the source cannot
// take the table).
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stats/two_groups.h"

namespace brokval::stats::testing {

struct ReferenceRow {
    std::string level;
    TwoGroups groups;
    std::map<std::string, std::string> values;  // by column name
};

inline std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

inline std::vector<ReferenceRow> ReadReferenceTable(const std::string& file) {
    std::ifstream in(std::string(BROKVAL_STATS_DATA) + "/" + file);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = SplitTabs(line);
    std::vector<ReferenceRow> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = SplitTabs(line);
        ReferenceRow row;
        row.level = fields.at(0);
        row.groups = {std::stoll(fields.at(1)), std::stoll(fields.at(2)), std::stoll(fields.at(3)),
                      std::stoll(fields.at(4))};
        for (std::size_t i = 5; i < header.size(); ++i) row.values[header[i]] = fields.at(i);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace brokval::stats::testing
