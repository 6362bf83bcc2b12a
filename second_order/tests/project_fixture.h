#pragma once
// Projects for the second-order tests: a frame written as the entry programs write it, its
// cases analysed by the chain in this process, and its combinations in ENVELOPE.INF.
#include <filesystem>
#include <vector>

#include "common/config.h"
#include "common/envelope_files.h"
#include "common/project_results.h"
#include "fixtures/frame_builder.h"

namespace kaldex::second_order::testing {

class AnalysedProject {
  public:
    // unit_system 1 metric, 2 English.
    AnalysedProject(int unit_system, const frames::FrameProject& project,
                    const std::vector<EnvelopeRecord>& combinations);
    // The same on a copy of the portal of the test data (testkit/portal).
    explicit AnalysedProject(const std::vector<EnvelopeRecord>& combinations);
    ~AnalysedProject();
    const Config& config() const { return cfg_; }
    ProjectResults results() const { return read_project_results(cfg_); }
    const std::filesystem::path& root() const { return root_; }

  private:
    void finish(const std::vector<EnvelopeRecord>& combinations);
    std::filesystem::path root_;
    Config cfg_;
};

}  // namespace kaldex::second_order::testing
