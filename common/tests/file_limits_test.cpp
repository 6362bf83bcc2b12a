// Every reader refuses a file larger than its format allows before reading it, a random-access
// file must have the length its counts give, and a file that cannot be read says why in the
// suite's words.
#include "common/file_limits.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "common/derived_files.h"
#include "common/envelope_files.h"
#include "common/errors.h"
#include "common/file_set.h"
#include "common/geometry.h"
#include "common/loads.h"
#include "common/project_files.h"
#include "common/results.h"
#include "testkit/test_data.h"
#include "testkit/virtual_terminal.h"

#if defined(__SANITIZE_ADDRESS__)
#define KALDEX_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define KALDEX_SANITIZED 1
#endif
#endif

namespace kaldex {
namespace {

using test::ProjectFolder;

constexpr std::uintmax_t kTwoGiB = std::uintmax_t{2} << 30;

// The message a reader ends with, run in a child process whose memory is limited to far less
// than the file (so a reader that took the file in whole would fail with "std::bad_alloc"), and
// that can drop root's right to read every file.
std::string message_of(const std::function<void()>& read, bool as_nobody = false) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
#ifndef KALDEX_SANITIZED
        const rlim_t limit = rlim_t{256} << 20;
        rlimit memory{limit, limit};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        if (as_nobody && ::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(2);
        std::string m = "no fault";
        try {
            read();
        } catch (const std::exception& e) {
            m = e.what();
        }
        ssize_t n = ::write(fds[1], m.data(), m.size());
        ::_exit(n < 0 ? 1 : 0);
    }
    ::close(fds[1]);
    std::string m;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) m.append(buf, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return m;
}

void make_sparse(const ProjectFolder& p, const std::string& relative, std::uintmax_t size) {
    std::filesystem::resize_file(p.root() / relative, size);
}

TEST(FileLimits, AFileLargerThanItsFormatAllowsIsRefusedBeforeItIsRead) {
    struct Case {
        const char* file;
        std::function<void(const Config&)> read;
    } cases[] = {
        {"B/GEOMETRY.DAT", [](const Config& c) { read_geometry(geometry_file(c)); }},
        {"B/DEADLOAD.DAT", [](const Config& c) { read_load_file(load_file(c, 1), false, 4, 3); }},
        {"B/DEADPUNT.DAT", [](const Config& c) { read_point_file(point_file(c, 1), 3); }},
        {"B/DEADEMPO.DAT", [](const Config& c) { read_fixed_end_file(empo_file(c, 1), 4, 3); }},
        {"ENVELOPE.INF", [](const Config& c) { read_envelope_data(c); }},
        {"KALDEX.INF", [](const Config& c) { ConfigFile::load(c.root); }},
        {"B/COMMIT.JNL", [](const Config& c) { finish_interrupted_commit(c); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        ProjectFolder p;
        test::copy_portal(p, test::PortalCopy::loads);
        const Config c = p.config();
        p.write(k.file, "1");
        make_sparse(p, k.file, kTwoGiB);
        const std::string m = message_of([&] { k.read(c); });
        EXPECT_NE(m.find("file too large (2147483648 bytes; at most "), std::string::npos) << m;
        EXPECT_NE(m.find(k.file[0] == 'B' ? std::string("B:") + (k.file + 2) : k.file),
                  std::string::npos)
            << m;
    }
}

TEST(FileLimits, AResultsFileMustHaveTheLengthItsCountsGive) {
    ProjectFolder p;
    const Config c = p.config();
    ResultsFile r;
    r.joints = {{1, 2, 3, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
    r.members = {{1, 2, 3, -1, -2, -3}};
    r.reactions = r.joints;
    const ProjectFile f = solu_file(c, 1);
    write_results_file(f, r);
    ASSERT_TRUE(read_results_file(f, 2, 1));
    // Recorded as saved: another length is damage, found without reading the file.
    for (std::uintmax_t length : {std::uintmax_t{6 * 24}, kTwoGiB}) {
        SCOPED_TRACE(length);
        make_sparse(p, "B/DEADSOLU.DAT", length);
        EXPECT_EQ(message_of([&] { read_results_file(f, 2, 1); }),
                  "B:DEADSOLU.DAT: damaged file (not as the analysis saved it)");
    }
    // Not recorded (a project of an older version): the counts give the length.
    std::filesystem::remove(p.root() / "B" / kDerivedRecordName);
    for (std::uintmax_t length : {std::uintmax_t{5 * 24 + 1}, std::uintmax_t{6 * 24}, kTwoGiB}) {
        SCOPED_TRACE(length);
        make_sparse(p, "B/DEADSOLU.DAT", length);
        const std::string m = message_of([&] { read_results_file(f, 2, 1); });
        EXPECT_EQ(m, "B:DEADSOLU.DAT: damaged (" + std::to_string(length) +
                         " bytes; 2 joints and 1 members give 120)");
    }
}

TEST(FileLimits, AFileThatCannotBeReadSaysPermissionDenied) {
    ProjectFolder p;
    test::copy_portal(p, test::PortalCopy::loads);
    const Config c = p.config();
    // Readable by its owner only (root, who reads everything, reads as nobody in the child).
    const auto owner_only =
        ::geteuid() == 0 ? std::filesystem::perms::owner_write : std::filesystem::perms::none;
    std::filesystem::permissions(p.root() / "B/DEADLOAD.DAT", owner_only);
    const std::string m = message_of([&] { read_load_file(load_file(c, 1), false, 4, 3); }, true);
    EXPECT_NE(m.find("B:DEADLOAD.DAT: permission denied"), std::string::npos) << m;
}

}  // namespace
}  // namespace kaldex
