#pragma once
// A first-order result in the form of the chain's stored results (the records of SOLU.DAT:
// joint displacements, member end-actions, support reactions, signs as stored), so that the two
// solutions can be set side by side and read by what reads the stored ones.
#include "common/results.h"
#include "mechanics/linear_solve.h"

namespace kaldex::mechanics {

// Rounded to float as a stored value is; the model must be undivided (one record per project
// joint and member).
ResultsFile stored_form(const FirstOrder& r);

}  // namespace kaldex::mechanics
