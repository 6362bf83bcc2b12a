#include "export/json_document.h"

#include <cmath>
#include <cstdint>

#include "common/load_cases.h"
#include "export/number_text.h"
#include "export/output_folder.h"

namespace kaldex::exporting {

using Json = nlohmann::ordered_json;

namespace {

// The shortest decimal that reads back to v: whole values without a fraction ("85", not
// "85.0"), the others as the double nearest to the float's shortest text.
Json json_number(float v) {
    if (std::trunc(v) == v && std::fabs(v) < 1e15f) return static_cast<std::int64_t>(v);
    return shortest_double(v);
}

class JsonSink : public RowSink {
  public:
    JsonSink(const Table& t, Json& rows) : table_(t), rows_(rows) {}
    void integer(long v) override { row_[key()] = v; }
    void number(float v) override { row_[key()] = json_number(v); }
    void text(std::string_view v) override { row_[key()] = std::string(v); }
    void blank() override { ++column_; }
    void end_row() override {
        rows_.push_back(std::move(row_));
        row_ = Json::object();
        column_ = 0;
    }

  private:
    const char* key() { return table_.columns.at(column_++).name; }
    const Table& table_;
    Json& rows_;
    Json row_ = Json::object();
    std::size_t column_ = 0;
};

Json units(bool metric) {
    Json u = Json::object();
    u["system"] = metric ? "metric" : "English";
    for (auto [name, unit] : {std::pair{"length", Unit::length},
                              {"force", Unit::force},
                              {"moment", Unit::moment},
                              {"distributed", Unit::intensity},
                              {"area", Unit::area},
                              {"inertia", Unit::inertia},
                              {"angle", Unit::angle},
                              {"curvature", Unit::per_length},
                              {"section", Unit::section}}) {
        u[name] = unit_text(unit, metric);
    }
    u["modulus"] = metric ? "kgf/m^2" : "lb/ft^2";
    return u;
}

}  // namespace

Json json_document(const ExportData& d) {
    const ProjectResults& p = d.project;
    Json doc = Json::object();
    doc["project"] = {{"name", p.geometry.name}, {"date", p.geometry.date}};
    doc["units"] = units(p.metric);
    Json model = Json::object();
    model["E"] = json_number(p.e);
    model["alpha"] = json_number(p.geometry.alpha);
    Json results = Json::object();
    Json analysed = Json::array();
    for (const CaseResults& c : p.cases) analysed.push_back(load_case(c.case_index).code);
    results["cases"] = analysed;
    Json absent = Json::array();
    for (const CaseAbsence& a : p.absent) {
        absent.push_back({{"case", load_case(a.case_index).code}, {"reason", a.reason}});
    }
    results["absent_cases"] = absent;
    for (const Table& t : export_tables()) {
        Json rows = Json::array();
        JsonSink sink(t, rows);
        t.rows(d, sink);
        (t.model ? model : results)[t.name] = std::move(rows);
    }
    doc["model"] = std::move(model);
    doc["results"] = std::move(results);
    return doc;
}

void write_json_file(const ExportData& d, const std::filesystem::path& folder) {
    write_whole_file(
        folder / "kaldex.json",
        json_document(d).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace kaldex::exporting
