#include "json_document.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/errors.h"

namespace kaldex {

namespace {

using nlohmann::json;

// A model holds at most 801 joints and 800 members, sections and load records a case: these
// bounds leave room for every model and keep the memory of any file in check.
constexpr std::size_t kLongestList = 100'000;
constexpr std::size_t kMostValues = 2'000'000;
constexpr std::size_t kDeepest = 16;

// Follows the parser through the document, so that a fault can say where it is.
class Place {
  public:
    explicit Place(std::string source) : source_(std::move(source)) {}

    // `depth`: the containers open, as the parser counts them. Inside a skipped part the parser
    // reports where containers start but not where they end, so the depth, not the events,
    // says which levels are still open.
    bool step(int depth, json::parse_event_t event, const json& parsed) {
        using E = json::parse_event_t;
        const auto open = static_cast<std::size_t>(depth);
        // Within the skipped results nothing is followed, however deep they go.
        if (in_results_ && open > 1) return true;
        switch (event) {
            case E::object_start:
            case E::array_start:
                levels_.resize(std::min(levels_.size(), open));
                if (levels_.size() >= kDeepest) fail("nested deeper than a model is");
                levels_.push_back({event == E::array_start, 0, ""});
                return true;
            case E::key:
                levels_.resize(std::min(levels_.size(), open));
                levels_.back().key = parsed.get<std::string>();
                if (levels_.size() != 1) return true;
                // The results of an export are not the model: skipped, never held or counted.
                in_results_ = levels_.back().key == "results";
                saw_results_ = saw_results_ || in_results_;
                return !in_results_;
            case E::object_end:
            case E::array_end:
                levels_.resize(std::min(levels_.size(), open));
                counted();
                return true;
            case E::value:
                levels_.resize(std::min(levels_.size(), open));
                counted();
                return true;
        }
        return true;
    }

    std::string path() const {
        std::string p;
        for (const Level& l : levels_) {
            if (l.list)
                p += "[" + std::to_string(l.index) + "]";
            else if (!l.key.empty())
                p += (p.empty() ? "" : ".") + shown_text(l.key);
        }
        return p;
    }

    bool saw_results() const { return saw_results_; }

    [[noreturn]] void fail(const std::string& text) const {
        const std::string p = path();
        throw DataError(source_ + ": " + (p.empty() ? "" : p + ": ") + text);
    }

  private:
    struct Level {
        bool list;
        std::size_t index;
        std::string key;
    };

    // One value read where it stands: the next entry of a list.
    void counted() {
        if (in_results_ && levels_.size() > 1) return;
        if (++values_ > kMostValues)
            fail("more than " + std::to_string(kMostValues) + " values, more than a model holds");
        if (levels_.empty() || !levels_.back().list) return;
        if (++levels_.back().index > kLongestList)
            fail("a list of more than " + std::to_string(kLongestList) +
                 " entries, more than a model holds");
    }

    std::string source_;
    std::vector<Level> levels_;
    std::size_t values_ = 0;
    bool in_results_ = false, saw_results_ = false;
};

// Line and column of a byte (counted from 1) of the text.
std::string position(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

json parse_model_document(const std::string& text, const std::string& source) {
    Place place(source);
    try {
        json doc = json::parse(text, [&place](int depth, json::parse_event_t event, json& parsed) {
            return place.step(depth, event, parsed);
        });
        if (place.saw_results() && doc.is_object()) doc["results"] = nullptr;
        return doc;
    } catch (const json::parse_error& e) {
        const std::string where = place.path();
        throw DataError(source + ": not a JSON document: a syntax error at " +
                        position(text, e.byte) + (where.empty() ? "" : " (in " + where + ")"));
    } catch (const json::out_of_range&) {
        // The one fault of this kind while parsing: a number beyond double precision.
        place.fail("too large for the suite's single precision");
    } catch (const json::exception&) {
        place.fail("not a JSON value the model can hold");
    }
}

}  // namespace kaldex
