/*
 * Swaps the log's sink for one that keeps the lines in memory, so that a test can search them by
 * level and text.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/framework/Log.h"

namespace Zandrel::TestSupport {

// Collects every log line written while it lives, then restores the previous sink.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    LogCapture() {
        m_previous = Log::SetSink([this](LogLevel level, std::string_view message) {
            // The message is copied because a string_view does not own its text.
            m_lines.push_back({level, std::string(message)});
        });
    }
    // Captures that overlap must end in reverse order, since each puts back the sink it found.
    ~LogCapture() { Log::SetSink(std::move(m_previous)); }
    // The installed sink holds this object's address, so a copy would not receive lines and would
    // restore the sink a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }

    std::vector<std::string> Messages(LogLevel level) const {
        std::vector<std::string> out;
        for (const Line& line : m_lines) {
            if (line.level == level) {
                out.push_back(line.message);
            }
        }
        return out;
    }

    bool Contains(LogLevel level, const std::string& part) const {
        for (const Line& line : m_lines) {
            if (line.level == level && line.message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<Line> m_lines;
    LogSink m_previous;
};

}  // namespace Zandrel::TestSupport
