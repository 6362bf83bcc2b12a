/*
 * Copies a case's records and adds an empty horizontal-load record after each vertical one whose
 * first member runs level from right to left, unless the model already gives that record next. An
 * index list grows in step with the copied records, and in_the_model uses it to turn a fault's
 * path in the enlarged list back into one in the model's list.
 */
#include "level_records.h"

#include <cmath>
#include <cstdlib>

#include "common/numfmt.h"

namespace kaldex {

namespace {

std::string record_path(const std::string& path, std::size_t k) {
    return path + ".records[" + std::to_string(k) + "]";
}

}  // namespace

LevelRecords with_level_records(const Geometry& g, const LoadFile& lf, const std::string& path) {
    LevelRecords out;
    out.file = lf;
    out.file.records.clear();
    // The first member decides for the whole record. Its sign is dropped and its number checked
    // before g.member uses it, so an unknown number counts as not reversed.
    auto level_reversed = [&](const LoadGroupRecord& rec) {
        if (rec.members.empty()) return false;
        const int first = std::abs(rec.members.front());
        return numbered(first, g.nm()) && round3(g.member(first).cos) == -1.0f;
    };
    for (std::size_t k = 0; k < lf.records.size(); ++k) {
        const LoadGroupRecord& rec = lf.records[k];
        out.file.records.push_back(rec);
        out.model.push_back(k);
        if (!level_reversed(rec)) continue;
        if (rec.horizontal()) {
            out.faults.push_back(
                {record_path(path, k),
                 "member " + std::to_string(std::abs(rec.members.front())) +
                     " is level (entered right to left): its loads are a vertical record"});
            continue;
        }
        const bool paired = k + 1 < lf.records.size() && lf.records[k + 1].horizontal() &&
                            lf.records[k + 1].members == rec.members;
        if (paired) {
            out.file.records.push_back(lf.records[++k]);
            out.model.push_back(k);
            continue;
        }
        LoadGroupRecord empty;
        empty.members = rec.members;
        empty.vertical_flag = 0;
        empty.horizontal_flag = 1;
        out.file.records.push_back(empty);
        // The added record points to the vertical one it follows: with a reversed member in record
        // 0 and another member in record 1, model is {0, 0, 1}, and a fault at records[2] is told
        // as records[1].
        out.model.push_back(k);
    }
    return out;
}

ModelFault in_the_model(const ModelFault& f, const LevelRecords& r, const std::string& path) {
    const std::string head = path + ".records[";
    if (f.path.rfind(head, 0) != 0) return f;
    const std::size_t close = f.path.find(']', head.size());
    if (close == std::string::npos) return f;
    const std::size_t k = std::stoul(f.path.substr(head.size(), close - head.size()));
    if (k >= r.model.size()) return f;
    return {record_path(path, r.model[k]) + f.path.substr(close + 1), f.text};
}

}  // namespace kaldex
