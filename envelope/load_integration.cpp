#include "envelope/load_integration.h"

#include <cstdlib>
#include <cstring>

#include "common/envelope_files.h"
#include "common/errors.h"
#include "common/file_limits.h"
#include "common/files.h"
#include "common/float_store.h"
#include "common/geometry.h"
#include "common/numfmt.h"
#include "common/project_files.h"
#include "common/screen.h"
#include "envelope/banner.h"

namespace kaldex::envelope {

// The whole file is replaced in one step (records past NM kept as they were), so a stop never
// leaves some members with the new station loads and the rest with the old.
void write_station_loads(const Config& cfg, int nm, const CaseStationLoads& cases) {
    const ProjectFile f = equiv_file(cfg);
    const std::uintmax_t largest = std::uintmax_t{kMaxMembers} * kEquivValues * 4;
    std::string bytes = holds_data(f) ? read_file_within(f, largest) : std::string();
    std::vector<float> all(static_cast<std::size_t>(nm) * kEquivValues);
    if (!bytes.empty())
        RecordFile(f, kEquivValues * 4, RecordFile::Mode::read_only).read_floats(1, all);
    for (int c = 1; c <= kCases; ++c) {
        if (!cases[c] || equiv_slot(c) == 0) continue;
        const std::vector<StationLoads>& s = *cases[c];
        for (int m = 0; m < nm; ++m) {
            for (int k = 0; k < kStations; ++k) {
                all[static_cast<std::size_t>(m * kEquivValues + (equiv_slot(c) - 1) * kStations +
                                             k)] = s.at(m)[k];
            }
        }
    }
    if (bytes.size() < all.size() * 4) bytes.resize(all.size() * 4, '\0');
    for (std::size_t i = 0; i < all.size(); ++i) {
        const MbfBytes b = stored_mbf(all[i], f.display);
        std::memcpy(bytes.data() + 4 * i, b.data(), 4);
    }
    replace_file(f, bytes);
}

namespace {

void case_line(Screen& s, int c) {
    s.at(5, "CASE : ");
    s.text(load_case(c).integration_title);
}

// Lumps every record of a case, showing one progress line per loaded member (the second
// record of an inclined group names the same members and is not counted again).
std::vector<StationLoads> lump_case(Screen& s, int c, int nlm, LoadFileReader& in,
                                    const IntegrationFrame& frame, const UnitFactors& f) {
    std::vector<StationLoads> loads(static_cast<std::size_t>(frame.nm()), StationLoads{});
    int counted = 0, previous_first = 0;
    while (!in.at_end()) {
        LoadGroupRecord r = in.next_record();
        if (r.members.empty()) continue;
        if (r.members.front() != previous_first) {
            for (std::size_t i = 0; i < r.members.size(); ++i) {
                ++counted;
                case_line(s, c);
                s.at(39, "Member :" + free_int(counted) + "--->" + free_int(nlm));
                s.cursor_up(0);
            }
        }
        lump_record(frame, r, f, loads);
        previous_first = r.members.front();
    }
    return loads;
}

// Station loads beyond what the binary form holds come from the case's loads: the load file is
// named, and nothing is written.
void check_storable(const std::vector<StationLoads>& loads, const ProjectFile& from) {
    for (const StationLoads& member : loads) {
        for (float v : member) {
            try {
                (void)mbf_from_float(v);
            } catch (const DataError&) {
                throw DataError(from.display +
                                ": its loads give station loads that cannot be stored");
            }
        }
    }
}

}  // namespace

ProgramName load_integration(Environment& env) {
    const Config& cfg = env.config;
    const UnitFactors f = unit_factors(cfg);
    Screen s(env.console, cfg);
    Geometry g = read_geometry(geometry_file(cfg), GeometryExtent::joints);
    show_banner(s, {true, "*** LOAD INTEGRATION OF PLANE FRAMED STRUCTURES ***", 14, 35}, g.name);
    const IntegrationFrame frame = integration_frame(g, f);

    // Everything is lumped before anything is written, so a damaged load file leaves
    // EQUIV.DAT and ENVELOPE.INF as they were.
    CaseStationLoads lumped;
    EnvelopeRecord has_data{};
    for (int c = 1; c <= kCases; ++c) {
        s.rule('~', 78);
        case_line(s, c);
        auto members = read_point_file(point_file(cfg, c), g.nm());
        int nlm = members ? static_cast<int>(members->size()) : 0;
        bool temperature = c == kTemperatureCase;
        LoadFileReader in(load_file(cfg, c), temperature, g.nj(), g.nm());
        if (in.empty()) {
            s.line_at(39, "DOESN'T EXIST");
            continue;
        }
        s.newline();
        s.cursor_up(1);
        has_data[c - 1] = 1;
        if (temperature) {
            case_line(s, c);
            s.newline();
            continue;
        }
        lumped[c] = lump_case(s, c, nlm, in, frame, f);
        check_storable(*lumped[c], load_file(cfg, c));
        s.newline();
    }
    write_station_loads(cfg, g.nm(), lumped);
    write_envelope_record(cfg, kEnvelopeCaseFlagsRecord, has_data);
    return programs::kEnvelopeMenu;
}

}  // namespace kaldex::envelope
