#include "report/listing.h"

#include "stats/columns.h"

namespace brokval {

namespace {

constexpr std::size_t kNameWidth = 13;
constexpr std::size_t kWhatWidth = 58;

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
    out += text;
    out.append(text.size() < width ? width - text.size() : 2, ' ');
}

}  // namespace

void AppendListingLine(std::string& out, std::string_view name, std::string_view what, std::string_view reference) {
    AppendPadded(out, name, kNameWidth);
    AppendPadded(out, what, kWhatWidth);
    out += reference;
    out += '\n';
}

std::string ColumnListing() {
    std::string listing;
    for (const stats::ColumnRef& column : stats::kColumns) {
        // A test says which null values it takes (--null).
        std::string what(column.info().what);
        if (column.part() == stats::Part::P) what += column.method().takesNull ? "; any null" : "; null of no difference only";
        AppendListingLine(listing, column.name(), what, column.reference());
    }
    return listing;
}

}  // namespace brokval
