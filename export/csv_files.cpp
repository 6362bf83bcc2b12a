#include "export/csv_files.h"

#include "common/errors.h"
#include "export/number_text.h"
#include "export/output_folder.h"

namespace kaldex::exporting {

namespace {

class CsvSink : public RowSink {
  public:
    explicit CsvSink(std::string& out) : out_(out) {}
    void integer(long v) override {
        separate();
        out_ += std::to_string(v);
    }
    void number(float v) override {
        separate();
        append_number(out_, v);
    }
    void text(std::string_view v) override {
        separate();
        if (v.find_first_of(",\"\r\n") == std::string_view::npos) {
            out_ += v;
            return;
        }
        out_ += '"';
        for (char c : v) {
            if (c == '"') out_ += '"';
            out_ += c;
        }
        out_ += '"';
    }
    void blank() override { separate(); }
    void end_row() override {
        out_ += "\r\n";
        first_ = true;
    }

  private:
    void separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    std::string& out_;
    bool first_ = true;
};

}  // namespace

std::string csv_text(const Table& t, const ExportData& d) {
    std::string out;
    CsvSink sink(out);
    for (const Column& c : t.columns) sink.text(heading(c, d.project.metric));
    sink.end_row();
    t.rows(d, sink);
    return out;
}

void write_csv_files(const ExportData& d, const std::filesystem::path& folder) {
    for (const Table& t : export_tables()) {
        write_whole_file(folder / (std::string(t.name) + ".csv"), csv_text(t, d));
    }
}

}  // namespace kaldex::exporting
