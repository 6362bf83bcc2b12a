#include "dxf_reader.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cstdio>
#include <istream>
#include <optional>
#include <streambuf>

#include "common/errors.h"
#include "common/geometry.h"
#include "layer_names.h"
#include "model_file.h"

namespace kaldex {

namespace {

// Kinds of ignored entities counted by name, at most.
constexpr std::size_t kMostKinds = 1000;
// Vertices of one polyline kept: enough for one more segment than the members of a frame.
constexpr std::size_t kKeptVertices = kMaxMembers + 2;

std::string hex(int handle) {
    // A negative handle stands for none and gives an empty string; 26 gives "1A".
    if (handle < 0) return "";
    char buf[24];
    std::snprintf(buf, sizeof buf, "%X", handle);
    return buf;
}

class Collector : public DL_CreationAdapter {
  public:
    Collector(Drawing& d, DrawingLayers kept) : d_(d), every_layer_(kept == DrawingLayers::all) {}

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
        if (skipped("LINE in a block") || elsewhere("LINE", LayerMeaning::Kind::section)) return;
        if (beyond_the_members()) return;
        d_.lines.push_back({layer(), hex(getAttributes().getHandle()), l.x1, l.y1, l.x2, l.y2});
    }
    void addPoint(const DL_PointData& p) override {
        if (skipped("POINT in a block") || elsewhere("POINT", LayerMeaning::Kind::support)) return;
        d_.points.push_back({layer(), hex(getAttributes().getHandle()), p.x, p.y});
    }
    void addCircle(const DL_CircleData& c) override {
        if (skipped("CIRCLE in a block") || elsewhere("POINT", LayerMeaning::Kind::support)) return;
        d_.points.push_back({layer(), hex(getAttributes().getHandle()), c.cx, c.cy});
    }
    void addPolyline(const DL_PolylineData& p) override {
        if (skipped("polyline in a block")) return;
        in_polyline_ = true;
        closed_ = (p.flags & 1) != 0;
        poly_layer_ = layer();
        poly_handle_ = hex(getAttributes().getHandle());
        vertices_.clear();
    }
    void addVertex(const DL_VertexData& v) override {
        if (!in_polyline_) return;
        // Segments beyond the members a frame may have are only counted: their vertices are
        // not kept either.
        if (vertices_.size() < kKeptVertices)
            vertices_.push_back({v.x, v.y});
        else
            ++vertices_beyond_;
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
        in_polyline_ = false;
        const std::size_t kept = vertices_.size();
        const std::size_t n = kept + vertices_beyond_;
        vertices_beyond_ = 0;
        std::size_t segments = n < 2 ? 0 : (closed_ && n > 2 ? n : n - 1);
        for (std::size_t k = 0; k < segments; ++k) {
            if (!meant_for(poly_layer_, LayerMeaning::Kind::section)) {
                count_elsewhere("LINE", poly_layer_);
                continue;
            }
            const std::size_t next = (k + 1) % n;
            if (k >= kept || next >= kept) {
                ++d_.lines_beyond;
                continue;
            }
            if (beyond_the_members()) continue;
            const auto& a = vertices_[k];
            const auto& b = vertices_[next];
            std::string h = poly_handle_ + (segments > 1 ? "/" + std::to_string(k + 1) : "");
            d_.lines.push_back({poly_layer_, h, a.first, a.second, b.first, b.second});
        }
    }

  private:
    std::string layer() { return getAttributes().getLayer(); }
    // Ends a polyline in progress; true (and counted) for an entity of a block definition.
    bool skipped(const char* kind) {
        close_polyline();
        if (!in_block_) return false;
        ++d_.other_entities[kind];
        return true;
    }
    void other(const char* kind) {
        close_polyline();
        ++d_.other_entities[kind];
    }
    // Lines on section layers past one more than the members a frame may have are counted, not
    // kept: the frame is refused for their number whatever they are.
    bool beyond_the_members() {
        if (d_.lines.size() <= static_cast<std::size_t>(kMaxMembers)) return false;
        ++d_.lines_beyond;
        return true;
    }
    // A line or point on a layer that means nothing to the frame is counted, not kept: a drawing
    // full of them keeps no more memory than its counts. A layer that starts like a frame layer
    // but is not one is kept, for the fault to name it.
    bool elsewhere(const char* kind, LayerMeaning::Kind meant) {
        if (meant_for(layer(), meant)) return false;
        count_elsewhere(kind, layer());
        return true;
    }
    bool meant_for(const std::string& name, LayerMeaning::Kind meant) {
        if (every_layer_) return true;
        if (name != last_layer_) {
            std::string fault;
            auto meaning = layer_meaning(name, fault);
            last_layer_ = name;
            last_kind_ = meaning ? std::optional(meaning->kind) : std::nullopt;
        }
        // A layer that is no layer of its kind is kept, whatever the entity: its fault is named.
        return !last_kind_ || *last_kind_ == meant;
    }
    void count_elsewhere(const char* kind, const std::string& name) {
        if (kind == std::string_view("LINE")) ++d_.lines_elsewhere;
        std::string key = std::string(kind) + " on layer " + shown_text(name);
        // So many layers are no drawing of a frame; their names are not kept one by one.
        if (d_.other_entities.size() >= kMostKinds && !d_.other_entities.count(key))
            key = std::string(kind) + " on further layers";
        ++d_.other_entities[key];
    }

    Drawing& d_;
    bool every_layer_;
    bool in_polyline_ = false, closed_ = false, in_block_ = false;
    std::string poly_layer_, poly_handle_, last_layer_ = "\n";
    std::optional<LayerMeaning::Kind> last_kind_ = LayerMeaning::Kind::other;
    std::vector<std::pair<double, double>> vertices_;
    std::size_t vertices_beyond_ = 0;
};

// dxflib reads each line into a buffer of DL_DXF_MAXLINE characters, its end included: on a
// longer line its stream fails short of the end of the file and its reader never stops. The
// longest line it takes, without its line end ("\r\n" or "\n").
constexpr std::size_t kLongestLine = DL_DXF_MAXLINE - 2;

// dxflib allocates the vertices of a LWPOLYLINE, and the knots and points of a SPLINE or a
// LEADER, for the count the entity states before any of them is read. A count beyond this is
// not a drawing of a frame; no real drawing comes near it.
constexpr long long kLargestCount = 1'000'000;

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool is_whole_number(std::string_view s) {
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    return !s.empty() && s.size() <= 9 &&
           s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the group `code` of an entity `kind` is a count that dxflib allocates for.
bool allocating_count(std::string_view kind, int code) {
    if (kind == "LWPOLYLINE") return code == 90;
    if (kind == "SPLINE") return code == 72 || code == 73 || code == 74;
    if (kind == "LEADER") return code == 76;
    return false;
}

// The whole drawing as dxflib will read it: lines of a bounded length in pairs of a group code
// (a whole number) and a value, counts within reason, and "0" / "EOF" as the last group (a
// drawing cut short lacks it).
void check_groups(std::string_view text, const std::string& name) {
    auto fail = [&](std::size_t line, const std::string& fault) {
        throw DataError(name + ": line " + std::to_string(line) + ": " + fault);
    };
    std::size_t number = 0;  // of the line read
    int code = 0;
    std::string_view kind;
    bool complete = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        std::string_view bare = line;
        if (!bare.empty() && bare.back() == '\r') bare.remove_suffix(1);
        if (bare.size() > kLongestLine)
            fail(number, "longer than " + std::to_string(kLongestLine) +
                             " characters, more than a DXF line may be");
        std::string_view t = trimmed(line);
        if (number % 2 == 1) {
            if (!is_whole_number(t))
                fail(number,
                     "a group code (a whole number) was expected, not \"" + shown_text(t) + "\"");
            code = std::stoi(std::string(t));
            continue;
        }
        complete = code == 0 && t == "EOF";
        if (code == 0) kind = t;
        if (allocating_count(kind, code)) {
            const long long n = is_whole_number(t) ? std::stoll(std::string(t)) : 0;
            if (!is_whole_number(t) || n > kLargestCount)
                fail(number, std::string(kind) + " count \"" + shown_text(t) +
                                 "\" is more than a drawing may hold (" +
                                 std::to_string(kLargestCount) + ")");
        }
    }
    if (!complete) throw DataError(name + ": the drawing is incomplete (no EOF at its end)");
}

// The drawing's bytes as a stream, without a copy of them.
class TextBuffer : public std::streambuf {
  public:
    explicit TextBuffer(std::string_view text) {
        char* p = const_cast<char*>(text.data());
        setg(p, p, p + text.size());
    }
};

}  // namespace

Drawing read_dxf_text(std::string_view text, const std::string& name, DrawingLayers kept) {
    if (text.starts_with("AutoCAD Binary DXF"))
        throw DataError(name + ": a binary DXF; save the drawing as ASCII DXF");
    if (text.find('\0') != std::string_view::npos)
        throw DataError(name + ": not a DXF text file (it holds binary data)");
    check_groups(text, name);
    Drawing d;
    Collector c(d, kept);
    DL_Dxf dxf;
    TextBuffer buffer(text);
    std::istream stream(&buffer);
    if (!dxf.in(stream, &c)) throw DataError(name + ": not a readable DXF drawing");
    c.close_polyline();
    return d;
}

Drawing read_dxf(const std::filesystem::path& file, DrawingLayers kept) {
    return read_dxf_text(read_model_file(file), file.filename().string(), kept);
}

}  // namespace kaldex
