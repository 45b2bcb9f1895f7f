#pragma once
// Process-wide log with a replaceable sink (the Qt side routes it to qDebug,
// tests record it). Default sink writes warnings and errors to stderr.

#include <functional>
#include <string_view>

namespace hokm {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; returns the previous one. An empty sink silences the log.
    static Sink SetSink(Sink sink);
    static void Reset();  // back to the stderr sink
};

}  // namespace hokm
