// Times the importer's refusals of drawings far beyond the suite and the import of a drawing at
// its limits, each the median of 5 runs from the drawing's bytes: 100,000 lines on a section
// layer refused by their count, a 100,000-character line refused before dxflib reads it (both
// within 1 s), and a frame of 528 lines in 88 storeys whose beams are single lines over the middle
// column top (T-junctions) and whose panels carry crossing braces, among 100,000 lines on a layer
// of notes, with --split (1 s).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "exchange/dxf_reader.h"
#include "exchange/frame_from_drawing.h"

namespace {

using namespace kaldex;

std::string line(const char* layer, double x1, double y1, double x2, double y2) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "0\nLINE\n8\n%s\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n", layer, x1,
                  y1, x2, y2);
    return buf;
}
std::string drawing(const std::string& entities) {
    return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

double median_ms(const std::function<void()>& step) {
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The frame of a drawing, or the refusal's text.
std::string import(const std::string& text, bool split) {
    try {
        DrawingSettings s;
        s.split = split;
        ImportedFrame f = frame_from_drawing(read_dxf_text(text, "bench.dxf"), s, "bench.dxf");
        return std::to_string(f.geometry.nj()) + " joints, " + std::to_string(f.geometry.nm()) +
               " members";
    } catch (const DataError& e) {
        return e.what();
    }
}

}  // namespace

int main() {
    struct Case {
        const char* what;
        std::string text;
        bool split;
        double target_ms;
    };
    std::string many;
    for (int k = 0; k < 100'000; ++k) many += line("SECTION-30x40", k, 0, k + 1, 0);
    const std::string wide = drawing(line("SECTION-30x40", 0, 0, 1, 0) + "0\nLINE\n8\nNOTES\n10\n" +
                                     std::string(100'000, '1') + "\n0\nENDSEC\n0\nEOF\n");
    // 3 columns a storey, the beam drawn as one line over them, a crossing pair of braces in
    // the first panel: 88 storeys of 6 lines give 792 members and 355 joints.
    std::string grid;
    for (int storey = 0; storey < 88; ++storey) {
        const double y0 = 3.0 * storey, y1 = y0 + 3;
        for (double x : {0.0, 5.0, 10.0}) grid += line("SECTION-30x40", x, y0, x, y1);
        grid += line("SECTION-30x60", 0, y1, 10, y1);
        grid += line("PROPS-A0.001-I1e-6", 0, y0, 5, y1) + line("PROPS-A0.001-I1e-6", 5, y0, 0, y1);
    }
    for (int k = 0; k < 100'000; ++k) grid += line("NOTES", 20 + k, 0, 21 + k, 1);
    grid +=
        "0\nPOINT\n8\nFIXED\n10\n0\n20\n0\n0\nPOINT\n8\nFIXED\n10\n5\n20\n0\n"
        "0\nPOINT\n8\nFIXED\n10\n10\n20\n0\n";
    const Case cases[] = {
        {"100,000 lines on a section layer", drawing(many), false, 1000},
        {"a line of 100,000 characters", wide, false, 1000},
        {"88 storeys with T-junctions and crossings", drawing(grid), true, 1000},
    };
    int status = 0;
    for (const Case& c : cases) {
        std::string said;
        const double ms = median_ms([&] { said = import(c.text, c.split); });
        std::printf("import: %s: %.1f ms (target %.0f ms): %.70s\n", c.what, ms, c.target_ms,
                    said.c_str());
        if (ms > c.target_ms) status = 1;
    }
    return status;
}
