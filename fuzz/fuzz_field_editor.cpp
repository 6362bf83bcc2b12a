// The field editor, the Y/N key and the paged row entry driven by arbitrary key streams.
#include "common/errors.h"
#include "common/paged_entry.h"
#include "common/screen.h"
#include "testkit/virtual_terminal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kaldex;
    // The first byte sets the style, the field and the table size, and the rest are keys, so an
    // empty input has nothing to run.
    if (size < 1) return 0;
    Config cfg;
    cfg.erase =
        "\x1b"
        "c";
    cfg.line_up = "\x1b[A";
    cfg.bell = "\x07";
    cfg.back_space = "\x08";
    std::string keys(reinterpret_cast<const char*>(data) + 1, size - 1);
    test::VirtualTerminal term(cfg, keys);
    EditorStyle style{data[0] & 1 ? 79 : 80, (data[0] & 2) != 0, 29, (data[0] & 4) != 0};
    Screen s(term, cfg, style);
    try {
        // With a first byte of 11 the last column is 79, the width 1 + 1 = 2, the column 1 + 2 =
        // 3, the field takes text and the table ends at row 12.
        int width = 1 + (data[0] >> 3) % 60;
        s.at(1 + (data[0] >> 2) % 79, "");
        (void)s.field(width, data[0] & 8 ? FieldKind::text : FieldKind::numeric);
        (void)s.yes_no();
        PagedTable t;
        t.first = 1;
        t.last = 1 + data[0] % 23;
        t.heading = [&] { s.erase(); };
        t.enter_row = [&](int, bool) { (void)s.field(12); };
        paged_row_entry(s, t);
    } catch (const EndOfInput&) {
    } catch (const Abandoned&) {
    }
    return 0;
}
