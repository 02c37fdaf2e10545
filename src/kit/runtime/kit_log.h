// The kit's log lines, which all begin "[ZavKit] ". Patterns are those of Format.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/text/format.h"

namespace mall::kit {

class KitLog {
public:
    static constexpr std::string_view kPrefix = "[ZavKit]";

    // On until a configuration says otherwise.
    static bool DebugEnabled();
    static void SetDebugEnabled(bool enabled);

    // An info line that is written only while debug logs are on.
    static void Debug(std::string_view pattern, const auto&... args) {
        if (DebugEnabled()) Info(pattern, args...);
    }
    static void Info(std::string_view pattern, const auto&... args) { WriteInfo(Line(pattern, args...)); }
    static void Warning(std::string_view pattern, const auto&... args) { WriteWarning(Line(pattern, args...)); }
    static void Error(std::string_view pattern, const auto&... args) { WriteError(Line(pattern, args...)); }

    // "Type: message", for lines that quote a whole exception.
    static std::string Describe(const std::exception& exception);

private:
    // Without arguments the text is no pattern, and may hold braces.
    static std::string Line(std::string_view pattern, const auto&... args) {
        std::string line = std::string(kPrefix) + ' ';
        return sizeof...(args) == 0 ? line.append(pattern) : line.append(Format(pattern, args...));
    }

    static void WriteInfo(const std::string& line);
    static void WriteWarning(const std::string& line);
    static void WriteError(const std::string& line);
};

struct ZavLogFilter {
    // In a release build with debug logs off, hides the kit's info lines for the rest of the run.
    static void Apply(bool enableDebugLogs);
};

inline std::string_view OnOrOff(bool on) { return on ? "on" : "off"; }

}  // namespace mall::kit
