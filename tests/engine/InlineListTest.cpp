// The per-node lists with inline room: items keep their values and order across the move from
// the inline room to a buffer, erasing, and moving or swapping whole lists, and each item is
// destroyed exactly once.
#include "engine/core/InlineList.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

// Move-only, counting the live ones: a lost or doubled item shows in the count.
struct Tracked {
    static inline int live = 0;
    int value = 0;
    explicit Tracked(int v) : value(v) { ++live; }
    Tracked(Tracked&& other) noexcept : value(other.value) {
        other.value = -1;
        ++live;
    }
    Tracked& operator=(Tracked&& other) noexcept {
        value = other.value;
        other.value = -1;
        return *this;
    }
    Tracked(const Tracked&) = delete;
    ~Tracked() { --live; }
};

using List = InlineList<Tracked, 2>;

List filled(int count, int base = 0) {
    List list;
    for (int i = 0; i < count; ++i)
        list.push_back(Tracked(base + i));
    return list;
}

std::vector<int> values(const List& list) {
    std::vector<int> out;
    for (const Tracked& item : list)
        out.push_back(item.value);
    return out;
}

std::vector<int> range(int count, int base = 0) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(base + i);
    return out;
}

// Sizes within the inline room, at its edge and past it (one growth, two).
constexpr int kCounts[] = {0, 1, 2, 3, 5, 9};

TEST(InlineList, KeepsItsItemsInOrderWithinAndPastTheInlineRoom) {
    for (int count : kCounts) {
        {
            List list = filled(count);
            EXPECT_EQ(list.size(), static_cast<std::size_t>(count));
            EXPECT_EQ(values(list), range(count)) << count;
            EXPECT_EQ(Tracked::live, count);
            list.clear();
            EXPECT_TRUE(list.empty());
            EXPECT_EQ(Tracked::live, 0);
            // A cleared list takes items again, in the room it kept.
            list.push_back(Tracked(7));
            EXPECT_EQ(values(list), std::vector<int>{7});
        }
        EXPECT_EQ(Tracked::live, 0) << count;
    }
}

TEST(InlineList, ErasingKeepsTheRestInOrder) {
    {
        List list = filled(6);
        list.erase(list.begin() + 1);
        EXPECT_EQ(values(list), (std::vector<int>{0, 2, 3, 4, 5}));
        list.erase(list.begin() + 1, list.begin() + 3);
        EXPECT_EQ(values(list), (std::vector<int>{0, 4, 5}));
        list.erase(list.begin(), list.begin()); // nothing
        EXPECT_EQ(list.size(), 3u);
        EXPECT_EQ(Tracked::live, 3);
        list.erase(list.begin(), list.end());
        EXPECT_TRUE(list.empty());
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(InlineList, MovingAndSwappingHandOverEveryItemOnce) {
    for (int from : kCounts) {
        for (int to : kCounts) {
            {
                List a = filled(from);
                List b = filled(to, 100);
                a.swap(b);
                EXPECT_EQ(values(a), range(to, 100)) << from << " " << to;
                EXPECT_EQ(values(b), range(from)) << from << " " << to;

                List moved(std::move(a));
                EXPECT_TRUE(a.empty());
                EXPECT_EQ(values(moved), range(to, 100));
                b = std::move(moved);
                EXPECT_TRUE(moved.empty());
                EXPECT_EQ(values(b), range(to, 100));
                EXPECT_EQ(Tracked::live, to);

                // The lists moved from are as new.
                a.push_back(Tracked(1));
                moved.push_back(Tracked(2));
                EXPECT_EQ(values(a), std::vector<int>{1});
                EXPECT_EQ(values(moved), std::vector<int>{2});
            }
            EXPECT_EQ(Tracked::live, 0) << from << " " << to;
        }
    }
}

TEST(InlineList, AnItemOfItsOwnCanBeAppendedAsItGrows) {
    InlineList<int, 1> list;
    list.push_back(5);
    list.push_back(list.front()); // the growth moves what the argument named
    list.push_back(list[1]);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{5, 5, 5}));
}

} // namespace
