#pragma once

// A committed reference table (a folder's data/, made by the scripts in its
// tools/ with reference_table.py): a header line of field names, then one
// row a line, every field by name, tab-separated, as text.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace brokval::testing {

class ReferenceRow {
public:
    explicit ReferenceRow(std::map<std::string, std::string> fields) : fields_(std::move(fields)) {}

    // The text of a field; an error for a name the header has not.
    const std::string& operator[](const std::string& name) const;
    double Number(const std::string& name) const;
    std::int64_t Count(const std::string& name) const;
    const std::map<std::string, std::string>& Fields() const { return fields_; }
    // "name=text " for every field, to say which row failed.
    std::string Describe() const;

private:
    std::map<std::string, std::string> fields_;
};

// The fields of a line between its tabs, an empty field before a trailing tab too.
std::vector<std::string> SplitTabs(const std::string& line);

// Every row of the table at `path`, in the file's order. An error when the
// file cannot be read or a row has not one field per header name: a table
// that reads as empty or short would let every check pass.
std::vector<ReferenceRow> ReadReferenceTable(const std::string& path);

}  // namespace brokval::testing
