#include "second_order/combination_analysis.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <optional>
#include <thread>

#include "common/short_number.h"
#include "mechanics/assembly.h"
#include "mechanics/buckling.h"
#include "mechanics/frame_model.h"
#include "mechanics/load_set.h"
#include "second_order/element_frame.h"
#include "second_order/member_stations.h"

namespace kaldex::second_order {

namespace {

// The frame with the stiffness of the request: the ACI reductions by member kind, or one factor
// of EI and EA.
mechanics::FrameModel design_model(const ProjectResults& p, const std::vector<MemberKind>& kinds,
                                   const SecondOrderStiffness& stiffness) {
    mechanics::FrameModel model = mechanics::frame_model(p.geometry, p.e);
    for (mechanics::ModelMember& m : model.members) {
        if (stiffness.aci) {
            const MemberKind kind = kinds.at(static_cast<std::size_t>(m.project_member));
            m.inertia *= kind == MemberKind::beam ? kAciBeamInertia : kAciColumnInertia;
        } else {
            m.inertia *= stiffness.factor;
            m.area *= stiffness.factor;
        }
    }
    return model;
}

FrameResults results_of(const DividedFrame& f, const mechanics::LoadSet& loads,
                        const mechanics::FrameState& s, bool second_order) {
    ProjectState state = project_state(f, loads, s);
    return {std::move(state.displacements), std::move(state.reactions),
            std::move(state.end_actions), member_stations(f, s, second_order)};
}

double largest_sway(const FrameResults& r) {
    double sway = 0;
    for (const auto& d : r.displacements) {
        if (std::abs(d[0]) > std::abs(sway)) sway = d[0];
    }
    return sway;
}

double largest_moment(const std::vector<StationValue>& along) {
    double m = 0;
    for (const StationValue& s : along) m = std::max(m, std::abs(s.m));
    return m;
}

// Members whose first-order moments are this small against the frame's largest carry no
// bending to amplify (a bar, a member its loads hardly reach): their ratios would be noise.
constexpr double kNoBending = 1e-3;

void compare_moments(CombinationResult& r) {
    double frame = 0;
    for (const auto& along : r.first.stations) frame = std::max(frame, largest_moment(along));
    for (std::size_t m = 0; m < r.second.stations.size(); ++m) {
        const double first = largest_moment(r.first.stations[m]);
        if (!(first > kNoBending * frame)) continue;
        const double ratio = largest_moment(r.second.stations[m]) / first;
        if (ratio > r.moment_ratio) {
            r.moment_ratio = ratio;
            r.ratio_member = static_cast<int>(m) + 1;
        }
        if (ratio > kAmplificationLimit) r.amplified.emplace_back(static_cast<int>(m) + 1, ratio);
    }
}

// The largest first-order sway of a load set, signed.
double first_order_sway(DividedFrame f, const mechanics::FrameStiffness& stiffness,
                        const mechanics::LoadSet& loads) {
    const Eigen::VectorXd joint_loads = load_frame(f, loads);
    const mechanics::FrameState s = mechanics::first_order(f.frame, joint_loads, stiffness);
    double sway = 0;
    for (const auto& d : joint_values(f, s.displacements)) {
        if (std::abs(d[0]) > std::abs(sway)) sway = d[0];
    }
    return sway;
}

// The mode at the project's joints and along the members, scaled to a largest translation of 1
// at the project's joints.
void set_buckling_stations(CombinationResult& r, const DividedFrame& f,
                           const Eigen::VectorXd& shape) {
    double largest = 0;
    for (const auto& d : r.buckling_mode)
        largest = std::max({largest, std::abs(d[0]), std::abs(d[1])});
    if (!(largest > 0)) {
        // Only the joints inside members move: scale by those.
        largest = shape.cwiseAbs().maxCoeff();
    }
    for (auto& d : r.buckling_mode) {
        for (double& v : d) v /= largest;
    }
    for (std::size_t m = 0; m < f.divided.joints_along.size(); ++m) {
        std::vector<StationValue> along;
        for (std::size_t i = 0; i < f.divided.joints_along[m].size(); ++i) {
            const auto& index = f.index[static_cast<std::size_t>(f.divided.joints_along[m][i])];
            StationValue sv;
            sv.x = f.divided.positions_along[m][i];
            sv.dx = index[0] >= 0 ? shape(index[0]) / largest : 0;
            sv.dy = index[1] >= 0 ? shape(index[1]) / largest : 0;
            along.push_back(sv);
        }
        r.buckling_stations.push_back(std::move(along));
    }
}

// The frame's elastic stiffness and its buckling solver, made once for all the load sets.
struct Solvers {
    std::optional<mechanics::FrameStiffness> stiffness;
    std::optional<mechanics::BucklingSolver> buckling;
    std::string fault;  // why there are none: the frame is a mechanism
};

// Analyses one load set on a fresh copy of the divided frame.
CombinationResult analyse(DividedFrame f, const Solvers& solvers, const mechanics::LoadSet& loads,
                          CombinationResult r) {
    if (!solvers.stiffness) {
        r.fault = solvers.fault;
        return r;
    }
    const mechanics::FrameStiffness& stiffness = *solvers.stiffness;
    const Eigen::VectorXd joint_loads = load_frame(f, loads);
    const mechanics::FrameState first = mechanics::first_order(f.frame, joint_loads, stiffness);
    r.first = results_of(f, loads, first, false);
    r.first_sway = largest_sway(r.first);
    try {
        const auto mode = solvers.buckling->critical_load_factor(mechanics::axial_forces(first));
        if (mode) {
            r.critical_load_factor = mode->factor;
            r.buckling_mode = joint_values(f, mode->shape);
            set_buckling_stations(r, f, mode->shape);
        }
    } catch (const std::runtime_error& e) {
        r.fault = std::string("no critical load factor: ") + e.what();
        return r;
    }
    if (r.critical_load_factor && *r.critical_load_factor <= 1) {
        r.fault = "exceeds its critical load (critical load factor " +
                  short_number(*r.critical_load_factor, 3) + ")";
        return r;
    }
    try {
        const mechanics::SecondOrderOutcome second =
            mechanics::second_order(f.frame, joint_loads, stiffness);
        r.iterations = second.iterations;
        if (!second.converged) {
            r.fault = second.fault;
            return r;
        }
        r.second = results_of(f, loads, second.state, true);
    } catch (const mechanics::UnstableFrame& e) {
        r.fault = e.what();
        return r;
    }
    r.sway = largest_sway(r.second);
    compare_moments(r);
    return r;
}

// A combination carries lateral load when a joint load or a member load has a horizontal part.
bool lateral(const mechanics::FrameModel& model, const mechanics::LoadSet& loads) {
    double x = 0, scale = 0;
    for (const mechanics::JointLoading& j : loads.joints) {
        x += std::abs(j.x);
        scale += std::abs(j.y);
    }
    for (std::size_t m = 0; m < loads.members.size(); ++m) {
        const mechanics::MemberLoading& l = loads.members[m];
        const double c = model.members[m].axes.cos, s = model.members[m].axes.sin;
        double fx = 0;
        for (const mechanics::LineLoad& a : l.lines) {
            const double len = a.x2 - a.x1;
            const double qx = (a.qx1 + a.qx2) / 2 * len, qy = (a.qy1 + a.qy2) / 2 * len;
            fx += qx * c - qy * s;
            scale += std::abs(qx) + std::abs(qy);
        }
        for (const mechanics::PointLoad& a : l.points) {
            fx += a.px * c - a.py * s;
            scale += std::abs(a.px) + std::abs(a.py);
        }
        x += std::abs(fx);
    }
    return x > 1e-9 * scale;
}

// The notional loads: at each joint the ratio times the vertical load the combination brings to
// it (its joint load and the vertical shares of its members' loads at their ends), across.
void add_notional(const mechanics::FrameModel& model, mechanics::LoadSet& loads, double ratio,
                  int sign) {
    std::vector<double> vertical(model.joints.size(), 0);
    for (std::size_t j = 0; j < model.joints.size(); ++j) vertical[j] = loads.joints[j].y;
    for (std::size_t m = 0; m < model.members.size(); ++m) {
        const mechanics::ModelMember& member = model.members[m];
        const mechanics::Vector6 shares = -mechanics::to_global(
            mechanics::fixed_end_forces(member, loads.members[m]), member.axes);
        vertical[static_cast<std::size_t>(member.j)] += shares(1);
        vertical[static_cast<std::size_t>(member.k)] += shares(4);
    }
    // Gravity is downward (negative): its notional load points the way of the sway.
    for (std::size_t j = 0; j < model.joints.size(); ++j) {
        loads.joints[j].x += -ratio * vertical[j] * sign;
    }
}

}  // namespace

std::vector<CombinationResult> analyse_combinations(const ProjectResults& p,
                                                    const std::vector<MemberKind>& kinds,
                                                    const AnalysisRequest& request) {
    const mechanics::FrameModel model = design_model(p, kinds, request.settings.stiffness);
    const DividedFrame divided = divided_frame(model);
    Solvers solvers;
    try {
        solvers.stiffness.emplace(divided.frame);
        solvers.buckling.emplace(*solvers.stiffness);
    } catch (const mechanics::UnstableFrame& e) {
        solvers.fault = e.what();
    }
    // The load sets first (the notional loads need a first-order sway), then each analysed on
    // its own: they share only what does not change.
    std::vector<std::pair<mechanics::LoadSet, CombinationResult>> sets;
    for (const Combination& c : p.combinations) {
        if (!combination_usable(c, p)) continue;
        if (!request.combinations.empty() &&
            std::find(request.combinations.begin(), request.combinations.end(), c.number) ==
                request.combinations.end()) {
            continue;
        }
        mechanics::LoadSet loads = mechanics::combination_loads(model, p, c);
        CombinationResult base;
        base.name = c.name();
        base.combination = c.number;
        const double ratio = request.settings.notional;
        if (ratio == 0) {
            sets.emplace_back(std::move(loads), base);
        } else if (lateral(model, loads)) {
            // In the direction of the combination's own first-order sway.
            const double sway =
                solvers.stiffness ? first_order_sway(divided, *solvers.stiffness, loads) : 0;
            base.notional_sign = sway < 0 ? -1 : 1;
            add_notional(model, loads, ratio, base.notional_sign);
            sets.emplace_back(std::move(loads), base);
        } else {
            for (int sign : {1, -1}) {
                mechanics::LoadSet with = loads;
                add_notional(model, with, ratio, sign);
                CombinationResult r = base;
                r.name += sign > 0 ? "+N" : "-N";
                r.notional_sign = sign;
                sets.emplace_back(std::move(with), r);
            }
        }
    }
    // As many at once as the machine has cores: each holds its own factorizations.
    std::vector<CombinationResult> out(sets.size());
    std::vector<std::exception_ptr> failed(sets.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < sets.size(); i = next++) {
            try {
                out[i] = analyse(divided, solvers, sets[i].first, sets[i].second);
            } catch (...) {
                failed[i] = std::current_exception();
            }
        }
    };
    const std::size_t workers =
        std::min<std::size_t>(sets.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& e : failed) {
        if (e) std::rethrow_exception(e);
    }
    return out;
}

}  // namespace kaldex::second_order
