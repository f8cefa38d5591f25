#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/framework/Format.h"

namespace Zandrel {

enum class LogLevel { Info, Warning, Error };

// Where log lines go: stderr by default; tests and the headless runner replace it.
using LogSink = std::function<void(LogLevel level, std::string_view message)>;

// The framework's log: leveled messages with "{0}" placeholders.
class Log {
public:
    template <typename... Args>
    static void Info(std::string_view format, const Args&... args) {
        Write(LogLevel::Info, Zandrel::Format(format, args...));
    }
    template <typename... Args>
    static void Warning(std::string_view format, const Args&... args) {
        Write(LogLevel::Warning, Zandrel::Format(format, args...));
    }
    template <typename... Args>
    static void Error(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, Zandrel::Format(format, args...));
    }

    static void Write(LogLevel level, std::string_view message);
    // Returns the sink that was in place, so a scope can put it back.
    static LogSink SetSink(LogSink sink);
    // Lines below this level are dropped before they reach the sink.
    static void SetMinimumLevel(LogLevel level);
};

// The engine's debug log: plain messages, no placeholders. Shares the log's sink.
class Debug {
public:
    static void Log(std::string_view message) { Zandrel::Log::Write(LogLevel::Info, message); }
    static void LogWarning(std::string_view message) {
        Zandrel::Log::Write(LogLevel::Warning, message);
    }
    static void LogError(std::string_view message) {
        Zandrel::Log::Write(LogLevel::Error, message);
    }
};

const char* LogLevelName(LogLevel level);

}  // namespace Zandrel
