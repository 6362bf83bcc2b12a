#pragma once
// New joint numbers applied to a whole project: coordinates, member ends, restraints and the
// joint loads of every case follow their joints.
#include <vector>

#include "project_model.h"

namespace kaldex {

// number[j] is the new number of joint j (index 0 unused), a permutation of 1..NJ.
void renumber_project(ProjectModel& m, const std::vector<int>& number);

// The band-reducing numbers of the model's frame (band_renumbering.h).
std::vector<int> band_reducing_numbers_of(const Geometry& g);

}  // namespace kaldex
