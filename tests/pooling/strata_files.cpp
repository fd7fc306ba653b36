#include "strata_files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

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

double OfEstimate(const Estimate& e, const std::string& part) {
    if (part.empty()) return e.value;
    if (part == "_lo") return e.interval.lo;
    if (part == "_hi") return e.interval.hi;
    throw std::invalid_argument("no part " + part);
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

double PooledColumn(const PooledStrata& p, const std::string& name) {
    if (name == "k") return static_cast<double>(p.k);
    if (name == "cmh") return p.cmh;
    if (name == "p_cmh") return p.pCmh;
    if (name == "p_cmh_cc") return p.pCmhCorrected;
    if (name == "bd") return p.bd;
    if (name == "p_bd") return p.pBd;
    for (const Measure measure : kMeasures) {
        const std::string m(MeasureName(measure));
        const MeasurePooling& pooled = p.of(measure);
        for (const std::string part : {"", "_lo", "_hi"}) {
            if (name == "mh_" + m + part) return OfEstimate(pooled.mantelHaenszel, part);
            if (name == "dl_" + m + part) return OfEstimate(pooled.randomEffects, part);
        }
        if (name == "q_" + m) return pooled.q;
        if (name == "p_q_" + m) return pooled.pQ;
        if (name == "i2_" + m) return pooled.i2;
        if (name == "tau2_" + m) return pooled.tau2;
    }
    throw std::invalid_argument("no pooled column " + name);
}

}  // namespace brokval::pooling
