/*
 * Filters messages by level and hands them to one replaceable sink, stderr by default. The sink
 * and the minimum level are function-local statics built on first use, so logging already works
 * while other static objects are constructed.
 */
#include "platform/framework/Log.h"

#include <cstdio>

namespace Zandrel {

namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
    // The length is passed along because a string_view need not end in a zero.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
}

LogSink& Sink() {
    static LogSink sink = WriteToStderr;
    return sink;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < MinimumLevel() || !Sink()) {
        return;
    }
    Sink()(level, message);
}

LogSink Log::SetSink(LogSink sink) {
    LogSink previous = std::move(Sink());
    // An empty sink brings stderr back.
    Sink() = sink ? std::move(sink) : WriteToStderr;
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    MinimumLevel() = level;
}

}  // namespace Zandrel
