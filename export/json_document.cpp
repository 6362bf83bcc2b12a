/*
 * Puts the export together as JSON text, with nlohmann making the short parts and the tables
 * appended by hand. All parts meet in the string out, which write_json_file, write_tables and
 * JsonSink append to in document order. A sink empties that string into the file when a finished
 * row leaves it large enough, so earlier text may already be gone from it. The order of the
 * appends is therefore the order of the file, and nothing can be inserted afterwards.
 */
#include "export/json_document.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "common/frame_checks.h"
#include "common/load_cases.h"
#include "common/output_files.h"
#include "exchange/json_model.h"
#include "exchange/project_reader.h"
#include "export/number_text.h"

namespace kaldex::exporting {

using Json = nlohmann::ordered_json;

namespace {

// The shortest decimal that reads back to v, whole values without a fraction ("85", not
// "85.0").
void append_json_number(std::string& out, float v) {
    // The size limit keeps the cast within the range of long long. 85.0f passes both tests and
    // gives 85, while 2.5f goes on to append_number.
    if (std::trunc(v) == v && std::fabs(v) < 1e15f) {
        append_integer(out, static_cast<long long>(v));
        return;
    }
    append_number(out, v);
}

void append_json_string(std::string& out, std::string_view v) {
    out += '"';
    for (char c : v) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

// One line without spaces. Bytes that are not valid UTF-8 become the replacement character, where
// the default handler would throw.
std::string dumped(const Json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// One table as a JSON array, one row object a line, handed to the file in pieces.
class JsonSink : public RowSink {
  public:
    JsonSink(const Table& t, std::string& out, OutputFile& file)
        : table_(t), out_(out), file_(file) {}
    void integer(long v) override {
        key();
        append_integer(out_, v);
    }
    void number(float v) override {
        key();
        append_json_number(out_, v);
    }
    void text(std::string_view v) override {
        key();
        append_json_string(out_, v);
    }
    // Passing over the column without writing its key is what leaves the cell out of the row's
    // object.
    void blank() override { ++column_; }
    // Expects a row with at least one value, because key() writes the opening brace. The string is
    // handed over between rows, so a piece may be somewhat larger than kPiece.
    void end_row() override {
        out_ += '}';
        column_ = 0;
        in_row_ = false;
        if (out_.size() >= kPiece) {
            file_.write(out_);
            out_.clear();
        }
    }
    long rows() const { return rows_; }

  private:
    // Runs before each value: the first of a row opens and counts the row, later ones add a comma.
    // The name comes from the column position, so values and blanks must arrive in column order;
    // at() throws when a row has more values than the table has columns.
    void key() {
        if (!in_row_) {
            out_ += rows_ == 0 ? "\n   {" : ",\n   {";
            ++rows_;
            in_row_ = true;
        } else {
            out_ += ',';
        }
        append_json_string(out_, table_.columns.at(column_++).name);
        out_ += ':';
    }
    static constexpr std::size_t kPiece = 1 << 18;
    const Table& table_;
    std::string& out_;
    OutputFile& file_;
    std::size_t column_ = 0;
    long rows_ = 0;
    bool in_row_ = false;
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
                              {"section", Unit::section},
                              {"mass", Unit::mass}}) {
        u[name] = unit_text(unit, metric);
    }
    // Written out here because unit_text has no case for a modulus.
    u["modulus"] = metric ? "kgf/m^2" : "lb/ft^2";
    return u;
}

// The model document one level in, without its last line end.
std::string indented(std::string doc) {
    if (!doc.empty() && doc.back() == '\n') doc.pop_back();
    std::string out;
    // JSON escapes line breaks inside strings, so those found here lie between tokens and the
    // added space changes the layout only.
    for (char c : doc) out += c == '\n' ? "\n " : std::string(1, c);
    return out;
}

// Each table begins with a comma, so the enclosing object must already hold a member, as "alpha"
// and "absent_cases" provide. A table that applies but makes no rows is written as [].
void write_tables(const ExportData& d, bool model, std::string& out, OutputFile& file) {
    for (const Table& t : export_tables()) {
        if (t.model != model || !t.in(d)) continue;
        out += ",\n  ";
        append_json_string(out, t.name);
        out += ": [";
        JsonSink sink(t, out, file);
        t.rows(d, sink);
        out += sink.rows() == 0 ? "]" : "\n  ]";
    }
}

}  // namespace

void write_json_file(const ExportData& d, const ProjectModel* input,
                     const std::filesystem::path& folder) {
    const ProjectResults& p = d.project;
    OutputFile file(folder / "kaldex.json");
    std::string out = "{\n \"project\": ";
    out += dumped({{"name", p.geometry.name}, {"date", p.geometry.date}});
    out += ",\n \"units\": " + dumped(units(p.units == UnitSystem::metric));
    if (input) out += ",\n \"input\": " + indented(model_to_json(*input));
    out += ",\n \"model\": {\n  \"E\": ";
    append_json_number(out, p.e);
    out += ",\n  \"alpha\": ";
    append_json_number(out, p.geometry.alpha);
    write_tables(d, true, out, file);
    Json analysed = Json::array();
    for (const CaseResults& c : p.cases) analysed.push_back(kCaseCodes[c.case_index]);
    Json absent = Json::array();
    for (const CaseAbsence& a : p.absent) {
        absent.push_back({{"case", kCaseCodes[a.case_index]}, {"reason", a.reason}});
    }
    out += "\n },\n \"results\": {\n  \"cases\": " + dumped(analysed);
    out += ",\n  \"absent_cases\": " + dumped(absent);
    write_tables(d, false, out, file);
    out += "\n }\n}\n";
    // Sends what the sinks have left in the string, together with the closing braces.
    file.write(out);
    file.close();
}

std::optional<ProjectModel> importable_input(const Config& cfg, std::ostream& notes) {
    ProjectModel m = read_project_model(cfg);
    const std::vector<ModelFault> faults = entry_faults(m.geometry);
    if (faults.empty()) return m;
    notes << "KALDEXXP: the JSON export has no \"input\": the entry screens would refuse the "
             "project ("
          << faults.front().line();
    // With three faults the line quotes the first and adds "and 2 more".
    if (faults.size() > 1) notes << " and " << faults.size() - 1 << " more";
    notes << "), so kaldex import could not read it back\n";
    return std::nullopt;
}

}  // namespace kaldex::exporting
