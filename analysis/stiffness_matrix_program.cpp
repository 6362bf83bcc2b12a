#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "analysis/analysis_programs.h"
#include "analysis/analysis_screen.h"
#include "analysis/band_factorization.h"
#include "analysis/band_store.h"
#include "analysis/band_window.h"
#include "analysis/equation_table.h"
#include "analysis/member_stiffness.h"
#include "analysis/stored_values.h"
#include "common/errors.h"
#include "common/file_set.h"
#include "common/geometry.h"
#include "common/project_files.h"

namespace kaldex::analysis {

namespace {

constexpr const char* kSingular = "SINGULAR MATRIX  *** VERIFY GEOMETRY ***";

// Rows past the band area start on disk as zeros, written a band area at a time.
void prepare_disk_rows(Screen& s, BandFile& disk, const BandWindow& band) {
    const long nf = band.rows(), nb = band.width();
    const long chunk = band.capacity();
    std::vector<float> zeros(static_cast<std::size_t>(chunk * nb), 0.0f);
    long written = band.capacity();
    ProgressLine progress("Accessing Virtual Memory", "---> ", nf);
    for (long n = band.capacity() + 1; n <= nf; ++n) {
        progress.show(s, n);
        if (n - written == chunk || n == nf) {
            disk.write_rows(
                written + 1,
                std::span<const float>(zeros.data(), static_cast<std::size_t>((n - written) * nb)));
            written = n;
        }
    }
}

// A member's terms must be storable before they are added to the band: the band is stored.
void check_member(const MemberStiffness& k, const Member& mem, int m, const Geometry& g,
                  const ProjectFile& geometry) {
    for (int i = 0; i < 6; ++i) {
        if (first_unstorable(std::span<const float>(k.k[i] + i, 6 - i)) == 6u - i) continue;
        throw DataError(geometry.display + ": member " + std::to_string(m) +
                        " gives a stiffness that cannot be stored (E = " + shown(g.e) +
                        ", L = " + shown(mem.length) + ", A = " + shown(mem.area) +
                        ", I = " + shown(mem.inertia) + ")");
    }
}

// Checks every value on its way to BANDFACT.DAT: sums of storable terms, or the factor of a
// frame that is nearly a mechanism, can still pass what MBF holds, and that is the geometry's
// fault, not the file's. The band file refuses such a value before anything changes, so only a
// refused write is looked at again, to say whose fault it is.
class CheckedRows : public RowStore {
  public:
    CheckedRows(RowStore& rows, const ProjectFile& geometry, float e)
        : RowStore(rows.width()), rows_(rows), geometry_(geometry), e_(e) {}
    void read_rows(long first, std::span<float> rows) override { rows_.read_rows(first, rows); }
    void write_rows(long first, std::span<const float> rows) override {
        try {
            rows_.write_rows(first, rows);
        } catch (const WriteError&) {
            check(rows);
            throw;
        }
    }
    void read_values(long first, std::span<float> values) override {
        rows_.read_values(first, values);
    }
    void write_values(long first, std::span<const float> values) override {
        try {
            rows_.write_values(first, values);
        } catch (const WriteError&) {
            check(values);
            throw;
        }
    }

  private:
    void check(std::span<const float> values) const {
        if (first_unstorable(values) == values.size()) return;
        throw DataError(geometry_.display +
                        ": the stiffness matrix of the frame (E = " + shown(e_) +
                        ") holds a value that cannot be stored; verify E, the sections and the "
                        "supports");
    }
    RowStore& rows_;
    const ProjectFile& geometry_;
    float e_;
};

}  // namespace

ProgramName stiffness_matrix_program(Environment& env) {
    Screen s(env.console, env.config);
    analysis_banner(s, 5, "*** MATRIX GENERATION AND FACTORIZATION OF PLANE FRAMED STRUCTURES ***",
                    11);
    s.newline(2);

    const ProjectFile geometry = geometry_file(env.config);
    const Geometry g = read_geometry(geometry, GeometryExtent::members);
    project_heading(s);
    s.project_line(g.name);
    s.newline(2);
    s.rule('~', 79);

    if (g.nb > kWidestBand) {
        throw DataError(geometry.display + ": half-bandwidth " + std::to_string(g.nb) +
                        " is above " + std::to_string(kWidestBand) +
                        " (end joints of a member differ by more than " +
                        std::to_string(kWidestJointDifference) + "); renumber the joints");
    }
    // A frame imported from a drawing has no modulus until one is given: without it every
    // stiffness is 0 and the frame would be called singular, which points at the geometry.
    if (g.e == 0)
        throw DataError(geometry.display +
                        ": the modulus of elasticity is 0; give it with kaldex import --model "
                        "SIDE.json or in KALDEXGM");
    const long nf = g.nf();
    if (nf < 1) {
        // Nothing is free to move: there is no matrix to factorize.
        s.line(kSingular);
        env.exit_status = kExitSingularFrame;
        return programs::kNone;
    }
    const float e = g.e * env.config.units_factor();
    BandWindow band(nf, g.nb);
    const ProjectFile band_file = band_factor_file(env.config);
    std::optional<BandFile> disk;
    std::optional<CheckedRows> checked;
    if (!band.fits()) {
        disk.emplace(band_file, g.nb);
        checked.emplace(*disk, geometry, g.e);
        prepare_disk_rows(s, *disk, band);
        disk->open_element_view();
        s.newline();
    }

    const std::vector<int> equation = equation_numbers(g);
    ProgressLine generating("Generating Stiffness Matrix", "--->", g.nm());
    for (int m = 1; m <= g.nm(); ++m) {
        generating.show(s, m);
        const Member& mem = g.member(m);
        const MemberStiffness k = member_stiffness(mem, e);
        check_member(k, mem, m, g, geometry);
        assemble_member(k, member_freedoms(mem), equation, band, checked ? &*checked : nullptr);
    }

    if (disk) {
        disk->close_element_view();
    } else {
        disk.emplace(band_file, g.nb);
        checked.emplace(*disk, geometry, g.e);
    }
    s.newline();
    ProgressLine processing("Processing Band Matrix", "--->", nf);
    const long failed = factorize_band(band, &*checked, [&](long i) { processing.show(s, i); });
    if (failed != 0) {
        s.line(kSingular);
        env.exit_status = kExitSingularFrame;
        return programs::kNone;
    }
    s.newline(2);
    s.line("Storing Band Matrix");
    band.store(*checked);
    disk->flush();
    disk.reset();
    // Rows past NF that an earlier, larger frame left go: the factor is exactly NF rows, as
    // its readers require (a file already of that length is left as it is).
    const std::uintmax_t factor_size =
        static_cast<std::uintmax_t>(nf) * static_cast<unsigned>(g.nb) * 4;
    std::error_code ec;
    if (std::filesystem::file_size(band_file.path, ec) != factor_size || ec) {
        ec.clear();
        std::filesystem::resize_file(band_file.path, factor_size, ec);
    }
    if (ec) throw WriteError(band_file.display + ": cannot write: " + ec.message());

    // The equation table and the factor's record of derived files are saved together, without
    // a flush: a power cut shows as a damaged file, never as a valid one with wrong values.
    FileSet saved(env.config);
    saved.replace(equation_table_file(env.config), equation_table_text(equation));
    saved.record_in_place(band_file);
    saved.commit();
    return programs::kFixedEndActions;
}

}  // namespace kaldex::analysis
