#include "strata_files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "pooling/pooled_values.h"

namespace brokval::pooling {

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

std::vector<std::vector<std::string>> ReadTable(const std::string& file) {
    std::ifstream in(std::string(BROKVAL_POOLING_DATA) + "/" + file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) rows.push_back(SplitTabs(line));
    return rows;
}

}  // namespace

std::map<std::string, StrataSet> ReadStrataSets() {
    std::map<std::string, StrataSet> sets;
    const auto rows = ReadTable("strata.tsv");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& f = rows[i];
        StrataSet& set = sets[f.at(0)];
        set.level = f.at(1);
        set.strata.push_back({std::stoll(f.at(2)), std::stoll(f.at(3)), std::stoll(f.at(4)), std::stoll(f.at(5))});
    }
    return sets;
}

std::map<std::string, std::map<std::string, std::string>> ReadReference(const std::string& file) {
    std::map<std::string, std::map<std::string, std::string>> reference;
    const auto rows = ReadTable(file);
    for (std::size_t i = 1; i < rows.size(); ++i)
        for (std::size_t c = 2; c < rows[0].size(); ++c) reference[rows[i].at(0)][rows[0][c]] = rows[i].at(c);
    return reference;
}

double PooledColumn(const PooledStrata& pooled, const std::string& name) {
    for (const PooledValue& value : PooledValues())
        if (value.name == name) return value.In(pooled);
    throw std::invalid_argument("no pooled column " + name);
}

}  // namespace brokval::pooling
