/*
 * Checks how experiment definitions are parsed and matched, how users are split between variants,
 * and when an enrolment starts to count. The parsing and bucketing tests call static functions
 * with hand-made input. The rest change `definitions`, `cohort` or the tracker, then call
 * Launch(), which replaces the engine and boots the new one, so a second Launch() stands for an
 * app restart. What carries over between two launches comes from the state behind Context(), not
 * from the engine object.
 */
#include <random>

#include "kit/attribution/attribution_tracker.h"
#include "kit/experiments/experiment_engine.h"
#include "support/kit/module_test.h"

namespace mall::kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// `more` follows a comma in the JSON, so it must hold at least one member and no trailing comma.
// Both payload values are text, so that the getters' conversion is tested too: "2.7" is later read
// as the integer 3 and "TRUE" as a bool.
std::string Experiment(const std::string& id, const std::string& more = R"("salt":"")") {
    return R"({"id":")" + id + R"(","variants":[{"name":"on","payload":{"n":"2.7","flag":"TRUE"}}],)" + more + "}";
}

class ExperimentsTest : public ModuleTest {
public:
    // The lambdas read `definitions` and `cohort` when the engine asks, so a test can change
    // either one and call Evaluate() without relaunching.
    void Launch() {
        experiments
            .emplace(Context(), ExperimentSources{.tracker = &tracker,
                                                  .definitionsJson = [this] { return "[" + definitions + "]"; },
                                                  .stableIdProvider = [] { return "user"; },
                                                  .platform = "android",
                                                  .ecpmCohort = [this] { return cohort; }})
            .Boot();
    }

    // Declared before `experiments`, which is given its address: members are destroyed in reverse
    // order, so the tracker outlives the engine.
    AttributionTracker tracker{{}, Context()};
    std::string definitions;
    std::optional<double> cohort;
    std::optional<ExperimentEngine> experiments;
};

TEST_F(ExperimentsTest, ABadDefinitionIsReportedAndSparesTheRest) {
    // Equal bounds are refused, so min must be strictly below max. Text such as "many" fails as a
    // number, while "1.5" in quotes is accepted in the cohort test below.
    const std::pair<std::string, const char*> cases[] = {
        {"3", "not an object"},
        {Experiment("1st"), "invalid: letter first"},
        {Experiment("good"), "duplicate experiment id 'good'"},
        {Experiment("a", R"("targeting":{"ecpm":{"min":2,"max":2}})"), "numeric min < max"},
        {Experiment("a", R"("targeting":{"ecpm":{"min":"many"}})"), "numeric min < max"},
        {Experiment("a", R"("targeting":{"networks":"x","attribution":"Organic"})"), "organic audience"},
        {R"({"id":"a","variants":[{"name":"x","weight":-3}]})", "weight > 0"},
    };
    for (const auto& [entry, problem] : cases) {
        ExperimentDefinition::Errors errors;
        // The entry sits after a sound definition, so a size of one together with one error shows
        // that the bad entry alone was dropped.
        EXPECT_EQ(ExperimentDefinition::ParseList("[" + Experiment("good") + "," + entry + "]", &errors).size(), 1u);
        EXPECT_THAT(errors, ElementsAre(HasSubstr(problem)));
    }
}

TEST_F(ExperimentsTest, PatternsIgnoreCaseAndAreOpenOnlyAtTheirEnds) {
    for (const char* pattern : {"net*", "*WORK*", "* x", "*", "network x"}) {
        EXPECT_TRUE(ExperimentDefinition::Matches(pattern, "Network X")) << pattern;
    }
    // A star inside the pattern is no wildcard, "work*" fails because the start is then fixed, and
    // an empty pattern matches nothing.
    for (const char* pattern : {"", "n*x", "work*", "*work"}) {
        EXPECT_FALSE(ExperimentDefinition::Matches(pattern, "Network X")) << pattern;
    }
}

TEST_F(ExperimentsTest, MangledDefinitionsAreEitherRefusedOrUsable) {
    const std::string seed =
        "[" + Experiment("a", R"("applyFrom":"level >= 3","targeting":{"att":["na",1],"ecpm":{"min":1e2}})") + "]";
    const char* splices[] = {"{",       "[",    "]", "}", "\"", ",", "null", "-1e999", "9999999999999999999999",
                             "\\ud800", "\xff", ""};
    // The fixed seed makes a failing text reproducible.
    std::mt19937 random(1);
    int usable = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = seed;
        // Runs one to three edits: round 5 gives 5 % 3 = 2, so edits 2, 1 and 0. Three edits
        // remove at most nine characters, far fewer than the seed has, so `text.size()` cannot
        // reach zero in the modulo below.
        for (int edit = round % 3; edit >= 0; --edit) {
            const std::size_t at = random() % text.size();
            const std::size_t length = random() % 4;
            text.replace(at, length, splices[random() % std::size(splices)]);
        }
        for (const ExperimentDefinition& definition : ExperimentDefinition::ParseList(text)) {
            EXPECT_GT(ExperimentEngine::Bucket("user", definition).Weight, 0) << text;
            ++usable;
        }
    }
    // Without this lower bound the loop would also pass if the parser refused everything.
    EXPECT_GT(usable, 100);
    // Deep nesting must end in a refusal instead of exhausting the stack.
    EXPECT_TRUE(ExperimentDefinition::ParseList(std::string(100'000, '[')).empty());
}

TEST_F(ExperimentsTest, UsersAreSplitByWeight) {
    const ExperimentDefinition definition{.Id = "split", .Variants = {{"a", 3}, {"never", 0}, {"b", 1}}};
    std::map<std::string, int> users;
    for (int user = 0; user < 4000; ++user) ++users[ExperimentEngine::Bucket(std::to_string(user), definition).Name];
    // Weights 3 and 1 give 4000 * 3 / 4 = 3000 users. The margin of 120 is over four standard
    // deviations (about 27), and the ids are fixed, so the result does not vary between runs.
    EXPECT_NEAR(users["a"], 3000, 120);
    EXPECT_EQ(users["never"], 0);

    // 1e308 is finite but close to the largest double, so even doubling it gives infinity. The
    // choice must still land on the one variant with weight.
    const ExperimentDefinition overflowing{.Id = "split", .Variants = {{"a", 1e308}, {"never", 0}}};
    EXPECT_EQ(ExperimentEngine::Bucket("user", overflowing).Name, "a");
}

TEST_F(ExperimentsTest, AnEnrolmentTakesItsLayerAndComesIntoForceAtTheNextBoot) {
    Launch();
    definitions = Experiment("a", R"("layer":"shop")") + "," + Experiment("b", R"("layer":"shop")");
    experiments->Evaluate();
    EXPECT_EQ(UserProperty("ab_a"), "on");
    // The user property is set at enrolment, but the payload still yields the fallback 0 until the
    // next boot.
    EXPECT_EQ(experiments->Get("a", "n", 0), 0);

    // With no definitions on offer, the payload has to come from the stored enrolment. "b" shares
    // the layer "shop" with "a" and is therefore not enrolled.
    definitions = "";
    Launch();
    EXPECT_EQ(experiments->Get("a", "n", 0), 3);
    EXPECT_TRUE(experiments->Get("a", "flag", false));
    EXPECT_THAT(Reported("ab_enroll", "exp"), ElementsAre("a"));

    definitions = Experiment("a", R"("ended":true)");
    experiments->Evaluate();
    EXPECT_EQ(experiments->TryGetPayload("a"), nullptr);
}

TEST_F(ExperimentsTest, CohortAndLevelConditionsAreWaitedFor) {
    definitions = Experiment("a", R"("applyFrom":"level >= 5","targeting":{"ecpm":{"min":"1.5"}})");
    Launch();
    // 1.49 misses the minimum of 1.5 and 1.5 itself meets it, so the lower bound is inclusive.
    // Before this line the cohort is unset, and the enrolment simply waits.
    cohort = 1.49;
    experiments->Evaluate();
    cohort = 1.5;
    experiments->Evaluate();
    EXPECT_THAT(Reported("ab_enroll", "ecpm"), ElementsAre("1.50"));
    // ApplyPending returns how many enrolments it brought into force: none at level 4, one at
    // level 5.
    EXPECT_EQ(experiments->ApplyPending(4), 0);
    EXPECT_EQ(experiments->ApplyPending(5), 1);
}

TEST_F(ExperimentsTest, ASlowPaidAnswerIsSkippedOnce) {
    definitions = Experiment("a", R"("maxEnrollDelaySec":3600,"targeting":{"networks":"ad*"})");
    tracker.Boot();
    Launch();
    // The attribution answer arrives after 7200 s, beyond the 3600 s allowed, although "Ads"
    // matches "ad*". The second Launch() checks that the skip is remembered and not reported
    // again.
    clock.Pass(7200);
    tracker.Ingest({"Ads"}, AttributionSource::Callback);
    experiments->Evaluate();
    Launch();
    EXPECT_THAT(Reported("enroll_skipped_late", "delay_sec"), ElementsAre("7200"));
    EXPECT_TRUE(experiments->Enrollments().empty());
}

}  // namespace
}  // namespace mall::kit
