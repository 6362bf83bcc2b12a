/*
 * Writes each table of the export as CSV text in an asynchronous task of its own. A table's row
 * function pushes cells into a ConvertingSink, which scales the numbers and passes them to a
 * CsvSink; that one appends to a string handed to the table's OutputFile in pieces. The tasks
 * refer to the caller's data and units, so they must all end before write_csv_files does.
 */
#include "export/csv_files.h"

#include <exception>
#include <functional>
#include <future>

#include "common/errors.h"
#include "common/output_files.h"
#include "export/csv_units.h"
#include "export/number_text.h"

namespace kaldex::exporting {

namespace {

class CsvSink : public RowSink {
  public:
    // With a flush function, the text is handed on in pieces as it grows.
    explicit CsvSink(std::string& out, std::function<void(std::string&)> flush = {})
        : out_(out), flush_(std::move(flush)) {}
    void integer(long v) override {
        separate();
        append_integer(out_, v);
    }
    void number(float v) override {
        separate();
        append_number(out_, v);
    }
    void text(std::string_view v) override {
        separate();
        // Only a cell with a comma, quote or line break is quoted, and quotes inside it are
        // doubled: a "b", c becomes "a ""b"", c".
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
        // The text is handed on only between rows, once it has reached 262144 bytes. The callback
        // must empty the string, or the next flush would write the same rows again.
        if (flush_ && out_.size() >= kPiece) flush_(out_);
    }

  private:
    // Runs before every cell, so a comma stands between cells but not at the start of a row. A
    // blank cell is this call alone: 1, blank, 2 gives 1,,2.
    void separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    static constexpr std::size_t kPiece = 1 << 18;
    std::string& out_;
    std::function<void(std::string&)> flush_;
    bool first_ = true;
};

void write_table(const Table& t, const ExportData& d, CsvSink& sink, const Units& units) {
    std::vector<double> factors;
    for (const Column& c : t.columns) {
        const ColumnUnit u = column_unit(c, units);
        sink.text(u.heading);
        factors.push_back(u.factor);
    }
    // The headings went straight to the plain sink; only the data rows pass through the factors,
    // which are matched by position. A row function must therefore give its cells, blanks
    // included, in the order of t.columns.
    sink.end_row();
    ConvertingSink converted(sink, std::move(factors));
    t.rows(d, converted);
}

}  // namespace

void write_csv_files(const ExportData& d, const std::filesystem::path& folder, UnitChoice units) {
    const Units shown(d.project.units, units);
    // The tables are independent files: each is written by a task of its own.
    std::vector<std::future<void>> running;
    for (const Table& t : export_tables()) {
        if (!t.in(d)) continue;
        running.push_back(std::async(std::launch::async, [&d, &folder, &t, &shown] {
            std::string piece;
            OutputFile file(folder / (std::string(t.name) + ".csv"));
            CsvSink sink(piece, [&](std::string& text) {
                file.write(text);
                text.clear();
            });
            write_table(t, d, sink, shown);
            // Writes what is left after the last flush, which is the whole table when it is small.
            file.write(piece);
            file.close();
        }));
    }
    // Every task is waited for even after a failure. The first failure in table order is rethrown,
    // later ones are dropped.
    std::exception_ptr failure;
    for (auto& r : running) {
        try {
            r.get();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace kaldex::exporting
