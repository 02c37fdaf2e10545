// Picks and small edits on lists, maps and enumerations. Every random pick draws from the game's shared generator.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <ranges>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "engine/text/enum_names.h"

namespace mall {

class EnumerableExtensions {
    template <class List>
    using Item = std::ranges::range_value_t<List>;

public:
    // ---- Lists

    // These three throw std::out_of_range for an empty list.
    template <class List>
    static Item<List> Last(const List& list) {
        RequireItems(list);
        return list.back();
    }

    template <class List>
    static Item<List> RemoveLast(List& list) {
        Item<List> last = Last(list);
        list.pop_back();
        return last;
    }

    // Works out each key once. Of equals, the earliest wins.
    template <class List, class Selector, class Less = std::less<>>
    static Item<List> MinBy(const List& list, Selector selector, Less less = {}) {
        RequireItems(list);
        auto best = std::ranges::begin(list);
        auto bestKey = std::invoke(selector, *best);
        for (auto item = std::next(best); item != std::ranges::end(list); ++item) {
            auto key = std::invoke(selector, *item);
            if (!less(key, bestKey)) continue;
            best = item;
            bestKey = std::move(key);
        }
        return *best;
    }

    // False, with nothing added, if the item is already there.
    template <class List>
    static bool TryAdd(List& list, const Item<List>& item) {
        if (std::find(list.begin(), list.end(), item) != list.end()) return false;
        list.push_back(item);
        return true;
    }

    // Replaces whatever `toKey` had. Throws std::out_of_range, with nothing changed, if `fromKey` is absent.
    template <class Map, class Key>
    static void UpdateKey(Map& map, Key fromKey, Key toKey) {
        auto value = std::move(map.at(fromKey));
        map.erase(fromKey);
        map[toKey] = std::move(value);
    }

    // ---- Even picks. With nothing to pick from, they give a default-made item.

    template <class List>
    static Item<List> RandomItem(const List& list) {
        return std::ranges::empty(list) ? Item<List>{} : *RandomPosition(list);
    }

    template <class List, class Match>
    static Item<List> GetRandomElementMatch(const List& list, Match match) {
        std::vector<Item<List>> matching;
        std::ranges::copy_if(list, std::back_inserter(matching), match);
        return RandomItem(matching);
    }

    // Also removes the first item that equals the pick.
    template <class List>
    static Item<List> PickRandomItem(List& list) {
        Item<List> item = RandomItem(list);
        if (!list.empty()) list.erase(std::find(list.begin(), list.end(), item));
        return item;
    }

    template <class List>
    static void Shuffle(List& list) {
        for (int left = static_cast<int>(std::size(list)); left > 1; --left) {
            std::swap(list[Random::Range(0, left)], list[left - 1]);
        }
    }

    // ---- Picks from maps, and by weight. These throw std::out_of_range with nothing to pick from, or too few weights.

    static auto RandomValue(const auto& map) { return RandomPosition(map)->second; }

    static auto PickRandomValue(auto& map) {
        const auto position = RandomPosition(map);
        auto value = std::move(position->second);
        map.erase(position);
        return value;
    }

    // An item of weight 0 is never picked, unless all weigh 0: then the first is.
    template <class List>
    static Item<List> WeightedRandom(const List& list, const std::vector<int>& weights) {
        return list[WeightedIndex(std::size(list), weights)];
    }

    // Also removes the pick and its weight.
    template <class List>
    static Item<List> PickWeightedRandom(List& list, std::vector<int>& weights) {
        const int index = WeightedIndex(list.size(), weights);
        Item<List> item = std::move(list[index]);
        list.erase(list.begin() + index);
        weights.erase(weights.begin() + index);
        return item;
    }

    // ---- Enumerations. Values are listed in ascending order, the negative ones last.

    template <Enum E>
    static std::vector<E> ToList(const std::vector<E>& exclusions = {}) {
        std::vector<E> values = EnumValues<E>();
        std::erase_if(values, [&](E value) { return std::ranges::count(exclusions, value) > 0; });
        std::ranges::sort(values, {}, [](E value) { return static_cast<unsigned>(value); });
        return values;
    }

    template <Enum E>
    static int GetCount() {
        return static_cast<int>(EnumValues<E>().size());
    }

    template <Enum E>
    static E RandomItem() {
        return RandomItem(ToList<E>());
    }

    // The positions in that list of the values whose bits are all set in `flags`.
    template <Enum E>
    static std::vector<int> GetFlags(E flags) {
        const std::vector<E> values = ToList<E>();
        std::vector<int> positions;
        for (int position = 0; position < std::ssize(values); ++position) {
            const int missingBits = static_cast<int>(values[position]) & ~static_cast<int>(flags);
            if (missingBits == 0) positions.push_back(position);
        }
        return positions;
    }

private:
    static void RequireItems(const auto& list) {
        if (std::empty(list)) throw std::out_of_range("Sequence contains no elements");
    }

    static auto RandomPosition(auto& list) {
        RequireItems(list);
        return std::next(std::begin(list), Random::Range(0, static_cast<int>(std::size(list))));
    }

    static int WeightedIndex(std::size_t itemCount, std::span<const int> weights) {
        if (weights.size() < itemCount) throw std::out_of_range("There are fewer weights than items");
        std::vector<int> runningTotals(itemCount);
        std::partial_sum(weights.begin(), weights.begin() + std::ssize(runningTotals), runningTotals.begin());
        const auto pick = std::ranges::upper_bound(runningTotals, Random::Range(0, Last(runningTotals)));
        return pick == runningTotals.end() ? 0 : static_cast<int>(pick - runningTotals.begin());
    }
};

}  // namespace mall
