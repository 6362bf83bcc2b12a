/*
 * Checks that a file is complete ASCII DXF text and gathers its geometry into a Drawing. read_dxf
 * loads the whole file, rejects it at the first failed check, then lets dxflib parse the text and
 * call Collector for the entities it meets. Lines and points are stored at once, but polyline
 * vertices are buffered until something shows that the polyline is over. The handlers of other
 * entities therefore close a pending polyline first, and read_dxf closes the last one itself.
 * Entities in block definitions and kinds that describe no frame only raise counters.
 */
#include "dxf_reader.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/errors.h"

namespace kaldex {

namespace {

std::string hex(int handle) {
    // A negative handle stands for none and gives an empty string; 26 gives "1A".
    if (handle < 0) return "";
    char buf[24];
    std::snprintf(buf, sizeof buf, "%X", handle);
    return buf;
}

// Fills a Drawing it only refers to, so that Drawing must outlive the collector.
class Collector : public DL_CreationAdapter {
  public:
    explicit Collector(Drawing& d) : d_(d) {}

    // Entities of block definitions are drawn only where a block is inserted, and inserts are
    // not taken apart: they are counted, not read.
    void addBlock(const DL_BlockData&) override {
        close_polyline();
        in_block_ = true;
    }
    void endBlock() override {
        close_polyline();
        in_block_ = false;
    }
    void setVariableInt(const std::string& key, int value, int) override {
        if (key == "$INSUNITS") d_.insunits = value;
    }
    void addLine(const DL_LineData& l) override {
        if (skipped("LINE in a block")) return;
        d_.lines.push_back({layer(), hex(getAttributes().getHandle()), l.x1, l.y1, l.x2, l.y2});
    }
    void addPoint(const DL_PointData& p) override {
        if (skipped("POINT in a block")) return;
        d_.points.push_back({layer(), hex(getAttributes().getHandle()), p.x, p.y});
    }
    void addCircle(const DL_CircleData& c) override {
        if (skipped("CIRCLE in a block")) return;
        d_.points.push_back({layer(), hex(getAttributes().getHandle()), c.cx, c.cy});
    }
    void addPolyline(const DL_PolylineData& p) override {
        if (skipped("polyline in a block")) return;
        in_polyline_ = true;
        // Bit 1 of a polyline's flags means closed.
        closed_ = (p.flags & 1) != 0;
        // Layer and handle are copied now, because by the time the polyline is closed the current
        // attributes may belong to the next entity.
        poly_layer_ = layer();
        poly_handle_ = hex(getAttributes().getHandle());
        vertices_.clear();
    }
    void addVertex(const DL_VertexData& v) override {
        // A polyline inside a block never sets the flag, so its vertices are dropped here.
        if (in_polyline_) vertices_.push_back({v.x, v.y});
    }
    void endSequence() override { close_polyline(); }
    void addArc(const DL_ArcData&) override { other("ARC"); }
    void addText(const DL_TextData&) override { other("TEXT"); }
    void addMText(const DL_MTextData&) override { other("MTEXT"); }
    void addInsert(const DL_InsertData&) override { other("INSERT"); }
    void addEllipse(const DL_EllipseData&) override { other("ELLIPSE"); }
    void addSpline(const DL_SplineData&) override { other("SPLINE"); }
    void addSolid(const DL_SolidData&) override { other("SOLID"); }
    void addHatch(const DL_HatchData&) override { other("HATCH"); }
    void addXLine(const DL_XLineData&) override { other("XLINE"); }
    void addRay(const DL_RayData&) override { other("RAY"); }

    // A polyline ends at the next entity (dxflib reports no end for LWPOLYLINE).
    void close_polyline() {
        if (!in_polyline_) return;
        // Clearing the flag makes a further call do nothing, so callers need not know whether the
        // polyline has already been closed.
        in_polyline_ = false;
        std::size_t n = vertices_.size();
        // Four vertices give 3 segments when open and 4 when closed. A closed polyline of two
        // vertices gives one, as the way back would lie on the same line; fewer than two give
        // none.
        std::size_t segments = n < 2 ? 0 : (closed_ && n > 2 ? n : n - 1);
        for (std::size_t k = 0; k < segments; ++k) {
            const auto& a = vertices_[k];
            // The modulo brings a closed polyline's last segment back to the first vertex.
            const auto& b = vertices_[(k + 1) % n];
            // Handle 2F with three segments gives 2F/1, 2F/2 and 2F/3; a single segment keeps
            // plain 2F.
            std::string h = poly_handle_ + (segments > 1 ? "/" + std::to_string(k + 1) : "");
            d_.lines.push_back({poly_layer_, h, a.first, a.second, b.first, b.second});
        }
    }

  private:
    std::string layer() { return getAttributes().getLayer(); }
    // Ends a polyline in progress; true (and counted) for an entity of a block definition.
    bool skipped(const char* kind) {
        // Comes before the block test, so a pending polyline is stored even when the new entity is
        // not.
        close_polyline();
        if (!in_block_) return false;
        ++d_.other_entities[kind];
        return true;
    }
    void other(const char* kind) {
        close_polyline();
        ++d_.other_entities[kind];
    }
    Drawing& d_;
    bool in_polyline_ = false, closed_ = false, in_block_ = false;
    std::string poly_layer_, poly_handle_;
    std::vector<std::pair<double, double>> vertices_;
};

// The last group of a complete drawing is "0" / "EOF"; a drawing cut short lacks it.
bool ends_with_eof(const std::string& text) {
    std::istringstream in(text);
    std::string line, code, last_code, last_value;
    // DXF text alternates between a line with a group code and a line with its value; this tells
    // which one is due.
    bool value = false;
    while (std::getline(in, line)) {
        // Stripping the carriage return lets files with Windows line ends pass the comparison with
        // EOF.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        std::size_t lead = line.find_first_not_of(" \t");
        line = lead == std::string::npos ? "" : line.substr(lead);
        if (value) {
            // Only whole pairs are remembered, so one blank line after EOF, being half a pair,
            // changes nothing. The code is kept with the value because a text reading EOF has
            // another code than 0.
            last_code = code;
            last_value = line;
        } else {
            code = line;
        }
        value = !value;
    }
    return last_code == "0" && last_value == "EOF";
}

}  // namespace

Drawing read_dxf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // Binary mode hands the bytes over unchanged, which the tests for binary content rely on.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(name + ": file not found");
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // Tested before the search for zero bytes, so a binary DXF gets the advice to save as ASCII
    // rather than the general message.
    if (text.rfind("AutoCAD Binary DXF", 0) == 0)
        throw DataError(name + ": a binary DXF; save the drawing as ASCII DXF");
    if (text.find('\0') != std::string::npos)
        throw DataError(name + ": not a DXF text file (it holds binary data)");
    if (!ends_with_eof(text))
        throw DataError(name + ": the drawing is incomplete (no EOF at its end)");
    Drawing d;
    Collector c(d);
    DL_Dxf dxf;
    // Parses the very text that passed the checks instead of opening the file again.
    std::istringstream stream(text);
    if (!dxf.in(stream, &c)) throw DataError(name + ": not a readable DXF drawing");
    // No entity follows the last one, so a polyline at the end of the drawing would otherwise be
    // lost.
    c.close_polyline();
    return d;
}

}  // namespace kaldex
