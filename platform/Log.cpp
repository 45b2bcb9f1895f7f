/*
 * Passes each message to a single process-wide sink, which starts as a stderr writer that drops
 * Info.
 */
#include "platform/Log.h"

#include <cstdio>
#include <string>

namespace hokm {
namespace {

void StderrSink(LogLevel level, std::string_view text) {
    if (level == LogLevel::Info) return;
    // A string_view need not end in a null, so the length bounds the print.
    std::fprintf(stderr, "%s: %.*s\n", level == LogLevel::Error ? "error" : "warning",
                 static_cast<int>(text.size()), text.data());
}

Log::Sink& CurrentSink() {
    // Built on first use, so logging works even during static initialisation.
    static Log::Sink sink = StderrSink;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& sink = CurrentSink();
    if (sink) sink(level, text);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::Reset() { CurrentSink() = StderrSink; }

}  // namespace hokm
