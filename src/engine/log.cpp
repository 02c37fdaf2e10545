/*
 * Sends each line to the tap and then to the handler under one lock, which the setters also take,
 * so another thread cannot swap either while a line is being written.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>

#include "engine/errors.h"

namespace mall {

namespace {

void WriteToStandardError(LogLevel level, std::string_view line) {
    // Indexed by the value of LogLevel, so the order must match the enum.
    constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: ", "exception: "};
    fmt::print(stderr, "{}{}\n", kPrefixes[static_cast<int>(level)], line);
}

struct Logger {
    std::recursive_mutex mutex;  // a handler may log
    Log::Handler handler = WriteToStandardError;
    Log::Handler tap;
    bool enabled = true;
};

Logger& TheLogger() {
    static Logger logger;
    return logger;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    Logger& logger = TheLogger();
    const std::scoped_lock lock(logger.mutex);
    if (logger.tap) logger.tap(level, line);
    if (!logger.enabled && level != LogLevel::Exception) return;
    // The lock is recursive, so a handler can call SetHandler while it runs; the copy keeps the
    // running function alive when that replaces the stored one.
    const Handler handler = logger.handler;  // it may replace itself
    handler(level, line);
}

void Log::Exception(const std::exception& error) {
    Write(LogLevel::Exception, TypeName(typeid(error)) + ": " + error.what());
}

void Log::SetEnabled(bool enabled) {
    const std::scoped_lock lock(TheLogger().mutex);
    TheLogger().enabled = enabled;
}

Log::Handler Log::SetHandler(Handler handler) {
    const std::scoped_lock lock(TheLogger().mutex);
    // An empty handler brings back standard error, so Write always has something to call.
    return std::exchange(TheLogger().handler, handler ? std::move(handler) : WriteToStandardError);
}

void Log::SetTap(Handler tap) {
    const std::scoped_lock lock(TheLogger().mutex);
    TheLogger().tap = std::move(tap);
}

}  // namespace mall
