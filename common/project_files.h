#pragma once
// Every file of a project by its job, so a file name is spelt in one place. The data drive
// holds the frame, the per-case load and result files and the analysis scratch files; the
// current directory holds the configuration and the envelope files.
#include "files.h"

namespace kaldex {

// On the data drive. (The journal of a file set is commit_journal() in file_set.h.)
inline ProjectFile geometry_file(const Config& cfg) {
    return project_file(cfg, "GEOMETRY.DAT");
}
inline ProjectFile equation_table_file(const Config& cfg) {
    return project_file(cfg, "VECINDEX.DAT");
}
inline ProjectFile band_factor_file(const Config& cfg) {
    return project_file(cfg, "BANDFACT.DAT");
}
// The record of the chain's last complete run (analysis_run.h).
inline ProjectFile analysis_run_file(const Config& cfg) {
    return project_file(cfg, "ANALYSIS.RUN");
}

// The settings of the analyses beside the chain (second order, vibration, design to ACI 318-19)
// and the kinds of the members: a typed side file of the project (project_settings.h).
inline ProjectFile settings_file(const Config& cfg) {
    return project_file(cfg, "SETTINGS.DAT");
}
// Derived results of those analyses, each carrying the fingerprint of the inputs it came from
// (input_fingerprint.h), so that a result of other inputs is stale and never read.
inline ProjectFile second_order_file(const Config& cfg) {
    return project_file(cfg, "SECORDER.DAT");
}
inline ProjectFile modes_file(const Config& cfg) {
    return project_file(cfg, "MODES.DAT");
}
inline ProjectFile design_file(const Config& cfg) {
    return project_file(cfg, "DESIGN.DAT");
}

// Per case (1..6) on the data drive, e.g. B:DEADLOAD.DAT.
inline ProjectFile load_file(const Config& cfg, int case_index) {
    return case_file(cfg, case_index, "LOAD.DAT");
}
inline ProjectFile load_backup_file(const Config& cfg, int case_index) {
    return case_file(cfg, case_index, "LOAD.BAK");
}
inline ProjectFile point_file(const Config& cfg, int case_index) {
    return case_file(cfg, case_index, "PUNT.DAT");
}
inline ProjectFile empo_file(const Config& cfg, int case_index) {
    return case_file(cfg, case_index, "EMPO.DAT");
}
inline ProjectFile solu_file(const Config& cfg, int case_index) {
    return case_file(cfg, case_index, "SOLU.DAT");
}

// In the project folder, beside the drive folders. Every such file is named here, in this
// list, and nowhere else: the writer of outputs refuses each of them as a target
// (output_files.h), and any file on a drive folder besides.
namespace root_files {
inline constexpr std::string_view kConfig = "KALDEX.INF";
inline constexpr std::string_view kEnvelope = "ENVELOPE.INF";
inline constexpr std::string_view kEquivalents = "EQUIV.DAT";
inline constexpr std::string_view kPrinter = "PRINTER.TXT";
inline constexpr std::string_view kLock = kLockFileName;
inline constexpr std::string_view kNumberingMap = "IMPORT.MAP";  // the importer's joint map
inline constexpr std::string_view kAll[] = {kConfig,  kEnvelope, kEquivalents,
                                            kPrinter, kLock,     kNumberingMap};
}  // namespace root_files

// KALDEX.INF of the project folder `root`, before the start-up has made a Config.
inline ProjectFile config_file(const std::filesystem::path& root) {
    return {root / root_files::kConfig, std::string(root_files::kConfig)};
}
inline ProjectFile config_file(const Config& cfg) {
    return local_file(cfg, root_files::kConfig);
}
inline ProjectFile envelope_file(const Config& cfg) {
    return local_file(cfg, root_files::kEnvelope);
}
inline ProjectFile equiv_file(const Config& cfg) {
    return local_file(cfg, root_files::kEquivalents);
}
inline ProjectFile printer_file(const Config& cfg) {
    return local_file(cfg, root_files::kPrinter);
}

// The places of the outputs when a command names none, beside KALDEX.INF: the folders of the
// exports (one folder per format inside) and of the drawings, and the HTML report. The start of
// every program finishes or sweeps what a stopped writer left in the folders.
inline std::filesystem::path export_folder(const Config& cfg) {
    return cfg.root / "export";
}
inline std::filesystem::path drawings_folder(const Config& cfg) {
    return cfg.root / "drawings";
}
inline std::filesystem::path report_file(const Config& cfg) {
    return cfg.root / "report.html";
}
inline constexpr std::string_view kExportFormatFolders[] = {"csv", "json", "dxf"};

}  // namespace kaldex
