/*
 * Writes the second-order results as JSON and rebuilds them from it. document_json and
 * document_from_json mirror each other key by key, with the helper pairs for stations and frame
 * states between them, so a change to one side needs the same change on the other. Optional parts
 * are marked by a null or by a key left out, and reading turns a JSON error into a DataError that
 * names the document.
 */
#include "second_order/result_document.h"

#include "common/errors.h"

namespace kaldex::second_order {

namespace {

using nlohmann::json;

json stations_json(const std::vector<std::vector<StationValue>>& all) {
    json stations = json::array();
    for (const auto& along : all) {
        json member = json::array();
        // The order of the six numbers is the format: stations_from picks them out by position,
        // and a swap would still read without an error. Buckling stations use the same rows.
        for (const StationValue& s : along) member.push_back({s.x, s.n, s.v, s.m, s.dx, s.dy});
        stations.push_back(std::move(member));
    }
    return stations;
}

std::vector<std::vector<StationValue>> stations_from(const json& j) {
    std::vector<std::vector<StationValue>> all;
    for (const json& member : j) {
        std::vector<StationValue> along;
        // A row with fewer than six numbers makes the conversion throw, which document_from_json
        // reports as damage.
        for (const auto& s : member.get<std::vector<std::array<double, 6>>>()) {
            along.push_back({s[0], s[1], s[2], s[3], s[4], s[5]});
        }
        all.push_back(std::move(along));
    }
    return all;
}

json state_json(const FrameResults& r) {
    json stations = stations_json(r.stations);
    json ends = json::array();
    for (const mechanics::Vector6& a : r.end_actions) {
        ends.push_back({a(0), a(1), a(2), a(3), a(4), a(5)});
    }
    return {{"displacements", r.displacements},
            {"reactions", r.reactions},
            {"end_actions", std::move(ends)},
            {"stations", std::move(stations)}};
}

FrameResults state_from(const json& j) {
    FrameResults r;
    r.displacements = j.at("displacements").get<std::vector<std::array<double, 3>>>();
    r.reactions = j.at("reactions").get<std::vector<std::array<double, 3>>>();
    for (const auto& a : j.at("end_actions").get<std::vector<std::array<double, 6>>>()) {
        // Goes through a plain array because the JSON library has no conversion of its own for
        // this vector type.
        mechanics::Vector6 v;
        v << a[0], a[1], a[2], a[3], a[4], a[5];
        r.end_actions.push_back(v);
    }
    r.stations = stations_from(j.at("stations"));
    return r;
}

}  // namespace

json document_json(const SecondOrderDocument& d) {
    json combinations = json::array();
    for (const CombinationResult& r : d.combinations) {
        json c = {{"name", r.name},
                  {"combination", r.combination},
                  {"notional_sign", r.notional_sign},
                  {"fault", r.fault},
                  {"critical_load_factor",
                   r.critical_load_factor ? json(*r.critical_load_factor) : json(nullptr)},
                  {"buckling_mode", r.buckling_mode},
                  {"buckling_stations", stations_json(r.buckling_stations)},
                  {"iterations", r.iterations},
                  {"sway", r.sway},
                  {"first_order_sway", r.first_sway},
                  {"moment_ratio", r.moment_ratio},
                  {"ratio_member", r.ratio_member},
                  {"amplified", r.amplified}};
        // The two states are written independently: a combination with a fault can still carry its
        // first-order state, but gets no "second_order" key, as there is no valid state to store.
        if (!r.first.displacements.empty()) c["first_order"] = state_json(r.first);
        if (r.fault.empty()) c["second_order"] = state_json(r.second);
        combinations.push_back(std::move(c));
    }
    return {{"stiffness", stiffness_name(d.settings.stiffness)},
            {"notional", d.settings.notional},
            {"combinations", std::move(combinations)}};
}

SecondOrderDocument document_from_json(const json& j, const std::string& display) {
    try {
        SecondOrderDocument d;
        std::string fault;
        // The name must be one that parse_stiffness accepts, so stiffness_name has to write what
        // it can read. The catch below takes only JSON errors; this message goes out as it is.
        if (!parse_stiffness(j.at("stiffness").get<std::string>(), d.settings.stiffness, fault)) {
            throw DataError(display + ": damaged (stiffness " + fault + ")");
        }
        d.settings.notional = j.at("notional").get<double>();
        // Keys read with at() are required: a new one added this way makes documents written
        // without it count as damaged. An optional key needs contains(), as the two states have.
        for (const json& c : j.at("combinations")) {
            CombinationResult r;
            r.name = c.at("name").get<std::string>();
            r.combination = c.at("combination").get<int>();
            r.notional_sign = c.at("notional_sign").get<int>();
            r.fault = c.at("fault").get<std::string>();
            if (!c.at("critical_load_factor").is_null()) {
                r.critical_load_factor = c.at("critical_load_factor").get<double>();
            }
            r.buckling_mode = c.at("buckling_mode").get<std::vector<std::array<double, 3>>>();
            r.buckling_stations = stations_from(c.at("buckling_stations"));
            r.iterations = c.at("iterations").get<int>();
            r.sway = c.at("sway").get<double>();
            r.first_sway = c.at("first_order_sway").get<double>();
            r.moment_ratio = c.at("moment_ratio").get<double>();
            r.ratio_member = c.at("ratio_member").get<int>();
            r.amplified = c.at("amplified").get<std::vector<std::pair<int, double>>>();
            // A state left out stays empty, so check the fault before using the second and its
            // displacements before using the first.
            if (c.contains("first_order")) r.first = state_from(c.at("first_order"));
            if (c.contains("second_order")) r.second = state_from(c.at("second_order"));
            d.combinations.push_back(std::move(r));
        }
        return d;
    } catch (const json::exception& e) {
        // Missing keys and values of the wrong type both end here, so callers have one kind of
        // error to handle for a document that cannot be read.
        throw DataError(display + ": damaged (not a second-order result: " + e.what() + ")");
    }
}

}  // namespace kaldex::second_order
