#pragma once
// The natural modes of a vibration model with what each takes of the ground's motion: periods,
// frequencies, participation factors and effective masses in X and Y, and the shapes scaled to
// a largest translation of 1 at the project's joints.
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include "modes/vibration_model.h"

namespace kaldex::modes {

inline constexpr int kMostModes = 50;
inline constexpr int kFewestModes = 3;
inline constexpr double kMassShareSought = 0.9;

struct ModeResult {
    double omega = 0;                        // rad/s
    double period = 0;                       // s
    double frequency = 0;                    // Hz
    std::array<double, 2> participation{};   // Γx, Γy (for the shape normalised to φ'Mφ = 1)
    std::array<double, 2> effective_mass{};  // Γ²
    // Per joint of the model (the project's first): X, Y, rotation, scaled so that the
    // largest translation at a project joint is +1.
    std::vector<std::array<double, 3>> shape;
};

struct ModalResult {
    std::vector<ModeResult> modes;
    std::array<double, 2> moving_mass{};  // the mass moving with the ground in X, in Y
    int mass_freedoms = 0;                // the most modes there are
    // The share of the moving mass the modes take, cumulative, per mode and direction.
    std::array<double, 2> share(std::size_t mode) const;
    std::array<double, 2> cumulative(std::size_t mode) const;
};

// More modes asked for than the frame has freedoms with mass; the text says how many there are.
struct TooManyModes : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// `count` modes, or when none is given as many as take 90 % of the mass moving in X (at least 3
// or all there are, at most 50). Throws TooManyModes, or mechanics::VibrationFault for a frame
// without mass or modes that fail their checks.
ModalResult modal_analysis(const VibrationModel& model, std::optional<int> count);

}  // namespace kaldex::modes
