#pragma once
// Every value the analysis chain works out is checked by the step that works it out: it must be
// a finite number that the 4-byte MBF form of the results can hold. A value that fails stops
// that step with a message naming the input file at fault, before anything is written, instead
// of leaving a later step to fail on a file it cannot store or read.
#include <span>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/files.h"
#include "common/loads.h"
#include "common/results.h"

namespace kaldex::analysis {

// Finite and within the MBF range (values too small for it are stored as 0, as MBF does).
bool storable(float v);
// Index of the first value that is not storable, or values.size() when all are.
std::size_t first_unstorable(std::span<const float> values);
// Whether every value of the records is storable: the records looked at as one run, since a
// check per record of six costs more in calls than in values.
bool all_storable(std::span<const SixValues> records);

// The load value of a case with the largest magnitude (joint forces and moments, distributed
// intensities, point loads, temperatures): the likeliest cause of results that cannot be
// stored.
double largest_load(const std::vector<JointLoad>& joints,
                    const std::vector<LoadGroupRecord>& records);

// A value as the messages show it: the shortest text that reads back to it ("-3E+38").
std::string shown(double v);

// "B:DEADLOAD.DAT: a load of -3E+38 gives results that cannot be stored"
DataError unstorable_results(const ProjectFile& loads, double largest);

}  // namespace kaldex::analysis
