#pragma once
// What a drawing's layer names say about the frame: a section layer makes its lines members
// of that section (with pinned ends by a suffix), a support layer makes its points supports.
// Supports: FIXED, PINNED, ROLLER-X, ROLLER-Y, and RESTRAINT-101 for any other codes (X, Y,
// rotation). Blanks and "_" stand for "-" (old DXF versions refuse blanks in names); case does not
// matter.
#include <optional>
#include <string>

namespace kaldex {

struct SectionLayer {
    bool rectangular = true;
    double b = 0, h = 0;               // SECTION-BxH: width and height in cm (in)
    double area = 0, inertia = 0;      // PROPS-A..-I..: in the project's length units
    int release_j = 0, release_k = 0;  // -PIN-J, -PIN-K, -PIN-JK
};

struct SupportLayer {
    int code[3] = {0, 0, 0};  // X, Y, rotation
};

struct LayerMeaning {
    enum class Kind { other, section, support } kind = Kind::other;
    SectionLayer section;
    SupportLayer support;
};

// The meaning of a layer name. A name that starts like a section layer (SECTION-, PROPS-) but
// does not follow its pattern is a fault: std::nullopt, with the reason in `fault`.
std::optional<LayerMeaning> layer_meaning(const std::string& name, std::string& fault);

// Canonical names, used by the DXF writer so that the importer reads its drawings back.
std::string section_layer_name(const SectionLayer& s);
std::string support_layer_name(const int code[3]);  // "" for a joint with no restrained code

}  // namespace kaldex
