/*
 * Checks how remote values are read live, frozen for the session or by default, and how one of
 * them picks the ad service. Served values reach the reads through a fetch, which Refetch forces
 * and then lets settle. Freezing is asked for before the fetch whose values are to be kept.
 */
#include "services/metica_switch.h"
#include "services/vezo_razuvu_durezi.h"
#include "support/kit/ads_test.h"

namespace mall {
namespace {

using Remote = VezoRazuvuDurezi;

class RemoteValuesTest : public AdsTest {
public:
    void Refetch() {
        Remote::Refetch(nullptr);
        Settle();
    }
};

TEST_F(RemoteValuesTest, WithoutTheKitReadsGiveTheDefaultOfTheirOwnType) {
    EXPECT_EQ(Remote::GetLongFrozen("player_carry"), 3);
    EXPECT_EQ(Remote::GetString("ownership_prices_map2"), "{}");
    EXPECT_TRUE(Remote::GetBool("show_gdpr"));
    // The default of this key is a bool, so a read as long does not see it and gives 0.
    EXPECT_EQ(Remote::GetLong("show_gdpr"), 0);

    int calls = 0;
    Remote::AddReadyListener(listener, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Remote::IsSessionFrozen());
}

TEST_F(RemoteValuesTest, FrozenReadsKeepTheFirstFetchThatSucceeds) {
    Script("online", false);
    ServeRemote("player_carry", 5);
    ServeRemote("max_map_index", "many");
    ServeRemote("unlisted", "first");
    Start();
    Remote::FreezeSessionOnFirstFetch();
    // The offline fetch must not count as the first one: this read gives the default 3, and the
    // online fetch then freezes 5.
    EXPECT_EQ(Remote::GetLongFrozen("player_carry"), 3);

    Script("online", true);
    Refetch();
    EXPECT_TRUE(Remote::IsSessionFrozen());
    EXPECT_EQ(Remote::GetStringFrozen("unlisted"), "first");

    ServeRemote("player_carry", 7);
    ServeRemote("unlisted", "second");
    Refetch();
    EXPECT_EQ(Remote::GetLong("player_carry"), 7);
    EXPECT_EQ(Remote::GetLongFrozen("player_carry"), 5);
    EXPECT_EQ(Remote::GetStringFrozen("player_carry"), "7") << "a read of another type is live";
    EXPECT_EQ(Remote::GetStringFrozen("unlisted"), "first");
    EXPECT_EQ(Remote::GetLongFrozen("max_map_index"), -1) << "a malformed value falls back";
    EXPECT_FALSE(Logged("may not sit on the first fetch"));
}

TEST_F(RemoteValuesTest, ListenerHearsEveryFetchUntilRemoved) {
    Start();
    int calls = 0;
    Remote::AddReadyListener(listener, [&] { ++calls; });
    Refetch();
    EXPECT_EQ(calls, 2);
    Remote::RemoveReadyListener(listener);
    Refetch();
    EXPECT_EQ(calls, 2);
}

TEST_F(RemoteValuesTest, RemoteKeyChoosesTheMediationOfTheNextLaunch) {
    const auto launch = [this] {
        Relaunch();
        MeticaSwitch::Bootstrap();
        Run(2);
        Start();
        return std::string(Ads().ServiceName());
    };
    config.ads.mediation = "metica";
    // A served value decides the launch after the one that fetches it: the first follows the
    // config, the second obeys this false, the third the true served below.
    ServeRemote("metica_enabled", false);
    EXPECT_EQ(launch(), "MeticaAds");
    ServeRemote("metica_enabled", true);
    EXPECT_EQ(launch(), "MaxAds");
    EXPECT_EQ(launch(), "MeticaAds");
}

}  // namespace
}  // namespace mall
