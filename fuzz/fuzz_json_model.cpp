// The JSON model reader on any bytes, then every check the importer makes before it writes, and
// the geometry text of a model that passes them.
#include <string>

#include "common/errors.h"
#include "common/frame_checks.h"
#include "common/load_cases.h"
#include "common/load_checks.h"
#include "exchange/json_model.h"
#include "exchange/stored_values.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kaldex;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Config c = fuzz::scratch_config();
    fuzz::well_handled([&] {
        ProjectModel m = model_from_json(text, "model.json");
        if (!entry_faults(m.geometry).empty()) return;
        if (!stored_value_faults(m.geometry, c).empty()) return;
        derive(m.geometry, c);
        for (int k = 1; k <= kCases; ++k) {
            const auto& lf = m.cases[static_cast<std::size_t>(k)];
            if (lf && !load_faults(m.geometry, k, *lf, "loads").empty()) return;
        }
        if (!frame_faults(m.geometry).empty()) return;
        (void)weak_member_warnings(m.geometry);
        (void)geometry_text(m.geometry);
        (void)model_to_json(m);
    });
    return 0;
}
