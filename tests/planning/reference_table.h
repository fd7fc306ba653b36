#pragma once

// Reads the committed reference tables of data/ (made by tools/): one row a
// line, tab-separated, named by the header.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "planning/methods.h"
#include "planning/size_ratio.h"
#include "planning/test_level.h"

namespace brokval::planning {

struct ReferenceRow {
    std::map<std::string, std::string> field;

    const std::string& operator[](const std::string& name) const { return field.at(name); }
    double Number(const std::string& name) const { return std::stod(field.at(name)); }
    std::int64_t Count(const std::string& name) const { return std::stoll(field.at(name)); }

    // With the columns measure, null and equivalence ("-" where not given)
    // where the table has them.
    TestLevel Level() const {
        stats::Hypothesis hypothesis;
        hypothesis.alternative = *ParseAlternative(field.at("alternative"));
        if (field.count("measure")) {
            hypothesis.measure = *stats::MeasureNamed(field.at("measure"));
            if (field.at("null") != "-") hypothesis.nullValue = std::stod(field.at("null"));
            if (const std::string& bounds = field.at("equivalence"); bounds != "-") {
                const std::size_t comma = bounds.find(',');
                hypothesis.equivalence =
                    stats::EquivalenceBounds{std::stod(bounds.substr(0, comma)), std::stod(bounds.substr(comma + 1))};
            }
        }
        return MakeTestLevel(std::stold(field.at("alpha")), hypothesis);
    }
    Proportions Planned() const { return {Number("p1"), Number("p2")}; }
    std::string Describe() const {
        std::string text;
        for (const auto& [name, value] : field) text += name + "=" + value + " ";
        return text;
    }
};

inline std::vector<ReferenceRow> ReadReferenceTable(const std::string& file) {
    std::ifstream in(std::string(BROKVAL_PLANNING_DATA) + "/" + file);
    const auto split = [](const std::string& line) {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
        return fields;
    };
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = split(line);
    std::vector<ReferenceRow> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = split(line);
        ReferenceRow row;
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) row.field[header[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

}  // namespace brokval::planning
