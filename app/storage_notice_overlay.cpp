#include "app/storage_notice_overlay.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/storage_report.h"
#include "engine/render/overlay.h"
#include "engine/render/screen.h"
#include "foundation/game_state.h"

namespace App {
namespace {

// Long enough to read two wrapped lines with a path in them.
constexpr float kShowSeconds = 10;

struct Notice {
    std::string text;
    float shownFor = 0;
    std::vector<std::string> lines;  // the text wrapped for a window of wrappedFor (width, height), kept while it is
    float wrappedFor[2] = {-1, -1};
    bool operator==(const Notice&) const = default;
};

/// The notices waiting to show: a slot of the game state, so a new run starts with none.
struct WaitingNotices {
    std::deque<Notice> queue;
    bool operator==(const WaitingNotices&) const = default;
};

std::deque<Notice>& Queue() { return Brimlark::GameSlot<WaitingNotices>().queue; }

// Breaks text at spaces (or anywhere in a word too long for a line) so that no line is wider than `width` pixels.
std::vector<std::string> Wrap(const std::string& text, float size, float width) {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        start = end + 1;
        std::string candidate = line;
        if (!candidate.empty()) candidate += ' ';
        candidate += word;
        if (line.empty() || Engine::Overlay::MeasureText(candidate, size).x <= width) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = word;
        }
        // Cuts a word too wide for a line, about four bytes at a time: from 30 bytes it tries 29,
        // 25, 21 and so on, down to 1. Since cut is at least 1, each pass shortens the line; a
        // rest of 8 bytes or fewer stays whole even if too wide.
        while (Engine::Overlay::MeasureText(line, size).x > width && line.size() > 8) {
            size_t cut = line.size() - 1;
            while (cut > 1 && Engine::Overlay::MeasureText(line.substr(0, cut), size).x > width)
                cut = cut > 5 ? cut - 4 : 1;
            lines.push_back(line.substr(0, cut));
            line = line.substr(cut);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

void QueueStorageNotices(float realDelta) {
    std::deque<Notice>& queue = Queue();
    for (std::string& line : Engine::StorageReport::TakeUnshown()) queue.push_back({std::move(line), 0, {}, {-1, -1}});
    if (queue.empty()) return;
    Notice& notice = queue.front();
    notice.shownFor += realDelta;
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    const float unit = h / 40;
    const float size = unit * 0.75f;
    if (notice.wrappedFor[0] != w || notice.wrappedFor[1] != h) {  // the text size follows the height
        notice.lines = Wrap(notice.text, size, w - unit * 1.6f);
        notice.wrappedFor[0] = w;
        notice.wrappedFor[1] = h;
    }
    const std::vector<std::string>& lines = notice.lines;
    const float lineHeight = size * 1.3f;
    // Here y grows upwards. At a height of 800, unit is 20 and top 732; two lines of 19.5 plus 16
    // of padding make a band 55 high, from 677 up to 732.
    const float top = h - unit * 3.4f;
    const float height = lineHeight * static_cast<float>(lines.size()) + unit * 0.8f;
    Engine::Overlay::DrawRect({0, top - height}, {w, height}, {0.45f, 0.12f, 0.10f, 0.85f});
    float y = top - unit * 0.4f;
    for (const std::string& line : lines) {
        Engine::Overlay::DrawText(line, {unit * 0.8f, y}, size, {1, 1, 1, 1}, Engine::TextAnchor::UpperLeft);
        y -= lineHeight;
    }
    // Popping destroys the notice that `lines` refers to, so it comes after the drawing.
    if (notice.shownFor >= kShowSeconds) queue.pop_front();
}

}  // namespace App
