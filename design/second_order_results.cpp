/*
 * Turns the JSON of a second-order analysis into the sets the design uses, then reduces their
 * sways to one stability index. Library errors while the sets are read become a DataError, so
 * callers handle one kind of failure.
 */
#include "design/second_order_results.h"

#include <algorithm>

#include "common/errors.h"
#include "design/aci318/slenderness.h"

namespace kaldex::design {

std::optional<std::vector<SecondOrderSet>> second_order_results(const nlohmann::json& body,
                                                                const std::string& display) {
    // The object check comes first because value() throws on other JSON types, and this line is
    // outside the try. A missing stiffness reads as null and also gives nothing.
    if (!body.is_object() || body.value("stiffness", nlohmann::json()) != "aci")
        return std::nullopt;
    std::vector<SecondOrderSet> out;
    try {
        for (const nlohmann::json& c : body.at("combinations")) {
            SecondOrderSet s;
            s.name = c.at("name").get<std::string>();
            s.combination = c.at("combination").get<int>();
            const std::string fault = c.at("fault").get<std::string>();
            // This DataError passes the catch below, which takes only JSON exceptions, so its
            // message stays whole.
            if (!fault.empty()) throw DataError(display + ": " + s.name + ": " + fault);
            const nlohmann::json& state = c.at("second_order");
            for (const auto& a :
                 state.at("end_actions").get<std::vector<std::array<double, 6>>>()) {
                SixValues six{};
                for (std::size_t i = 0; i < 6; ++i) six[i] = static_cast<float>(a[i]);
                s.end_actions.push_back(six);
            }
            // Of each station's six numbers only the first, x, and the fourth, the moment, are
            // kept.
            for (const nlohmann::json& member : state.at("stations")) {
                std::vector<MomentAt> along;
                for (const auto& v : member.get<std::vector<std::array<double, 6>>>())
                    along.push_back({v[0], v[3]});
                s.moments.push_back(std::move(along));
            }
            s.first_order_sway = c.at("first_order_sway").get<double>();
            s.sway = c.at("sway").get<double>();
            out.push_back(std::move(s));
        }
    } catch (const nlohmann::json::exception& e) {
        throw DataError(display + ": damaged (not a second-order result: " + e.what() + ")");
    }
    return out;
}

double frame_stability_index(const std::vector<SecondOrderSet>& sets) {
    // Starting from zero, the index is zero without sets and never negative.
    double q = 0;
    for (const SecondOrderSet& s : sets)
        q = std::max(q, aci318::stability_index_from_drifts(s.first_order_sway, s.sway));
    return q;
}

}  // namespace kaldex::design
