#pragma once
// The line printer: text lines positioned by blanks, form feeds for new pages.
#include <cstdio>
#include <string>
#include <string_view>

namespace kaldex {

class Printer {
  public:
    virtual ~Printer() = default;
    void text(std::string_view s);
    // Moves the head to column with blanks (to a new line first when already past it).
    void at(int column, std::string_view s);
    void line(std::string_view s = "");
    void line_at(int column, std::string_view s);
    void newline(int n = 1);
    void rule(char c, int count, int column = 1);
    void form_feed();  // character 12 without line end
    int column() const { return column_; }

  protected:
    virtual void emit(std::string_view bytes) = 0;

  private:
    int column_ = 1;
};

// The report heading box: at column 10 a line of 62 "*", a line with "|" at columns 10 and 71,
// and again 62 "*".
void heading_box(Printer& p);

// Appends to PRINTER.TXT in the given folder. Throws WriteError when it cannot be written.
class FilePrinter : public Printer {
  public:
    explicit FilePrinter(std::string path);
    ~FilePrinter() override;
    void flush();

  protected:
    void emit(std::string_view bytes) override;

  private:
    std::string path_;
    std::FILE* f_ = nullptr;
};

// Keeps everything printed in memory (tests).
class CapturePrinter : public Printer {
  public:
    std::string out;

  protected:
    void emit(std::string_view bytes) override { out.append(bytes); }
};

}  // namespace kaldex
