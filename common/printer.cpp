/*
 * Turns column positions into blanks and line ends: every print call goes through text, which
 * hands the bytes to emit and then tracks the head's column. The file-backed printer supplies emit
 * by appending to a file it opens on first use and closes on destruction.
 */
#include "printer.h"

#include <cerrno>
#include <cstring>

#include "errors.h"

namespace kaldex {

void Printer::text(std::string_view s) {
    emit(s);
    for (char c : s) {
        if (c == '\n' || c == '\r' || c == '\f')
            column_ = 1;
        else
            ++column_;
    }
}

void Printer::at(int column, std::string_view s) {
    if (column < 1) column = 1;
    // Blanks cannot move the head back: from column 15, a request for 10 ends the line and pads
    // with 9 blanks.
    if (column_ > column) newline();
    if (column > column_) text(std::string(static_cast<std::size_t>(column - column_), ' '));
    text(s);
}

void Printer::line(std::string_view s) {
    text(s);
    newline();
}

void Printer::line_at(int column, std::string_view s) {
    at(column, s);
    newline();
}

void Printer::newline(int n) {
    for (int i = 0; i < n; ++i) text("\n");
}

void Printer::rule(char c, int count, int column) {
    at(column, std::string(static_cast<std::size_t>(count), c));
    newline();
}

void Printer::form_feed() {
    text("\f");
}

void heading_box(Printer& p) {
    p.rule('*', 62, 10);
    p.at(10, "|");
    p.at(71, "|");
    p.newline();
    p.rule('*', 62, 10);
}

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) {}

FilePrinter::~FilePrinter() {
    if (f_) std::fclose(f_);
}

void FilePrinter::emit(std::string_view bytes) {
    if (!f_) {
        f_ = std::fopen(path_.c_str(), "ab");
        if (!f_)
            throw WriteError("PRINTER.TXT: cannot write: " + std::string(std::strerror(errno)));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) {
        throw WriteError("PRINTER.TXT: cannot write: " + std::string(std::strerror(errno)));
    }
}

void FilePrinter::flush() {
    // Writes are buffered, so a full disk may show only here; before the first emit there is
    // nothing to flush.
    if (f_ && std::fflush(f_) != 0) {
        throw WriteError("PRINTER.TXT: cannot write: " + std::string(std::strerror(errno)));
    }
}

}  // namespace kaldex
