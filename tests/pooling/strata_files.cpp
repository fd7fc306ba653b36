#include "strata_files.h"

#include <stdexcept>

#include "support/reference_table.h"

namespace brokval::pooling {

namespace {

std::vector<testing::ReferenceRow> ReadTable(const std::string& file) {
    return testing::ReadReferenceTable(std::string(BROKVAL_POOLING_DATA) + "/" + file);
}

}  // namespace

std::map<std::string, StrataSet> ReadStrataSets() {
    std::map<std::string, StrataSet> sets;
    for (const testing::ReferenceRow& row : ReadTable("strata.tsv")) {
        StrataSet& set = sets[row["set"]];
        set.level = row["level"];
        set.strata.push_back({row.Count("x1"), row.Count("n1"), row.Count("x2"), row.Count("n2")});
    }
    return sets;
}

std::map<std::string, std::map<std::string, std::string>> ReadReference(const std::string& file) {
    std::map<std::string, std::map<std::string, std::string>> reference;
    for (const testing::ReferenceRow& row : ReadTable(file)) {
        std::map<std::string, std::string>& values = reference[row["set"]];
        for (const auto& [name, text] : row.Fields())
            if (name != "set" && name != "level") values[name] = text;
    }
    return reference;
}

const PooledValue& PooledColumn(const std::string& name) {
    if (const PooledValue* value = FindPooledValue(name)) return *value;
    throw std::invalid_argument("no pooled column " + name);
}

}  // namespace brokval::pooling
