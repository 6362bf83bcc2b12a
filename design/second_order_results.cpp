#include "design/second_order_results.h"

#include <algorithm>
#include <cmath>

#include "common/errors.h"
#include "design/aci318/slenderness.h"

namespace kaldex::design {

std::optional<SecondOrderResults> second_order_results(const nlohmann::json& body,
                                                       const std::string& display) {
    if (!body.is_object() || body.value("stiffness", nlohmann::json()) != "aci")
        return std::nullopt;
    SecondOrderResults out;
    try {
        for (const nlohmann::json& c : body.at("combinations")) {
            SecondOrderCombination sc;
            for (const nlohmann::json& m : c.at("members")) {
                const std::vector<float> v = m.at("end_actions").get<std::vector<float>>();
                if (v.size() != 6) throw DataError("end_actions");
                SixValues six{};
                std::copy(v.begin(), v.end(), six.begin());
                sc.end_actions[m.at("member").get<int>()] = six;
            }
            if (c.contains("displacements"))
                sc.displacements = c["displacements"].get<std::vector<std::array<double, 3>>>();
            out.by_combination[c.at("combination").get<std::string>()] = std::move(sc);
        }
    } catch (const std::exception&) {
        throw DataError(display + ": no member end actions by combination the design can read");
    }
    return out;
}

double frame_stability_index(const ProjectResults& p, const std::vector<Combination>& combinations,
                             const SecondOrderResults& second) {
    double q = 0;
    for (const Combination& c : combinations) {
        const auto found = second.by_combination.find(c.name());
        if (found == second.by_combination.end()) continue;
        double first = 0, next = 0;
        for (int j = 0; j < p.geometry.nj(); ++j) {
            double dx = 0;
            for (const CaseResults& r : p.cases)
                dx += c.factors[static_cast<std::size_t>(r.case_index - 1)] *
                      r.results.joints.at(static_cast<std::size_t>(j))[0];
            first = std::max(first, std::abs(dx));
            if (static_cast<std::size_t>(j) < found->second.displacements.size())
                next = std::max(
                    next, std::abs(found->second.displacements[static_cast<std::size_t>(j)][0]));
        }
        q = std::max(q, aci318::stability_index_from_drifts(first, next));
    }
    return q;
}

}  // namespace kaldex::design
