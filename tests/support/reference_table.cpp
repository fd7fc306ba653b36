#include "support/reference_table.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace brokval::testing {

const std::string& ReferenceRow::operator[](const std::string& name) const {
    const auto field = fields_.find(name);
    if (field == fields_.end()) throw std::out_of_range("no field " + name + " in " + Describe());
    return field->second;
}

// strtod, unlike stod, reads a value in the subnormal range, and one below
// every double as 0.
double ReferenceRow::Number(const std::string& name) const { return std::strtod((*this)[name].c_str(), nullptr); }

std::int64_t ReferenceRow::Count(const std::string& name) const { return std::stoll((*this)[name]); }

std::string ReferenceRow::Describe() const {
    std::string text;
    for (const auto& [name, value] : fields_) text += name + "=" + value + " ";
    return text;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

std::vector<ReferenceRow> ReadReferenceTable(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) throw std::runtime_error("cannot read " + path);
    const std::vector<std::string> header = SplitTabs(line);
    std::vector<ReferenceRow> rows;
    for (std::size_t number = 2; std::getline(in, line); ++number) {
        const std::vector<std::string> fields = SplitTabs(line);
        if (fields.size() != header.size())
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + std::to_string(fields.size()) +
                                     " fields under a header of " + std::to_string(header.size()));
        std::map<std::string, std::string> named;
        for (std::size_t i = 0; i < header.size(); ++i) named[header[i]] = fields[i];
        rows.emplace_back(std::move(named));
    }
    return rows;
}

}  // namespace brokval::testing
