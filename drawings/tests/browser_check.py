#!/usr/bin/python3
"""Opens the HTML report of the example project in headless Chromium, as a reader would: the
page must load without console messages (it has no script, so any message is a fault), its
screenshot must not be blank, and the page must hold every analysed case's heading, every
picture, the model tables and the envelope design (with PRINTER.TXT deleted). Printed to PDF,
no picture may be split across two pages and a table that runs onto a next page repeats its
heading there. The SVG drawings of the same project must parse as XML, hold no script, no two
of their value labels may lie on top of each other, and every label of a member must stand
within that member's span, clear of the joints it shares with others.
Usage: browser_check.py BIN_DIR [KEEP_DIR]

BIN_DIR holds kaldex_setup, the analysis chain and KALDEXDW. KEEP_DIR, when given, keeps the
screenshot, the PDF and a few of its pages as PNG files. Exits 77 (skipped) when Chromium is
not installed."""
import html.parser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

SKIP = 77


def chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name) or ("/usr/bin/" + name if os.path.exists("/usr/bin/" + name) else None)
        if path:
            return path
    return None


def run_browser(browser, profile, url, *extra):
    args = [browser, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + profile, "--enable-logging=stderr", "--v=0"]
    if os.geteuid() == 0:
        args.append("--no-sandbox")  # Chromium refuses to start its sandbox as root
    return subprocess.run(args + list(extra) + [url], capture_output=True, text=True, timeout=120)


def png_pixels(path):
    """Width, height and rows of RGB(A) bytes of an 8-bit PNG (what Chromium writes)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unexpected PNG format"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def dark_fraction(path):
    width, height, channels, rows = png_pixels(path)
    dark = total = 0
    for row in rows[::4]:
        for x in range(0, width * channels, channels * 4):
            total += 1
            if row[x] + row[x + 1] + row[x + 2] < 600:
                dark += 1
    return dark / max(total, 1)


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.figures, self.svgs, self.links = set(), 0, 0, []
        self.h2, self.captions = [], []
        self._in_h2 = self._in_caption = False
        self.design = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            self.ids.add(a["id"])
        if tag == "figure":
            self.figures += 1
        if tag == "svg":
            self.svgs += 1
        if tag == "a" and a.get("href", "").startswith("#"):
            self.links.append(a["href"][1:])
        if tag == "table" and a.get("class") == "design-member":
            self.design = True
        if tag == "h2":
            self._in_h2 = True
            self.h2.append("")
        if tag == "figcaption":
            self._in_caption = True
            self.captions.append("")

    def handle_endtag(self, tag):
        if tag == "h2":
            self._in_h2 = False
        if tag == "figcaption":
            self._in_caption = False

    def handle_data(self, data):
        if self._in_h2:
            self.h2[-1] += data
        if self._in_caption:
            self.captions[-1] += data


SVG = "{http://www.w3.org/2000/svg}"


def label_box(text):
    """The page box of a value label, as the drawings estimate it when they place labels."""
    glyphs = len(text.text or "")
    size = 9
    w = glyphs * size * 0.58
    x, y = float(text.get("x")), float(text.get("y"))
    anchor = text.get("text-anchor", "start")
    left = x - w / 2 if anchor == "middle" else x - w if anchor == "end" else x
    return left, y - size * 0.8, left + w, y + size * 0.2


def members_on_page(root):
    """Member m's ends on the page (J, K), from the members path: one subpath per member."""
    for path in root.iter(SVG + "path"):
        if path.get("class") == "members":
            numbers = [float(v) for v in re.findall(r"-?[0-9.]+", path.get("d"))]
            return [((numbers[i], numbers[i + 1]), (numbers[i + 2], numbers[i + 3]))
                    for i in range(0, len(numbers), 4)]
    return []


def to_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)
    t = min(1.0, max(0.0, t))
    return ((p[0] - a[0] - t * dx) ** 2 + (p[1] - a[1] - t * dy) ** 2) ** 0.5


def misplaced_labels(name, root):
    """Labels of a member that reach past a joint it shares or stand nearer another member."""
    ends = members_on_page(root)
    def same(p, q):
        return abs(p[0] - q[0]) < 0.2 and abs(p[1] - q[1]) < 0.2
    def meeting(p, m):
        return [o for o, (a, b) in enumerate(ends) if o != m and (same(a, p) or same(b, p))]
    failures = []
    for t in root.iter(SVG + "text"):
        if t.get("class") != "value" or t.get("data-member") is None:
            continue
        m = int(t.get("data-member")) - 1
        a, b = ends[m]
        length = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5
        ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
        left, top, right, bottom = label_box(t)
        along = [(x - a[0]) * ux + (y - a[1]) * uy for x in (left, right) for y in (top, bottom)]
        what = f"{name}: member {m + 1}'s label {t.text!r}"
        if meeting(a, m) and min(along) < 0:
            failures.append(what + " reaches past its joint J")
        if meeting(b, m) and max(along) > length:
            failures.append(what + " reaches past its joint K")
        centre = ((left + right) / 2, (top + bottom) / 2)
        own = to_segment(centre, a, b)
        for o in set(meeting(a, m) + meeting(b, m)):
            if to_segment(centre, *ends[o]) < own:
                failures.append(what + f" stands nearer member {o + 1}")
    return failures


def check_drawings(folder):
    failures = []
    names = sorted(n for n in os.listdir(folder) if n.endswith(".svg"))
    for name in names:
        path = os.path.join(folder, name)
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError as e:
            failures.append(f"{name} is not well-formed XML: {e}")
            continue
        if root.tag != SVG + "svg" or not root.get("viewBox"):
            failures.append(name + ": not an SVG with a viewBox")
        if any(True for _ in root.iter(SVG + "script")):
            failures.append(name + " holds a script")
        boxes = [label_box(t) for t in root.iter(SVG + "text") if t.get("class") == "value"]
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                    failures.append(f"{name}: two labels overlap at {a[0]:.0f},{a[1]:.0f}")
        failures += misplaced_labels(name, root)
    return names, failures


def pdf_pages(pdf):
    """Per page of the PDF its words with their top, as a share of the page height."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                         check=True).stdout
    pages = []
    for page in re.findall(r"<page[^>]*height=\"([0-9.]+)\"[^>]*>(.*?)</page>", out, re.S):
        height = float(page[0])
        words = [(html.unescape(w), float(y) / height)
                 for y, w in re.findall(r'<word [^>]*yMin="([0-9.]+)"[^>]*>([^<]*)</word>', page[1])]
        pages.append(words)
    return pages


def check_printed(browser, profile, url, root, keep, figures, captions):
    """Prints the report to PDF: every picture whole on its page (its title block, at the foot
    of the picture, stands low on the page, never at the top as the rest of a picture begun on
    the page before would), and a table continued on a next page with its heading again."""
    failures = []
    pdf = os.path.join(root, "report.pdf")
    r = run_browser(browser, profile, url, "--print-to-pdf=" + pdf, "--no-pdf-header-footer")
    if not os.path.exists(pdf):
        return ["no PDF; Chromium said:\n" + r.stderr[-2000:]]
    pages = pdf_pages(pdf)
    print(len(pages), "printed pages")
    blocks = 0
    for number, words in enumerate(pages, 1):
        for i, (word, top) in enumerate(words):
            # "Frame 1:100 on A4 - lengths in m": the title block of every picture.
            if word == "Frame" and i + 1 < len(words) and words[i + 1][0].startswith("1:"):
                blocks += 1
                if top < 0.45:
                    failures.append(f"page {number}: a picture's title block at {top:.0%} of "
                                    "the page: the picture is split across pages")
    if blocks != figures:
        failures.append(f"{blocks} picture title blocks printed, {figures} pictures")
    # A caption stands on the page of its picture, under it.
    for number, words in enumerate(pages, 1):
        if any(w == "Frame" for w, _ in words):
            continue
        text = " ".join(w for w, _ in words)
        for caption in captions:
            if text == caption or text.endswith(" " + caption) or text.startswith(caption + " "):
                failures.append(f"page {number}: the caption {caption!r} without its picture")
    # A page that goes on with a table begins with its heading row: the top line of a page
    # without a picture is never a table's numbers alone.
    headings = ("Joint", "Member", "Type", "Members", "Station", "Sum", "Combination", "Item")
    continued = 0
    for number, words in enumerate(pages[1:], 2):
        if not words or any(w == "Frame" for w, _ in words):
            continue
        top = min(y for _, y in words)
        line = [w for w, y in words if y - top < 0.01]
        if all(re.fullmatch(r"[-0-9.,]+|[a-z]+[·/]?[a-z]*|[A-Z]+|C[0-9]+", w) for w in line) and \
                any(re.fullmatch(r"-?[0-9][0-9.,]*", w) for w in line):
            failures.append(f"page {number} begins with numbers, no heading: {' '.join(line)}")
        elif line and line[0] in headings:
            continued += 1
    print(continued, "pages begin with a table's heading row")
    shots = subprocess.run(["pdftoppm", "-r", "40", "-png", "-f", "1", "-l", "6", pdf,
                            os.path.join(root, "page")], capture_output=True)
    if shots.returncode != 0:
        failures.append("pdftoppm could not render the PDF")
    if keep:
        os.makedirs(keep, exist_ok=True)
        shutil.copy(pdf, os.path.join(keep, "report.pdf"))
        for f in os.listdir(root):
            if f.startswith("page") and f.endswith(".png"):
                shutil.copy(os.path.join(root, f), os.path.join(keep, f))
    return failures


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    bin_dir = os.path.abspath(sys.argv[1])
    keep = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    browser = chromium()
    if not browser:
        print("SKIPPED: Chromium is not installed (tools/ensure-deps.sh installs it)")
        return SKIP
    failures = []
    with tempfile.TemporaryDirectory(prefix="kaldex-browser-") as root:
        project = os.path.join(root, "project")
        subprocess.run([os.path.join(bin_dir, "kaldex_setup"), project], check=True,
                       capture_output=True)
        # The analysis chain runs without questions and ends in MENU, which stops at the end
        # of its input.
        subprocess.run([os.path.join(bin_dir, "KALDEXMX")], cwd=project, stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=120)
        # The envelope report printed as the envelope menu would: load integration, then the
        # envelopes and design, each ending in EMENU.
        for program in ("KALDEXIN", "KALDEXEN"):
            subprocess.run([os.path.join(bin_dir, program)], cwd=project,
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        # The report computes the design itself: the printout is not needed.
        if os.path.exists(os.path.join(project, "PRINTER.TXT")):
            os.remove(os.path.join(project, "PRINTER.TXT"))
        done = subprocess.run([os.path.join(bin_dir, "KALDEXDW"), "--report"], cwd=project,
                              capture_output=True, text=True)
        if done.returncode != 0:
            print("KALDEXDW failed:", done.stderr)
            return 1
        done = subprocess.run([os.path.join(bin_dir, "KALDEXDW")], cwd=project,
                              capture_output=True, text=True)
        if done.returncode != 0:
            print("KALDEXDW failed:", done.stderr)
            return 1
        names, svg_failures = check_drawings(os.path.join(project, "drawings"))
        failures += svg_failures
        print(len(names), "drawings:", " ".join(names))
        cases = [code for code in ("DEAD", "LIVE", "WIND", "SISM", "TEMP", "EART")
                 if os.path.getsize(os.path.join(project, "B", code + "SOLU.DAT")) > 0]
        report = os.path.join(project, "report.html")
        url = "file://" + report
        profile = os.path.join(root, "profile")
        os.mkdir(profile)
        shot = os.path.join(root, "report.png")
        r = run_browser(browser, profile, url, "--screenshot=" + shot,
                        "--window-size=1280,2000", "--hide-scrollbars")
        console = [line for line in r.stderr.splitlines() if re.search(r":CONSOLE[:(]", line)]
        if console:
            failures.append("console messages:\n  " + "\n  ".join(console))
        if not os.path.exists(shot):
            failures.append("no screenshot; Chromium said:\n" + r.stderr[-2000:])
        else:
            dark = dark_fraction(shot)
            print(f"screenshot: {dark:.3%} of the sampled pixels are dark")
            if dark < 0.002:
                failures.append(f"the screenshot is blank ({dark:.4%} dark pixels)")
            if keep:
                os.makedirs(keep, exist_ok=True)
                shutil.copy(shot, os.path.join(keep, "report.png"))
        dom = run_browser(browser, profile, url, "--dump-dom")
        page = Page()
        page.feed(dom.stdout)
        for code in cases:
            if "case-" + code not in page.ids:
                failures.append("no heading for case " + code)
        # The frame, six pictures per case, two envelopes when there are combinations.
        want = 1 + 6 * len(cases) + (2 if "envelope-1" in page.ids else 0)
        if page.figures != want or page.svgs < want:
            failures.append(f"{page.figures} figures and {page.svgs} pictures, expected {want}")
        if "envelope-1" not in page.ids:
            failures.append("the example's combinations have no envelope pictures")
        if not page.design:
            failures.append("the envelope design is not in the page")
        for table in ("joints", "members", "sections", "loads", "combinations"):
            if table not in page.ids:
                failures.append("no section " + table + " in the report")
        missing = [l for l in page.links if l not in page.ids]
        if missing:
            failures.append("contents links without a target: " + ", ".join(missing))
        print("cases:", " ".join(cases), "| headings:", "; ".join(h.strip() for h in page.h2))
        failures += check_printed(browser, profile, url, root, keep, page.figures,
                                  [c.strip() for c in page.captions])
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
