// The log. Lines may be written from any thread; the handler, the tap and the switch are reset with the engine.
#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace mall {

enum class LogLevel { Info, Warning, Error, Exception };

class Log {
public:
    using Handler = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view line);

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    // "<type name>: <message>", for an exception that the caller has dealt with.
    static void Exception(const std::exception& error);

    template <class First, class... Rest>
    static void Info(fmt::format_string<const First&, const Rest&...> text, const First& first, const Rest&... rest) {
        Info(fmt::vformat(text, fmt::make_format_args(first, rest...)));
    }
    template <class First, class... Rest>
    static void Warning(fmt::format_string<const First&, const Rest&...> text, const First& first,
                        const Rest&... rest) {
        Warning(fmt::vformat(text, fmt::make_format_args(first, rest...)));
    }
    template <class First, class... Rest>
    static void Error(fmt::format_string<const First&, const Rest&...> text, const First& first, const Rest&... rest) {
        Error(fmt::vformat(text, fmt::make_format_args(first, rest...)));
    }

    // While off, only exceptions reach the handler.
    static void SetEnabled(bool enabled);

    // Returns the handler it replaces, so that a filter can pass lines on. The first one writes to standard error.
    static Handler SetHandler(Handler handler);

    // Sees every line, before the switch and the handler do.
    static void SetTap(Handler tap);
};

}  // namespace mall
