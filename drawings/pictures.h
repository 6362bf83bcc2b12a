#pragma once
// The pictures of a project, each a pure function from plain data to the text of an SVG file
// (SVG 1.1, no scripts, fonts by generic family, A4 landscape). Values on the pictures are in
// the units and at the precision of the printed reports; every label carries its value in a
// data-value attribute, every diagram its scale, so that they are read without parsing text.
#include <string>
#include <vector>

#include "common/geometry.h"
#include "common/loads.h"
#include "common/results.h"
#include "drawings/drawing_units.h"
#include "post/envelopes.h"
#include "post/stations.h"

namespace kaldex::drawings {

// "Dead Load (DEAD)".
std::string case_caption(int case_index);

// What a picture of results is of: the caption after its title ("Dead Load (DEAD)", "C2,
// second order") and the code its data-case attribute carries ("DEAD", "C2"). A shape without
// units (a buckling mode) brings its own title and notes, and its largest value is not labelled.
struct PictureSubject {
    std::string caption, code;
    std::string shape_title = {};
    std::vector<std::string> shape_notes = {};
};
PictureSubject case_subject(int case_index);

// The frame to scale: members and joints with their numbers, supports by kind, released ends,
// scale bar, project name and date.
std::string frame_picture(const Geometry& g, const DrawingUnits& u);

// The loads of one case: joint forces and moments, distributed loads as rows of arrows whose
// length follows the intensity, point loads, and the temperature data per member.
std::string loads_picture(const Geometry& g, const DrawingUnits& u, int case_index,
                          const LoadFile& loads);

// Support reactions of one case as arrows in their true direction with positive magnitudes.
std::string reactions_picture(const Geometry& g, const DrawingUnits& u, int case_index,
                              const ResultsFile& results);

// Values of member m at its stations: index m-1.
using FrameStations = std::vector<std::vector<post::StationValues>>;

// The deflected shape over the dashed undeformed frame, curved within each member from the
// station displacements, at one 1-2-5 magnification for the whole frame.
std::string deflection_picture(const Geometry& g, const DrawingUnits& u, int case_index,
                               const FrameStations& stations);
std::string deflection_picture(const Geometry& g, const DrawingUnits& u,
                               const PictureSubject& subject, const FrameStations& stations);

enum class Diagram { moment, shear, axial };
// "moment", "shear", "axial" (the file names' word).
const char* diagram_word(Diagram d);

// A force diagram of one case drawn perpendicular to each member, one 1-2-5 scale for all.
// Each member's values at both ends and its extremes are labelled by the member, clear of the
// joints it shares; moments by their magnitude (the side they are drawn on is the tension face).
std::string diagram_picture(const Geometry& g, const DrawingUnits& u, int case_index, Diagram d,
                            const FrameStations& stations);
std::string diagram_picture(const Geometry& g, const DrawingUnits& u, const PictureSubject& subject,
                            Diagram d, const FrameStations& stations);

// Envelope of the combinations (moment or shear): maximum and minimum curves per member, each
// member's largest and smallest labelled with its governing combination (C1 .. C30).
// `of` follows the title ("combinations", "combinations, second order").
std::string envelope_picture(const Geometry& g, const DrawingUnits& u, Diagram d,
                             const std::vector<std::vector<post::EnvelopeStation>>& envelopes,
                             const std::string& of = "combinations");

}  // namespace kaldex::drawings
