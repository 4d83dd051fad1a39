// The third level's data: the generic bosses its waves bring and the items that fall.
#pragma once

#include <cstddef>
#include <iterator>

// A generic boss of a wave. Every one starts 60 points above the top edge at a random x
// between W / 6 and 5 W / 6 and falls by 300 + H, ending 240 points below the bottom edge,
// where it stays.
struct BossInstance {
    const char* picture;
    int hp;
    int shootModle;
    const char* bulletName;
    float fallSeconds;
    int page; // newItem's argument for the page it drops where it dies; 0 for none
};

constexpr BossInstance kWaveBoss{"m1.png", 10, 3, "mbullet2.png", 15.0f, 0};
constexpr BossInstance kFastWaveBoss{"m2.png", 6, 2, "shit.png", 5.0f, 0};
// The page bosses never fire.
constexpr BossInstance kFirstPageBoss{"m3.png", 10, 0, "mbullet2.png", 25.0f, 5};
constexpr BossInstance kSecondPageBoss{"m4.png", 10, 0, "mbullet2.png", 25.0f, 6};

// The pickup kinds, by newItem's argument; an item's hit points hold its kind.
struct PickupKind {
    int item;
    const char* frame;
    int kind;
};
constexpr PickupKind kPickupKinds[] = {
    {1, "itemvalidbullet.png", 5}, // right bullets again
    {2, "itemaddbullet.png", 6},   // one more bullet in the fire pattern
    {3, "itemrok.png", 7},         // one more call of Rok father
    {4, "itemhp.png", 8},          // one more point of IQ
    {5, "notebook.png", 9},        // the political-course page (dropped where a boss died)
    {6, "notebook.png", 10},       // the professional-course page (likewise)
};

// The row of newItem's argument `item`, or null.
constexpr const PickupKind* findPickupKind(int item) {
    for (const PickupKind& row : kPickupKinds)
        if (row.item == item)
            return &row;
    return nullptr;
}
// The items that fall from the top; the pages fall from where a boss died.
constexpr bool fallsFromTop(int item) {
    return item >= 1 && item <= 4;
}
