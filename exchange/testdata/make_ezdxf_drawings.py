#!/usr/bin/python3
"""Writes two_bays.dxf and tee_joints.dxf with ezdxf, a DXF library independent of the
importer's, so that the importer is tested on drawings it did not make."""
import ezdxf
from ezdxf import units


def two_bays():
    doc = ezdxf.new("R2010")
    doc.units = units.M
    msp = doc.modelspace()
    for name in ("SECTION 30x50", "SECTION-30x60-PIN-JK", "PROPS-A0.12-I0.0016", "FIXED",
                 "PINNED", "NOTES"):
        doc.layers.add(name)
    # Left column line as one polyline of two segments, layer name with a blank for "-".
    msp.add_lwpolyline([(0, 0), (0, 3.5), (0, 7)], dxfattribs={"layer": "SECTION 30x50"})
    for x in (5, 10):
        msp.add_line((x, 0), (x, 3.5), dxfattribs={"layer": "SECTION 30x50"})
        msp.add_line((x, 3.5), (x, 7), dxfattribs={"layer": "PROPS-A0.12-I0.0016"})
    for y in (3.5, 7):
        msp.add_line((0, y), (5, y), dxfattribs={"layer": "SECTION 30x50"})
        msp.add_line((5, y), (10, y), dxfattribs={"layer": "SECTION-30x60-PIN-JK"})
    msp.add_circle((0, 0), 0.2, dxfattribs={"layer": "FIXED"})
    msp.add_point((5, 0), dxfattribs={"layer": "FIXED"})
    msp.add_point((10, 0), dxfattribs={"layer": "PINNED"})
    msp.add_text("TWO BAYS", dxfattribs={"layer": "NOTES", "height": 0.3}).set_placement((0, 8))
    msp.add_line((0, 8), (10, 8), dxfattribs={"layer": "NOTES"})
    doc.saveas("two_bays.dxf")


def tee_joints():
    doc = ezdxf.new("R12")
    doc.header["$INSUNITS"] = 6
    msp = doc.modelspace()
    msp.add_line((0, 3), (10, 3), dxfattribs={"layer": "SECTION-30x60"})
    for x in (0, 5, 10):
        msp.add_line((x, 0), (x, 3), dxfattribs={"layer": "SECTION-30x40"})
        msp.add_point((x, 0), dxfattribs={"layer": "FIXED"})
    # A brace crossing the middle column.
    msp.add_line((2.5, 0), (7.5, 3), dxfattribs={"layer": "SECTION-20x20"})
    msp.add_point((2.5, 0), dxfattribs={"layer": "PINNED"})
    doc.saveas("tee_joints.dxf")


if __name__ == "__main__":
    two_bays()
    tee_joints()
