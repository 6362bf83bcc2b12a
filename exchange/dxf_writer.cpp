/*
 * Builds the DXF text of a frame: member lines, joint and support points, numbers, support symbols
 * and result polylines. The layer names are gathered first, because the layer table comes before
 * the entities and states its size at the start. dxflib writes to a file, so the drawing goes to a
 * scratch file that is closed, read back into a string and removed. A member's section and
 * releases go into its layer name through member_layer, which serves both the table and the line
 * itself so that the two agree.
 */
#include "dxf_writer.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "common/errors.h"
#include "layer_names.h"

namespace kaldex {

namespace {

std::string member_layer(const Geometry& g, const Member& m) {
    SectionLayer s;
    // Section numbers run through the rectangular sections first and continue in the others: with
    // 3 rectangular ones, section 5 is index 5 - 3 - 1 = 1 of the others. A number beyond both
    // lists makes at() throw.
    if (m.section <= g.nrs()) {
        const RectangularSection& r = g.rectangular.at(static_cast<std::size_t>(m.section - 1));
        s.b = r.b;
        s.h = r.h;
    } else {
        const OtherSection& o = g.other.at(static_cast<std::size_t>(m.section - g.nrs() - 1));
        s.rectangular = false;
        s.area = o.area;
        s.inertia = o.inertia;
    }
    s.release_j = m.release_j;
    s.release_k = m.release_k;
    return section_layer_name(s);
}

struct Writer {
    DL_Dxf dxf;
    // Borrowed from the caller, who must keep the file writer alive as long as this struct is
    // used.
    DL_WriterA& dw;
    void line(const std::string& layer, double x1, double y1, double x2, double y2) {
        // Colour 256 means by layer, so entities show the colour given in the layer table.
        dxf.writeLine(dw, DL_LineData(x1, y1, 0, x2, y2, 0),
                      DL_Attributes(layer, 256, -1, "BYLAYER", 1.0));
    }
    void point(const std::string& layer, double x, double y) {
        dxf.writePoint(dw, DL_PointData(x, y, 0), DL_Attributes(layer, 256, -1, "BYLAYER", 1.0));
    }
    void text(const std::string& layer, double x, double y, double height, const std::string& t) {
        dxf.writeText(dw, DL_TextData(x, y, 0, x, y, 0, height, 1, 0, 0, 0, t, "STANDARD", 0),
                      DL_Attributes(layer, 256, -1, "BYLAYER", 1.0));
    }
};

// A small symbol under the joint: a triangle for a hinge, a triangle on a line for a roller
// (turned for ROLLER-Y), a hatched base for a fixed end.
void support_symbol(Writer& w, const Restraint& r, double x, double y, double s) {
    const std::string layer = kSupportSymbolLayer;
    bool fixed_rotation = r.code[2] == 1;
    // The fully fixed case is taken first; past it, two held directions can only mean a hinge.
    if (r.code[0] && r.code[1] && fixed_rotation) {
        w.line(layer, x - s, y, x + s, y);
        for (int k = 0; k < 4; ++k) {
            // Spreads four strokes evenly over the base: for x = 0 and s = 3 they start at -3, -1,
            // 1 and 3.
            double a = x - s + k * (2 * s / 3);
            w.line(layer, a, y, a - s / 3, y - s / 2);
        }
        return;
    }
    if (!r.code[0] && !r.code[1]) {  // rotation held only: a small square
        w.line(layer, x - s / 2, y - s / 2, x + s / 2, y - s / 2);
        w.line(layer, x + s / 2, y - s / 2, x + s / 2, y + s / 2);
        w.line(layer, x + s / 2, y + s / 2, x - s / 2, y + s / 2);
        w.line(layer, x - s / 2, y + s / 2, x - s / 2, y - s / 2);
        return;
    }
    // Y held: triangle below; X only held: triangle to the left.
    double dx = r.code[1] ? 0 : -1, dy = r.code[1] ? -1 : 0;
    // (dx, dy) points from the joint to the base and (px, py) lies across it, so one set of
    // formulas draws both orientations. With Y held, the joint at the origin and s = 2, the base
    // runs from (1, -2) to (-1, -2).
    double px = -dy, py = dx;  // across the triangle's base
    double bx = x + dx * s, by = y + dy * s;
    w.line(layer, x, y, bx + px * s / 2, by + py * s / 2);
    w.line(layer, x, y, bx - px * s / 2, by - py * s / 2);
    w.line(layer, bx + px * s / 2, by + py * s / 2, bx - px * s / 2, by - py * s / 2);
    // Exactly one held direction makes a roller. Its line lies a quarter of s beyond the base and
    // is 1.4 s long, wider than the base of length s.
    if (r.code[0] != r.code[1]) {  // a roller: the line it rolls on
        double rx = bx + dx * s / 4, ry = by + dy * s / 4;
        w.line(layer, rx + px * s * 0.7, ry + py * s * 0.7, rx - px * s * 0.7, ry - py * s * 0.7);
    }
}

std::string free_text(int n) {
    return std::to_string(n);
}

}  // namespace

std::string frame_dxf(const Geometry& g, bool metric, const std::vector<ResultLayer>& results) {
    // Process number and random number together keep runs at the same time, and repeated calls in
    // one run, from sharing a scratch file.
    std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                    (".kaldex-dxf-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(std::random_device{}()) + ".dxf");
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (std::size_t j = 0; j < g.joints.size(); ++j) {
        const Joint& p = g.joints[j];
        // Seeded from the first joint, so the distance of the frame from the origin does not
        // enlarge the text.
        if (j == 0) xmin = xmax = p.x, ymin = ymax = p.y;
        xmin = std::min<double>(xmin, p.x), xmax = std::max<double>(xmax, p.x);
        ymin = std::min<double>(ymin, p.y), ymax = std::max<double>(ymax, p.y);
    }
    // The lower limit keeps text and symbols above zero size for a single joint or an empty frame.
    // An extent of 30 gives text 0.5 high and symbols of 0.6.
    double extent = std::max({xmax - xmin, ymax - ymin, 1e-3});
    double text_height = extent / 60, symbol = extent / 50;

    std::vector<std::string> layers;
    // Keeps the names in order of first use and lists each once, since many members share a layer
    // and the table needs one entry for it.
    auto add_layer = [&](const std::string& n) {
        if (std::find(layers.begin(), layers.end(), n) == layers.end()) layers.push_back(n);
    };
    for (const Member& m : g.members) add_layer(member_layer(g, m));
    for (const Restraint& r : g.restraints) {
        std::string n = support_layer_name(r.code);
        // An empty name means that the restraint gets no layer; the drawing loop below skips the
        // same restraints.
        if (!n.empty()) add_layer(n);
    }
    for (const char* n : {kJointLayer, kJointNumberLayer, kMemberNumberLayer, kSupportSymbolLayer})
        add_layer(n);
    for (const ResultLayer& r : results) add_layer(r.name);
    {
        // The writer is closed and destroyed within this block, so the whole text is in the file
        // before it is read back.
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(scratch.c_str(), DL_Codes::AC1009));
        if (!dw) throw WriteError(scratch.string() + ": cannot write the drawing");
        Writer w{DL_Dxf(), *dw};
        dxf.writeHeader(*dw);
        // writeHeader leaves the header section open, so the unit variable has to be added before
        // sectionEnd.
        dw->dxfString(9, "$INSUNITS");
        // In $INSUNITS 6 stands for metres and 2 for feet; the coordinates themselves are written
        // as they are.
        dw->dxfInt(70, metric ? 6 : 2);
        dw->sectionEnd();
        dw->sectionTables();
        // One more than the list, for layer 0, which is written separately just below.
        dw->tableLayers(static_cast<int>(layers.size()) + 1);
        dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, -1, "CONTINUOUS", 1.0));
        for (std::size_t k = 0; k < layers.size(); ++k) {
            // Colour 7 applies unless a result layer or one of the fixed annotation layers
            // replaces it; the later tests win.
            int colour = 7;
            for (const ResultLayer& r : results)
                if (r.name == layers[k]) colour = r.colour;
            if (layers[k] == kJointNumberLayer) colour = 3;
            if (layers[k] == kMemberNumberLayer) colour = 5;
            if (layers[k] == kSupportSymbolLayer) colour = 2;
            dxf.writeLayer(*dw, DL_LayerData(layers[k], 0),
                           DL_Attributes("", colour, -1, "CONTINUOUS", 1.0));
        }
        dw->tableEnd();
        dw->sectionEnd();
        dw->sectionEntities();
        // Members and joints are counted from 1, so the loop index is also the number written
        // beside them.
        for (int i = 1; i <= g.nm(); ++i) {
            const Member& m = g.member(i);
            const Joint& a = g.joint(m.jj);
            const Joint& b = g.joint(m.jk);
            w.line(member_layer(g, m), a.x, a.y, b.x, b.y);
            // Set off from the member's midpoint by a third of the text height, so the number does
            // not start on the line.
            w.text(kMemberNumberLayer, (a.x + b.x) / 2.0 + text_height / 3,
                   (a.y + b.y) / 2.0 + text_height / 3, text_height, free_text(i));
        }
        for (int j = 1; j <= g.nj(); ++j) {
            const Joint& p = g.joint(j);
            w.point(kJointLayer, p.x, p.y);
            w.text(kJointNumberLayer, p.x + text_height / 2, p.y - 1.5 * text_height, text_height,
                   free_text(j));
        }
        for (const Restraint& r : g.restraints) {
            const Joint& p = g.joint(r.joint);
            std::string n = support_layer_name(r.code);
            if (n.empty()) continue;
            w.point(n, p.x, p.y);
            support_symbol(w, r, p.x, p.y, symbol);
        }
        for (const ResultLayer& r : results) {
            for (const auto& poly : r.polylines) {
                // A polyline of n points gives n - 1 lines. Writing k + 1 < size rather than k <
                // size - 1 keeps an empty one from wrapping the unsigned size round.
                for (std::size_t k = 0; k + 1 < poly.size(); ++k)
                    w.line(r.name, poly[k].first, poly[k].second, poly[k + 1].first,
                           poly[k + 1].second);
            }
        }
        dw->sectionEnd();
        dw->dxfEOF();
        dw->close();
    }
    std::ifstream in(scratch, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Removed before the check, so the error thrown there leaves no scratch file behind.
    std::filesystem::remove(scratch);
    if (!in && text.str().empty())
        throw WriteError(scratch.string() + ": cannot read the drawing back");
    return text.str();
}

}  // namespace kaldex
