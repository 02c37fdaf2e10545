/*
 * Carries out a playtest script line by line. The first word of a line is looked up in a table of
 * commands, and the function found there takes its arguments from the front of the same line and
 * drives the game. Failures travel as exceptions up to the loop over the lines, which reports the
 * line and stops. The help is built from the same table, so a new entry is both run and listed.
 */
#include "playtest/script.h"

#include <algorithm>
#include <istream>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/text/enum_names.h"
#include "engine/text/numbers.h"
#include "engine/time.h"
#include "engine/widgets/screen_reader.h"
#include "player/player_movement.h"
#include "playtest/autoplay/walker.h"
#include "playtest/playtest.h"
#include "playtest/rough/monkey.h"
#include "playtest/rough/recovery.h"
#include "playtest/steering/steering.h"

namespace mall {
namespace {

// In seconds, and for each wait by itself: a walk may spend this long on the map's loading and as
// long again on the way.
constexpr double kLongestWalk = 120;

// The message is built before the condition is looked at, so its expression must also be valid
// when all is well.
void Insist(bool condition, const std::string& otherwise) {
    if (!condition) throw std::runtime_error(otherwise);
}

// A line being carried out. Its words are taken from the front.
class Line {
public:
    Line(Playtest& playtest, std::ostream& output, const std::string& text)
        : game(playtest), out(output), words_(text) {}

    Playtest& game;
    std::ostream& out;

    // Skips blanks but takes no word, so spaces at the end of a line do not count as something
    // left over.
    bool IsSpent() { return (words_ >> std::ws).eof(); }

    std::string Word() {
        std::string word;
        Insist(static_cast<bool>(words_ >> word), "Something is missing");
        return word;
    }

    // Names may have spaces in them.
    std::string Rest() {
        // At least one word is required. Runs of blanks shrink to one space, so a name with two
        // spaces in a row cannot be given.
        std::string rest = Word();
        while (!IsSpent()) rest += " " + Word();
        return rest;
    }

    float Number() {
        const std::string word = Word();
        const std::optional<float> number = ParseFloat(word);
        // Infinity and NaN are refused even if they parse, as a time limit or a spacing must be
        // finite.
        Insist(number && std::isfinite(*number), word + " is not a number");
        return *number;
    }

private:
    std::istringstream words_;
};

// A key that is not stored gives empty text, so "get" prints "KEY=" and does not fail.
std::string StoredText(const std::string& key) {
    return std::visit([](const auto& value) { return fmt::to_string(value); }, Prefs::Get(key).value_or(std::string()));
}

void PlayUntil(Line& line) {
    const std::string key = line.Word();
    const float least = line.Number();
    // The integer reading is handed over as the default of the float one, so a number stored as an
    // integer is compared too.
    const auto isReached = [&] { return Prefs::GetFloat(key, static_cast<float>(Prefs::GetInt(key))) >= least; };
    const bool inTime = line.game.PlayUntil(isReached, line.Number());
    Insist(inTime, fmt::format("The time is up, and {}={}", key, StoredText(key)));
}

void PlayMap(Line& line) {
    const bool inTime = line.game.PlayMap(line.Number());
    Insist(inTime, fmt::format("The time is up, and {} of {} are owned", Tally::Owned(), Tally::Ownable()));
}

void ServeEveryShop(Line& line) {
    if (line.game.ServeEveryShop(line.Number())) return;
    std::string shops;
    for (const OwnershipType shop : line.game.Figures().UnservedShops()) shops += fmt::format(" {}", EnumName(shop));
    Insist(false, "The time is up, and nobody has paid at" + shops);
}

void TakeExit(Line& line) { Insist(line.game.TakeExit(line.Number()), "The player did not get through"); }
void Prestige(Line& line) { Insist(line.game.Prestige(line.Number()), "The map has not begun again"); }

void Rampage(Line& line) {
    // The frame count sets apart two monkey lines in one script, which would otherwise repeat each
    // other's deeds. A rerun that reaches the line on the same frame gets the same seed.
    Monkey monkey(line.game, App::Settings().seed + Time::FrameCount());
    monkey.Rampage(line.Number());
    line.out << monkey.Describe() << '\n';
}

void CarryOn(Line& line) { InsistOnProgress(line.game, line.Number()); }

// A point is taken to be on the player's storey.
Vec3 PlaceCalled(const std::string& text) {
    // Two numbers at the front make a point: "3 -4" is x 3 and z -4, with the player's own height.
    // "3 Shop" fails at the second number, and the whole text is then sought as a name. Needs a
    // loaded map, since the player is asked for its position either way.
    std::istringstream numbers(text);
    if (Vec3 point = PlayerMovement::instance->Position(); numbers >> point.x >> point.z) return point;
    const Ref<Node> object = Scene::FindNode(text);
    Insist(static_cast<bool>(object), "Nothing is called " + text);
    return object->Position();
}

void Walk(Line& line) {
    Insist(line.game.WaitForMap(kLongestWalk), "No map is loaded");
    Insist(line.game.WalkTo(PlaceCalled(line.Rest()), kLongestWalk), "The player did not get there");
}

void Steer(Line& line) {
    Insist(line.game.WaitForMap(kLongestWalk), "No map is loaded");
    // The automatic player gets past whatever panels the map opens with, then lets go.
    Insist(line.game.PlayUntil(Walker::CanSteer, kLongestWalk), "The player cannot be steered");
    // Something may still come up just after the automatic player lets go, so a second passes and
    // steering is asked for again.
    line.game.Wait(1);
    Insist(Walker::CanSteer(), "The player cannot be steered");
    SteeringOptions options;
    if (!line.IsSpent()) options.spacing = line.Number();
    // The grid divides by the spacing and counts upward by it.
    Insist(options.spacing > 0, "The spacing must be more than nothing");
    const SteeringReport report = SteeringTest::Run(options);
    // Printed before the verdict, so that a failing run still shows where it stuck.
    line.out << report.Describe();
    Insist(report.stuck.empty(), fmt::format("The player stuck {} times", report.stuck.size()));
    // Passing covers sticking as well, which the line above has ruled out, so only the sinking is
    // left to blame.
    Insist(report.Passed(), "The player sank into what it pressed against");
}

void Get(Line& line) {
    const std::string key = line.Word();
    line.out << key << '=' << StoredText(key) << '\n';
}

// The arguments and help are text for the listing alone; what a command really takes is decided by
// what its function reads from the line.
struct Command {
    std::string_view name, arguments, help;
    void (*run)(Line&);
};

constexpr Command kCommands[] = {
    {"wait", "S", "S seconds pass with no input", [](Line& line) { line.game.Wait(line.Number()); }},
    {"play", "S", "the automatic player plays for S seconds", [](Line& line) { line.game.Play(line.Number()); }},
    {"play-until", "KEY N S", "it plays until the stored number KEY is at least N; fails after S seconds", PlayUntil},
    {"play-map", "S", "it plays until everything on this map is owned; fails after S seconds", PlayMap},
    {"serve-all", "S", "it plays until every shop on this map has been paid; fails after S seconds", ServeEveryShop},
    {"take-exit", "S", "it walks through the exit of a map that it owns; fails after S seconds", TakeExit},
    {"prestige", "S", "it prestiges this map; fails after S seconds", Prestige},
    {"carry-on", "S", "it buys one more thing or takes the exit, and is paid; fails after S seconds", CarryOn},
    {"monkey", "S", "S seconds of random taps, drags, pauses and map changes; fails if stuck", Rampage},
    {"walk", "NAME | X Z", "steers to an object or a point", Walk},
    {"tap", "NAME", "presses the visible button of that name or text", [](Line& line) { line.game.Tap(line.Rest()); }},
    {"list", "", "prints the visible buttons and texts", [](Line& line) { line.out << ScreenReader::Describe(); }},
    {"steer", "[M]", "holds the joystick each way from a grid M apart (1.5) on the floor; fails where it sticks",
     Steer},
    {"get", "KEY", "prints KEY=value", Get},
    {"shot", "FILE.png", "takes a screenshot", [](Line& line) { line.game.Shoot(line.Rest()); }},
    {"pause", "", "puts the application in the background", [](Line& line) { line.game.SetPaused(true); }},
    {"resume", "", "brings it back", [](Line& line) { line.game.SetPaused(false); }},
};

// Takes the line by value, so the words used up here are those of this one run.
void Run(Line line) {
    if (line.IsSpent()) return;
    const std::string name = line.Word();
    // Only the first word is looked at: a '#' after a command's arguments is more text, not a
    // remark.
    if (name.starts_with('#')) return;

    const Command* command = std::ranges::find(kCommands, name, &Command::name);
    Insist(command != std::end(kCommands), "There is no such command");
    command->run(line);
    // Checked after the command has run, as only the command knows how much it takes: "wait 5 6"
    // waits five seconds and then fails.
    Insist(line.IsSpent(), "There is more on the line than the command takes");
}

}  // namespace

bool RunScript(Playtest& game, std::istream& script, std::ostream& output, std::ostream& complaints) {
    std::string text;
    for (int number = 1; std::getline(script, text); ++number) {
        try {
            Run({game, output, text});
            // What a command printed is out before the next one starts, even if that one brings
            // the process down.
            output.flush();
        } catch (const std::bad_alloc&) {
            // This handler has to stand before the next, which would catch it as an ordinary
            // exception and blame the line.
            throw;  // not the line's fault: the game cannot go on
        } catch (const std::exception& error) {
            complaints << fmt::format("line {} ({}): {}\n", number, text, error.what());
            return false;
        }
    }
    return true;
}

std::string DescribeCommands() {
    std::string lines;
    for (const Command& command : kCommands) {
        // Name and arguments are joined first, so that the padding covers both. The longest,
        // "play-until KEY N S", has 18 characters, which leaves four blanks before its help; one
        // longer than 22 would push its help to the right.
        lines += fmt::format("  {:<22}{}\n", fmt::format("{} {}", command.name, command.arguments), command.help);
    }
    return lines;
}

}  // namespace mall
