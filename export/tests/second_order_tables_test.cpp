// The second-order tables of the export, from a stored B:SECORDER.DAT on the analysed portal:
// one row per joint, member and station of each combination with results, the summary with
// the stiffness and the reason of a combination without them, the buckling modes; and no
// table at all, with a line saying why, once the result is stale.
#include "export/second_order_tables.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/envelope_files.h"
#include "common/project_files.h"
#include "common/result_file.h"
#include "second_order/combination_analysis.h"
#include "second_order/result_document.h"
#include "second_order/tests/project_fixture.h"

namespace kaldex::exporting {
namespace {

// Every cell of a table as text, rows in order.
class TextRows : public RowSink {
  public:
    std::vector<std::vector<std::string>> rows{{}};
    void integer(long v) override { rows.back().push_back(std::to_string(v)); }
    void number(float v) override {
        std::ostringstream s;
        s << v;
        rows.back().push_back(s.str());
    }
    void text(std::string_view v) override { rows.back().emplace_back(v); }
    void blank() override { rows.back().emplace_back(); }
    void end_row() override { rows.emplace_back(); }
};

std::vector<std::vector<std::string>> rows_of(const ExportData& d, const std::string& name) {
    for (const Table& t : second_order_tables()) {
        if (t.name != name) continue;
        EXPECT_TRUE(t.in(d)) << name;
        TextRows sink;
        t.rows(d, sink);
        sink.rows.pop_back();
        for (const auto& r : sink.rows) EXPECT_EQ(r.size(), t.columns.size()) << name;
        return sink.rows;
    }
    ADD_FAILURE() << "no table " << name;
    return {};
}

TEST(SecondOrderTables, RowsOfTheStoredResultAndNoneOnceItIsStale) {
    // C2 is far past the portal's critical load: it has a summary row and a mode only.
    const second_order::testing::AnalysedProject project(
        {{1.4f, 1.7f, 0, 0, 0, 0}, {400, 0, 0, 0, 0, 0}});
    const Config& cfg = project.config();
    const ProjectResults p = project.results();
    const second_order::SecondOrderDocument doc{
        {{true, 1}, 0}, second_order::analyse_combinations(p, member_kinds(p.geometry, 0, {}), {})};
    save_result(cfg, second_order_file(cfg), second_order::document_json(doc),
                input_fingerprint(analysis_inputs(cfg)));

    std::ostringstream notes;
    ExportData d = export_data(p);
    d.second_order = current_second_order(cfg, notes);
    EXPECT_EQ(notes.str(), "");
    const std::size_t joints = 4, members = 3;
    EXPECT_EQ(rows_of(d, "second_order_displacements").size(), joints);
    const auto ends = rows_of(d, "second_order_end_actions");
    ASSERT_EQ(ends.size(), members);
    EXPECT_EQ(ends[0][0], "C1");
    EXPECT_EQ(rows_of(d, "second_order_reactions").size(), 2u);  // the two supports
    // 8 pieces of 4 points each and the end K, per member.
    EXPECT_EQ(rows_of(d, "second_order_stations").size(), members * 33);
    const auto summary = rows_of(d, "second_order_summary");
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[0][2], "aci");
    EXPECT_EQ(summary[0][7], "");
    EXPECT_EQ(summary[1][1], "");  // no iterations without results
    EXPECT_EQ(summary[1][7].rfind("exceeds its critical load", 0), 0u) << summary[1][7];
    EXPECT_EQ(rows_of(d, "buckling_modes").size(), 2 * joints);

    write_envelope_record(cfg, kFirstCombinationRecord, {1.2f, 1.6f, 0, 0, 0, 0});
    std::ostringstream stale;
    d.second_order = current_second_order(cfg, stale);
    EXPECT_TRUE(d.second_order.is_null());
    EXPECT_NE(stale.str().find("KALDEXXP: second order left out: B:SECORDER.DAT is stale ("),
              std::string::npos)
        << stale.str();
    for (const Table& t : second_order_tables()) EXPECT_FALSE(t.in(d)) << t.name;
}

}  // namespace
}  // namespace kaldex::exporting
